/*
 * Turns the counters of a run into unlocks, steps and scores for the game services. The special
 * achievements are one-time: check_if_specials_checked loads their sent flags from the save, and
 * check_special_achievements then reports those whose rule is met and whose flag is still 0. The
 * tallies in check_generic_achievements have no such flag, so a second call for the same run sends
 * their steps again. victory_bar_rewards leaves the bar's id on the controller, where
 * check_generic_achievements looks for it.
 */
#include "runend/achievements.h"

#include <algorithm>
#include <cmath>

#include "base/game_object.h"
#include "base/savedata.h"
#include "base/settings.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

// The game services of an Android build that says they can be reached, or null.
GameServices* reachable_services(GameObject& self) {
  GameServices* gs = self.world().services().game.get();
  if (!reports_to_game_services(self.world(), gs)) return nullptr;
  // Null has to be tested again here, since on Android the check above passes even without a
  // client.
  return gs && gs->available() ? gs : nullptr;
}

RunTally tally_of(const kontroleris& c) {
  RunTally t;
  t.game_mode = c.g().game_mode;
  t.score = c.g().skoras;
  t.bobombs = c.bobombs_collected;
  t.lemonkas = c.lemonkas_collected;
  t.empresses = c.empresses_collected;
  t.turns = c.turn_count;
  t.close_misses = c.close_miss;
  t.stunts = c.stunts;
  return t;
}

int defused(const RunTally& t) { return t.bobombs + t.lemonkas + t.empresses; }
int defused(const kontroleris& c) { return defused(tally_of(c)); }

// The guard of special achievement n, or null for a number that has none.
int* guard(kontroleris& c, int n) {
  // The achievement's number is itself the index, so number 17 needs at least 18 entries; both
  // callers skip a number that gets null.
  if (n < 0 || n >= static_cast<int>(c.ach_was_sent.size())) return nullptr;
  return &c.ach_was_sent[static_cast<std::size_t>(n)];
}

double run_progress(const kontroleris& c) {
  return progress_value(c.g().victories_c, c.g().victories_t, c.k, c.k_other);
}

}  // namespace

// Each rank counts for 6 at most: 3 and 2 victories with ranks 8 and 4 give 3 + 2 + 6 + 4 = 15.
double progress_value(double victories_c, double victories_t, int rank_a, int rank_b) {
  return victories_c + victories_t + std::min(rank_a, 6) + std::min(rank_b, 6);
}

// Each rule looks at one run alone, and several can hold at once: 55 bobombs and no lemonkas meet
// both 2 and 3. Rule 8 leaves empresses out, so defusing them does not spoil it. Rule 14 covers
// only the score; the top-rank win is unlocked by victory_bar_rewards.
bool special_rule_met(int number, const RunTally& r) {
  switch (number) {
    case 2:
      return defused(r) >= 20;
    case 3:
      return r.bobombs >= 50 && r.lemonkas == 0;
    case 4:
      return r.lemonkas >= 15 && r.bobombs == 0;
    case 5:
      return r.game_mode == 2 && r.score >= 200;
    case 6:
      return r.lemonkas >= 30;
    case 7:
      return defused(r) >= 150;
    case 8:
      return r.turns >= 70 && r.bobombs == 0 && r.lemonkas == 0;
    case 9:
      return r.turns >= 200;
    case 14:
      return r.game_mode == 2 && r.score >= 500;
    case 15:
      return r.close_misses >= 10;
    case 16:
      return r.empresses >= 7;
    case 17:
      return r.stunts >= 7;
    default:
      return false;
  }
}

void check_if_specials_checked(GameObject& self) {
  // Only the platform is asked about, not whether the service can be reached, so the flags are
  // loaded even while it is away.
  if (!reports_to_game_services(self.world(), self.world().services().game.get())) return;
  kontroleris* c = self.ctl();
  if (!c) return;
  IniFile f = self.save_file();
  for (const auto& a : settings::kSpecialAchievements)
    if (int* sent = guard(*c, a.number))
      *sent =
          static_cast<int>(save::read_choice(f, save::kAchievements, save::ach_sent_key(a.number).c_str(), {0, 1}, 0));
}

void check_special_achievements(GameObject& self) {
  if (!reports_to_game_services(self.world(), self.world().services().game.get())) return;
  kontroleris* c = self.ctl();
  if (!c) return;
  const RunTally run = tally_of(*c);
  IniFile f = self.save_file();
  for (const auto& a : settings::kSpecialAchievements) {
    int* sent = guard(*c, a.number);
    if (!sent || *sent != 0 || !special_rule_met(a.number, run)) continue;
    // Asked for each one: a service that went away leaves the rest for a later run.
    GameServices* gs = reachable_services(self);
    if (!gs) continue;
    gs->unlock_achievement(a.id);
    *sent = 1;
    // The flag goes to the file as well as to memory, so the next load by
    // check_if_specials_checked finds it set.
    f.write_real(save::kAchievements, save::ach_sent_key(a.number), 1);
  }
}

void check_generic_achievements(GameObject& self) {
  kontroleris* c = self.ctl();
  if (!c) return;
  double lt_bombs = 0;
  {
    // The total comes from the save, so it includes this run's bombs only if they were written
    // before this call.
    const IniFile f = self.save_file();
    lt_bombs = save::read_count(f, save::kScore, save::kLtBombs, 0);
  }
  GameServices* gs = reachable_services(self);
  if (!gs) return;
  const Globals& gl = self.g();
  // The best is posted only by a run whose score equals it, and to the board of its own mode.
  if (gl.skoras == gl.highscoras) {
    if (gl.game_mode == 1) gs->post_score(settings::kClassicBestBoard, gl.highscoras);
    if (gl.game_mode == 2) gs->post_score(settings::kTimeTrialBestBoard, gl.highscoras);
  }
  gs->post_score(settings::kLifetimeBombsBoard, lt_bombs);
  gs->post_score(settings::kVictoryProgressBoard, run_progress(*c));
  // A run without a bomb defused adds no steps; the service refuses an increment of 0.
  const int bombs = defused(*c);
  if (bombs > 0) {
    for (const char* id : settings::kBombTallyAchievements) gs->increment_achievement(id, bombs);
    // Fives are rounded up: 7 bombs give 2 steps, and even a single bomb gives 1, so the increment
    // is never 0 here.
    gs->increment_achievement(settings::kFifthTallyAchievement, (bombs + 4) / 5);
  }
  if (self.irandom(100) == 77) gs->unlock_achievement(settings::kLuckyAchievement);
  // With the 1 step from victory_bar_rewards these 7 make 8, the table's unit for one victory.
  // They are added only while the bar still exists, as find does not return a destroyed instance.
  if (c->victory_bar != 0 && self.world().find<Instance>(c->victory_bar))
    gs->increment_achievement(settings::kTopVictoryAchievement, 7);
}

void victory_bar_rewards(GameObject& self) {
  kontroleris* c = self.ctl();
  // The id is stored before the services are looked up, so check_generic_achievements can find the
  // bar even if they were out of reach at this moment.
  if (c) c->victory_bar = self.id();
  GameServices* gs = reachable_services(self);
  if (!gs || !c) return;
  gs->post_score(settings::kVictoryProgressBoard, run_progress(*c));
  gs->increment_achievement(settings::kTopVictoryAchievement, 1);
  gs->unlock_achievement(settings::kTopRankAchievement);
}

}  // namespace vk
