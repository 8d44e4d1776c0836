// The moving pieces of the victory: the flight to the corner, the sweep of the board and the closing
// piece that returns to the hero or leaves the run.
#include <cmath>

#include "base/depths.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/hero_ghost.h"
#include "board/kontroleris.h"
#include "bombs/level_messages.h"
#include "frontend/particle_effects.h"
#include "frontend/skins.h"
#include "runend/results.h"
#include "runend/victory.h"

namespace vk {
namespace {

// Until the worn skin's scripts say otherwise the pieces wear the Usual Nogg.
constexpr const char* kDefaultGeneral = "al_vulk_general";
constexpr const char* kDefaultRotating = "alvulk_rotating";
constexpr double kCell = 100, kHalfCell = 50;
constexpr double kSweepSpin = 24;  // degrees per frame of the sweeper's picture

// Sets the instance moving straight at the point; it lands on the point when that is within one
// frame's travel, so nothing circles its goal.
void head_for(Instance& self, double tx, double ty, double speed) {
  const double dx = tx - self.x, dy = ty - self.y;
  const double d = std::hypot(dx, dy);
  if (d <= speed) {
    self.x = tx;
    self.y = ty;
    self.hspeed = self.vspeed = 0;
    return;
  }
  self.hspeed = dx / d * speed;
  self.vspeed = dy / d * speed;
}

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

void assign_victory(GameObject& self) {
  const kontroleris* c = self.ctl();
  if (!c || (c->k != 7 && c->k != 8)) return;
  record_top_rank_victory(self, self.g().game_mode);
}

// ---- Flight to the corner --------------------------------------------------------------------------

void victorious_start::on_create() {
  depth = depth::kVictoryPiece;
  x += kHalfCell;
  y += kHalfCell;
  if (kontroleris* c = ctl()) {
    c->victory_is_reached = 1;
    c->small_icon_show_mode = 7;
  }
  produce_star_particle(*this);
  play("victorious_whoosh");
  sprite_index = kDefaultGeneral;
  change_other_sprite(*this);
  image_speed = 0;
}

void victorious_start::on_step() {
  const kontroleris* c = ctl();
  const double cx = (c ? c->pradziax : 0) + kHalfCell, cy = (c ? c->pradziay : 332) + kHalfCell;
  head_for(*this, cx, cy, kSpeed);
  world().create<Hero_growing_animation>(x, y);
  image_angle += kSpin;
  if (near(x, cx, kArrival) && near(y, cy, kArrival)) {
    world().create<Hero_victorious>(cx - kHalfCell, cy - kHalfCell);
    destroy();
  }
}

// ---- The sweep -------------------------------------------------------------------------------------

void Hero_victorious::on_create() {
  depth = depth::kVictoryPiece;
  i1 = 0;
  i2 = 0;
  victory_over = 3;
  sprite_index = kDefaultRotating;
  change_rotating_sprite(*this);
  image_speed = 0;
  set_box(0, 0, kCell, kCell);
  timer[timer_sweep] = kFirstStep;
}

void Hero_victorious::on_timer(int n) {
  if (n != timer_sweep) return;
  play("victorious_slide");
  if (i1 == 6 && i2 == 6) {
    world().create<victorious_end>(x, y);
    destroy();
    return;
  }
  timer[timer_sweep] = kStepFrames + victory_over;
  if (++i1 > 6) {
    i1 = 0;
    ++i2;
  }
  // The board's corner is where the sweeper started.
  x = xstart + kCell * i1;
  y = ystart + kCell * i2;
}

void Hero_victorious::on_step() { spin -= kSweepSpin; }

void Hero_victorious::on_draw(Canvas& canvas) {
  canvas.sprite(sprite_index, static_cast<int>(image_index), x + kHalfCell, y + kHalfCell, 1, 1, spin);
}

void Hero_victorious::dump_fields(FieldWriter& o) const { VK_FIELDS(o, i1, i2, victory_over); }

// ---- Return or exit --------------------------------------------------------------------------------

void victorious_end::on_create() {
  depth = depth::kVictoryPiece;
  r = 70;
  world().audio().stop("victorious_slide");
  sprite_index = kDefaultGeneral;
  change_other_sprite(*this);
  image_speed = 0;
  x += kHalfCell;
  y += kHalfCell;
  // Small, so that it collects the targets it reaches and not those it passes near.
  set_box(-10, -10, 10, 10);
}

bool victorious_end::top_rank() const {
  const kontroleris* c = ctl();
  return c && (c->k == 7 || c->k == 8);
}

void victorious_end::on_step() {
  if (kontroleris* c = ctl())
    if (c->small_icon_show_mode != 7 && c->small_icon_show_mode != 10) c->small_icon_show_mode = 10;
  image_angle += kSpin;
  const Hero_object* hero = world().first<Hero_object>();
  if (!hero) {
    hspeed = vspeed = 0;
    return;
  }
  const Target* target = world().first<Target>();
  const bool top = top_rank();
  if (top) {
    const double tx = target ? target->x + kHalfCell : hero->x + kHalfCell;
    const double ty = target ? target->y + kHalfCell : hero->y + kHalfCell;
    head_for(*this, tx, ty, sped + kSpeedGain);
  } else {
    const double tx = target ? target->x + kHalfCell : kOffScreen;
    const double ty = target ? target->y + kHalfCell : kOffScreen;
    head_for(*this, tx, ty, kLowSpeed + kSpeedGain);
    if (r > 0) {
      world().create<Hero_growing_animation>(x, y);
      --r;
    }
  }
  if (top && !target && near(x, hero->x + kHalfCell, kHomeTolerance) && near(y, hero->y + kHalfCell, kHomeTolerance)) {
    return_to_hero();
  } else if (!top && !target && near(x, kOffScreen, kExitTolerance) && !world().exists<level_message_beginning>()) {
    leave_the_run();
  }
}

void victorious_end::return_to_hero() {
  Hero_object* hero = world().first<Hero_object>();
  hero->visible = true;
  hero->zingsnio_nuotolis = 25;
  world().create<victory_slider>(0, victory_slider::kSlideFrom);
  play("victorious_success");
  destroy();
}

// A rank above the other mode's unlocks a skin, whose message then leads to the results; otherwise the
// results come at once. This piece stays off the screen meanwhile, so the hero stays out of play.
void victorious_end::leave_the_run() {
  const kontroleris* c = ctl();
  if (c && c->k + 1 > c->k_other) {
    level_message_beginning& message = world().create<level_message_beginning>(0, 0);
    message.timer[kSkinMessageTimer] = 1;
  } else if (!world().exists<Replay>()) {
    world().create<Replay>(0, 0);
  }
}

void victorious_end::dump_fields(FieldWriter& o) const { VK_FIELDS(o, sped, r); }

}  // namespace vk
