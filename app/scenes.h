// Scenes: testing aids that put the game straight into a state worth watching or timing, for the
// benchmarks, the command line (--scene) and the page (?scene=). Nothing here runs unless asked.
#pragma once

#include <string>
#include <vector>

#include "platform/world.h"

namespace vk {

// The scenes start_scene knows, in the order --help lists them.
const std::vector<std::string>& scene_names();
// Starts the named scene on a world that has its canvas; false (and nothing done) for an unknown name.
//   chain  every cell holds a bomb and the corner one goes off: the whole board goes up in one chain
//   idle   three ticking bombs and nothing else going on
//   death  the chain with the hero in the middle of it: the run ends
// A scene plays as a player past the tutorial, so it marks that progress in the world's save folder.
bool start_scene(World& world, const std::string& name);

// The pieces of the bomb scenes, for the benchmarks that vary them.
// A Classic run past its entry, with no targets, no tutorial and the hero parked off the board (or left
// on its cell).
void enter_bomb_room(World& world, bool park_hero = true);
// The first `bombs` cells, column by column, hold a bomb (but the hero's) (a Lemonka where column + row is a multiple
// of three, else a Bobomb) counting down from 6, but for the corner one that goes off at once and takes them all with
// it (the whole board with 49).
void fill_chain(World& world, int bombs = 49);
// Three ticking bombs apart from each other.
void place_idle_bombs(World& world);

}  // namespace vk
