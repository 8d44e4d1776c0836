#include <gtest/gtest.h>

#include <thread>

#include "platform/pacer.h"

namespace vk {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// The rhythm starts with the first frame, however long it took to make: its present waits for
// nothing, and the next slot is one frame after it. A missed slot starts the rhythm afresh.
TEST(FramePacer, TheFirstFrameStartsTheRhythmAndAMissedSlotStartsItAfresh) {
  FramePacer pacer(std::chrono::seconds(5));
  std::this_thread::sleep_for(milliseconds(20));  // the first frame's work
  const auto before = Clock::now();
  const auto first_slot = pacer.slot();
  EXPECT_LE(first_slot, Clock::now()) << "before the first frame the slot is now";
  pacer.wait_for_slot();
  const auto after = Clock::now();
  EXPECT_LT(after - before, std::chrono::seconds(1)) << "the first present waited for a slot";
  EXPECT_GE(pacer.slot(), before + std::chrono::seconds(5));
  EXPECT_LE(pacer.slot(), after + std::chrono::seconds(5));

  FramePacer quick(milliseconds(2));
  quick.wait_for_slot();
  quick.wait_for_slot();  // on its slot
  std::this_thread::sleep_for(milliseconds(10));  // a slot missed
  const auto missed = Clock::now();
  quick.wait_for_slot();
  EXPECT_LT(Clock::now() - missed, milliseconds(2)) << "a missed slot is not waited for";
  EXPECT_GE(quick.slot(), missed + milliseconds(2)) << "nor are the missed slots caught up in a burst";
}

}  // namespace
}  // namespace vk
