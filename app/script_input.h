// Scripted input: lines "FRAME EVENT ARGS" from --input, and the same events without a frame from
// --control. Events are kept as written and turned into finger and key events at the frame they apply,
// since a swipe starts at the middle of the view width of that moment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/key_names.h"
#include "platform/printable_text.h"
#include "platform/world.h"

namespace vk {

struct ScriptEvent {
  enum class Type { press, move, release, key };
  Type type = Type::press;
  double x = 0, y = 0;       // room coordinates; a swipe's moves are relative (see `relative`)
  bool swipe_start = false;  // x is the view's middle at the time of the press
  bool relative = false;     // x, y are offsets from the swipe's start
  Key key = Key::back;
  // A key or button by name, heard through the player's bindings (down, then `up` for a key).
  std::string input;
  bool up = false;
};

class InputScript {
 public:
  // Limits that keep a huge or endless file from exhausting memory.
  static constexpr std::size_t kMaxScriptBytes = 16u << 20;
  static constexpr std::size_t kMaxLineBytes = 4096;
  // Parses one event without its frame ("tap 350 700", "swipe up 40", "key back") into events at
  // offsets 0, 1, 2 from the frame. False with one sentence in `error` for a bad line.
  static bool parse_event(const std::string& text, std::vector<std::pair<int, ScriptEvent>>& out, std::string& error);
  // Parses a whole file; errors name the line.
  bool load(const std::string& path, std::string& error);
  bool parse_text(const std::string& text, std::string& error);
  void add(long frame, const std::vector<std::pair<int, ScriptEvent>>& events);
  // Events added and not yet fed.
  std::size_t queued() const { return queued_; }
  // Queues the events due at `frame` on the world; with `out`, hands them there instead (the world
  // only tells where a swipe starts).
  void feed(World& world, long frame, std::vector<InputEvent>* out = nullptr);

 private:
  std::map<long, std::vector<ScriptEvent>> due_;
  std::size_t queued_ = 0;
  double swipe_x_ = 0, swipe_y_ = 0;
};

}  // namespace vk
