/*
 * Reads scripted input lines and plays them back as finger and key events, frame by frame. load()
 * checks the file and hands its text to parse_text, which has parse_event turn each line into
 * events 0 to 2 frames apart; add() files them in due_ under their frame. feed() takes out exactly
 * one frame's events, so it must be called for each frame: those of a skipped frame stay queued.
 * The start of a swipe is kept between calls, because its later events are measured from it.
 */
#include "app/script_input.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "app/options.h"

namespace vk {
namespace {

// A frame number: plain digits, 0 to kMaxFrame, so that adding an event's offset never overflows.
bool frame_number(const std::string& s, long& out) {
  // Ten digits make at most 9999999999, which fits a long long, so the conversion cannot overflow
  // before the value is compared with kMaxFrame.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v > kMaxFrame) return false;
  out = static_cast<long>(v);
  return true;
}

bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "12px" is refused. `out == out` is false only for NaN, and
  // the range also shuts out infinities.
  return end == s.c_str() + s.size() && out == out && out < 1e7 && out > -1e7;
}

}  // namespace

bool InputScript::parse_event(const std::string& text, std::vector<std::pair<int, ScriptEvent>>& out,
                              std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  // The comma stores the message and then yields false as the return value; the other refusals
  // here do the same.
  if (w.empty()) return error = "an empty event", false;
  const std::string& kind = w[0];
  ScriptEvent e;
  // Shared by press, move, release and tap. The event is changed only once both coordinates have
  // been read.
  auto point = [&](ScriptEvent::Type type) {
    double x, y;
    if (w.size() != 3 || !number(w[1], x) || !number(w[2], y)) return error = kind + " needs X and Y", false;
    e.type = type;
    e.x = x;
    e.y = y;
    return true;
  };
  if (kind == "press" || kind == "move" || kind == "release") {
    const auto type = kind == "press"  ? ScriptEvent::Type::press
                      : kind == "move" ? ScriptEvent::Type::move
                                       : ScriptEvent::Type::release;
    if (!point(type)) return false;
    out.push_back({0, e});
    return true;
  }
  if (kind == "tap") {
    if (!point(ScriptEvent::Type::press)) return false;
    out.push_back({0, e});
    // "tap 350 700" presses at offset 0 and lets go at the same point one frame later.
    e.type = ScriptEvent::Type::release;
    out.push_back({1, e});
    return true;
  }
  if (kind == "swipe") {
    if (w.size() < 2 || w.size() > 3) return error = "swipe needs a direction and an optional length", false;
    double len = 40;
    // The direction word gives the sign, so a negative length is refused; zero is allowed.
    if (w.size() == 3 && (!number(w[2], len) || len < 0)) return error = "swipe length must be a number", false;
    double dx = 0, dy = 0;
    if (w[1] == "up")
      dy = -len;
    else if (w[1] == "down")
      dy = len;
    else if (w[1] == "left")
      dx = -len;
    else if (w[1] == "right")
      dx = len;
    else
      return error = "swipe direction must be up, down, left or right", false;
    ScriptEvent press;
    press.type = ScriptEvent::Type::press;
    press.swipe_start = true;
    // Only y is fixed here; feed() fills in x. With "swipe up 40", dy is -40, so the move and the
    // release land at 1100 - 40 = 1060.
    press.y = 1100;
    ScriptEvent move;
    move.type = ScriptEvent::Type::move;
    move.relative = true;
    move.x = dx;
    move.y = dy;
    // The release repeats the move's offset. Both count from the press, so the finger lifts where
    // it moved to and does not travel twice.
    ScriptEvent release = move;
    release.type = ScriptEvent::Type::release;
    out.push_back({0, press});
    out.push_back({1, move});
    out.push_back({2, release});
    return true;
  }
  if (kind == "key" || kind == "pad") {
    if (w.size() != 2) return error = kind + " needs one " + (kind == "key" ? "key" : "button") + " name", false;
    e.type = ScriptEvent::Type::key;
    // The phone's Back key is always Back; every other key or button goes through the bindings.
    if (kind == "key" && w[1] == "back") {
      // The event's key is Key::back by default, and its empty input name keeps it out of the
      // bindings.
      out.push_back({0, e});
      return true;
    }
    // The prefix keeps the pad's "a" (pad_a) apart from the keyboard's "a".
    e.input = kind == "pad" ? "pad_" + w[1] : w[1];
    if (kind == "pad" ? !is_pad_name(e.input) : !is_key_name(e.input))
      return error = kind == "pad" ? "pad button must be a, b, x, y, select, start, lb, rb, ls, rs, up, down, left or "
                                     "right"
                                   : "key must be back or a key's name: a to z, 0 to 9, f1 to f12, up, down, left, "
                                     "right, enter, space, backspace, escape, tab, ...",
             false;
    out.push_back({0, e});
    // A key is pressed and let go within the frame; a button acts as it goes down.
    if (kind == "key") {
      e.up = true;
      out.push_back({0, e});
    }
    return true;
  }
  return error = "unknown event \"" + printable_excerpt(kind) + "\"", false;
}

