// The player's own settings, kept in settings.ini of the save folder beside the progress: the
// reduced-motion switch and the controls. They are the player's, not the game's progress: a reset of
// progress keeps them, and they never enter the dump.
//
// settings.ini is an INI file like savedata.ini, written whole each time the player changes a setting:
//   [motion]
//   reduce_motion=1          1 calmer pictures; 0 or missing the full show
//   [keys]
//   move_up=up w             one line per action (platform/bindings.h): up to two key names
//   ...                      (platform/key_names.h), an empty value for none
//   [pad]
//   move_up=up               one controller button per action: a b x select start lb rb ls rs up down
//   ...                      left right, or empty
// A section that is missing keeps its defaults; an action missing from its section keeps its own.
#pragma once

#include <string>

#include "platform/bindings.h"
#include "platform/ini_file.h"
#include "platform/world.h"

namespace vk {

inline constexpr const char* kSettingsFile = "settings.ini";
// Far more than the file ever holds; a larger one is not ours.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

struct PlayerSettings {
  bool reduce_motion = false;
  Bindings bindings = Bindings::defaults();
};

// Reads the file at `path`. A missing file reads as the defaults in silence. A damaged or hostile one
// (not text, too large, not a regular file) reads as the defaults too; so do the controls alone when
// their sections name an unknown action, a key that is no key, a reserved key, too many keys for an
// action or one key twice. `problem` then says in one sentence what was wrong and what happens instead.
PlayerSettings read_player_settings(const std::string& path, std::string& problem);
// Writes every setting into `file` (written when it closes), dropping whatever else it held.
void write_player_settings(IniFile& file, const PlayerSettings& settings);
// Writes the world's own settings (the player's switch, its bindings) to settings.ini of its save
// folder; a failure is told to the world's save report, as any save's.
void store_player_settings(World& world);

}  // namespace vk
