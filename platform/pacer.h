// Keeps a window's frames on their slots: the frame's work is done first and its present waits for the
// slot, so presents keep an even rhythm whatever each frame's work took.
#pragma once

#include <chrono>

namespace vk {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(std::chrono::microseconds frame = std::chrono::microseconds(33333)) : frame_(frame) {}

  // Sleeps until the current slot and moves on to the next. The rhythm starts with the first frame
  // (its present waits for nothing), and once a slot is missed it starts afresh from now rather than
  // race to catch up with presents in a burst.
  void wait_for_slot();
  // The slot the next wait_for_slot() waits for (now, before the first).
  Clock::time_point slot() const { return started_ ? next_ : Clock::now(); }

 private:
  std::chrono::microseconds frame_;
  Clock::time_point next_;
  bool started_ = false;
};

}  // namespace vk
