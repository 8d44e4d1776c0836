// The placement after each turn: targets turn into bombs and new targets appear.
#pragma once

namespace vk {
class Hero_object;
class World;
// Runs the turn's placement on behalf of the hero (its timer 4, once the blasts are over).
void run_placement(Hero_object& hero);
// Every target on the board turns into its bomb, with the turning effect (scan order).
void convert_targets(World& world);
// Lemonkas and Empresses on the board, as bombs or as targets: what max_lemonkas caps.
int special_count(const World& world);
}  // namespace vk
