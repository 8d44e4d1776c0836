/*
 * A corner toggle opens and closes a fan of three buttons. The first tap creates them at the
 * toggle's own position, and each slides out to its place, growing more opaque with distance. The
 * next tap sends them back, and each destroys itself on arrival. Toggle and fan share the base
 * button's tap rules: the release acts, and the scale then springs back to 1.
 */
#include "frontend/promotion.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/settings.h"
#include "frontend/menu.h"
#include "frontend/reset.h"

namespace vk {
namespace {
constexpr double kEpsilon = 1e-9;
constexpr double kShadowOffset = 5;
constexpr double kHalfIcon = 44;  // spr_plus is 88 px across
}  // namespace

// ---- The shared tap rules ----

void promotion_button::on_step() {
  if (!spring_back) return;
  scale = std::min(1.0, scale + kSpringStep);
  // Repeated additions can stop a hair short of 1, so the scale snaps to exactly 1 here. Until the
  // flag clears, presses and releases are ignored.
  if (scale >= 1 - kEpsilon) {
    scale = 1;
    spring_back = 0;
  }
}

void promotion_button::on_press() {
  if (!world().exists<shader_object>() && !spring_back) scale = kPressedScale;
}

void promotion_button::on_release() {
  if (world().exists<shader_object>() || spring_back || !ready()) return;
  play("button_pressed");
  act();
}

// For the same tap this must run after on_release, which returns early once the flag is set.
void promotion_button::on_release_anywhere() { spring_back = 1; }

void promotion_button::draw_icon(Canvas& canvas, int icon, double alpha, double shadow_alpha) const {
  if (shadow_alpha > 0)
    canvas.sprite("spr_plus", icon, x + kShadowOffset, y + kShadowOffset, scale, scale, 0, kBlack, shadow_alpha);
  if (alpha > 0) canvas.sprite("spr_plus", icon, x, y, scale, scale, 0, kWhite, std::min(1.0, alpha));
}

void promotion_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, scale, spring_back); }

// ---- The toggle ----

void promoter_controller::on_create() {
  depth = depth::kPromotionToggle;
  const World& w = world();
  if (const main_menu_controller* m = w.first<main_menu_controller>())
    x = m->view_left() + m->VIEW_WIDTH - kInFromEdge;
  else
    x = w.view_x() + w.view_w() - kInFromEdge;
  // In from the top of what the screen shows, which on a tall phone lies above the menu's own top.
  y = w.view_y() + kInFromEdge;
  set_box(-kHalfIcon, -kHalfIcon, kHalfIcon, kHalfIcon);
}

void promoter_controller::act() {
  World& w = world();
  if (mode == 0) {
    // A leftover other-game button would count twice in the distances of the two below it.
    w.destroy_all<cross_promoter>();
    // Created first so that promoters() already counts it when the two others work out their
    // distances.
    w.create<cross_promoter>(x, y);
    w.create<resetter>(x, y);
    w.create<patreon_obj>(x, y);
    mode = 1;
  } else {
    // The mode flips at once, while the buttons are still sliding home.
    for (fan_button* b : w.all<fan_button>()) b->retract();
    mode = 0;
  }
}

void promoter_controller::on_draw(Canvas& canvas) { draw_icon(canvas, mode == 0 ? 0 : 1, 1, 0.5); }

void promoter_controller::dump_fields(FieldWriter& o) const {
  promotion_button::dump_fields(o);
  VK_FIELDS(o, mode);
}

// ---- The fan's buttons ----

double fan_button::toggle_y() const {
  const promoter_controller* t = world().first<promoter_controller>();
  return t ? t->y : ystart;
}

int fan_button::promoters() const { return world().count<cross_promoter>(); }

void fan_button::on_create() {
  depth = depth::kPromotionFan;
  start_y = y;
  target_y = y + below_toggle();
  distance = slide_length();
  frame = icon_frame();
  set_box(-kHalfIcon, -kHalfIcon, kHalfIcon, kHalfIcon);
}

void fan_button::retract() {
  // Starting from the current y keeps a button caught halfway out from jumping.
  start_y = y;
  target_y = toggle_y();
  progress = 0;
  retracting = 1;
}

void fan_button::on_step() {
  promotion_button::on_step();
  if (!arrived()) {
    progress = std::min(1.0, progress + kSlideStep);
    if (progress >= 1 - kEpsilon) progress = 1;
    y = slide_ease(start_y, target_y, progress);
  }
  if (retracting && arrived()) destroy();
}

void fan_button::on_draw(Canvas& canvas) {
  // Opacity is the share of the slide lying between button and toggle. At 150 of 200 px the icon
  // gets 0.75 and its shadow 0.25; up to halfway there is no shadow. A zero distance counts as
  // fully out, which avoids dividing by zero.
  const double a = distance > 0 ? std::fabs(toggle_y() - y) / distance : 1;
  draw_icon(canvas, frame, a, a - 0.5);
}

void fan_button::dump_fields(FieldWriter& o) const {
  promotion_button::dump_fields(o);
  VK_FIELDS(o, start_y, target_y, progress, distance, retracting, frame);
}

void cross_promoter::act() { world().services().browser->open(settings::kOtherGameStorePage); }

void patreon_obj::act() { world().services().browser->open(settings::kSupportPage); }

}  // namespace vk
