#include "runend/achievements.h"

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no achievements are reported yet.
void check_if_specials_checked(GameObject&) {}
void check_generic_achievements(GameObject&) {}
void check_special_achievements(GameObject&) {}
// PLACEHOLDER: on Android with the game services available, the victory bar posts the progress value to
// the victory progress board, adds 1 to the top-victory achievement and unlocks the top-rank achievement.
void victory_bar_rewards(GameObject&) {}

}  // namespace vk
