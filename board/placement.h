// The placement after each turn: targets turn into bombs and new targets appear.
#pragma once

namespace vk {
class Hero_object;
void run_placement(Hero_object& hero);
}  // namespace vk
