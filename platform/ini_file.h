// Numbers by section and key in one INI text file, the way the game keeps its saved progress.
//
// Every access opens the file, reads or writes, and closes it in the same event. Reading is forgiving:
// a missing, truncated, damaged or hostile file reads as defaults key by key, and a line that cannot be
// understood is ignored on its own without touching the lines around it. Writing is atomic: the whole
// file is written to a temporary file beside it, flushed and renamed over the old one, so a crash never
// leaves half a file behind.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vk {

class IniFile {
 public:
  // The largest file we read; anything longer is treated as damaged beyond that point.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  explicit IniFile(std::string path);
  // Writes pending changes, if any (same as close()).
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The stored number, or `fallback` when the section, the key or a readable finite number is missing.
  double read_real(const std::string& section, const std::string& key, double fallback) const;
  void write_real(const std::string& section, const std::string& key, double value);
  // Writes the file if anything changed. Returns false when the file could not be written.
  bool close();

  const std::string& path() const { return path_; }
  // How the file spells a number: whole numbers without a decimal point, others as short as exact.
  static std::string format_number(double value);
  // Parses one value text; false when it is not a plain finite number.
  static bool parse_number(const std::string& text, double& out);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // in file order, first occurrence wins
  };
  void load();
  Section* find_section(const std::string& name);
  const Section* find_section(const std::string& name) const;
  std::string serialise() const;

  std::string path_;
  std::vector<Section> sections_;
  bool dirty_ = false;
};

// Writes `contents` to `path` through a temporary file and a rename. Returns false on any failure, in
// which case the old file is untouched.
bool write_file_atomically(const std::string& path, const std::string& contents);

}  // namespace vk
