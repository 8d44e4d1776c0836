// Fuzz target for the save file's reader and writer (clang's libFuzzer). For any bytes on disk:
// reading never crashes; what was read writes back and reads again to the same values; a value is
// only ever read from a whole line; and a file cut by the read limit never yields its cut line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/ini_file.h"

namespace {

std::string temp_path(const char* name) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/vk_ini_fuzz_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir + "/" + name;
}

// Whether `key` stands somewhere in `text` followed by blanks (space, tab, carriage return) and "=".
bool key_then_equals(const std::string& text, const std::string& key) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    if (i < text.size() && text[i] == '=') return true;
  }
  return false;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = temp_path("s.ini"), copy = temp_path("copy.ini");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  vk::IniFile first(path);
  const auto entries = first.entries();
  for (const auto& [section, key] : entries) {
    const double v = first.read_real(section, key, -12345.5);
    if (v != -12345.5) {
      // The value came from a line "key=..." of the input (blanks allowed before the "=").
      check(key_then_equals(text, key));
    }
  }
  // Write every readable value into a fresh file, then read it back: the same values.
  {
    vk::IniFile out(copy);
    for (const auto& [section, key] : entries) {
      const double v = first.read_real(section, key, -12345.5);
      if (v != -12345.5) out.write_real(section, key, v);
    }
  }
  {
    vk::IniFile back(copy);
    for (const auto& [section, key] : entries) {
      const double v = first.read_real(section, key, -12345.5);
      if (v != -12345.5) check(back.read_real(section, key, -1) == v);
    }
  }
  std::remove(copy.c_str());

  // The same text placed right after "abc=" where the read limit falls: the limit cuts that line
  // (or it ends empty), so it never yields a value.
  const std::string head = "[score_section]\n";
  std::string padded = head + std::string(vk::IniFile::kMaxBytes - head.size() - 6, '#') + "\nabc=";
  padded += text + "99";  // the file always reaches past the limit
  std::ofstream(path, std::ios::binary | std::ios::trunc) << padded;
  vk::IniFile cut(path);
  check(cut.read_real("score_section", "abc", -1) == -1);
  return 0;
}
