/*
 * Keeps sprites, fonts and sounds in maps by name, and reads the SVG template files the sprites
 * are built from. A failed lookup returns null and notes the name in one list shared by all kinds
 * of asset. Templates are read on first request from the folder chosen by asset_dir and cached,
 * failures included. The lookups are const, so the caches and the error lists are mutable.
 */
#include "platform/assets.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/safe_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vk {

// Voices may overlap, so the length is the latest end and not the sum: voices of 0.2 s starting at
// 0 and at 0.1 s give 0.3 s. With no voices it is 0.
double SoundInfo::length_s() const {
  double end = 0;
  for (const auto& v : voices) end = std::max(end, v.start_s + v.length_s);
  return end;
}

// The move happens inside the assignment, after info.name has served as the key. Adding a name
// again replaces the earlier entry.
void AssetRegistry::add_sprite(SpriteInfo info) { sprites_[info.name] = std::move(info); }
void AssetRegistry::add_font(FontInfo info) { fonts_[info.name] = std::move(info); }
void AssetRegistry::add_sound(SoundInfo info) { sounds_[info.name] = std::move(info); }

const SpriteInfo* AssetRegistry::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    note_missing(name);
    return nullptr;
  }
  return &it->second;
}

const FontInfo* AssetRegistry::font(const std::string& name) const {
  auto it = fonts_.find(name);
  if (it == fonts_.end()) {
    note_missing(name);
    return nullptr;
  }
  return &it->second;
}

const SoundInfo* AssetRegistry::sound(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    note_missing(name);
    return nullptr;
  }
  return &it->second;
}

int AssetRegistry::sprite_frames(const std::string& name) const {
  const SpriteInfo* s = sprite(name);
  return s ? s->frames : 1;
}

void AssetRegistry::note_missing(const std::string& name) const {
  if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
}

namespace {

// The folder of the running program, or "" where the system does not say.
std::string program_dir() {
  char path[4096];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string exe(path, static_cast<std::size_t>(n));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string AssetRegistry::choose_asset_dir(const std::string& env, const std::string& program_dir,
                                            const std::string& built_in) {
  // An explicit setting wins without a check that the folder exists. The installed folders, in
  // contrast, must contain sprites/: from /usr/games the first one tried is
  // /usr/games/../share/games/vulknogg.
  if (!env.empty()) return env;
  // Installed where Debian puts games (games/ and share/games/), or by an older install beside bin/.
  if (!program_dir.empty())
    for (const char* data : {"/../share/games/vulknogg", "/../share/vulknogg"})
      if (is_dir(program_dir + data + "/sprites")) return program_dir + data;
  return built_in;
}

std::string AssetRegistry::asset_dir() {
  const char* env = std::getenv("VULKNOGG_ASSETS");
  // A std::string cannot be made from a null pointer, so an unset variable becomes "", the same as
  // one set to nothing.
  return choose_asset_dir(env ? env : "", program_dir(), VULKNOGG_ASSET_DIR);
}

const std::string& AssetRegistry::template_text(const std::string& file) const {
  auto it = templates_.find(file);
  if (it != templates_.end()) return it->second;
  // Read as the save is read: a regular file only, never waiting on a FIFO, never more than a
  // template can hold. A file that fails draws as the missing picture, and says why once.
  const std::string path = asset_dir() + "/sprites/" + file;
  std::string text;
  bool truncated = false, special = false;
  std::string why;
  if (!read_regular_file(path, kMaxTemplateBytes, text, truncated, &special))
    why = special ? "it is not a regular file" : "it cannot be read";
  else if (truncated)
    why = "it is larger than " + std::to_string(kMaxTemplateBytes >> 20) + " MiB";
  if (!why.empty()) {
    // An oversized file may have left part of its text here; a cut-off SVG must not be cached as
    // if it were whole.
    text.clear();
    note_missing(file);
    template_errors_.push_back("the picture template \"" + path + "\" cannot be used: " + why);
    std::cerr << "vulknogg: " << template_errors_.back() << ".\n";
  }
  // A failed file is stored as empty text, which is why its error is reported just once.
  // References into a std::map survive later insertions, so the result stays valid as more
  // templates load.
  return templates_[file] = std::move(text);
}

std::string AssetRegistry::fill(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values) {
    const std::string mark = "{{" + key + "}}";
    // The search goes on after the inserted value, so a value containing its own mark cannot loop
    // forever. Keys are filled in sorted order: if a is "{{b}}", the later pass for b fills that
    // too.
    for (std::size_t pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size()))
      text.replace(pos, mark.size(), value);
  }
  return text;
}

}  // namespace vk
