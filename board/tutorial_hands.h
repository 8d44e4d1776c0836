// The tutorial's pointing hands: a hand presses on the board, slides the way the step wants the
// player to swipe, leaving a short trail, and starts over from where it began every 30 frames.
#pragma once

#include "base/families.h"

namespace vk {

// What the two hands share; each kind gives its picture, its direction and where its trail falls.
class pointing_hand : public parent_hand {
 public:
  enum : int { timer_slide = 0, timer_again = 1 };
  static constexpr int kPressFrames = 10;
  static constexpr int kSlideFrames = 20;
  static constexpr double kSlideSpeed = 20;

  pointing_hand(const char* picture, double dx, double dy, double trace_dx, double trace_dy)
      : picture_(picture), dx_(dx), dy_(dy), trace_dx_(trace_dx), trace_dy_(trace_dy) {}
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_timer(int n) override;
  void dump_fields(FieldWriter& out) const override;

  int growing = 0;  // frames of the press left; the hand is drawn 1% larger per frame left

 protected:
  // A fresh hand of the same kind at the start point.
  virtual void repeat() = 0;

 private:
  const char* picture_;
  double dx_, dy_, trace_dx_, trace_dy_;
};

// Shows "swipe right": created by the hero in tutorial steps 1, 2, 4 and 5.
class hand_right_object : public pointing_hand {
  VK_OBJECT(hand_right_object)

 public:
  hand_right_object() : pointing_hand("hand_right", 1, 0, -55, 0) {}

 protected:
  void repeat() override;
};

// Shows "swipe up": created by the hero in tutorial step 3.
class hand_up_object : public pointing_hand {
  VK_OBJECT(hand_up_object)

 public:
  hand_up_object() : pointing_hand("hand_up", 0, -1, 0, 50) {}

 protected:
  void repeat() override;
};

}  // namespace vk
