// Defeat: the skin-coloured burst where the hero was caught and, on a time-out, the growing clock.
#pragma once

#include <array>

#include "base/game_object.h"

namespace vk {

// Left behind by the hero's destruction at the top-left corner of its cell. It throws the defeat burst,
// dims the board, brings up the results screen and tidies its particles away 58 frames after the death.
// It is itself never seen: the burst is the picture.
class defeated : public GameObject {
  VK_OBJECT(defeated)

 public:
  enum : int {
    timer_destroy = 0,      // 20 after the results screen came
    timer_stop_burst = 1,   // 1: emitters 1 and 2 stop
    timer_stop_stream = 2,  // 2: emitter 3 stops
    timer_dimmer = 3,       // 5 after hiding
    timer_results = 4,      // 20 after hiding
    timer_hide = 5          // 18
  };

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int active = 1;
  int particle1 = 0, particle2 = 0, particle3 = 0;
  int emitter1 = 0, emitter2 = 0, emitter3 = 0;
};

// The burst's colours for a worn skin; anything that is not a worn skin (12, or out of range) gets the
// colours of the default skin 13.
std::array<Color, 3> defeat_colors(int skin);
// Throws the defeat burst over the hero's cell (its top-left corner at the hero's position) into three
// new particle systems held in the globals Sname, Sname1 and Sname2. When the hero has already gone
// from the look-ups, the cell is the one `self` marks (its position less 50 in both axes).
void vulknogg_game_over(defeated& self);

// The clock that grows and fades over the hero's cell when the time ran out.
class game_over_clock : public GameObject {
  VK_OBJECT(game_over_clock)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double game_over_timer = 0, game_over_increase = 0.1, game_over_limit = 30, game_over_alpha = 0.77;
};

}  // namespace vk
