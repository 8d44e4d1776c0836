/*
 * Runs two stacked popups, a panel of buttons and an authors panel that opens above it, each
 * sliding down from above the screen. The lower panel paints its own button pictures while it
 * moves and hands over to separate button objects once it stops; the upper one creates its buttons
 * at once and carries them along. The existence of xtras_authors_menu blocks the lower buttons,
 * and g().button_block blocks them once a room change has begun. The dimmer is shared too,
 * changing depth as the upper panel opens and closes. Clean-up sits in each panel's on_destroy, so
 * closing a panel means destroying the panel object.
 */
#include "frontend/extras.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/savedata.h"
#include "base/settings.h"
#include "frontend/controls_card.h"

namespace vk {
namespace {

using namespace extras_layout;

// Repeated additions of 0.05 may land a hair under 1; anything this close is snapped to 1 so that
// the slide ends on that step.
constexpr double kEpsilon = 1e-9;
constexpr double kRoundSize = 150;
constexpr double kBackW = 300, kBackH = 100;
constexpr double kAuthorRowW = 400, kAuthorRowH = 100;

// Offsets run from the panel's centre x and top y. A caption marks a round button with its name
// printed below it; a null caption marks a wide one whose label is drawn on its face.
struct PanelButton {
  const char* sprite;
  const char* caption;
  double dx, dy;
};
// The four buttons of the extras panel, in the order they are created.
constexpr PanelButton kPanelButtons[] = {{"spr_xtras_combat", "COMBAT", -kRowGap, kRowY},
                                         {"spr_xtras_help", "TUTORIAL", 0, kRowY},
                                         {"spr_xtras_authors", "AUTHORS", kRowGap, kRowY},
                                         {"spr_xtras_back", nullptr, 0, kBackY},
                                         {"spr_xtras_controls", nullptr, 0, kControlsY}};
constexpr double kControlsW = 300, kControlsH = 90;

bool authors_open(const World& w) { return w.exists<xtras_authors_menu>(); }

double view_centre(const World& w) { return w.view_x() + w.view_w() / 2; }

// Draws a sprite centred on a point whatever its origin.
void centred(Canvas& canvas, const World& w, const std::string& name, int frame, double cx, double cy, double scale,
             double fallback_w, double fallback_h) {
  // The size passed in serves only when the sprite has no info. Placing by the top-left corner
  // keeps the sprite's origin out of it: a 400 by 100 picture at scale 1.25 centred on (500, 545)
  // starts at (250, 482.5) and covers 500 by 125.
  const SpriteInfo* info = w.assets().sprite(name);
  const double sw = (info ? info->width : fallback_w) * scale, sh = (info ? info->height : fallback_h) * scale;
  canvas.sprite_stretched(name, frame, cx - sw / 2, cy - sh / 2, sw, sh, kWhite, 1);
}

void back_label(Canvas& canvas, double cx, double cy, double scale) {
  canvas.text("button_font", "BACK", cx, cy, HAlign::center, VAlign::middle, kWhite, 1, scale, scale);
}

void controls_label(Canvas& canvas, double cx, double cy, double scale) {
  canvas.text("button_font", "CONTROLS", cx, cy, HAlign::center, VAlign::middle, kWhite, 1, 0.85 * scale,
              0.85 * scale);
}

void panel_card(Canvas& canvas, const char* sprite, double cx, double top, double height) {
  canvas.sprite_stretched(sprite, 0, cx - kWidth / 2, top, kWidth, height, kWhite, 1);
}

void author_row(Canvas& canvas, const World& w, int which, int frame, double cx, double cy) {
  centred(canvas, w, author_row_sprite(which), frame, cx, cy, kAuthorScale, kAuthorRowW, kAuthorRowH);
  // Offsets are in the unscaled row's pixels: with the row centred on x = 500, left is 250 and the
  // name starts at 250 + 118 * 1.25 = 397.5. The fonts' own scale does not follow kAuthorScale.
  const double s = kAuthorScale, left = cx - kAuthorRowW * s / 2;
  canvas.text("button_font", author_name(which), left + 118 * s, cy - 14 * s, HAlign::left, VAlign::middle, kTextGrey,
              1, 0.9, 0.9);
  canvas.text("little_font", "SOCIAL PAGE", left + 118 * s, cy + 22 * s, HAlign::left, VAlign::middle, {150, 150, 156},
              1);
}

}  // namespace

double slide_y(double from, double to, double progress) { return slide_ease(from, to, progress); }

// In these three lookups 0 is the first author and any other value reads as the second.
const char* author_name(int which) { return which == 0 ? "ZELKOR" : "TOVISH"; }
const char* author_page(int which) { return which == 0 ? settings::kFirstAuthorPage : settings::kSecondAuthorPage; }
const char* author_row_sprite(int which) { return which == 0 ? "we_zelkor_row" : "we_tovish_row"; }

// ---- The extras panel ----

void xtras_menu::on_create() {
  depth = depth::kPopup;
  play("interesting_whoosh");
  world().create<shader_object>(0, 0);
  x = view_centre(world());
  y = kFrom;
}

// Twenty steps of 0.05 take p from 0 to 1. The early return keeps create_buttons() to a single
// call, on the step that arrives.
void xtras_menu::on_step() {
  if (arrived()) return;
  p = std::min(1.0, p + 0.05);
  if (p >= 1 - kEpsilon) p = 1;
  y = slide_y(kFrom, kTo, p);
  if (arrived()) create_buttons();
}

// Picks table entries by position, so reordering kPanelButtons would put buttons in each other's
// places. It must wait until the panel is at rest, since the buttons take their coordinates once
// and do not follow it: with y at 270 the round row lands at 270 + 215 = 485.
void xtras_menu::create_buttons() {
  World& w = world();
  w.create<xtras_combat>(x + kPanelButtons[0].dx, y + kPanelButtons[0].dy);
  w.create<xtras_help>(x + kPanelButtons[1].dx, y + kPanelButtons[1].dy);
  w.create<xtras_authors>(x + kPanelButtons[2].dx, y + kPanelButtons[2].dy);
  w.create<xtras_back>(x + kPanelButtons[3].dx, y + kPanelButtons[3].dy);
  w.create<xtras_controls>(x + kPanelButtons[4].dx, y + kPanelButtons[4].dy);
  // Cleared in the same step that creates the buttons, so the panel stops painting their pictures
  // just as they take over.
  draw_buttons = 0;
}

void xtras_menu::on_key(Key key) {
  // While the authors panel is open the key belongs to we_back, and once a room change has begun
  // the panel has to stay up until the room goes.
  if (key == Key::back && !authors_open(world()) && g().button_block == 0) destroy();
}

void xtras_menu::on_destroy() {
  world().destroy_all<pbutton>();
  world().destroy_all<shader_object>();
}

void xtras_menu::on_draw(Canvas& canvas) {
  const World& w = world();
  panel_card(canvas, "xtras_panel", x, y, kHeight);
  canvas.text("button_font", "EXTRAS", x, y + kTitleY, HAlign::center, VAlign::middle, kTextGrey, 1);
  for (const PanelButton& b : kPanelButtons) {
    if (b.caption)
      canvas.text("little_font", b.caption, x + b.dx, y + kCaptionY, HAlign::center, VAlign::middle, kTextGrey, 1);
    // The captions above belong to the panel for as long as it lives; only the pictures and the
    // labels on them pass to the button objects.
    if (!draw_buttons) continue;
    // The exact comparison of doubles holds because the table stores this very constant. A second
    // captionless button at the same height would be taken for CONTROLS.
    const bool round = b.caption != nullptr, controls = b.dy == kControlsY;
    centred(canvas, w, b.sprite, 0, x + b.dx, y + b.dy, 1, round ? kRoundSize : controls ? kControlsW : kBackW,
            round ? kRoundSize : controls ? kControlsH : kBackH);
    if (controls)
      controls_label(canvas, x + b.dx, y + b.dy, 1);
    else if (!round)
      back_label(canvas, x + b.dx, y + b.dy, 1);
  }
}

void xtras_menu::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p, draw_buttons); }

