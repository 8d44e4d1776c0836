/*
 * Holds an INI file in memory: the constructor reads and parses it, the read and write methods
 * work on memory alone, and close, which the destructor also calls, writes the whole file back if
 * something changed. Sections and keys sit in vectors, with hash indexes that hold their
 * positions, so a vector and its index must change together. Names pass the same check whether
 * they come from the file or from a caller.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {
namespace {

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

// Names the game uses are lower-case words, digits and underscores; anything else is not ours.
bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    // No bracket, equals sign or line break passes, so a name cannot upset the line it is written
    // on. Capitals do pass, and case counts: Score and score are two keys.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

IniFile::IniFile(std::string path, SaveWatcher* watcher, bool read_only, OwnKeys own)
    : path_(std::move(path)), watcher_(watcher), read_only_(read_only), own_(std::move(own)) {
  load();
}

IniFile::~IniFile() { close(); }

void IniFile::load() {
  std::string data;
  bool truncated = false;
  // A failed read leaves no sections, so look-ups give their fallbacks. close checks special_
  // before it writes.
  if (!read_regular_file(path_, kMaxBytes, data, truncated, &special_)) return;
  // A line the read limit cuts in two would be read short (12345 as 12): drop it.
  if (truncated) data.resize(data.rfind('\n') == std::string::npos ? 0 : data.rfind('\n') + 1);
  // Editors on some systems start the file with a byte order mark; it is not part of the first line.
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  parse(data);
}

void IniFile::parse(const std::string& data) {
  Section* current = nullptr;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    const std::size_t length = end - start;
    const std::size_t line_start = start;
    start = end + 1;
    // An overlong line is skipped whole, and the section it stands in stays current.
    if (length > 4096) continue;
    const std::string line = trim(data.substr(line_start, length));
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      // Reset before the header is checked, so the keys under a broken header are ignored rather
      // than filed under the section above.
      current = nullptr;
      if (line.back() != ']') continue;
      const std::string name = trim(line.substr(1, line.size() - 2));
      if (!plain_name(name)) continue;
      // A section that appears twice is merged into its first appearance.
      current = find_section(name);
      if (!current) current = &add_section(name);
      continue;
    }
    if (!current) continue;
    // Only the first equals sign splits: a=b=c is key a with value b=c.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    // One pair of quotes comes off after trimming, so spaces inside the quotes survive.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!plain_name(key)) continue;
    // The size before the append is the position the key will take. For a duplicate emplace fails
    // and nothing is appended.
    if (current->index.emplace(key, current->keys.size()).second) current->keys.emplace_back(key, value);
  }
}

// The name must not be held yet, or the index would move to the new section and hide the old one.
// Adding may move the vector's storage, so earlier Section pointers must not be used afterwards.
IniFile::Section& IniFile::add_section(const std::string& name) {
  section_index_[name] = sections_.size();
  sections_.push_back({name, {}, {}});
  return sections_.back();
}

IniFile::Section* IniFile::find_section(const std::string& name) {
  const auto it = section_index_.find(name);
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Section* IniFile::find_section(const std::string& name) const {
  const auto it = section_index_.find(name);
  return it == section_index_.end() ? nullptr : &sections_[it->second];
}

bool IniFile::parse_number(const std::string& text, double& out) {
  const std::string t = trim(text);
  if (t.empty() || t.size() > 64) return false;
  for (char c : t) {
    const bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!ok) return false;  // rejects "nan", "inf", hex and anything else strtod would take
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The end check refuses what passes the character test but is no single number: in 1-2 strtod
  // stops after the 1. 1e999 is out of range. `out` is left untouched on failure.
  if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string IniFile::format_number(double value) {
  char buf[64];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  // Tries more digits until the text reads back as the same double: 0.1 stops at one digit, 0.25
  // at two, and 17 are enough for any finite double. Infinity and NaN come out as words that
  // parse_number refuses, so they read back as the fallback.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

double IniFile::read_real(const std::string& section, const std::string& key, double fallback) const {
  const Section* s = find_section(section);
  if (!s) return fallback;
  const auto it = s->index.find(key);
  if (it == s->index.end()) return fallback;
  double v;
  // Unreadable text gives the fallback but stays stored, so a later save keeps it.
  return parse_number(s->keys[it->second].second, v) ? v : fallback;
}

void IniFile::write_real(const std::string& section, const std::string& key, double value) {
  if (!plain_name(section) || !plain_name(key)) return;
  Section* s = find_section(section);
  if (!s) s = &add_section(section);
  const std::string text = format_number(value);
  const auto it = s->index.find(key);
  if (it != s->index.end()) {
    auto& stored = s->keys[it->second].second;
    // Spellings are compared, not numbers: writing 1 over a stored 1.0 counts as a change, writing
    // it over 1 does not.
    if (stored != text) dirty_ = true;
    stored = text;
    return;
  }
  s->index.emplace(key, s->keys.size());
  s->keys.emplace_back(key, text);
  dirty_ = true;
}

std::string IniFile::read_text(const std::string& section, const std::string& key, const std::string& fallback) const {
  const Section* s = find_section(section);
  if (!s) return fallback;
  const auto it = s->index.find(key);
  return it == s->index.end() ? fallback : s->keys[it->second].second;
}

bool IniFile::has(const std::string& section, const std::string& key) const {
  const Section* s = find_section(section);
  return s && s->index.count(key) != 0;
}

void IniFile::write_text(const std::string& section, const std::string& key, const std::string& value) {
  // A line break would start a new line in the file, and outer spaces would be trimmed on reading.
  // A refused text leaves the old value in place.
  if (!plain_name(section) || !plain_name(key) || value.size() > kMaxText ||
      value.find_first_of("\r\n") != std::string::npos || trim(value) != value)
    return;
  Section* s = find_section(section);
  if (!s) s = &add_section(section);
  const auto it = s->index.find(key);
  if (it != s->index.end()) {
    auto& stored = s->keys[it->second].second;
    if (stored != value) dirty_ = true;
    stored = value;
    return;
  }
  s->index.emplace(key, s->keys.size());
  s->keys.emplace_back(key, value);
  dirty_ = true;
}

void IniFile::clear() {
  sections_.clear();
  section_index_.clear();
  // Set even when nothing was held, so a close straight after writes an empty file.
  dirty_ = true;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : sections_)
    for (const auto& kv : s.keys) out.emplace_back(s.name, kv.first);
  return out;
}

// Only the text is shortened to fit; dropped keys stay in memory and can still be read.
std::string IniFile::serialise() const {
  // The whole file's length, and which keys go when it is longer than the reader reads.
  std::size_t total = 0;
  std::vector<std::vector<bool>> dropped(sections_.size());
  std::vector<bool> emptied(sections_.size(), false);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // The 3 is two brackets and a line break, the 2 below an equals sign and a line break: [save]
    // takes 7 bytes and coins=12 takes 9, each with its line break. These sums must match what is
    // written at the end.
    total += sections_[i].name.size() + 3;
    dropped[i].assign(sections_[i].keys.size(), false);
    for (const auto& kv : sections_[i].keys) total += kv.first.size() + kv.second.size() + 2;
  }
  // Keys that are not the owner's go first, the last ones first; the owner's own only if even they
  // are too long (never for the game's few dozen keys).
  for (const bool own_too : {false, true}) {
    // Both loops stop as soon as the total fits. Without an own_ test the first pass may already
    // drop any key.
    for (std::size_t i = sections_.size(); i-- > 0 && total > kMaxBytes;) {
      const Section& s = sections_[i];
      for (std::size_t k = s.keys.size(); k-- > 0 && total > kMaxBytes;) {
        if (dropped[i][k] || (!own_too && own_ && own_(s.name, s.keys[k].first))) continue;
        dropped[i][k] = true;
        total -= s.keys[k].first.size() + s.keys[k].second.size() + 2;
      }
      const bool none_left = std::all_of(dropped[i].begin(), dropped[i].end(), [](bool d) { return d; });
      // The second pass visits the same sections again; emptied keeps a header from being
      // subtracted twice.
      if (none_left && !emptied[i]) {  // a section left with no key goes too
        emptied[i] = true;
        total -= s.name.size() + 3;
      }
    }
  }
  std::string out;
  out.reserve(total);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (emptied[i]) continue;
    out += "[" + sections_[i].name + "]\n";
    for (std::size_t k = 0; k < sections_[i].keys.size(); ++k)
      if (!dropped[i][k]) out += sections_[i].keys[k].first + "=" + sections_[i].keys[k].second + "\n";
  }
  return out;
}

bool IniFile::close() {
  if (!dirty_ || read_only_) return true;
  // Cleared before the attempt, so the destructor does not retry after a failed close and tell the
  // watcher twice. The next write that changes something sets it again.
  dirty_ = false;
  std::string reason;
  if (special_)
    reason = "it is not a regular file";
  else if (write_file_atomically(path_, serialise(), &reason))
    return true;
  if (watcher_) watcher_->save_failed(path_, reason);
  return false;
}

}  // namespace vk
