// The easing of panels, bars, banners and the victory's ladder: a progress value grows by a fixed step
// per frame up to 1 (advance), and the position follows a curve from start to target.
#pragma once

#include <algorithm>
#include <cmath>

namespace vk {

inline constexpr double kPi = 3.14159265358979323846;

// A quarter sine: fast at first, settling softly on `to` at progress 1.
inline double slide_ease(double from, double to, double progress) {
  return from + std::sin(progress * kPi / 2) * (to - from);
}

// The quarter sine with progress held between 0 and 1.
inline double clamped_slide_ease(double from, double to, double progress) {
  return slide_ease(from, to, std::clamp(progress, 0.0, 1.0));
}

// A quarter tangent: slow at first, then ever faster, reaching `to` at progress 0.5 and running off
// past it as progress nears 1.
inline double tangent_ease(double from, double to, double progress) {
  constexpr double kDegToRad = kPi / 180.0;
  return from + std::tan(progress * 90 * kDegToRad) * (to - from);
}

// Grows progress by step; it lands on 1 exactly, also from a sum that falls a rounding short of it.
inline void advance_progress(double& progress, double step) {
  progress += step;
  if (progress > 1 - 1e-9) progress = 1;
}

// Progress grown by step, and at most 1.
inline double progress_after(double progress, double step) { return std::min(1.0, progress + step); }

}  // namespace vk