// ---- Its buttons ----

void xtras_panel_button::set_up(const std::string& picture) {
  depth = depth::kPopupButton;
  sprite_index = picture;
  image_speed = 0;
  // The tap box is centred on x and y, just as centred() places the picture, so the two line up
  // when the sprite has its info.
  const SpriteInfo* info = world().assets().sprite(picture);
  const double w = info ? info->width : kRoundSize, h = info ? info->height : kRoundSize;
  set_box(-w / 2, -h / 2, w / 2, h / 2);
}

bool xtras_panel_button::focus_ready() const { return !authors_open(world()); }

void xtras_panel_button::on_press() {
  if (authors_open(world()) || g().button_block != 0) return;
  image_index = 1;
  // Lets a subclass react to the press without repeating the guard; the CONTROLS and BACK buttons
  // shrink their labels to 0.9 here.
  pressed_changed(true);
  play("button_pressed");
}

// Always back to the normal picture, so the authors button does not stay pressed under the panel it
// has just opened.
void xtras_panel_button::on_release_anywhere() {
  image_index = 0;
  pressed_changed(false);
}

void xtras_panel_button::on_release() {
  // Checked again because the state may have changed since the press, for instance when another
  // button has already started a room change.
  if (authors_open(world()) || g().button_block != 0) return;
  act();
}

