// Where a canvas's draws return to: the targets surface_set_target saved, and where a camera's pass
// returns when it ends. Every canvas keeps them the same way; T is the canvas's own target (what it
// draws on and how room coordinates land there), and `cur`, where draws go now, stays the canvas's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vk::drawing {

template <class T>
class TargetStack {
 public:
  // surface_set_target: draws go to `next` until pop().
  void push(T& cur, const T& next) {
    saved_.push_back(cur);
    cur = next;
  }
  // surface_reset_target: draws go back where they went before the last push(); false when none is left.
  bool pop(T& cur) {
    if (saved_.empty()) return false;
    cur = saved_.back();
    saved_.pop_back();
    return true;
  }
  // Frames start and end with nothing saved.
  void clear() { saved_.clear(); }

  // A camera's pass begins: draws go nowhere until the pass says where.
  void begin_pass(T& cur) {
    pass_return_ = cur;
    pass_depth_ = saved_.size();
    cur = T{};
  }
  // It ends: a surface target set inside it and not reset goes with it, and draws go back where they went.
  void end_pass(T& cur) {
    saved_.resize(std::min(saved_.size(), pass_depth_));
    cur = pass_return_;
  }

  // Draws aimed at a target for which `gone(target)` holds (its picture is about to be freed) go nowhere.
  template <class Gone>
  void forget(T& cur, Gone gone) {
    for (T* t : {&cur, &pass_return_})
      if (gone(*t)) *t = T{};
    for (T& t : saved_)
      if (gone(t)) t = T{};
  }

 private:
  std::vector<T> saved_;
  T pass_return_{};
  std::size_t pass_depth_ = 0;
};

}  // namespace vk::drawing
