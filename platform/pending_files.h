// Files being written in the background (pictures encoded off the frame's path). A reader of such a
// file waits here first, so that it never sees a half-written file.
#pragma once

#include <string>

namespace vk::pending_files {

// A write of `path` has been queued; `finished` is called once it is whole on disk (or has failed).
void started(const std::string& path);
void finished(const std::string& path);
// Returns once no write of `path` is pending.
void wait(const std::string& path);
// Returns once no write at all is pending.
void wait_all();
// Whether someone waits for `path` now (or for every write): a writer holding it back writes it at once.
bool wanted(const std::string& path);

}  // namespace vk::pending_files