void xtras_panel_button::on_draw(Canvas& canvas) {
  centred(canvas, world(), sprite_index, static_cast<int>(image_index), x, y, 1, kRoundSize, kRoundSize);
}

void xtras_panel_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, image_index); }

// Setting button_block makes the panel's buttons and its Back key ignore input until the timer
// runs out, so the room change cannot be started twice or its panel closed under it. The cover
// only hides the change; the timer of this button performs it, so the button must live that long.
void xtras_room_button::leave_for_a_run(int game_mode) {
  world().create<starting_shader_in>(0, 0);
  g().button_block = 1;
  g().game_mode = game_mode;
  timer[timer_room] = kRoomFrames;
}

void xtras_room_button::on_timer(int n) {
  if (n == timer_room) world().goto_room("New_room");
}

void xtras_combat::on_create() { set_up("spr_xtras_combat"); }

void xtras_combat::act() {
  leave_for_a_run(3);
  IniFile f = save_file();
  // Saved as done, so the setting outlasts this run; xtras_help::act() writes the first key back
  // to 0.
  f.write_real(save::kScore, save::kTutorialCompletion, 1);
  f.write_real(save::kScore, save::kLemonkaCheck, 1);
}

void xtras_help::on_create() { set_up("spr_xtras_help"); }

void xtras_help::act() {
  if (used) return;
  used = 1;
  leave_for_a_run(1);
  save_file().write_real(save::kScore, save::kTutorialCompletion, 0);
}

void xtras_help::dump_fields(FieldWriter& o) const {
  xtras_panel_button::dump_fields(o);
  VK_FIELDS(o, used);
}

void xtras_authors::on_create() { set_up("spr_xtras_authors"); }

void xtras_authors::act() { world().create<xtras_authors_menu>(view_centre(world()), kFrom); }

void xtras_controls::on_create() { set_up("spr_xtras_controls"); }

void xtras_controls::act() { open_controls_card(*this, 1); }

void xtras_controls::on_draw(Canvas& canvas) {
  centred(canvas, world(), sprite_index, static_cast<int>(image_index), x, y, 1, kControlsW, kControlsH);
  controls_label(canvas, x, y, label_scale);
}

void xtras_controls::dump_fields(FieldWriter& o) const {
  xtras_panel_button::dump_fields(o);
  o.num("label_scale", label_scale);
}

void xtras_back::on_create() { set_up("spr_xtras_back"); }

void xtras_back::act() {
  // The panel's on_destroy takes every pbutton, this one included, along with the dimmer.
  if (xtras_menu* m = world().first<xtras_menu>()) m->destroy();
}

void xtras_back::on_draw(Canvas& canvas) {
  centred(canvas, world(), sprite_index, static_cast<int>(image_index), x, y, 1, kBackW, kBackH);
  back_label(canvas, x, y, label_scale);
}

void xtras_back::dump_fields(FieldWriter& o) const {
  xtras_panel_button::dump_fields(o);
  VK_FIELDS(o, label_scale);
}

// ---- The authors panel ----

void xtras_authors_menu::on_create() {
  depth = depth::kAuthorsPanel;
  play("interesting_whoosh");
  x = view_centre(world());
  y = kFrom;
  World& w = world();
  w.create<xtras_we_zelkor>(x, y);
  w.create<xtras_we_tovish>(x, y);
  w.create<we_back>(x, y);
  // Gives the buttons their rows before the first step; until then all three sit at the panel's
  // own top centre.
  place_buttons();
}

