// What the hero leaves behind when it moves: the ghost that slides off the board when a move wraps
// across an edge, and the shrinking trail pieces.
#pragma once

#include "base/families.h"

namespace vk {

// A copy of the hero at 90% size that slides out over the edge the hero left, while the hero itself
// slides in from the opposite side. Created by the hero at the start of a wrapping move.
class Hero_ghost : public CellObject {
  VK_OBJECT(Hero_ghost)

 public:
  enum : int { timer_step = 1 };
  void on_create() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
};

// One trail piece, left at the hero's (or its ghost's, or the victory sweep's) centre on every step. It
// shrinks away in about ten frames; a blast wipes it out.
class Hero_growing_animation : public CellObject {
  VK_OBJECT(Hero_growing_animation)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;

 private:
  void fit_box();
};

}  // namespace vk
