/*
 * Turns settings.ini into the motion switch and the bindings, and back. Reading checks the raw
 * bytes first, then parses the file and lays its bindings over the defaults; the helpers report
 * damage by returning false with a reason, which becomes the sentence shown in `problem`. Writing
 * replaces the whole content.
 */
#include "platform/player_settings.h"

#include <map>
#include <sstream>
#include <vector>

#include "platform/key_names.h"
#include "platform/printable_text.h"

namespace vk {
namespace {

constexpr const char* kMotion = "motion";
constexpr const char* kReduceMotion = "reduce_motion";
constexpr const char* kKeys = "keys";
constexpr const char* kPad = "pad";
constexpr const char* kPadPrefix = "pad_";

// Text from the file, safe to print: at most 24 characters, anything unusual as \xNN.
std::string quoted(const std::string& text) { return "\"" + printable_excerpt(text, 24) + "\""; }

// Text a person could have written: no NUL or other control bytes but tabs and line ends.
bool looks_like_text(const std::string& data) {
  for (char ch : data) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up, and accented text
    // would then fail the test below 0x20.
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
  }
  return true;
}

// The first action named twice within the [keys] or [pad] section, or "" (the reader takes the first
// of two and would hide the second).
std::string action_given_twice(const std::string& data) {
  std::istringstream in(data);
  std::string line, section;
  std::map<std::string, int> seen;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    if (line[start] == '[') {
      const auto end = line.find(']', start);
      // A header without its closing bracket leaves no section, so the lines after it are not
      // counted.
      section = end == std::string::npos ? "" : line.substr(start + 1, end - start - 1);
      continue;
    }
    const auto eq = line.find('=');
    if ((section != kKeys && section != kPad) || eq == std::string::npos) continue;
    std::string key = line.substr(start, eq - start);
    // Trailing blanks go, so "move_up =w" and "move_up=up" count as the same action.
    key.erase(key.find_last_not_of(" \t") + 1);
    // The section is part of the key: an action may stand once under [keys] and once under [pad].
    if (++seen[section + "/" + key] == 2) return key;
  }
  return "";
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Reads one section of bindings over the defaults already in `b`; false with `why` when it is damaged.
bool read_section(const IniFile& f, bool pad, Bindings& b, std::string& why) {
  const char* section = pad ? kPad : kKeys;
  // The loop further down asks only for known actions and would pass over a misspelled one in
  // silence, so unknown names are caught here.
  for (const auto& [sec, key] : f.entries()) {
    Action ignored;
    if (sec == section && !parse_action(key, ignored))
      return why = "it names an unknown action " + quoted(key) + " in [" + section + "]", false;
  }
  for (Action a : kActions) {
    if (!f.has(section, action_name(a))) continue;
    const std::vector<std::string> names = words(f.read_text(section, action_name(a), ""));
    const std::size_t room = pad ? 1 : Bindings::kKeySlots;
    if (names.size() > room)
      return why = std::string("it gives ") + action_name(a) + " more than " + (pad ? "one button" : "two keys"), false;
    // Runs over all the slots, not just the words given: "move_up=w" sets the first key and
    // empties the second, instead of leaving a default there.
    for (std::size_t i = 0; i < room; ++i) {
      // The file leaves out the prefix for buttons: "a" under [pad] becomes "pad_a".
      const std::string name = i < names.size() ? (pad ? kPadPrefix + names[i] : names[i]) : "";
      if (!name.empty() && !(pad ? is_pad_name(name) : is_key_name(name)))
        return why = quoted(names[i]) + (pad ? " is not a controller button" : " is not a key"), false;
      if (is_reserved_input(name)) return why = quoted(names[i]) + " is kept for the game and cannot be bound", false;
      b.set(a, pad ? Bindings::kPadSlot : static_cast<int>(i), name);
    }
  }
  return true;
}

// The bindings the file gives, or false with `why`.
bool read_bindings(const IniFile& f, const std::string& data, Bindings& b, std::string& why) {
  b = Bindings::defaults();
  if (const std::string twice = action_given_twice(data); !twice.empty())
    return why = "it gives the action " + quoted(twice) + " twice", false;
  if (!read_section(f, false, b, why) || !read_section(f, true, b, why)) return false;
  // Counted over the merged result, so a key from the file also clashes with a default still held
  // by an action the file does not mention.
  std::map<std::string, int> uses;
  for (Action a : kActions)
    for (int s = 0; s < Bindings::kSlots; ++s)
      if (const std::string& name = b.at(a, s); !name.empty() && ++uses[name] == 2) {
        const bool button = is_pad_name(name);
        return why = std::string(button ? "the button " : "the key ") + quoted(button ? name.substr(4) : name) +
                     " is bound twice",
               false;
      }
  return true;
}

}  // namespace

PlayerSettings read_player_settings(const std::string& path, std::string& problem) {
  problem.clear();
  PlayerSettings out;
  std::string data;
  bool truncated = false, not_regular = false;
  if (!read_regular_file(path, kMaxSettingsBytes, data, truncated, &not_regular)) {
    // Other failures to read, a missing file among them, give the defaults with `problem` left
    // empty.
    if (not_regular) problem = path + " is not a regular file; the settings are back to their defaults.";
    return out;
  }
  if (truncated || !looks_like_text(data)) {
    problem = path +
              (truncated ? " is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB"
                         : std::string(" is not a text file")) +
              "; the settings are back to their defaults.";
    return out;
  }
  const IniFile f(path);
  out.reduce_motion = f.read_real(kMotion, kReduceMotion, 0) == 1;
  std::string why;
  if (!read_bindings(f, data, out.bindings, why)) {
    // Bindings read before the damage was found are thrown away too; the motion switch keeps what
    // the file gave.
    out.bindings = Bindings::defaults();
    problem = path + ": " + why + "; the controls are back to their defaults.";
  }
  return out;
}

void write_player_settings(IniFile& file, const PlayerSettings& settings) {
  file.clear();
  file.write_real(kMotion, kReduceMotion, settings.reduce_motion ? 1 : 0);
  for (const bool pad : {false, true})
    for (Action a : kActions) {
      std::string value;
      for (int s = pad ? Bindings::kPadSlot : 0; s < (pad ? Bindings::kSlots : Bindings::kKeySlots); ++s) {
        const std::string& name = settings.bindings.at(a, s);
        // Empty slots leave no mark in the file, so a lone second key reads back as the first.
        if (name.empty()) continue;
        value += (value.empty() ? "" : " ") + (pad ? name.substr(4) : name);
      }
      // Written even when empty, since an action missing from the file would get its default back
      // on reading.
      file.write_text(pad ? kPad : kKeys, action_name(a), value);
    }
}

void store_player_settings(World& world) {
  IniFile f = world.open_save(kSettingsFile);
  // The braces fill PlayerSettings in the order of its members.
  write_player_settings(f, {world.reduce_motion_own(), world.bindings()});
}

}  // namespace vk
