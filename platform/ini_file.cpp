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
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

IniFile::IniFile(std::string path, SaveWatcher* watcher) : path_(std::move(path)), watcher_(watcher) { load(); }

IniFile::~IniFile() { close(); }

bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& out, bool& truncated,
                       bool* not_regular) {
  out.clear();
  truncated = false;
  if (not_regular) *not_regular = false;
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    if (not_regular && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) *not_regular = true;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (not_regular) *not_regular = true;
    ::close(fd);
    return false;
  }
  out.resize(max_bytes + 1);
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  truncated = got > max_bytes;
  out.resize(std::min(got, max_bytes));
  return true;
}

void IniFile::load() {
  std::string data;
  bool truncated = false;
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
    if (length > 4096) continue;
    const std::string line = trim(data.substr(line_start, length));
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      current = nullptr;
      if (line.back() != ']') continue;
      const std::string name = trim(line.substr(1, line.size() - 2));
      if (!plain_name(name)) continue;
      current = find_section(name);
      if (!current) current = &add_section(name);
      continue;
    }
    if (!current) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!plain_name(key)) continue;
    if (current->index.emplace(key, current->keys.size()).second) current->keys.emplace_back(key, value);
  }
}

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
  dirty_ = true;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : sections_)
    for (const auto& kv : s.keys) out.emplace_back(s.name, kv.first);
  return out;
}

std::string IniFile::serialise() const {
  std::string out;
  for (const auto& s : sections_) {
    out += "[" + s.name + "]\n";
    for (const auto& kv : s.keys) out += kv.first + "=" + kv.second + "\n";
  }
  return out;
}

bool IniFile::close() {
  if (!dirty_) return true;
  dirty_ = false;
  std::string reason;
  if (special_)
    reason = "it is not a regular file";
  else if (write_file_atomically(path_, serialise(), &reason))
    return true;
  if (watcher_) watcher_->save_failed(path_, reason);
  return false;
}

namespace {

bool fail(std::string* reason, const char* what) {
  if (reason) *reason = std::string(what) + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool write_file_atomically(const std::string& path, const std::string& contents, std::string* reason) {
  // A name of its own in the same folder, so two games on one save folder never share a half-written
  // temporary file, and the rename stays on one file system.
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(reason, "cannot create a temporary file beside it");
  ::fchmod(fd, 0644);
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = saved;
      return fail(reason, "cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail(reason, "cannot write");
  }
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail(reason, "cannot write");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail(reason, "cannot replace the file");
  }
  // The rename is only durable once the folder's entry is on disk too.
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace vk
