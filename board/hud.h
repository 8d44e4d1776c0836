// The heads-up display above the board, drawn in the run controller's drawing pass: the score, the
// indicator (or the combat clock), the progress bar toward the goal and the special-bomb marks.
#pragma once

#include "platform/canvas.h"

namespace vk {

class kontroleris;

// Draws the HUD while the top bar stands at its resting place; nothing otherwise.
void draw_hud(kontroleris& ctl, Canvas& canvas);

// The bar's geometry: it runs from x = 33 to the view's width - 33.
inline constexpr double kBarInset = 33;
inline constexpr double kBarFillTop = 210, kBarFillBottom = 215;
inline constexpr double kMarkX = 40, kMarkStep = 51, kMarkY = 213;

}  // namespace vk
