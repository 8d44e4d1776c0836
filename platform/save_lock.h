// The save folder's lock: one copy of the game at a time saves into a folder. The lock is an advisory
// lock on a small file of the folder, held for as long as the copy runs; the system lets it go when the
// copy ends, however it ends (a kill included), so a lock is never left behind. It never waits.
#pragma once

#include <string>

namespace vk {

class SaveFolderLock {
 public:
  enum class State {
    held,            // this copy saves
    held_elsewhere,  // another copy holds the folder
    unavailable,     // no lock can be taken here (a read-only folder): saving goes on and fails as it would
  };
  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // Tries once to take the lock of `dir`.
  State take(const std::string& dir);
  State state() const { return state_; }
  void release();

  static constexpr const char* kFileName = "vulknogg.lock";

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
};

}  // namespace vk
