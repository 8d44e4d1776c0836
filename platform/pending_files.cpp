/*
 * Counts unfinished background writes by path and lets readers sleep until they are done. Writers
 * call started() and finished() in pairs, and may poll wanted() to learn that a reader is held up.
 * One mutex guards the counts, and paths match only when spelled alike.
 */
#include "platform/pending_files.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace vk::pending_files {

namespace {

struct Pending {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, int> writes;   // path -> writes queued and not yet finished
  std::map<std::string, int> waiting;  // path -> readers waiting for it
  int waiting_all = 0;
};

Pending& pending() {
  static Pending p;
  return p;
}

}  // namespace

void started(const std::string& path) {
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  ++p.writes[path];
}

void finished(const std::string& path) {
  Pending& p = pending();
  {
    std::lock_guard lock(p.mutex);
    auto it = p.writes.find(path);
    // A path leaves the map with its last write, since the waiters test for its absence.
    if (it != p.writes.end() && --it->second <= 0) p.writes.erase(it);
  }
  // Wakes all sleepers, as they may be waiting for different paths.
  p.changed.notify_all();
}

void wait(const std::string& path) {
  Pending& p = pending();
  std::unique_lock lock(p.mutex);
  // Registered before sleeping, so that wanted() can answer true meanwhile.
  ++p.waiting[path];
  p.changed.wait(lock, [&] { return p.writes.count(path) == 0; });
  if (--p.waiting[path] <= 0) p.waiting.erase(path);
}

void wait_all() {
  Pending& p = pending();
  std::unique_lock lock(p.mutex);
  ++p.waiting_all;
  p.changed.wait(lock, [&] { return p.writes.empty(); });
  --p.waiting_all;
}

bool wanted(const std::string& path) {
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  return p.waiting_all > 0 || p.waiting.count(path) != 0;
}

}  // namespace vk::pending_files
