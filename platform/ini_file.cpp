#include "platform/ini_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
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

IniFile::IniFile(std::string path) : path_(std::move(path)) { load(); }

IniFile::~IniFile() { close(); }

void IniFile::load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::string data;
  data.resize(kMaxBytes);
  in.read(data.data(), static_cast<std::streamsize>(kMaxBytes));
  data.resize(static_cast<std::size_t>(in.gcount()));

  Section* current = nullptr;
  std::istringstream lines(data);
  std::string raw;
  while (std::getline(lines, raw)) {
    if (raw.size() > 4096) continue;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      current = nullptr;
      if (line.back() != ']') continue;
      const std::string name = trim(line.substr(1, line.size() - 2));
      if (!plain_name(name)) continue;
      current = find_section(name);
      if (!current) {
        sections_.push_back({name, {}});
        current = &sections_.back();
      }
      continue;
    }
    if (!current) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!plain_name(key)) continue;
    bool seen = false;
    for (const auto& kv : current->keys) seen = seen || kv.first == key;
    if (!seen) current->keys.emplace_back(key, value);
  }
}

IniFile::Section* IniFile::find_section(const std::string& name) {
  for (auto& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::find_section(const std::string& name) const {
  for (const auto& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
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
  for (const auto& kv : s->keys) {
    if (kv.first != key) continue;
    double v;
    return parse_number(kv.second, v) ? v : fallback;
  }
  return fallback;
}

void IniFile::write_real(const std::string& section, const std::string& key, double value) {
  if (!plain_name(section) || !plain_name(key)) return;
  Section* s = find_section(section);
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  const std::string text = format_number(value);
  for (auto& kv : s->keys) {
    if (kv.first == key) {
      if (kv.second != text) dirty_ = true;
      kv.second = text;
      return;
    }
  }
  s->keys.emplace_back(key, text);
  dirty_ = true;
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
  return write_file_atomically(path_, serialise());
}

bool write_file_atomically(const std::string& path, const std::string& contents) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace vk
