// What happened that an outside observer may want to see: sounds, service calls, files written,
// addresses opened, room changes and message boxes. The dump writes the events since its last line.
#pragma once

#include <string>
#include <vector>

namespace vk {

struct Event {
  long frame = 0;
  std::string kind;               // sound, service, file, url, room, message
  std::string name;               // sound or file or room name, the url, the message text
  std::vector<std::string> args;  // service call arguments, already as JSON values
};

class EventLog {
 public:
  void add(long frame, std::string kind, std::string name, std::vector<std::string> args = {}) {
    events_.push_back({frame, std::move(kind), std::move(name), std::move(args)});
  }
  const std::vector<Event>& all() const { return events_; }
  // Events from index `from` on; the dump keeps its own cursor.
  std::size_t size() const { return events_.size(); }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace vk
