#include "bombs/hud_indicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_text.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

struct Shown {
  const char* icon;
  int frame;
  std::string number;
  double number_pulse, icon_pulse;
  double icon_inset;
};

// Classic's progress: explosions still needed for the next level; "0" just after a rise, "-" once the
// run's last stage is reached.
std::string stage_progress(const kontroleris& c, double& pulse) {
  if (c.horizontal_line >= 75) return "0";
  if (c.stage >= c.stage_max) {
    pulse = 0;
    return "-";
  }
  return whole_text(5 - c.explosions_number);
}

Shown what_is_shown(const kontroleris& c) {
  const int mode = c.small_icon_show_mode;
  if (mode <= 1) return {"chalice", 0, whole_text(c.g().highscoras), 0, 0, kChaliceIconInset};
  if (mode >= 8) return {"ruby_sprite", 2, whole_text(c.g().hard_currency), c.ruby_score_scale, 0, kRubyIconInset};
  if (c.g().game_mode == 2)
    return {"chalice", 2, whole_text(c.time_left / 30), c.time_tick, c.time_tick, kChaliceIconInset};
  double pulse = c.explosion_score_scale;
  std::string number = stage_progress(c, pulse);
  return {"chalice", 1, number, pulse, 0, kChaliceIconInset};
}

}  // namespace

void draw_hud_indicator(kontroleris& ctl, Canvas& canvas) {
  const Shown s = what_is_shown(ctl);
  const double right = ctl.VIEW_WIDTH - kIndicatorRightInset, alpha = ctl.score_bar_alpha;
  // A flip may overshoot by a step; a negative height would draw the indicator upside down.
  const double yscale = std::clamp(ctl.small_icon_show, 0.0, 1.0);
  canvas.text(kIndicatorFont, s.number, right, kIndicatorNumberY, HAlign::right, VAlign::middle, kTextGrey, alpha, 1,
              yscale + s.number_pulse);
  const double icon_x = ctl.VIEW_WIDTH - s.icon_inset - canvas.text_width(kIndicatorFont, s.number);
  canvas.sprite(s.icon, s.frame, icon_x, kIndicatorIconY, 1, yscale + s.icon_pulse, 0, kWhite, alpha);
}

}  // namespace vk
