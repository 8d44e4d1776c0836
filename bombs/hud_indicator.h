// The small indicator at the top right of the play screen: an icon and a number that flip between the
// best score, the stage progress or clock, and the ruby count.
#pragma once

#include "platform/canvas.h"

namespace vk {

class kontroleris;

inline constexpr const char* kIndicatorFont = "indicator_font";
// Where the indicator's number stands: right-aligned this far from the view's right edge.
inline constexpr double kIndicatorRightInset = 33;
inline constexpr double kIndicatorNumberY = 254;
inline constexpr double kIndicatorIconY = 258;
// The icon stands this far, plus the number's width, from the right edge.
inline constexpr double kChaliceIconInset = 90;
inline constexpr double kRubyIconInset = 65;

// Draws the indicator in the run controller's context; the HUD calls it every frame in Classic and
// Time Trial, at the HUD's opacity. States 0 and 1 show the best score, 2 to 7 the explosions left in
// the stage (Classic) or the seconds left (Time Trial), 8 and up the rubies.
void draw_hud_indicator(kontroleris& ctl, Canvas& canvas);

}  // namespace vk
