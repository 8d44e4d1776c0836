// The hero, the player's piece and the clock of the turn engine: one move is one turn.
#pragma once

#include "base/families.h"

namespace vk {

class kontroleris;

// Part of the play room's layout. It spins onto the middle cell when the white cover lifts, turns
// swipes (and, on desktop, arrow and WASD keys) into one-cell moves that wrap across the board's edges,
// and at the end of every move lowers the bombs' countdowns, runs the danger check and arms the
// placement of the next targets. A blast that touches it, or the clock of a timed mode running out,
// ends the run.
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
  // Directions of kryptis.
  enum : int { dir_none = 0, dir_up = 1, dir_right = 2, dir_down = 3, dir_left = 4 };

  void on_create() override;
  void on_destroy() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_key(Key key) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // The white cover has lifted: show the hero and start its entry spin.
  void start_entry();
  // Back to the entry state on the middle cell (the shop does this after a skin change).
  void return_to_entry();
  // A blast caught the hero or its ghost: restart the tutorial, or end the run.
  void caught_by_blast();
  // Tries a move in direction d (dir_up..dir_left); false when a check refused it.
  bool try_move(int d);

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

 private:
  bool input_allowed() const;
  void place_first_target();
  void end_entry();
  void check_time_out();
  void check_victory();
  void swipe_input();
  void idle_blink_timer();
  void idle_blink_step();
  void draw_blink(Canvas& canvas) const;
  bool move_allowed(int d) const;
  void start_move(int d);
  void movement_step();
  void turn_end();
  void placement_timer();
  void death_bookkeeping();
  void death_sounds();
};

// Column and row offsets of a direction (dir_up..dir_left).
int dir_dx(int d);
int dir_dy(int d);
// The facing image of the hero's main picture for a direction: 0 down, 1 left, 2 up, 3 right.
int facing_image(int d);

}  // namespace vk
