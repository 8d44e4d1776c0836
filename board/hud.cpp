#include "board/hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_text.h"
#include "base/schemes.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "bombs/hud_indicator.h"
#include "bombs/notifications.h"

namespace vk {
namespace {

// The score at the top right, grown by score_scale about its own centre.
void draw_score(const kontroleris& c, Canvas& canvas) {
  const std::string text = whole_text(c.g().skoras);
  const double s = c.score_scale;
  double x = c.VIEW_WIDTH - 28;
  if (text.back() == '1') x += 20;  // a narrow last digit would leave a gap at the edge
  x -= canvas.text_width("score_font", text) / 2 * (1 - s);
  const double y = 49 + canvas.text_height("score_font", "M") / 2 * (1 - s);
  canvas.text("score_font", text, x, y, HAlign::right, VAlign::top, kTextGrey, c.score_bar_alpha, s, s);
}

// The seconds left in a combat run, with the clock icon, in the indicator's place.
void draw_combat_clock(const kontroleris& c, Canvas& canvas) {
  const std::string seconds = whole_text(c.time_left / 30);
  const double alpha = c.score_bar_alpha;
  canvas.text("indicator_font", seconds, c.VIEW_WIDTH - kIndicatorRightInset, kIndicatorNumberY, HAlign::right,
              VAlign::middle, kTextGrey, alpha, 1, 1 + c.time_tick);
  const double icon_x = c.VIEW_WIDTH - 90 - canvas.text_width("indicator_font", seconds);
  canvas.sprite("chalice", 2, icon_x, kIndicatorIconY, 1, 1, 0, kWhite, alpha);
}

void draw_bar_frame(const kontroleris& c, Canvas& canvas) {
  const double x2 = c.VIEW_WIDTH - kBarInset;
  canvas.rect(kBarInset, 204, x2, 209, kTextGrey, c.score_bar_alpha);
  canvas.rect(kBarInset, 216, x2, 221, kTextGrey, c.score_bar_alpha);
}

void fill(Canvas& canvas, double length, Color colour, double alpha) {
  if (length > 0) canvas.rect(kBarInset, kBarFillTop, kBarInset + length, kBarFillBottom, colour, alpha);
}

// Toward the goal in Classic and Time Trial: a pale part shows the new score at once while the solid
// part catches up. In combat the bar fills with the time spent.
void draw_bar_fill(const kontroleris& c, Canvas& canvas) {
  const double L = c.VIEW_WIDTH - 2 * kBarInset, score = c.g().skoras;
  const Color colour = scheme_color(c.bar_color);
  if (c.classic_or_time_trial()) {
    const double G = c.goal_for(c.k2);
    if (score <= 0 || G <= 0) return;
    if (c.filled_skoras < score)
      fill(canvas, L * std::min(score, G) / G, colour, std::min({c.blinking_impact, 0.3, c.blinking_line_alpha}));
    fill(canvas, L * std::min(c.filled_skoras, G) / G, colour, std::min(c.blinking_impact, c.blinking_line_alpha));
  } else if (c.time_left < 1350) {
    fill(canvas, std::max(L * (135 - c.time_left / 10) / 135, L * c.horizontal_line / 100), colour,
         c.blinking_line_alpha);
  }
}

// One grey mark per special bomb the stage allows, green over them for the Limonkas on the board, and
// a red one after those while an Empress stands. The tutorial's panel hides all but the red one.
void draw_marks(const kontroleris& c, Canvas& canvas) {
  const World& w = c.world();
  const int lemonkas = w.count<Lemonka>();
  const double alpha = c.score_bar_alpha;
  if (!w.exists<Tutoriall_controller>()) {
    const int allowed = std::clamp(c.stage - 1, 0, 9);
    for (int i = 0; i < allowed; ++i)
      canvas.sprite("rectangler", 0, kMarkX + kMarkStep * i, kMarkY, 1, 1, 0, kWhite, alpha);
    for (int i = 0; i < lemonkas; ++i)
      canvas.sprite("green_rectangler", 0, kMarkX + kMarkStep * i, kMarkY, 1, 1, 0, kWhite, alpha);
  }
  if (w.exists<Empress>())
    canvas.sprite("red_rectangler", 0, kMarkX + kMarkStep * lemonkas, kMarkY, 1, 1, 0, kWhite, alpha);
}

bool bar_at_rest(const kontroleris& c) {
  const score_bar* bar = c.world().first<score_bar>();
  return bar && bar->y == score_bar::kRestY;
}

}  // namespace

void draw_hud(kontroleris& c, Canvas& canvas) {
  if (!bar_at_rest(c)) return;
  draw_score(c, canvas);
  if (c.classic_or_time_trial())
    draw_hud_indicator(c, canvas);
  else
    draw_combat_clock(c, canvas);
  draw_bar_frame(c, canvas);
  draw_bar_fill(c, canvas);
  draw_marks(c, canvas);
}

}  // namespace vk
