#include "platform/pacer.h"

#include <thread>

namespace vk {

void FramePacer::wait_for_slot() {
  const auto now = Clock::now();
  if (next_ > now)
    std::this_thread::sleep_until(next_);
  else if (now - next_ > frame_ * 4)
    next_ = now;
  next_ += frame_;
}

}  // namespace vk
