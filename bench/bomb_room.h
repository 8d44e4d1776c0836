// A play room for the turn engine's benchmarks: the scenes' bomb room (app/scenes.h), past its entry,
// with no targets and the hero parked off the board, ready to be filled with bombs.
#pragma once

#include "app/scenes.h"
#include "bench/play_room.h"

namespace vk::bench {

struct BombRoom : PlayRoom {
  BombRoom() : PlayRoom("vulknogg_turn_bench", "", false) { vk::enter_bomb_room(*world); }
  // The first `bombs` cells, column by column, hold a bomb; one Lemonka in the corner runs out and takes
  // them all with it (the whole board with 49).
  void fill_board(int bombs = 49) { vk::fill_chain(*world, bombs); }
  // Three ticking bombs and nothing else going on.
  void idle_board() {
    vk::place_idle_bombs(*world);
    step(20);
  }
};

}  // namespace vk::bench
