// A play room for the victory's benchmarks: a top-rank Classic run ready to be won on a full board.
#pragma once

#include "base/globals.h"
#include "base/savedata.h"
#include "bench/play_room.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"

namespace vk::bench {

// A Classic run at rank index 7, past its entry and its first move, with no targets.
struct VictoryRoom : PlayRoom {
  VictoryRoom()
      : PlayRoom("vulknogg_victory_bench",
                 "[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\nlemonka_check=1\n"
                 "highscore_adventure=2000\n") {
    step(30);
    world->destroy_all<vk::Target>();
    world->destroy_all<vk::Tutoriall_controller>();
    world->first<vk::Hero_object>()->tutorialstep = 7;
  }
  vk::kontroleris& ctl() const { return *world->first<vk::kontroleris>(); }

  // A ticking bomb on every cell but the hero's.
  void fill_board() {
    const vk::Hero_object& hero = *world->first<vk::Hero_object>();
    for (int c = 0; c < 7; ++c)
      for (int r = 0; r < 7; ++r) {
        const double x = ctl().pradziax + 100.0 * c, y = ctl().pradziay + 100.0 * r;
        if (x == hero.x && y == hero.y) continue;
        auto* b = static_cast<vk::Bomb*>(world->create_by_name((c + r) % 3 == 0 ? "Lemonka" : "Bobomb", x, y));
        b->countdown = 9;
      }
  }
  // The score reaches the goal; the hero starts the victory in the next frame.
  void win() { vk::add_score(ctl(), ctl().vic_condition - static_cast<vk::Globals&>(world->state()).skoras); }

  std::size_t load() const {
    std::size_t n = world->instances().size();
    for (int id : world->particles().system_ids()) n += world->particles().particle_count(id);
    return n;
  }
};

}  // namespace vk::bench
