#include "platform/pending_files.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace vk::pending_files {

namespace {

struct Pending {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, int> writes;  // path -> writes queued and not yet finished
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
    if (it != p.writes.end() && --it->second <= 0) p.writes.erase(it);
  }
  p.changed.notify_all();
}

void wait(const std::string& path) {
  Pending& p = pending();
  std::unique_lock lock(p.mutex);
  p.changed.wait(lock, [&] { return p.writes.count(path) == 0; });
}

void wait_all() {
  Pending& p = pending();
  std::unique_lock lock(p.mutex);
  p.changed.wait(lock, [&] { return p.writes.empty(); });
}

}  // namespace vk::pending_files
