/*
 * Runs a card that slides in over a dimmer, together with the buttons that ride on it. Creation
 * either starts the panel or leaves it waiting, and then on_step() starts it once the offline
 * panel is gone. Each button keeps its panel's id, looks the panel up to follow it, and responds
 * only when the slide is over. Destroying the panel removes its buttons and undoes what it did to
 * the dimmer and the tap lock.
 */
#include "runend/services_panel.h"

#include <algorithm>

#include "base/depths.h"
#include "base/ease.h"
#include "base/covers.h"
#include "runend/leaderboards.h"
#include "runend/name_entry.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;

bool in_play_room(const World& w) { return w.room_name() == "New_room"; }

}  // namespace

// ---- The panel ----

double services_panel::width() const { return std::min(kMaxWidth, world().view_w() - 2 * kMargin); }

void services_panel::on_create() {
  depth = depth::kServicesPanel;
  x = world().view_x() + world().view_w() / 2;
  y = kFrom;
  // Must be read before the first step sets the lock, since on_destroy() puts this value back.
  button_block_was = g().button_block;
  // The offline panel goes first; this one follows once it is closed.
  wait_offline = world().exists<no_internet>() ? 1 : 0;
  visible = !waiting();
  if (!waiting()) start();
}

void services_panel::start() {
  wait_offline = 0;
  visible = true;
  play("interesting_whoosh");
  World& w = world();
  shader_object* dimmer = w.first<shader_object>();
  // Decides the clean-up: on_destroy() removes a dimmer made here but only returns a borrowed one
  // to its usual depth.
  made_dimmer = dimmer ? 0 : 1;
  if (!dimmer) dimmer = &w.create<shader_object>(0, 0);
  dimmer->depth = depth::kDimmerAuthors;
  make_buttons();
}

void services_panel::on_step() {
  if (waiting()) {
    if (!world().exists<no_internet>()) start();
    return;
  }
  // Set again on each step, also after arrival, so a release of the lock by another object does
  // not last while the panel is open.
  if (in_play_room(world())) g().button_block = 1;
  if (arrived()) return;
  p = std::min(1.0, p + 0.05);
  // Twenty steps of 0.05 may add up to slightly less than 1. Snapping to exactly 1 lets arrived()
  // turn true on that step and not one later.
  if (p >= 1 - kEpsilon) p = 1;
  y = slide_ease(kFrom, kTop, p);
}

void services_panel::on_key(Key key) {
  // Over it, the name entry takes Back for itself.
  if (key == Key::back && arrived() && !world().exists<name_entry>()) destroy();
}

void services_panel::on_destroy() {
  World& w = world();
  // Matching the id spares buttons that belong to another panel.
  for (services_button* b : w.all<services_button>())
    if (b->panel == id()) b->destroy();
  // A panel closed while still waiting has never touched the dimmer, so it leaves it alone.
  if (!waiting()) {
    if (made_dimmer)
      w.destroy_all<shader_object>();
    else if (shader_object* dimmer = w.first<shader_object>())
      dimmer->depth = depth::kDimmer;
  }
  if (in_play_room(w)) g().button_block = button_block_was;
}

void services_panel::draw_card(Canvas& canvas, const std::string& title) const {
  const double w = width();
  canvas.sprite_stretched("services_panel", 0, x - w / 2, y, w, height(), kWhite, 1);
  canvas.text("button_font", title, x, y + 58, HAlign::center, VAlign::middle, kTextGrey, 1);
  canvas.sprite("services_chips", 0, x, y + 92);
}

void services_panel::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p, wait_offline, made_dimmer); }

// ---- Its buttons ----

services_panel* services_button::owner() const { return world().find<services_panel>(panel); }

// A greyed button keeps the ring, so that the ring does not jump when a page arrow runs out of pages.
bool services_button::focus_ready() const {
  const services_panel* s = owner();
  return s && s->arrived() && !world().exists<name_entry>();
}

void services_button::box_size(double& w, double& h) const {
  const SpriteInfo* info = world().assets().sprite(picture());
  w = info ? info->width : 100;
  h = info ? info->height : 100;
}

void services_button::on_create() {
  depth = depth::kServicesButton;
  double w = 0, h = 0;
  // The tap box is measured once, here, and centred on (x, y); a 100 by 60 picture gives -50 to 50
  // across and -30 to 30 down.
  box_size(w, h);
  set_box(-w / 2, -h / 2, w / 2, h / 2);
}

void services_button::on_step() {
  if (const services_panel* s = owner()) {
    x = s->x + dx;
    y = s->y + dy;
  }
}

void services_button::on_press() {
  if (!focus_ready() || !enabled()) return;
  pressed = 1;
  play("button_pressed");
}

void services_button::on_release() {
  // Acts only if the press began on this button. on_release() has to run before
  // on_release_anywhere(), which clears the flag; in the other order no button would act.
  if (!pressed || !focus_ready() || !enabled()) return;
  // Cleared before act(), which may close the panel and destroy this button with it.
  pressed = 0;
  act();
}

void services_button::on_release_anywhere() { pressed = 0; }

void services_button::on_draw(Canvas& canvas) {
  // Takes the picture's own size, not box_size(), so a button that overrides its tap box is still
  // drawn undistorted.
  const SpriteInfo* info = world().assets().sprite(picture());
  const double w = info ? info->width : 100, h = info ? info->height : 100;
  const int frame = !enabled() ? 2 : pressed ? 1 : 0;
  canvas.sprite_stretched(picture(), frame, x - w / 2, y - h / 2, w, h, kWhite, 1);
  draw_label(canvas);
}

void services_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, dx, dy, pressed); }

void services_back::act() {
  if (services_panel* s = owner()) s->destroy();
}

void services_back::draw_label(Canvas& canvas) const {
  const double s = pressed ? 0.9 : 1;
  canvas.text("button_font", "BACK", x, y, HAlign::center, VAlign::middle, kWhite, 1, s, s);
}

}  // namespace vk
