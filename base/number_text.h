// Whole numbers as the game writes them on its screens and in its share texts: one formatter. Its
// styles keep the differences the screens have always had; they differ only in how a fraction below
// zero goes, in what a number below zero, minus zero, NaN or infinity shows, and in whether a number of
// 1e15 or more takes savedata.ini's short form.
#pragma once

#include <string>

namespace vk {

struct WholeStyle {
  bool toward_zero = false;    // a fraction is cut off (-2.5 shows "-2") instead of rounded down ("-3")
  bool clamp_at_zero = false;  // a number below zero, minus zero and NaN are 0 first
  bool counts_only = false;    // what is no count (below zero, NaN, infinite) shows "0"
  bool short_form = false;     // from 1e15 on, the shortest text that reads back ("1e+15"), as the save has it
  bool unsigned_zero = false;  // minus zero shows "0", not "-0"
};

// Every digit, with "-" below zero: the HUD, the notifications, the rubies and the menu's bests.
inline constexpr WholeStyle kWholeDigits{};
// A count in a share text (a score, victories).
inline constexpr WholeStyle kWholeCount{.counts_only = true, .short_form = true};
// A count on the results screen (the score, the best).
inline constexpr WholeStyle kWholeShownCount{.clamp_at_zero = true, .counts_only = true, .short_form = true};
// A rank's target in the tutorial's texts.
inline constexpr WholeStyle kWholeTarget{.clamp_at_zero = true, .short_form = true};
// Rounded down, as an integer prints: the shop's rubies.
inline constexpr WholeStyle kWholeInteger{.unsigned_zero = true};
// The fraction cut off, as an integer prints: the shop's prices.
inline constexpr WholeStyle kWholeCutInteger{.toward_zero = true, .unsigned_zero = true};

std::string whole_text(double v, const WholeStyle& style = kWholeDigits);

}  // namespace vk
