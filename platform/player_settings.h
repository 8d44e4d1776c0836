// The player's own settings, kept in settings.ini of the save folder beside the progress: the
// reduced-motion switch. They are the player's, not the game's progress: a reset of progress keeps
// them, and they never enter the dump.
//
// settings.ini is an INI file like savedata.ini:
//   [motion]
//   reduce_motion=1        (1 calmer pictures, 0 or missing the full show)
#pragma once

#include <string>

#include "platform/ini_file.h"

namespace vk {

inline constexpr const char* kSettingsFile = "settings.ini";

struct PlayerSettings {
  bool reduce_motion = false;
};

// Reads the file at `path`. A missing file reads as the defaults in silence; a damaged one reads as the
// defaults too, and `problem` then says in one sentence what was wrong and what happens instead.
PlayerSettings read_player_settings(const std::string& path, std::string& problem);
// Writes every setting into `file` (which is written when it closes).
void write_player_settings(IniFile& file, const PlayerSettings& settings);

}  // namespace vk
