#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& out, bool& truncated,
                       bool* not_regular) {
  out.clear();
  truncated = false;
  if (not_regular) *not_regular = false;
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    if (not_regular && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) *not_regular = true;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (not_regular) *not_regular = true;
    ::close(fd);
    return false;
  }
  // Room for the size the file says it has and a byte more (to see it end), grown while it goes on,
  // never past one byte over the most: what is kept is the text, not the most it could have been.
  const auto said = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  out.resize(std::min(said, max_bytes) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (out.size() > max_bytes) break;
      out.resize(std::min(out.size() * 2, max_bytes + 1));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  truncated = got > max_bytes;
  out.resize(std::min(got, max_bytes));
  out.shrink_to_fit();
  return true;
}

namespace {

bool fail(std::string* reason, const char* what, int error) {
  if (reason) *reason = std::string(what) + ": " + std::strerror(error);
  return false;
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace

TempFile::~TempFile() { discard(); }

TempFile::TempFile(TempFile&& other) noexcept : fd_(other.fd_), temp_(std::move(other.temp_)), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    discard();
    fd_ = other.fd_;
    temp_ = std::move(other.temp_);
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

void TempFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

bool TempFile::create(const std::string& path, std::string* reason) {
  discard();
  // A name of its own in the same folder: two writers never share a half-written file, a link planted
  // under a guessed name is never opened (O_EXCL), and the rename stays on one file system.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(reason, "cannot create a temporary file beside it", errno);
  ::fchmod(fd, 0644);
  fd_ = fd;
  temp_ = std::move(temp);
  path_ = path;
  return true;
}

bool TempFile::commit(const std::string& contents, std::string* reason) {
  if (fd_ < 0) return fail(reason, "cannot write", EBADF);
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd_, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      discard();
      return fail(reason, "cannot write", error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd_) != 0) {
    const int error = errno;
    discard();
    return fail(reason, "cannot write", error);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return fail(reason, "cannot write", error);
  }
  // rename() replaces a link at `path` itself and never writes through it.
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return fail(reason, "cannot replace the file", error);
  }
  // The rename is only durable once the folder's entry is on disk too.
  const int dfd = ::open(folder_of(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool write_file_atomically(const std::string& path, const std::string& contents, std::string* reason) {
  TempFile file;
  return file.create(path, reason) && file.commit(contents, reason);
}

namespace {

// "NAME.tmp-XXXXXX" as TempFile makes it, or "NAME.partN" as older builds named their pictures' files.
// A name a player may give a copy of their own ("savedata.ini.backup") is never taken for one.
bool is_temporary_of(const std::string& entry, const std::string& name) {
  if (entry.size() <= name.size() + 1 || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.')
    return false;
  const std::string tail = entry.substr(name.size() + 1);
  if (tail.size() == 10 && tail.compare(0, 4, "tmp-") == 0)
    return std::all_of(tail.begin() + 4, tail.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
  return tail.size() > 4 && tail.compare(0, 4, "part") == 0 &&
         std::all_of(tail.begin() + 4, tail.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& names) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    for (const std::string& name : names)
      if (is_temporary_of(entry, name)) stale.push_back(entry);
  }
  ::closedir(d);
  for (const std::string& entry : stale) {
    // Only regular files: whatever else stands under such a name is not ours to remove.
    const std::string path = dir + "/" + entry;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

}  // namespace vk
