#include "runend/achievements.h"

#include "board/game_object.h"

namespace vk {

void check_if_specials_checked(GameObject&) {}
void check_generic_achievements(GameObject&) {}
void check_special_achievements(GameObject&) {}

}  // namespace vk
