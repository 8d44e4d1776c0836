// The heads-up display above the board, drawn in the run controller's drawing pass.
#pragma once

#include "platform/canvas.h"

namespace vk {
class kontroleris;
void draw_hud(kontroleris& ctl, Canvas& canvas);
}  // namespace vk