// Puts the dimmer at the depth used under this panel and sets each button from the panel's current
// position. With the panel at rest at y = 340 the rows stand at 545 and 690 and BACK at 845.
void xtras_authors_menu::place_buttons() {
  if (shader_object* dimmer = world().first<shader_object>()) dimmer->depth = depth::kDimmerAuthors;
  for (author_link* link : world().all<author_link>()) {
    link->x = x;
    link->y = y + kAuthorRowY[link->which()];
  }
  for (we_back* b : world().all<we_back>()) {
    b->x = x;
    b->y = y + kAuthorsBackY;
  }
}

void xtras_authors_menu::on_step() {
  if (p < 1) {
    p = std::min(1.0, p + 0.05);
    if (p >= 1 - kEpsilon) p = 1;
    y = slide_y(kFrom, kAuthorsTo, p);
  }
  // Runs after y has moved, so the buttons do not trail the panel by a step, and goes on after the
  // slide has ended.
  place_buttons();
}

void xtras_authors_menu::on_destroy() {
  World& w = world();
  // These buttons are not pbuttons, so the clean-up in xtras_menu::on_destroy() does not reach
  // them and they have to go here.
  w.destroy_all<author_link>();
  w.destroy_all<we_back>();
  // Opened from the menu itself (Windows Phone), the panel brought its own dimmer; over the extras
  // panel the dimmer stays for that one, behind it again.
  if (!w.exists<xtras_menu>()) {
    w.destroy_all<shader_object>();
  } else if (shader_object* dimmer = w.first<shader_object>()) {
    dimmer->depth = depth::kDimmer;
  }
}

void xtras_authors_menu::on_draw(Canvas& canvas) {
  const World& w = world();
  panel_card(canvas, "xtras_authors_panel", x, y, kAuthorsHeight);
  canvas.text("button_font", "AUTHORS", x, y + kTitleY, HAlign::center, VAlign::middle, kTextGrey, 1);
  // Frame 0 is the resting look; a pressed button draws frame 1 at the same spot over it.
  for (int which = 0; which < 2; ++which) author_row(canvas, w, which, 0, x, y + kAuthorRowY[which]);
  centred(canvas, w, "spr_xtras_back", 0, x, y + kAuthorsBackY, 1, kBackW, kBackH);
  back_label(canvas, x, y + kAuthorsBackY, 1);
}

void xtras_authors_menu::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p); }

// ---- Its buttons ----

void authors_panel_button::on_create() {
  depth = depth::kAuthorsButton;
  visible = false;
  // The sizes are pure virtual, so they can be asked for here but not in a constructor.
  set_box(-box_w() / 2, -box_h() / 2, box_w() / 2, box_h() / 2);
}

void authors_panel_button::on_press() {
  visible = true;
  play("button_pressed");
}

void authors_panel_button::on_release_anywhere() { visible = false; }

void authors_panel_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, visible); }

void author_link::on_release() { world().services().browser->open(author_page(which())); }

// The box is 400 * 1.25 = 500 wide and 125 high whatever the sprite's real size, so a row picture
// of another size needs these constants changed too.
double author_link::box_w() const { return kAuthorRowW * kAuthorScale; }
double author_link::box_h() const { return kAuthorRowH * kAuthorScale; }

void author_link::on_draw(Canvas& canvas) {
  if (visible) author_row(canvas, world(), which(), 1, x, y);
}

void we_back::on_release() { close(); }

void we_back::on_key(Key key) {
  if (key == Key::back) close();
}

// Destroying the panel runs its on_destroy, which removes the author links and then either drops
// the dimmer or returns it to its depth behind the extras panel.
void we_back::close() {
  destroy();
  world().destroy_all<xtras_authors_menu>();
}

double we_back::box_w() const { return kBackW; }
double we_back::box_h() const { return kBackH; }

void we_back::on_draw(Canvas& canvas) {
  if (!visible) return;
  centred(canvas, world(), "spr_xtras_back", 1, x, y, 1, kBackW, kBackH);
  back_label(canvas, x, y, 0.9);
}

}  // namespace vk
