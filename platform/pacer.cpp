#include "platform/pacer.h"

#include <thread>

namespace vk {

void FramePacer::wait_for_slot() {
  // Slept until just before the slot, then waited out: a sleep alone may wake a few milliseconds late
  // on a busy machine, and the present would then miss its rhythm.
  constexpr auto kWaitOut = std::chrono::microseconds(1500);
  const auto now = Clock::now();
  if (next_ > now) {
    if (next_ - now > kWaitOut) std::this_thread::sleep_until(next_ - kWaitOut);
    while (Clock::now() < next_) std::this_thread::yield();
  } else {
    next_ = now;  // the slot is missed: the rhythm starts afresh rather than catch up in a burst
  }
  next_ += frame_;
}

}  // namespace vk
