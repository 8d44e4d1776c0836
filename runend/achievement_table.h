// Every achievement of the game as the player meets it: its name, one line saying how to earn it and,
// for the incremental ones, how many steps it takes. One table, in the order the achievements panel
// lists them; the game's own services count the steps against it and the banner shows its names.
#pragma once

#include <string>
#include <vector>

namespace vk {

struct AchievementInfo {
  const char* id;           // the service identifier (base/settings.h)
  const char* name;         // shown on the panel and the banner
  const char* description;  // how to earn it, one short sentence
  int steps;                // 1 for a one-time achievement; more for an incremental one
  int unit = 1;             // steps the panel counts as one (a top-rank victory is worth 8)
  bool incremental() const { return steps > 1; }
};

// The whole table, in the panel's order.
const std::vector<AchievementInfo>& achievement_table();
// The row of a service identifier, or null.
const AchievementInfo* find_achievement(const std::string& id);

}  // namespace vk
