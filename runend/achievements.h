// Achievements reported to the game services.
#pragma once

namespace vk {
class GameObject;
void check_if_specials_checked(GameObject& self);
void check_generic_achievements(GameObject& self);
void check_special_achievements(GameObject& self);
// The victory bar's top-rank rewards, when it appears.
void victory_bar_rewards(GameObject& self);
}  // namespace vk
