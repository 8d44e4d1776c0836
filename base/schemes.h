// The colour schemes of the board and bars, by `bar_color`, shared by the run controller, the board
// painter and the HUD.
#pragma once

#include "platform/geometry.h"

namespace vk {

// Scheme colours by `bar_color` (1 to 5 and 8); anything else reads as scheme 2.
Color scheme_color(int bar_color);
// The lighter tint of frame cells and pit outlines.
Color frame_tint(int bar_color);

}  // namespace vk
