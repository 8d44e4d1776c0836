// The slide easing of panels, bars and banners: a progress value grows by a fixed step per frame up
// to 1, and the position follows a quarter sine from start to target, fast at first, settling softly.
#pragma once

#include <cmath>

namespace vk {

inline constexpr double kPi = 3.14159265358979323846;

inline double slide_ease(double from, double to, double progress) {
  return from + std::sin(progress * kPi / 2) * (to - from);
}

}  // namespace vk
