#include "platform/pacer.h"

#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vk {

namespace {

// A moment's pause in a busy wait, leaving the processor's other work room.
inline void pause() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

}  // namespace

void FramePacer::wait_for_slot() {
  // Slept until just before the slot, then waited out busily: a sleep alone may wake a few milliseconds
  // late on a busy machine, and giving the processor away (a yield) while waiting lets any other
  // program run out its whole share of it first.
  constexpr auto kWaitOut = std::chrono::microseconds(1500);
  const auto now = Clock::now();
  if (!started_) {
    started_ = true;
    next_ = now;  // the first frame, rasterising its pictures, sets the rhythm's start
  } else if (next_ > now) {
    if (next_ - now > kWaitOut) std::this_thread::sleep_until(next_ - kWaitOut);
    while (Clock::now() < next_) pause();
  } else {
    next_ = now;  // the slot is missed: the rhythm starts afresh rather than catch up in a burst
  }
  next_ += frame_;
}

}  // namespace vk
