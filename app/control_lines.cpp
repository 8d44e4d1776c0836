/*
 * Turns a byte stream into commands in two independent steps. ControlLineReader takes bytes one at
 * a time from the stream buffer and hands out one bounded line, or the reason there is none.
 * parse_control_command then sorts the line by its first word and gives any word it does not know
 * to the script parser as an input event.
 */
#include "app/control_lines.h"

#include <cstdlib>
#include <sstream>

namespace vk {

ControlLineReader::Result ControlLineReader::next(std::string& line) {
  line.clear();
  std::streambuf* buf = in_.rdbuf();
  if (!buf || !in_.good()) return Result::end;
  std::size_t length = 0;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // sbumpc works below the stream and sets no flags, so the end is recorded by hand; the next
      // call then finds good() false and returns end.
      in_.setstate(std::ios::eofbit);
      if (length > kMaxLineBytes) {
        line.clear();
        return Result::too_long;
      }
      return length == 0 ? Result::end : Result::line;
    }
    if (c == '\n') break;
    ++length;
    if (length <= kMaxLineBytes) {
      line.push_back(static_cast<char>(c));
    } else if (length > kMaxSkipBytes) {
      line.clear();
      return Result::flood;
    }
  }
  if (length > kMaxLineBytes) {
    line.clear();
    return Result::too_long;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Result::line;
}

ControlCommand parse_control_command(const std::string& line) {
  ControlCommand out;
  std::istringstream words(line);
  std::string command, extra;
  words >> command;
  if (command.empty()) return out;
  if (command == "quit" || command == "dump") {
    if (words >> extra) {
      out.kind = ControlCommand::Kind::error;
      out.error = command + " takes no arguments";
      return out;
    }
    out.kind = command == "quit" ? ControlCommand::Kind::quit : ControlCommand::Kind::dump;
    return out;
  }
  if (command == "step") {
    std::string rest;
    if (words >> rest) {
      char* end = nullptr;
      // 1000000 has seven digits, so a longer word becomes -1 before strtoll sees it, and n < 0 is
      // tested ahead of the null end. "12x" stops at the x and fails the end check; "0" passes and
      // runs no frames.
      const long long n = rest.size() > 7 ? -1 : std::strtoll(rest.c_str(), &end, 10);
      if (n < 0 || end != rest.c_str() + rest.size() || n > 1000000 || (words >> extra)) {
        out.kind = ControlCommand::Kind::error;
        out.error = "step takes one whole number of frames, up to 1000000";
        return out;
      }
      out.frames = n;
    }
    out.kind = ControlCommand::Kind::step;
    return out;
  }
  std::string error;
  if (!InputScript::parse_event(line, out.events, error)) {
    out.kind = ControlCommand::Kind::error;
    out.error = error;
    out.events.clear();
    return out;
  }
  out.kind = ControlCommand::Kind::events;
  return out;
}

}  // namespace vk
