#include "runend/achievements.h"

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no achievements are reported yet.
void check_if_specials_checked(GameObject&) {}
void check_generic_achievements(GameObject&) {}
void check_special_achievements(GameObject&) {}

}  // namespace vk
