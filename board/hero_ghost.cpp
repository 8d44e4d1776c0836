/*
 * Draws the two things a moving hero leaves behind. The ghost copies the hero's facing frame, then
 * on each timer tick reads the hero's direction, step length and remaining steps, so it keeps no
 * movement state of its own. Before each shift it drops a trail piece at its centre, and that
 * piece then shrinks and removes itself. A blast ends either one, and through the ghost it also
 * reaches the hero.
 */
#include "board/hero_ghost.h"

#include "board/board.h"

#include "base/depths.h"
#include "board/hero.h"
#include "frontend/skins.h"
#include "runend/victory.h"

namespace vk {

namespace {

constexpr double kGhostScale = 0.9;
constexpr double kTrailShrink = 0.1;
constexpr double kTrailHalf = 20;  // the trail blob's reach from its centre at full size
constexpr int kMeltingSkin = 18;

// Draws a sprite scaled about the middle of its picture, whatever its origin, with that middle at
// (cx, cy).
void draw_centred(const Instance& self, Canvas& canvas, double cx, double cy, double scale) {
  const SpriteInfo* info = self.world().assets().sprite(self.sprite_index);
  // Distance from the sprite's origin to its middle: a 100 px wide picture with origin 0 gives 50,
  // so at scale 0.9 it is drawn from cx - 45.
  const double mx = info ? info->width / 2.0 - info->origin_x : 0;
  const double my = info ? info->height / 2.0 - info->origin_y : 0;
  canvas.sprite(self.sprite_index, static_cast<int>(self.image_index), cx - mx * scale, cy - my * scale, scale, scale,
                0, self.image_blend, self.image_alpha);
}

}  // namespace

void Hero_ghost::on_create() {
  depth = depth::kHero;
  set_box(kHeroMargin, kHeroMargin, kCell - kHeroMargin, kCell - kHeroMargin);
  const Hero_object* hero = world().first<Hero_object>();
  if (world().count<Hero_object>() != 1 || !hero) {
    destroy();
    return;
  }
  sprite_index = "alvulk_down";
  change_hero_sprite(*this);
  image_speed = 0;
  image_index = hero->image_index;
  image_xscale = image_yscale = kGhostScale;
  timer[timer_step] = 1;
  // A hit on the ghost counts as a hit on the hero, except once a victory piece exists.
  on_contact<explosion_parent>([this](explosion_parent&) {
    if (world().exists<victorious_parent>()) return;
    if (Hero_object* h = world().first<Hero_object>()) h->caught_by_blast();
    destroy();
  });
}

void Hero_ghost::on_timer(int n) {
  if (n != timer_step) return;
  const Hero_object* hero = world().first<Hero_object>();
  // The hero's count is set after the ghost is created, so it is tested here and not in on_create.
  if (!hero || hero->zingsniu_kiekis <= 0) {
    destroy();
    return;
  }
  timer[timer_step] = 1;
  world().create<Hero_growing_animation>(x + 50, y + 50);
  x += hero->zingsnio_nuotolis * dir_dx(hero->kryptis);
  y += hero->zingsnio_nuotolis * dir_dy(hero->kryptis);
}

void Hero_ghost::on_draw(Canvas& canvas) { draw_centred(*this, canvas, x + 50, y + 50, kGhostScale); }

void Hero_growing_animation::on_create() {
  depth = world().exists<victorious_parent>() ? depth::kVictoryTrail : depth::kTrail;
  sprite_index = "alternative_trail";
  change_trail_sprite(*this);
  image_speed = 0;
  const int frames = image_number();
  if (frames == 2) {
    // Two pictures alternate from piece to piece.
    image_index = g().tile_index;
    // The index is shared by all pieces, so the flip makes the next one take the other picture.
    g().tile_index = 1 - g().tile_index;
  } else if (frames > 2) {
    image_speed = 1;
  }
  fit_box();
  on_contact<Hero_victorious>([this](Hero_victorious&) { depth = depth::kSweptTrail; });
  on_contact<explosion_parent>([this](explosion_parent&) {
    if (!world().exists<Hero_victorious>()) destroy();
  });
}

void Hero_growing_animation::on_step() {
  image_xscale -= kTrailShrink;
  image_yscale -= kTrailShrink;
  // From scale 1, the ninth step leaves about 0.1 and the tenth about 0, which ends the piece; the
  // tolerance absorbs rounding.
  if (image_xscale < kTrailShrink - 1e-9) {
    destroy();
    return;
  }
  fit_box();
  if (g().skin_is == kMeltingSkin) {
    Particles& p = world().particles();
    const Globals& gl = g();
    if (p.system_exists(gl.ruby_bursts) && p.type_exists(gl.meltrail))
      p.burst(gl.ruby_bursts, x + random(100) - 50, y + random(100) - 50, gl.meltrail, 1);
  }
}

// The piece covers what its blob covers, so the cell it sits on is not free while it lasts.
void Hero_growing_animation::fit_box() {
  // At scale 0.5 the box reaches 10 px each way.
  const double h = kTrailHalf * image_xscale;
  set_box(-h, -h, h, h);
}

void Hero_growing_animation::on_draw(Canvas& canvas) { draw_centred(*this, canvas, x, y, image_xscale); }

}  // namespace vk