bool InputScript::parse_text(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number_of_line = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    ++number_of_line;
    // The carriage return is in the set so that an empty line with Windows line ends still counts
    // as blank.
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line);
    std::string frame_text;
    words >> frame_text;
    if (line.size() > kMaxLineBytes) {
      error = "line " + std::to_string(number_of_line) + ": it is longer than " + std::to_string(kMaxLineBytes) +
              " characters";
      return false;
    }
    long frame = -1;
    if (!frame_number(frame_text, frame)) {
      error = "line " + std::to_string(number_of_line) + ": it must start with a frame number from 0 to " +
              std::to_string(kMaxFrame);
      return false;
    }
    std::string rest;
    std::getline(words, rest);
    std::vector<std::pair<int, ScriptEvent>> events;
    std::string why;
    if (!parse_event(rest, events, why)) {
      error = "line " + std::to_string(number_of_line) + ": " + why;
      return false;
    }
    // Events are added line by line, so when a later line fails, those of the lines before it stay
    // queued.
    add(frame, events);
  }
  return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
  if (path.empty()) return error = "the input file needs a name", false;
  struct stat st {};
  // On Linux a folder can be opened as a stream and fails only when read, so it is caught
  // beforehand.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return error = "it is a folder, not a file", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read the input file", false;
  // Read at most one byte past the limit: an endless or huge file (/dev/zero) stops here.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, which is normal here; gcount tells how
  // much of the text is real.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes)
    return error = "it is larger than " + std::to_string(kMaxScriptBytes / (1 << 20)) + " MiB", false;
  return parse_text(text, error);
}

void InputScript::add(long frame, const std::vector<std::pair<int, ScriptEvent>>& events) {
  // Script lines may come in any frame order, since the map sorts them. Events of the same frame
  // keep the order they were added in.
  for (const auto& [offset, e] : events) due_[frame + offset].push_back(e);
  queued_ += events.size();
}

void InputScript::feed(World& world, long frame, std::vector<InputEvent>* to) {
  auto it = due_.find(frame);
  if (it == due_.end()) return;
  // The count is unsigned; taking the smaller value keeps it from wrapping below zero.
  queued_ -= std::min(queued_, it->second.size());
  for (const ScriptEvent& e : it->second) {
    InputEvent out;
    switch (e.type) {
      case ScriptEvent::Type::press:
        out.type = InputEvent::Type::press;
        break;
      case ScriptEvent::Type::move:
        out.type = InputEvent::Type::move;
        break;
      case ScriptEvent::Type::release:
        out.type = InputEvent::Type::release;
        break;
      case ScriptEvent::Type::key:
        out.type = InputEvent::Type::key;
        break;
    }
    out.x = e.x;
    out.y = e.y;
    out.key = e.key;
    out.input = e.input;
    out.up = e.up;
    if (e.swipe_start) {
      // With view_x at 200 and a width of 720 the swipe starts at x 560, and a "left 40" then ends
      // at 520 even if the view has moved meanwhile.
      out.x = world.view_x() + world.view_w() / 2;
      swipe_x_ = out.x;
      swipe_y_ = out.y;
    } else if (e.relative) {
      out.x = swipe_x_ + e.x;
      out.y = swipe_y_ + e.y;
    }
    if (to)
      to->push_back(out);
    else
      world.queue_input(out);
  }
  // A frame's events are handed out once; feeding the same frame again finds nothing unless more
  // were added.
  due_.erase(it);
}

}  // namespace vk
