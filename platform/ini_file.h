// Numbers by section and key in one INI text file, the way the game keeps its saved progress.
//
// Every access opens the file, reads or writes, and closes it in the same event. Reading is forgiving:
// a missing, truncated, damaged or hostile file reads as defaults key by key, and a line that cannot be
// understood is ignored on its own without touching the lines around it. Writing is atomic: the whole
// file is written to a temporary file beside it, flushed and renamed over the old one, so a crash never
// leaves half a file behind. The writer never writes what the reader would cut: a file that would grow
// past the read limit loses the keys that are not its owner's own first, the last ones first.
//
// Only a regular file is read or written: a FIFO, a device or a folder in its place reads as defaults
// and is never written through, so a stray special file can neither hang the game nor be replaced.
// A save that cannot be written is told to the file's watcher, which lets the player know.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/safe_file.h"

namespace vk {

// Told when a save could not be written; the game keeps playing and tries again at the next save.
class SaveWatcher {
 public:
  virtual ~SaveWatcher() = default;
  virtual void save_failed(const std::string& path, const std::string& reason) = 0;
};

class IniFile {
 public:
  // The largest file we read; anything longer is treated as damaged beyond that point, and the line
  // the limit cuts is dropped rather than read short.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // The keys that are the file's owner's own; the others came from elsewhere (an edit, another
  // program) and are kept only while the file stays within what the reader reads.
  using OwnKeys = std::function<bool(const std::string& section, const std::string& key)>;

  // `read_only`: writes change what this opening reads back but never reach the disk (a copy of the
  // game that plays on while another one saves).
  explicit IniFile(std::string path, SaveWatcher* watcher = nullptr, bool read_only = false, OwnKeys own = {});
  // Writes pending changes, if any (same as close()).
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The stored number, or `fallback` when the section, the key or a readable finite number is missing.
  double read_real(const std::string& section, const std::string& key, double fallback) const;
  void write_real(const std::string& section, const std::string& key, double value);
  // A value as text (settings that are names, not numbers), or `fallback` when it is missing. A text
  // with a line break, or longer than kMaxText, is not written.
  static constexpr std::size_t kMaxText = 256;
  std::string read_text(const std::string& section, const std::string& key, const std::string& fallback) const;
  bool has(const std::string& section, const std::string& key) const;
  void write_text(const std::string& section, const std::string& key, const std::string& value);
  // Forgets everything read, so that the file is written with only what is written after.
  void clear();
  // Writes the file if anything changed. Returns false when the file could not be written (the
  // watcher has been told why).
  bool close();

  const std::string& path() const { return path_; }
  // Every section and key held, in file order (for checks of the reader).
  std::vector<std::pair<std::string, std::string>> entries() const;
  // How the file spells a number: whole numbers without a decimal point, others as short as exact.
  static std::string format_number(double value);
  // Parses one value text; false when it is not a plain finite number.
  static bool parse_number(const std::string& text, double& out);

 private:
  // Sections and keys keep their file order; the indexes keep look-ups constant-time, so a file of a
  // hundred thousand keys still reads in one pass.
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // in file order, first occurrence wins
    std::unordered_map<std::string, std::size_t> index;     // key -> position in `keys`
  };
  void load();
  void parse(const std::string& data);
  Section* find_section(const std::string& name);
  const Section* find_section(const std::string& name) const;
  Section& add_section(const std::string& name);
  std::string serialise() const;

  std::string path_;
  SaveWatcher* watcher_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> section_index_;
  bool dirty_ = false;
  bool special_ = false;  // something other than a regular file stands at the path
  bool read_only_ = false;
  OwnKeys own_;
};

}  // namespace vk
