/*
 * Opens the leaderboards and achievements screens through whatever network and game service the
 * world has, either of which may be null. script4 and script5 first use the connection to choose
 * between signing in and the offline panel, then try the service regardless. The offline panel
 * slides in on its own progress counter, one twentieth of the way each step.
 */
#include "runend/leaderboards.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/families.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;

bool online(GameObject& self) {
  Network* n = self.world().services().network.get();
  return n && n->connected();
}

GameServices* available_services(GameObject& self) {
  GameServices* gs = self.world().services().game.get();
  return gs && gs->available() ? gs : nullptr;
}

void sign_in_if_needed(GameObject& self) {
  GameServices* gs = self.world().services().game.get();
  if (gs && !gs->signed_in()) gs->sign_in();
}

void offer_offline_panel(GameObject& self) {
  // One panel at a time: asking again while it is up changes nothing.
  if (self.world().exists<no_internet>()) return;
  self.world().create<no_internet>(self.world().view_x() + self.world().view_w() / 2, no_internet::kFrom);
}

void post_best_and_show(GameObject& self) {
  GameServices* gs = available_services(self);
  if (!gs) return;
  // From a results screen the run's best goes up first; combat has no board.
  if (self.ctl()) {
    // Only modes 1 and 2 post a score; any other mode goes straight to showing the boards.
    const int mode = self.g().game_mode;
    if (mode == 1) gs->post_score(kClassicBestBoard, self.g().highscoras);
    if (mode == 2) gs->post_score(kTimeTrialBestBoard, self.g().highscoras);
  }
  gs->show_leaderboards();
}

}  // namespace

void script4(GameObject& self) {
  if (online(self)) {
    sign_in_if_needed(self);
  } else if (self.world().room_name() != "New_room") {
    offer_offline_panel(self);
  }
  // Offline the service may still answer from what it holds, so it is tried all the same.
  post_best_and_show(self);
}

void script5(GameObject& self) {
  if (online(self))
    sign_in_if_needed(self);
  else
    offer_offline_panel(self);
  if (GameServices* gs = available_services(self)) gs->show_achievements();
}

// ---- The offline panel ----

void no_internet::on_create() {
  depth = depth::kPopup;
  world().create<shader_object>(0, 0);
  play("interesting_whoosh");
  y = kFrom;
  set_box(-kWidth / 2, 0, kWidth / 2, kHeight);
}

void no_internet::on_step() {
  if (p >= 1) return;
  p = std::min(1.0, p + 0.05);
  // Twenty additions of 0.05 can end a hair under 1, so the last one is snapped to 1 and the test
  // at the top stops the slide there.
  if (p >= 1 - kEpsilon) p = 1;
  y = slide_ease(kFrom, kTo, p);
}

void no_internet::on_release() { destroy(); }

void no_internet::on_key(Key key) {
  if (key == Key::back) destroy();
}

// Clears every dimmer in the world, not just the one made in on_create, so a dimmer put up by
// something else goes too.
void no_internet::on_destroy() {
  world().destroy_all<pbutton>();
  world().destroy_all<shader_object>();
}

void no_internet::on_draw(Canvas& canvas) {
  canvas.sprite("no_internet_sprite", 0, x, y);
  const double cx = x;
  canvas.text("popup_font", "NO INTERNET", cx, y + 232, HAlign::center, VAlign::middle, kTextGrey, 1);
  canvas.text("popup_font", "CONNECTION", cx, y + 284, HAlign::center, VAlign::middle, kTextGrey, 1);
  canvas.text("little_font", "TAP TO CLOSE", cx, y + 360, HAlign::center, VAlign::middle, {160, 160, 166}, 1);
}

void no_internet::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p); }

}  // namespace vk
