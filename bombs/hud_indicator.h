// The small indicator at the top right of the play screen: an icon and a number that flip between the
// best score, the stage progress or clock, and the ruby count.
#pragma once

#include "platform/canvas.h"

namespace vk {

class kontroleris;

// Where the indicator's number stands: right-aligned this far from the view's right edge.
inline constexpr double kIndicatorRightInset = 33;
inline constexpr double kIndicatorNumberY = 254;
inline constexpr double kIndicatorIconY = 258;

// Draws the indicator in the run controller's context; the HUD calls it every frame in Classic and
// Time Trial, at the HUD's opacity.
void draw_hud_indicator(kontroleris& ctl, Canvas& canvas);

}  // namespace vk
