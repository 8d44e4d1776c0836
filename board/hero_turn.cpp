// The hero as the clock of the turn engine: what every completed move does to the board, the hand-over
// to the placement, and the end of the run when a blast or the clock catches the hero.
#include <algorithm>

#include "board/board.h"
#include "board/danger.h"
#include "board/hero.h"
#include "board/hero_ghost.h"
#include "board/kontroleris.h"
#include "board/placement.h"
#include "board/tutorial.h"
#include "bombs/notifications.h"
#include "runend/achievements.h"
#include "runend/defeat.h"
#include "runend/lifetime_counters.h"

namespace vk {

namespace {
constexpr double kSlowStep = 10, kNormalStep = 25;
}

void Hero_object::turn_end() {
  World& w = world();
  kontroleris* c = ctl();
  // 1. The first free move: the reload sound, and the HUD indicator turns to the stage or the clock.
  if (tutorialstep == 6) {
    timer[timer_reload_sound] = 10;
    if (c && c->classic_or_time_trial()) c->small_icon_show_mode = 1;
  }
  // 2. The controller's per-turn state.
  if (c) {
    c->explosion_already_happened = 1;
    c->max_lemonkas = std::clamp(c->stage - 1, 0, 9);
    c->turn_count += 1;
  }
  // 3. Every bomb on the board counts down, in scan order.
  const BoardGeometry b = board_of(w);
  for (int col = 0; col < kBoardCells; ++col)
    for (int row = 0; row < kBoardCells; ++row) {
      const CellCorner cell = b.corner(col, row);
      Bomb* bomb = w.at_point<Bomb>(cell.x + kProbe, cell.y + kProbe);
      if (!bomb) continue;
      bomb->countdown -= 1;
      bomb->patikra = 0;
      // A bomb already set off by a blast keeps showing frame 0.
      bomb->image_index = bomb->active ? std::max(0, bomb->countdown) : 0;
    }
  // 4. Surviving a slow move is a stunt.
  if (zingsnio_nuotolis == kSlowStep && c) {
    w.destroy_all<stunt_notifier>();
    c->stunts += 1;
    w.create<stunt_notifier>(pradziax + 20, 1400);
  }
  // 5. Will this turn's blasts reach the hero's cell? Then the next move is slow.
  zingsnio_nuotolis = check_if_fatal(*this, x, y) ? kSlowStep : kNormalStep;
  // 6.-7. Bombs about to warn learn whether this turn's chain takes them anyway.
  for (Bomb* bomb : w.all<Bomb>()) bomb->patikra = 0;
  for (Bomb* bomb : w.all<Bomb>())
    if (bomb->countdown == 1) bomb->fatalizmas = check_if_fatal(*bomb, bomb->x, bomb->y);
  // 8. The placement, once the blasts are over.
  timer[timer_placement] = 5;
}

void Hero_object::placement_timer() {
  if (world().exists<explosion_parent>()) {
    timer[timer_placement] = 2;
    return;
  }
  const kontroleris* c = ctl();
  if ((c && c->tutorial_complete) || tutorialstep > 5)
    run_placement(*this);
  else
    tutorial_placement(*this);
  timer[timer_idle_blink] = 150;
}

void Hero_object::caught_by_blast() {
  if (tutorialstep < 6) world().restart_room();
  if (world().exists<victorious_parent>()) return;
  world().destroy_all<Hero_ghost>();
  destroy();
}

void Hero_object::on_destroy() {
  World& w = world();
  // 1. The defeat sequence.
  w.create<defeated>(x, y);
  // 2.-5. Shake, share picture, lifetime counters, achievements, the clock.
  death_bookkeeping();
  // 6. The skin's last words.
  death_sounds();
}

void Hero_object::death_bookkeeping() {
  kontroleris* c = ctl();
  if (!c) return;
  const Globals& gl = g();
  c->shake = 10;
  if (gl.skoras > c->tikrinimo_skoras || c->snapshot_draw == 0) c->snapshot_draw = 4;
  run_end_accumulation(*c);
  if (c->classic_or_time_trial()) {
    check_generic_achievements(*this);
    check_special_achievements(*this);
  }
  if (c->timed_mode() && c->time_left <= 0) world().create<game_over_clock>(x + 50, y + 50);
}

void Hero_object::death_sounds() {
  const int skin = g().skin_is;
  if (skin == 16) play("clownnogg_sound");
  if (skin == 17) play(irandom(10) < 8 ? "harley_laugh2" : "harley_laugh1");
  play(skin == 15 ? "ice_breaking" : "laser_lost");
}

}  // namespace vk
