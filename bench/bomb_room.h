// A play room for the turn engine's benchmarks: past its entry, with no targets and the hero parked
// off the board, ready to be filled with bombs.
#pragma once

#include "bench/play_room.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"

namespace vk::bench {

// A play room past its entry, with no targets and the hero parked off the board.
struct BombRoom : PlayRoom {
  BombRoom()
      : PlayRoom("vulknogg_turn_bench",
                 "[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\nlemonka_check=1\n"
                 "turn_count_overall=90\n") {
    step(30);  // past the white cover and the hero's entry
    world->destroy_all<vk::Target>();
    world->destroy_all<vk::Tutoriall_controller>();
    vk::Hero_object* hero = world->first<vk::Hero_object>();
    hero->x = hero->y = -2000;
  }
  double corner_x(int c) const { return world->first<vk::kontroleris>()->pradziax + 100.0 * c; }
  static double corner_y(int r) { return 332.0 + 100.0 * r; }

  // The first `bombs` cells, column by column, hold a bomb; one Lemonka in the corner runs out and takes
  // them all with it (the whole board with 49).
  void fill_board(int bombs = 49) {
    for (int i = 0; i < bombs && i < 49; ++i) {
      const int c = i / 7, r = i % 7;
      auto* b = static_cast<vk::Bomb*>(
          world->create_by_name((c + r) % 3 == 0 ? "Lemonka" : "Bobomb", corner_x(c), corner_y(r)));
      b->countdown = (c == 0 && r == 0) ? 0 : 6;
    }
  }
  // Three ticking bombs and nothing else going on.
  void idle_board() {
    world->create<vk::Bobomb>(corner_x(1), corner_y(1));
    world->create<vk::Lemonka>(corner_x(4), corner_y(2));
    world->create<vk::Bobomb>(corner_x(2), corner_y(5));
    step(20);
  }
};

}  // namespace vk::bench
