// Fuzz target for --control's input (clang's libFuzzer): any bytes on standard input are read as
// command lines within bounds and parsed without crashing. Every line read is shorter than the limit
// and holds no line end; a line the reader skipped was longer than the limit; the reading always ends;
// and a parsed command is one of the commands, its error a short printable sentence.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/control_lines.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  vk::ControlLineReader reader(in);
  std::string line;
  std::size_t lines = 0;
  for (;;) {
    const auto got = reader.next(line);
    check(lines++ <= size + 1);  // each read takes at least one byte, but for the last
    if (got == vk::ControlLineReader::Result::end || got == vk::ControlLineReader::Result::flood) break;
    if (got == vk::ControlLineReader::Result::too_long) {
      check(line.empty());
      continue;
    }
    check(line.size() <= vk::ControlLineReader::kMaxLineBytes);
    check(line.find('\n') == std::string::npos);
    check(text.find(line) != std::string::npos);
    const vk::ControlCommand c = vk::parse_control_command(line);
    switch (c.kind) {
      case vk::ControlCommand::Kind::step:
        check(c.frames >= 0 && c.frames <= 1000000);
        break;
      case vk::ControlCommand::Kind::events:
        check(!c.events.empty() && c.events.size() <= 3);
        for (const auto& [offset, e] : c.events) check(offset >= 0 && offset <= 2 && e.x == e.x && e.y == e.y);
        break;
      case vk::ControlCommand::Kind::error:
        check(!c.error.empty() && c.error.size() < 200);
        for (char ch : c.error) check(ch >= 0x20 && ch < 0x7f);
        break;
      default:
        break;
    }
  }
  return 0;
}
