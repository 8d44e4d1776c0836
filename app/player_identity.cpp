/*
 * Keeps the player's identity and the score server settings in two small key=value files in the
 * save folder, and checks the values that go in them. Loading treats each file as something that
 * may be damaged: an unusable identity is replaced and saved, an unusable setting becomes empty.
 * Both saves go through write_private, which replaces a file whole.
 */
#include "app/player_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

#include "platform/ini_file.h"
#include "platform/json_read.h"

namespace vk {
namespace {

// A longer file comes back marked as truncated, and both loaders then treat it as unreadable.
constexpr std::size_t kMaxFileBytes = 4096;

// Only lower-case digits pass, which is what random_hex writes.
bool hex_of_size(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// "key=value" lines under one section header; unknown lines are passed over.
std::string value_of(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The key must start the line and be followed by "=", so "name" does not match "name_sent=".
    // The first match counts, and the value may itself contain "=".
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

// Written whole through a new file of its own (mode 0600 for the secret's sake), synced and renamed.
bool write_private(const std::string& path, const std::string& text, std::string& error) {
  // The new file lies beside the old one, because rename cannot move a file to another file
  // system.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  // The mode given to open counts only when the file is created; the fchmod after it covers a file
  // left from before.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return error = "cannot write " + path + ": " + std::strerror(errno), false;
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  // write may take fewer bytes than it was given, so the loop carries on from where it stopped.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return error = "cannot write " + path, false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  // Renaming only after a good sync means the old file stays in place when any step fails.
  if (!synced || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return error = "cannot write " + path, false;
  }
  return true;
}

bool printable_line(const std::string& s) {
  // unsigned char matters: bytes from 0x80 up could be negative as plain char and be refused as
  // control characters. valid_utf8 judges those.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return valid_utf8(s);
}

}  // namespace

std::string random_hex(std::size_t bytes) {
  std::random_device source;
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Each byte becomes two digits, 0xA7 giving "a7", so 16 bytes make the 32 digits of an id.
  for (std::size_t i = 0; i < bytes; ++i) {
    const unsigned v = source() & 0xFF;
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

bool load_or_make_identity(const std::string& save_dir, PlayerIdentity& out, std::string& error) {
  const std::string path = save_dir + "/player.ini";
  std::string text;
  bool truncated = false;
  if (read_regular_file(path, kMaxFileBytes, text, truncated) && !truncated) {
    PlayerIdentity id{value_of(text, "id"), value_of(text, "secret"), value_of(text, "name_sent")};
    if (hex_of_size(id.id, 32) && hex_of_size(id.secret, 64)) {
      // A bad name alone does not cost the player the identity; it is cleared and counts as not
      // sent.
      if (!printable_line(id.name_sent)) id.name_sent.clear();
      out = id;
      return true;
    }
  }
  // `out` is filled before saving, so it holds a usable identity even when this returns false.
  out = PlayerIdentity{random_hex(16), random_hex(32), ""};
  return save_identity(save_dir, out, error);
}

bool save_identity(const std::string& save_dir, const PlayerIdentity& id, std::string& error) {
  return write_private(save_dir + "/player.ini",
                       "[player]\nid=" + id.id + "\nsecret=" + id.secret + "\nname_sent=" + id.name_sent + "\n", error);
}

ScoreSettings load_score_settings(const std::string& save_dir) {
  std::string text;
  bool truncated = false;
  ScoreSettings s;
  if (!read_regular_file(save_dir + "/score_server.ini", kMaxFileBytes, text, truncated) || truncated) return s;
  s.url = value_of(text, "url");
  s.name = value_of(text, "name");
  // Each setting is checked by itself, so a bad address does not lose a good name.
  if (!valid_server_url(s.url)) s.url.clear();
  if (!valid_player_name(s.name)) s.name.clear();
  return s;
}

// Both values are written every time, so a caller changing one must pass the other as well.
bool save_score_settings(const std::string& save_dir, const ScoreSettings& s, std::string& error) {
  return write_private(save_dir + "/score_server.ini", "[score_server]\nurl=" + s.url + "\nname=" + s.name + "\n",
                       error);
}

bool valid_server_url(const std::string& url) {
  std::string rest;
  if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else
    return false;
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.size() > 253) return false;
  for (char c : rest)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == ':' || c == '[' || c == ']'))
      return false;
  return true;
}

bool valid_player_name(const std::string& name) {
  // 80 bytes is 20 characters of four bytes each, the longest UTF-8 has.
  if (name.empty() || name.size() > 80 || !printable_line(name)) return false;
  std::size_t chars = 0;
  // Counts the bytes that begin a character: those of the form 10xxxxxx continue one, so a
  // two-byte letter counts once.
  for (unsigned char c : name)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars <= 20 && name.front() != ' ' && name.back() != ' ';
}

}  // namespace vk
