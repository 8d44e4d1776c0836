// The start panel of a run: the mission panel, or in the first run the scripted tutorial.
//
// Its panel, its texts and the scripted tutorial come with their own work. What is here is the part the
// rest of the run relies on: in a normal run the panel leaves 40 frames after the first placement, and
// while it exists chains run at their slow, learning pace and the HUD shows no special-bomb marks.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no tutorial steps, hand pointers, texts or mission panel yet.
class Hero_object;
class Canvas;
// The feature tip of a level-start message: the text for `message` (100 plus a rank index), wrapped
// to `width` and drawn from (x, y).
inline void show_tutorial_message(GameObject& /*self*/, Canvas& /*canvas*/, int /*message*/, double /*x*/, double /*y*/,
                                  double /*width*/) {}
// The hero's timer 5 in a tutorial step: the hand pointer that shows the step's swipe.
inline void show_tutorial_hand(Hero_object& /*hero*/) {}
// The hero's placement during tutorial steps 1 to 5: the step's scripted layout.
inline void tutorial_placement(Hero_object& /*hero*/) {}

class Tutoriall_controller : public GameObject {
  VK_OBJECT(Tutoriall_controller)

 public:
  enum : int { timer_gone = 0 };
  static constexpr int kLeaveFrames = 40;

  double slide_height = 0;
  int sliding_away = 0;
  // The first placement of a run: the panel leaves, unless it has already begun to.
  void begin_slide_away() {
    if (sliding_away) return;
    sliding_away = 1;
    timer[timer_gone] = kLeaveFrames;
  }
  // A move started during the tutorial: the step's words fade out.
  void fade_step_text() {}
  void on_timer(int n) override {
    if (n == timer_gone) destroy();
  }
  void dump_fields(FieldWriter& out) const override {
    out.num("slide_height", slide_height);
    out.num("sliding_away", sliding_away);
  }
};

}  // namespace vk
