// The --control mode's input: command lines read with a bound and parsed into commands. A line longer
// than kMaxLineBytes is answered as too long and the rest of it skipped, so the next command starts on
// its own line; a flood of bytes with no line end at all stops the reading. Nothing here grows with
// the input.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "app/script_input.h"

namespace vk {

class ControlLineReader {
 public:
  static constexpr std::size_t kMaxLineBytes = InputScript::kMaxLineBytes;
  // Past this many bytes without a line end the input is taken for something other than commands.
  static constexpr std::size_t kMaxSkipBytes = 1u << 20;

  enum class Result { line, too_long, flood, end };
  explicit ControlLineReader(std::istream& in) : in_(in) {}
  // The next line, without its end ("\n" or "\r\n"). too_long: the line was skipped; flood: no line
  // end came within kMaxSkipBytes, and nothing more should be read; end: the input is over.
  Result next(std::string& line);

 private:
  std::istream& in_;
};

struct ControlCommand {
  enum class Kind { none, quit, dump, step, events, error };
  Kind kind = Kind::none;  // none: an empty line
  std::int64_t frames = 1;  // step
  std::vector<std::pair<int, ScriptEvent>> events;
  std::string error;  // the answer's text after "error: "
};

// One command line: "quit", "dump", "step [N]" or an input event without its frame.
ControlCommand parse_control_command(const std::string& line);

}  // namespace vk
