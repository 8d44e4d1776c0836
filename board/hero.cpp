#include "board/hero.h"

#include "board/depths.h"
#include "board/kontroleris.h"
#include "frontend/skins.h"

namespace vk {

void Hero_object::on_create() {
  depth = depth::kHero;
  const kontroleris* c = ctl();
  if (c) {
    pradziax = c->pradziax;
    pradziay = c->pradziay;
    VIEW_WIDTH = c->VIEW_WIDTH;
    k = c->k;
    rank_lower = c->rank_lower[static_cast<std::size_t>(k) + 1];
    rank_lower_time = c->rank_lower_time[static_cast<std::size_t>(k) + 1];
  }
  x = pradziax + 350;
  y = pradziay + 350;
  visible = false;
  sprite_index = "alvulk_down";
  set_box(-50, -50, 50, 50);
  timer[timer_idle_blink] = 150;
  change_other_sprite(*this);
}

void Hero_object::start_entry() {
  visible = true;
  likimas = 1;
  timer[timer_entry_end] = 8;
  play("starting_whoosh");
}

void Hero_object::on_timer(int n) {
  if (n == timer_entry_end) {
    change_hero_sprite(*this);
    image_speed = 0;
    x -= 50;
    y -= 50;
    set_box(0, 0, 100, 100);
    likimas = 0;
    blocked = 0;
  }
}

void Hero_object::on_step() {
  if (timer[timer_entry_end] > 0) {
    image_angle_s -= 40;
    image_xscale_s += 0.1;
    image_yscale_s += 0.1;
  }
}

void Hero_object::on_draw(Canvas& canvas) {
  if (likimas == 1)
    canvas.sprite(sprite_index, 0, x, y, image_xscale_s, image_yscale_s, image_angle_s);
  else
    draw_self(canvas);
}

void Hero_object::dump_fields(FieldWriter& o) const {
  o.num("k", k);
  o.num("rank_lower", rank_lower);
  o.num("rank_lower_time", rank_lower_time);
  o.num("pradziax", pradziax);
  o.num("pradziay", pradziay);
  o.num("VIEW_WIDTH", VIEW_WIDTH);
  o.num("blocked", blocked);
  o.num("active", active);
  o.num("kryptis", kryptis);
  o.num("zingsniu_kiekis", zingsniu_kiekis);
  o.num("zingsnio_nuotolis", zingsnio_nuotolis);
  o.num("tutorialstep", tutorialstep);
  o.num("not_victorious", not_victorious);
  o.num("destroyed", destroyed);
  o.num("likimas", likimas);
  o.num("image_xscale_s", image_xscale_s);
  o.num("image_yscale_s", image_yscale_s);
  o.num("image_angle_s", image_angle_s);
  o.num("blinking", blinking);
  o.num("blinking_mode", blinking_mode);
  o.num("skin_reading_optimization", skin_reading_optimization);
  o.num("herox", herox);
  o.num("heroy", heroy);
  o.num("newherox", newherox);
  o.num("newheroy", newheroy);
}

}  // namespace vk
