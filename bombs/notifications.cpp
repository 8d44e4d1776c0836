#include "bombs/notifications.h"

#include <cmath>

#include "board/hero.h"
#include "board/kontroleris.h"

namespace vk {

void call_notification(World&, int) {}

void score_bar::on_create() {
  y = slide_from;
  depth = -21;
}

void score_bar::on_step() {
  const Hero_object* hero = world().first<Hero_object>();
  if (!hero) return;
  if (hero->tutorialstep >= 6) {
    y = kRestY;
  } else if (hero->tutorialstep != 1 && slide_now < 1) {
    slide_now = std::min(1.0, slide_now + 0.05);
    y = slide_from + std::sin(slide_now * M_PI / 2) * (kRestY - slide_from);
  }
  if (y == kRestY && !announced) {
    announced = 1;
    if (kontroleris* c = ctl())
      if (c->score_bar_alpha == 0) c->score_bar_alpha = 0.05;
  }
}

void score_bar::on_draw(Canvas& canvas) {
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : 700;
  if (on_phone())
    canvas.sprite_stretched("alternative_upper2", 0, 0, y, w, 340);
  else
    canvas.sprite_stretched("upper_bar", 0, 0, y, w, 340);
}

void score_bar::dump_fields(FieldWriter& o) const { o.num("slide_now", slide_now); }

}  // namespace vk
