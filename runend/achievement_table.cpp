/*
 * Holds the fixed list of achievements and finds a row by its service identifier. The list is
 * built on the first call of achievement_table, with special turning the numbered ones into
 * identifiers, and does not change afterwards. find_achievement searches that same list, so the
 * pointers it returns stay valid while the program runs.
 */
#include "runend/achievement_table.h"

#include "base/settings.h"

namespace vk {
namespace {

using namespace settings;

// The special ones by their number in the game (kSpecialAchievements holds their identifiers).
const char* special(int number) {
  for (const SpecialAchievement& a : kSpecialAchievements)
    if (a.number == number) return a.id;
  // An unlisted number gives empty text and not null, because find_achievement compares each row's
  // id with a std::string, which must not be done with a null pointer.
  return "";
}

}  // namespace

// The order of the rows matters beyond the panel: the banner picks its medal from a row's index,
// so a row put in the middle changes the medals of those after it. Where a unit is given, steps
// should be a multiple of it: 80 steps at 8 a victory make ten victories.
const std::vector<AchievementInfo>& achievement_table() {
  // Number 14 is also what a victory at the top rank unlocks: the two share one identifier.
  static const std::vector<AchievementInfo> table = {
      {special(2), "WARM-UP ACT", "Defuse 20 bombs in a single run.", 1},
      {special(3), "POBOMB PURIST", "Defuse 50 Pobombs in a run and never touch a Limonka.", 1},
      {special(4), "SOUR TOOTH", "Defuse 15 Limonkas in a run without a single Pobomb.", 1},
      {special(5), "BEAT THE CLOCK", "Score 200 in one Time Trial.", 1},
      {special(6), "LEMONADE STAND", "Defuse 30 Limonkas in one run.", 1},
      {special(7), "BOMB WHISPERER", "Defuse 150 bombs in a single run.", 1},
      {special(8), "ROYAL TASTE", "Last 70 turns without defusing a Pobomb or a Limonka.", 1},
      {special(9), "MARATHON BOT", "Survive 200 turns in one run.", 1},
      {special(14), "TIME LORD", "Score 500 in one Time Trial, or win at the top rank.", 1},
      {special(15), "CLOSE SHAVE", "Defuse 10 bombs in a run with one tick to spare.", 1},
      {special(16), "EMPRESS TAMER", "Defuse 7 Empresses in one run.", 1},
      {special(17), "DAREDEVIL", "Pull off 7 stunts in one run.", 1},
      {kBombTallyAchievements[0], "FIRST HUNDRED", "Defuse 100 bombs in all.", 100},
      {kBombTallyAchievements[1], "BOMB SQUAD", "Defuse 1,000 bombs in all.", 1000},
      {kBombTallyAchievements[2], "SAPPER SUPREME", "Defuse 5,000 bombs in all.", 5000},
      {kBombTallyAchievements[3], "LIVING LEGEND", "Defuse 20,000 bombs in all.", 20000},
      {kFifthTallyAchievement, "HIGH FIVE", "Every five bombs defused earn a high five. Collect 1,000.", 1000},
      {kTopVictoryAchievement, "VULKNOGG FOREVER", "Win at the top rank ten times.", 80, 8},
      {kLuckyAchievement, "LUCKY NUMBER 77", "One run in 101 ends lucky. No skill involved, honest.", 1},
  };
  return table;
}

const AchievementInfo* find_achievement(const std::string& id) {
  // The text is compared, not the pointers, so an id built at run time matches too. Callers must
  // be ready for null when no row has it.
  for (const AchievementInfo& a : achievement_table())
    if (id == a.id) return &a;
  return nullptr;
}

}  // namespace vk
