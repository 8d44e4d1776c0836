#include "bombs/hud_indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/kontroleris.h"

namespace vk {

// PLACEHOLDER: the indicator always shows the best score with the trophy; its stage, clock and ruby
// states are still to build.
void draw_hud_indicator(kontroleris& ctl, Canvas& canvas) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(ctl.g().highscoras));
  const std::string number = buf;
  const double right = ctl.VIEW_WIDTH - kIndicatorRightInset, alpha = ctl.score_bar_alpha;
  // A flip may overshoot by a step; a negative height would draw the indicator upside down.
  const double yscale = std::clamp(ctl.small_icon_show, 0.0, 1.0);
  canvas.text("indicator_font", number, right, kIndicatorNumberY, HAlign::right, VAlign::middle, kTextGrey, alpha, 1,
              yscale);
  const double icon_x = ctl.VIEW_WIDTH - 90 - canvas.text_width("indicator_font", number);
  canvas.sprite("chalice", 0, icon_x, kIndicatorIconY, 1, yscale, 0, kWhite, alpha);
}

}  // namespace vk
