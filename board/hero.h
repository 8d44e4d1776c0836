// The hero, the player's piece and the clock of the turn engine: one move is one turn.
#pragma once

#include "board/families.h"

namespace vk {

class Hero_object : public CellObject {
  VK_OBJECT(Hero_object)

 public:
  enum : int {
    timer_reload_sound = 0,
    timer_move_step = 1,
    timer_turn_end = 3,
    timer_placement = 4,
    timer_hand = 5,
    timer_entry_end = 8,
    timer_unblock = 10,
    timer_idle_blink = 11
  };

  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // The white cover has lifted: show the hero and start its entry spin.
  void start_entry();

  int k = 0;
  double rank_lower = 0, rank_lower_time = 0;
  double pradziax = 0, pradziay = 332, VIEW_WIDTH = 700;
  int blocked = 1, active = 1, kryptis = 0, zingsniu_kiekis = 0;
  double zingsnio_nuotolis = 25;
  int tutorialstep = 6, not_victorious = 1, destroyed = 0, likimas = 0;
  double image_xscale_s = 0, image_yscale_s = 0, image_angle_s = 0;
  double blinking = 0;
  int blinking_mode = 0, skin_reading_optimization = 0;
  double herox = 0, heroy = 0, newherox = 0, newheroy = 0;
};

}  // namespace vk
