/*
 * Runs a hand on two timers: a shrinking press, then a slide that drops trail pieces, then a
 * replacement hand.
 */
#include "board/tutorial_hands.h"

#include "base/depths.h"
#include "bombs/markers.h"

namespace vk {

void pointing_hand::on_create() {
  depth = depth::kTutorialHand;
  sprite_index = picture_;
  image_speed = 0;
  growing = kPressFrames;
  image_xscale = image_yscale = 1 + growing * 0.01;
  timer[timer_slide] = kPressFrames;
}

// Clears every trail piece in the world; a replacement hand is still pressing by then and has
// dropped none.
void pointing_hand::on_destroy() { world().destroy_all<left_trace>(); }

void pointing_hand::on_step() {
  if (growing > 0) {
    --growing;
    // From 1.09 with 9 frames left down to 1 at 0.
    image_xscale = image_yscale = 1 + growing * 0.01;
    return;
  }
  world().create<left_trace>(x + trace_dx_, y + trace_dy_);
}

void pointing_hand::on_timer(int n) {
  if (n == timer_slide) {
    hspeed = kSlideSpeed * dx_;
    vspeed = kSlideSpeed * dy_;
    sprite_index = picture_;
    timer[timer_again] = kSlideFrames;
  } else if (n == timer_again) {
    repeat();
    destroy();
  }
}

void pointing_hand::dump_fields(FieldWriter& o) const { VK_FIELDS(o, growing, xstart, ystart); }

// Starts from xstart and ystart because the slide has moved x.
void hand_right_object::repeat() { world().create<hand_right_object>(xstart, ystart); }
void hand_up_object::repeat() { world().create<hand_up_object>(xstart, ystart); }

}  // namespace vk
