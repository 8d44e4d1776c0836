/*
 * Builds the share texts and drives the two small buttons of the results screen. On each step a
 * button takes its place from the Replay object and, once that object reports its buttons live,
 * switches to its live picture. A release then acts by role: it changes room, opens the
 * leaderboards or shares. Sharing after a victory takes two stages, because the board has to be
 * drawn afresh first: the release requests the drawing and sets timers, and the button's own timer
 * saves the picture and launches the share sheet.
 */
#include "runend/share_buttons.h"

#include "base/depths.h"
#include "base/number_text.h"
#include "board/kontroleris.h"
#include "runend/leaderboards.h"
#include "runend/results.h"
#include "runend/share_picture.h"

namespace vk {
namespace {
constexpr SpriteSize kSmallButtonSize{120, 120};
}

std::string results_share_text(double score, bool after_victory) {
  return "Just scored " + whole_text(score, kWholeCount) + (after_victory ? " on VULK NOGG!" : " on VULKNOGG!") +
         " Can you beat it? Get this survival puzzle on Google Play for free: " + kStoreLink;
}

SpriteSize sprite_size(const GameObject& self, const std::string& name, SpriteSize fallback) {
  const SpriteInfo* info = self.world().assets().sprite(name);
  return info ? SpriteSize{static_cast<double>(info->width), static_cast<double>(info->height)} : fallback;
}

void draw_centred(const GameObject& self, Canvas& canvas, const std::string& name, int frame, double cx, double cy,
                  double alpha, double scale) {
  const SpriteSize s = sprite_size(self, name, kSmallButtonSize);
  // The stretched sprite is placed by its top left corner, hence the half sizes: a 120 wide
  // picture at scale 0.5 centred on 200 runs from 170 to 230.
  const double w = s.w * scale, h = s.h * scale;
  canvas.sprite_stretched(name, frame, cx - w / 2, cy - h / 2, w, h, kWhite, alpha);
}

// Share is in both pairs but changes sides: on a desktop it is the right button, on a phone in
// mode 1 the left one. Mode 3 is treated like mode 4 here.
SmallRole results_small_button::role_for(OsKind os, int game_mode, bool left) {
  const bool home_and_share = os == OsKind::desktop || os == OsKind::windowsphone || game_mode == 3 || game_mode == 4;
  if (home_and_share) return left ? SmallRole::home : SmallRole::share;
  return left ? SmallRole::share : SmallRole::leaderboards;
}

std::string small_button_sprite(SmallRole role, bool live) {
  switch (role) {
    case SmallRole::home:
      return live ? "spr_home" : "bw_home";
    case SmallRole::share:
      return "spr_share";
    case SmallRole::leaderboards:
      return "spr_leaders";
  }
  return "spr_share";
}

int small_button_frame(SmallRole role, bool live) {
  if (live) return 0;
  return role == SmallRole::home ? 0 : 2;  // the grey home picture has a single frame
}

const char* role_name(SmallRole role) {
  switch (role) {
    case SmallRole::home:
      return "home";
    case SmallRole::share:
      return "share";
    case SmallRole::leaderboards:
      return "leaderboards";
  }
  return "share";
}

void results_small_button::on_create() {
  depth = depth::kPopupButton;
  image_speed = 0;
  show_picture();
  // The size comes from sprite_index, so show_picture() has to run first. The button is not live
  // yet, so the box is that of the disabled picture and is kept when the live one replaces it.
  const SpriteSize s = sprite_size(*this, sprite_index, kSmallButtonSize);
  set_box(-s.w / 2, -s.h / 2, s.w / 2, s.h / 2);
  follow_panel();
}

void results_small_button::follow_panel() {
  // Without a results screen the button keeps its last position.
  if (const Replay* r = world().first<Replay>()) {
    x = r->small_button_x(left() ? 0 : 1);
    y = r->small_button_y();
  }
}

void results_small_button::show_picture() {
  sprite_index = small_button_sprite(role(), live != 0);
  image_index = small_button_frame(role(), live != 0);
}

void results_small_button::on_step() {
  follow_panel();
  const Replay* r = world().first<Replay>();
  // Happens once, as live then stays 1. Calling show_picture() on every step would put the frame
  // back to 0 and wipe out the pressed look.
  if (!live && r && r->buttons_live()) {
    live = 1;
    show_picture();
  }
}

void results_small_button::on_press() {
  if (g().button_block != 0 || !live) return;
  image_index = 1;
  play("button_pressed");
}

void results_small_button::on_release_anywhere() {
  if (g().button_block != 0 || !live) return;
  image_index = 0;
}

void results_small_button::on_release() {
  // The lock and liveness are tested again at the release, because the lock may have been taken
  // since the press.
  if (g().button_block != 0 || !live) return;
  switch (role()) {
    case SmallRole::home:
      sprite_index = "spr_home";
      world().goto_room("Main_Room");
      break;
    case SmallRole::leaderboards:
      script4(*this);
      break;
    case SmallRole::share: {
      kontroleris* c = ctl();
      if (c && c->victory_is_reached) {
        // A fresh capture of the board as it is now: drawn this frame, saved when the timer fires.
        c->snapshot_draw = 4;
        c->timer[kontroleris::timer_snapshot] = 1;
        // Leads to share_after_victory() through on_timer(); sharing at once would come before the
        // requested drawing.
        timer[timer_victory_share] = 1;
      } else {
        share_results();
      }
      break;
    }
  }
}

void results_small_button::on_timer(int n) {
  if (n == timer_victory_share) share_after_victory();
}

// Takes no new capture: it hands over the file that kResultsPicture names in the save folder.
void results_small_button::share_results() {
  ShareSheet& sheet = *world().services().share;
  sheet.begin();
  sheet.add_text(results_share_text(g().skoras, false));
  sheet.add_picture(world().save_file(kResultsPicture));
  sheet.launch();
}

void results_small_button::share_after_victory() {
  kontroleris* c = ctl();
  if (!c) return;
  // Ends the drawing request made in on_release(). The surface keeps what was drawn, and the save
  // below reads it from there.
  c->snapshot_draw = 0;
  const std::string path = world().save_file(kVictoryPicture);
  // The file has to be written before the sheet is launched with its path.
  save_share_picture(*c, kVictoryPicture);
  ShareSheet& sheet = *world().services().share;
  sheet.begin();
  sheet.add_text(results_share_text(g().skoras, true));
  sheet.add_picture(path);
  sheet.launch();
}

void results_small_button::on_draw(Canvas& canvas) {
  draw_centred(*this, canvas, sprite_index, static_cast<int>(image_index), x, y);
}

void results_small_button::dump_fields(FieldWriter& o) const {
  // The role is worked out from the platform and mode on each call, not stored in the button.
  o.str("role", role_name(role()));
  VK_FIELDS(o, live, sprite_index, image_index);
}

}  // namespace vk
