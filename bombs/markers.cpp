/*
 * Runs the short-lived pictures around bombs: on_step advances a counter, on_draw turns it into
 * opacity, scale or a picture frame, and the object destroys itself at the end. Growing and defuse
 * animations and the trail last a fixed number of steps, while the warning marker pulses and
 * leaves by a timer that its fourth pulse arms.
 */
#include "bombs/markers.h"

#include "base/depths.h"
#include "board/board.h"
#include "board/hero.h"

namespace vk {

// ---- Warning marker ----------------------------------------------------------------------------

void bomb_marker::on_create() {
  depth = depth::kMarker;
  set_box(0, 0, kCell, kCell);
  sprite_index = "bomb_marker_sprite";
  // Over a bomb the marker is only a frame, so the countdown under it stays readable.
  if (world().exists<Hero_object>() && world().meeting<Bomb>(*this, x, y)) sprite_index = "dis_marker_empty";
}

// From 10, alpha_tenths takes eight steps down to 2 and eight back up, which completes one pulse.
// The timer is armed only when the count equals 4, after 64 steps, so later pulses do not arm it
// again.
void bomb_marker::on_step() {
  if (animation_mode == 1) {
    if (alpha_tenths > 2) --alpha_tenths;
    if (alpha_tenths <= 2) animation_mode = 0;
    return;
  }
  if (alpha_tenths < 10) ++alpha_tenths;
  if (alpha_tenths >= 10) {
    animation_mode = 1;
    if (++animation_count == 4) timer[timer_expire] = 8;
  }
}

void bomb_marker::on_timer(int n) {
  if (n != timer_expire) return;
  // While the tutorial runs, the markers stay until their bomb takes them away.
  const Hero_object* hero = world().first<Hero_object>();
  // As the timer is not armed a second time, a marker spared here goes on pulsing until something
  // else destroys it. Without a hero it goes at once.
  if (!hero || hero->tutorialstep > 6) destroy();
}

void bomb_marker::on_draw(Canvas& canvas) {
  canvas.sprite(sprite_index, 0, x, y, 1, 1, 0, kWhite, alpha_tenths / 10.0);
}

void bomb_marker::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, animation_mode, animation_count);
  o.num("alpha", alpha_tenths / 10.0);
  o.str("sprite", sprite_index);
}

// ---- Growing animation -------------------------------------------------------------------------

void growing_animation::on_create() {
  depth = depth::kBomb;
  set_box(0, 0, kCell, kCell);
  on_contact<Hero_object>([this](Hero_object&) { destroy(); });
}

void growing_animation::on_step() {
  if (countdown < countdown_limit) ++countdown;
  if (countdown == countdown_limit) destroy();
}

double growing_animation::scale() const {
  // With a limit of 10, step 4 gives 4/8 and step 5 gives 5/10, so the two formulas meet at 0.5.
  // With 16 they pass from 4/14 (0.29) to 5/16 (0.31).
  return countdown < 5 ? countdown / (countdown_limit - 2.0) : countdown / static_cast<double>(countdown_limit);
}

void growing_animation::on_draw(Canvas& canvas) {
  const double s = scale();
  canvas.sprite(picture_, 0, x + kCell / 2, y + kCell / 2, s, s);
}

void growing_animation::dump_fields(FieldWriter& o) const { VK_FIELDS(o, countdown, countdown_limit); }

// ---- Defuse animation --------------------------------------------------------------------------

void defuse_animation::on_create() {
  depth = depth::kBomb;
  set_box(0, 0, kCell, kCell);
}

void defuse_animation::on_step() {
  ++countdown;
  if (countdown >= countdown_size) destroy();
}

double defuse_animation::alpha() const {
  // For a size of 12, opacity falls from 1 - 1/17 (0.94) to 1 - 6/17 (0.65), then drops to 1 -
  // 7/12 (0.42) and reaches 1 - 11/12 (0.08) at step 11.
  if (two_part_ && countdown < 7) return 1 - countdown / (countdown_size + 5.0);
  return 1 - countdown / static_cast<double>(countdown_size);
}

void defuse_animation::on_draw(Canvas& canvas) { canvas.sprite(picture_, countdown, x, y, 1, 1, 0, kWhite, alpha()); }

void defuse_animation::dump_fields(FieldWriter& o) const { VK_FIELDS(o, countdown, countdown_size); }

// ---- Tutorial hand trail -----------------------------------------------------------------------

void left_trace::on_create() { depth = depth::kTrail; }

void left_trace::on_step() {
  if (++frame >= kFrames) destroy();
}

void left_trace::on_draw(Canvas& canvas) {
  const double t = static_cast<double>(frame) / kFrames;
  const double s = 0.35 * (1 - t) + 0.05;
  canvas.sprite("pt_spark", 0, x, y, s, s, 45 * t, kTextGrey, 0.55 * (1 - t));
}

void left_trace::dump_fields(FieldWriter& o) const { VK_FIELDS(o, frame); }

}  // namespace vk
