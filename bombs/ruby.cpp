/*
 * Carries an earned ruby to the count in the HUD and shows the bar that announces a victory's
 * rank. The ruby waits out a timer, then steers at the icon each step until arrive() adds it to
 * the shared hard_currency, saves and destroys the object. The bar runs on timers and text phases
 * that start one another, while its step slides the bar and swaps the two texts. Both have
 * fallback values for a missing controller or canvas.
 */
#include "bombs/ruby.h"

#include <algorithm>
#include <cmath>

#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "board/kontroleris.h"
#include "bombs/hud_indicator.h"
#include "bombs/notifications.h"

namespace vk {
namespace {

constexpr double kEps = 1e-9;
constexpr const char* kRankFont = "notification_font";

// Does nothing when the system or the type does not exist, so callers need not check.
void burst(GameObject& self, double px, double py, int type, int n) {
  Particles& p = self.world().particles();
  const int system = self.g().ruby_bursts;
  if (p.system_exists(system) && p.type_exists(type)) p.burst(system, px, py, type, n);
}

}  // namespace

// ---- Flying ruby -----------------------------------------------------------------------------------

void flying_ruby::on_create() {
  depth = depth::kFlyingRuby;
  visible = false;
  play("royal_sparkle");
  if (kontroleris* c = ctl())
    if (c->small_icon_show_mode != 7 && c->small_icon_show_mode != 10) c->small_icon_show_mode = 7;
  burst(*this, x, y, g().sparkly_burst, 50);
  burst(*this, x, y, g().ruby_particle, 1);
  timer[timer_fly] = kHiddenFrames;
}

void flying_ruby::on_timer(int n) {
  if (n != timer_fly) return;
  visible = true;
  sprite_index = "ruby_particle_sprite";
  flying = 1;
}

// Worked out afresh each step, because the icon stands left of the count: a wider number moves the
// target left.
double flying_ruby::target_x() const {
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : world().view_w();
  Canvas* canvas = world().canvas();
  const std::string count = whole_text(g().hard_currency);
  return w - kRubyIconInset - (canvas ? canvas->text_width(kIndicatorFont, count) : 0);
}

double flying_ruby::target_y() const { return kIndicatorIconY; }

void flying_ruby::on_step() {
  if (!flying) return;
  const double tx = target_x(), ty = target_y();
  const double dx = tx - x, dy = ty - y, dist = std::hypot(dx, dy);
  // speed starts at 2 and only grows, so dist is above 0 wherever it divides. A ruby within one
  // step lands on the target instead of overshooting.
  if (dist > speed) {
    x += dx / dist * speed;
    y += dy / dist * speed;
  } else {
    x = tx;
    y = ty;
  }
  // Speed runs 2, 5, 8 and so on to 29, then 32, where it stays.
  if (speed < 30) speed += 3;
  if (std::fabs(tx - x) <= speed && std::fabs(ty - y) <= speed) arrive();
}

void flying_ruby::arrive() {
  // Read before the count goes up: going from 9 to 10 widens the text and would shift the burst
  // off the spot the ruby flew to.
  const double icon_x = target_x(), icon_y = target_y();
  Globals& gl = g();
  if (gl.hard_currency < kMaxRubies) {
    gl.hard_currency += 1;
    IniFile f = save_file();
    write_rubies(*this, f);
  }
  if (kontroleris* c = ctl()) {
    c->timer[kontroleris::timer_ruby_return] = 70;
    c->ruby_score_scale = 0.3;
  }
  play("ruby_ding");
  burst(*this, icon_x, icon_y, gl.sparkly_burst1, 30);
  destroy();
}

void flying_ruby::dump_fields(FieldWriter& o) const { VK_FIELDS(o, flying, speed); }

// ---- Rank notification -----------------------------------------------------------------------------

void rank_notification::on_create() {
  depth = depth::kNotification;
  kontroleris* c = ctl();
  if (c) {
    c->new_rank = 1;
    k = c->k;
    k_other = c->k_other;
  }
  for (notificationer* banner : world().all<notificationer>()) banner->hidden = 1;
  Canvas* canvas = world().canvas();
  bar_height = (canvas ? canvas->text_height(kRankFont, "M") : 44) + 4;
  bar_start = -bar_height;
  bar_end = 0;
  y = clamped_slide_ease(bar_start, bar_end, bar_progress);
  set_box(0, 0, c ? c->VIEW_WIDTH : world().view_w(), bar_height);
  timer[timer_change] = 200;
}

// With k = 3 and k_other = 2 this gives 1 + 3 + 2 = 6; the 1 is the rank just won.
int rank_notification::ranks_held() const {
  // A top-rank player wins again and again; the count stops at all sixteen.
  return std::min(16, 1 + k + k_other);
}

std::string rank_notification::rank_text() const {
  const kontroleris* c = ctl();
  const auto name = [c](int row) {
    const auto i = static_cast<std::size_t>(std::clamp(row, 0, kRankRows - 1));
    return c ? c->rank_name[i] : kRankName[i];
  };
  // At k = 7 the name stands alone; otherwise the new rank is the row after k, so k = 2 names row
  // 3.
  if (k == 7) return name(7) + "!";
  return "Rank: " + name(k + 1) + "!";
}

void rank_notification::on_timer(int n) {
  switch (n) {
    case timer_change:
      text_scale = 1.7;
      text_phase = 1;
      break;
    case timer_next:
      // No further text: it stays a while, then goes.
      timer[timer_leave] = 100;
      break;
    case timer_leave:
      // The way out starts from wherever the bar is now, so it does not jump.
      bar_start = y;
      bar_end = -bar_height * 2;
      bar_progress = 0;
      timer[timer_remove] = 20;
      break;
    case timer_remove:
      destroy();
      break;
    default:
      break;
  }
}

void rank_notification::on_step() {
  // The faster rate belongs to leaving: 20 frames of 0.05 make up the whole slide.
  advance_progress(bar_progress, timer[timer_remove] > 0 ? 0.05 : 0.02);
  y = clamped_slide_ease(bar_start, bar_end, bar_progress);
  if (text_phase == 1) {
    // From 1.7 this takes nine steps, ending at -0.1, which is set to 0 before the text changes
    // unseen.
    text_scale -= 0.2;
    if (text_scale <= kEps) {
      text_scale = 0;
      text_index = 1;
      text_phase = 2;
      timer[timer_next] = 70;
    }
  } else if (text_phase == 2) {
    text_scale += 0.2;
    // Five steps of 0.2 may add up to slightly less than 1, hence the tolerance.
    if (text_scale >= 1 - kEps) {
      text_scale = 1;
      text_phase = 0;
    }
  }
}

void rank_notification::on_draw(Canvas& canvas) {
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : world().view_w();
  canvas.sprite_stretched("notification_bar", 0, 0, y, w, bar_height, banner_color(c ? c->bar_color : 2), 1);
  if (text_scale <= 0) return;
  const double ty = y + bar_height / 2, s = text_scale;
  for (double dx : {0.0, 1.0}) {
    if (text_index == 0) {
      canvas.text(kRankFont, "Victory!", 12 + dx, ty, HAlign::left, VAlign::middle, kWhite, 1, s, s);
      canvas.text(kRankFont, " " + std::to_string(ranks_held()) + "/16", w - 12 + dx, ty, HAlign::right, VAlign::middle,
                  kWhite, 1, s, s);
    } else {
      canvas.text(kRankFont, rank_text(), 12 + dx, ty, HAlign::left, VAlign::middle, kWhite, 1, s, s);
    }
  }
}

void rank_notification::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, k, k_other, text_index, text_scale, text_phase, bar_start, bar_end, bar_progress);
}

}  // namespace vk
