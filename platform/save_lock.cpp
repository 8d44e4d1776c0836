#include "platform/save_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vk {

SaveFolderLock::~SaveFolderLock() { release(); }

void SaveFolderLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file lets the lock go
  fd_ = -1;
  state_ = State::unavailable;
}

SaveFolderLock::State SaveFolderLock::take(const std::string& dir) {
  release();
  // O_NOFOLLOW: a link planted under the lock's name is not followed to a file elsewhere.
  const int fd = ::open((dir + "/" + kFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return state_ = State::unavailable;
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r == 0) {
    fd_ = fd;
    return state_ = State::held;
  }
  const bool elsewhere = errno == EWOULDBLOCK;
  ::close(fd);
  return state_ = elsewhere ? State::held_elsewhere : State::unavailable;
}

}  // namespace vk
