// Achievements and leaderboard scores reported to the game services at the end of a run. Only an
// Android build reports anything (or any build playing with the game's own score server), and only
// while the service says it is available; combat reports nothing (its callers only call in Classic and
// Time Trial).
#pragma once

namespace vk {

class GameObject;
class World;

// At the start of a Classic or Time Trial run: which special achievements were already reported.
void check_if_specials_checked(GameObject& self);
// At every run end: the best, the lifetime bombs and the progress go to their boards, the bombs defused
// feed the tallies, and one call in 101 earns the lucky achievement.
void check_generic_achievements(GameObject& self);
// When the hero is destroyed: each special achievement not yet reported whose rule the run met.
void check_special_achievements(GameObject& self);
// Called by the top-rank victory bar when it appears: the progress board, one step of the top-victory
// achievement and the top-rank achievement. The bar is remembered, so that the run's end can add the
// rest of the top-victory steps.
void victory_bar_rewards(GameObject& self);

// The number posted to the victory progress board: the top-rank victories of both modes (each counter
// holds victories plus 1) and both rank indexes, each counted up to 6.
double progress_value(double victories_c, double victories_t, int rank_a, int rank_b);

// What a special achievement's rule reads from a run.
struct RunTally {
  int game_mode = 1;
  double score = 0;
  int bobombs = 0, lemonkas = 0, empresses = 0;
  int turns = 0, close_misses = 0, stunts = 0;
};
// Whether the run earns special achievement `number` (false for numbers that are not special ones).
bool special_rule_met(int number, const RunTally& run);

}  // namespace vk
