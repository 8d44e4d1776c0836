/*
 * Paints the flat layers that hide, dim or frame the screen. The covers share one rectangle and
 * one draw method, and differ in how each step moves alpha. Their endings are linked: a finished
 * opening cover starts the hero's entry, and a destroyed dimmer leaves a fading layer in its
 * place. The frame around the board is drawn separately from the controller's position and
 * colours.
 */
#include "base/covers.h"

#include <algorithm>

#include "base/depths.h"
#include "board/hero.h"
#include "board/kontroleris.h"

namespace vk {
namespace {
constexpr double kTolerance = 1e-6;
constexpr Color kBarColour{250, 250, 251};  // the top bar's and the pause bar's face
}  // namespace

ScreenRect full_screen(const GameObject& self, double margin) {
  // With view_y = -100, a view 1480 high and a margin of 50, the rectangle runs from -150 to 1430.
  const World& w = self.world();
  // On a tall display the view reaches above and below the room.
  const double top = std::min(0.0, w.view_y()) - margin, bottom = std::max(1280.0, w.view_y() + w.view_h()) + margin;
  if (const kontroleris* c = self.ctl()) return {-margin, top, c->VIEW_WIDTH + margin, bottom};
  return {-margin, top, w.room().width + margin, bottom};
}

void screen_layer::on_draw(Canvas& canvas) {
  const ScreenRect r = full_screen(*this, margin());
  canvas.rect(r.x1, r.y1, r.x2, r.y2, color_, std::min(1.0, alpha));
}

void screen_layer::dump_fields(FieldWriter& o) const { VK_FIELDS(o, alpha); }

double screen_layer::margin() const { return ctl() ? 50 : 10; }

void starting_shader_in::on_create() { depth = depth::kCover; }

// alpha runs on to 1.5, while on_draw caps it at 1, so the screen stays fully covered.
void starting_shader_in::on_step() { alpha = std::min(1.5, alpha + 0.1); }

void starting_shader_out::on_create() { depth = depth::kCover; }

void starting_shader_out::on_step() {
  alpha -= 0.1;
  if (alpha <= kTolerance) destroy();
}

// The hero waits until the cover is gone.
void starting_shader_out::on_destroy() {
  if (Hero_object* hero = world().first<Hero_object>()) hero->start_entry();
}

void shader_object::on_create() {
  depth = depth::kDimmer;
  keep_only_one<shader_object>();
}

void shader_object::on_step() { alpha = std::min(0.8, alpha + 0.08); }

void shader_object::on_destroy() { world().create<shader_ending>(0, 0); }

void shader_ending::on_create() {
  depth = depth::kDimmer;
  keep_only_one<shader_ending>();
}

void shader_ending::on_step() {
  alpha -= 0.1;
  if (alpha <= kTolerance) destroy();
}

void shader_controller::on_create() { depth = depth::kBoardFrame; }

void shader_controller::on_draw(Canvas& canvas) {
  const kontroleris* c = ctl();
  if (!c) return;
  const double px = c->pradziax, py = c->pradziay, vw = c->VIEW_WIDTH;
  const Color tint{static_cast<std::uint8_t>(c->existant_layer[1]), static_cast<std::uint8_t>(c->existant_layer[2]),
                   static_cast<std::uint8_t>(c->existant_layer[3])};
  // Two passes over four strips around the 700 by 700 board, which stays unpainted: solid grey
  // first, then the layer's colour at a tenth.
  for (const auto& [color, alpha] : {std::pair{Color{180, 180, 180}, 1.0}, std::pair{tint, 0.1}}) {
    canvas.rect(0, 0, vw, py, color, alpha);
    canvas.rect(0, py + 700, vw, 1290, color, alpha);
    canvas.rect(0, py, px, py + 700, color, alpha);
    canvas.rect(px + 700, py, vw, py + 700, color, alpha);
  }
  // On a tall display the bands above the top bar and below the pause bar are the bars' own colour
  // (over the frame's margin below the room).
  const World& w = world();
  // Drawn last, because the strips above reach down to 1290 and the lower band must cover them
  // from 1280.
  if (w.view_y() < 0) {
    canvas.rect(0, w.view_y(), vw, 0, kBarColour, 1);
    canvas.rect(0, 1280, vw, w.view_y() + w.view_h(), kBarColour, 1);
  }
}

}  // namespace vk
