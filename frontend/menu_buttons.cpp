#include "frontend/menu_buttons.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/families.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "base/settings.h"
#include "frontend/extras.h"
#include "frontend/menu.h"
#include "runend/achievements.h"
#include "runend/leaderboards.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;
constexpr Color kOrange{239, 131, 68};
constexpr int kRoomChangeFrames = 11;

// Taps are accepted while no room change is under way and no popup has put up its buttons.
bool taps_open(const GameObject& self) { return !self.g().button_block && !self.world().exists<pbutton>(); }
bool dimmed(const GameObject& self) { return self.world().exists<shader_object>(); }

bool windows_phone(const World& w) { return w.os() == OsKind::windowsphone; }

double view_left(const World& w) { return w.view_x(); }
double view_centre(const World& w) { return w.view_x() + w.view_w() / 2; }

}  // namespace

bool authors_panel_open(const World& world) { return world.exists<xtras_authors_menu>(); }

int test_script() { return 0; }

// ---- Mode buttons ----

const main_menu_controller* mode_button::menu() const { return world().first<main_menu_controller>(); }

void mode_button::set_up(double px, double py, int delay_frames) {
  x = px;
  y = py;
  depth = depth::kMenuButton;
  const double half = 50 * kBaseScale;
  set_box(-half, -half, half, half);
  timer[timer_pop] = delay_frames;
}

void mode_button::on_timer(int n) {
  if (n == timer_pop) pop_phase = 1;
  if (n == timer_room) world().goto_room("New_room");
}

void mode_button::on_step() {
  switch (pop_phase) {
    case 1:
      scale += 0.1;
      if (scale >= 1.2 - kEpsilon) {
        scale = 1.2;
        play("menu_pop");
        pop_phase = 2;
      }
      break;
    case 2:
      scale -= 0.1;
      if (scale <= 1 + kEpsilon) {
        scale = 1;
        pop_phase = 3;
      }
      break;
    case 3:
      alpha = std::min(1.0, alpha + 0.1);
      break;
    default:
      break;
  }
}

void mode_button::on_press() {
  if (dimmed(*this) || g().button_block) return;
  play("button_pressed");
  image_index = 1;
}

void mode_button::on_release_anywhere() { image_index = 0; }

void mode_button::on_release() {
  if (authors_panel_open(world()) || !taps_open(*this)) return;
  // While the lock popup or the offline panel is up, a tap anywhere is the tap that closes it, not a
  // choice of mode.
  if (world().exists<score_notification>() || world().exists<no_internet>()) return;
  if (!unlocked()) {
    // The lock popup waits for no other panel, not even one still sliding in without its buttons.
    if (!dimmed(*this)) locked_tap();
    return;
  }
  g().button_block = 1;
  g().game_mode = mode();
  world().create<starting_shader_in>(0, 0);
  timer[timer_room] = kRoomChangeFrames;
}

void mode_button::on_draw(Canvas& canvas) {
  const double s = kBaseScale * scale;
  // The shadow lies on the ground under the face, flattened a little.
  if (alpha > 0) canvas.sprite("shadow_sprite", 0, x, y + 50 * kBaseScale, kBaseScale, 1.2, 0, kWhite, alpha);
  if (s > 0) {
    const double half = 50 * s, x1 = x - half, y1 = y - half, x2 = x + half, y2 = y + half;
    canvas.rect(x1, y1, x2, y2, kWhite, 1);
    const int r = std::clamp(rank(), 0, 8);
    // Eighths of the visible face, so that every rank shows its own step above the frame's edges.
    const double face_top = y1 + kFaceInset * s, face_h = (y2 - y1) - 2 * kFaceInset * s;
    if (unlocked() && r < 8) canvas.rect(x1, y1, x2, r == 0 ? y2 : face_top + face_h * (8 - r) / 8.0, colour(), 1);
    draw_overlay(canvas, x1, y1, x2, y2);
    canvas.sprite(picture(), static_cast<int>(image_index), x, y, s, s);
  }
  if (alpha > 0) draw_label(canvas);
}

// The trophy and the best score, centred as a pair under the button.
void mode_button::draw_label(Canvas& canvas) const {
  const std::string text = " " + whole_text(best());
  const double icon_w = 36, label_y = y + 50 * kBaseScale + 52;
  const double left = x - (icon_w + canvas.text_width("font8", text)) / 2;
  canvas.sprite("test_sprite", 0, left + icon_w / 2, label_y, 1, 1, 0, kWhite, alpha);
  canvas.text("font8", text, left + icon_w, label_y, HAlign::left, VAlign::middle, kTextGrey, alpha);
}

void mode_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, scale, alpha, pop_phase, image_index); }

void mm_start::on_create() {
  set_up(kMenuRoomWidth / 2 - kModeButtonGap, kModeButtonY, 15);
  world().create<mm_timetrial>(kMenuRoomWidth / 2 + kModeButtonGap, kModeButtonY);
  timer[timer_blink_cue] = 50;
  timer[timer_eye_blink] = 115;
  if (g().sound_playing == 1 && !world().audio().is_playing("background_music_level"))
    play("background_music_level", true);
}

int mm_start::rank() const { return menu() ? menu()->progress.k : 0; }
double mm_start::best() const { return menu() ? menu()->progress.highscoras : 0; }

void mm_start::on_timer(int n) {
  mode_button::on_timer(n);
  if (n == timer_blink_cue && menu() && !menu()->progress.tutorial_complete) blink_cue = 1;
  if (n == timer_eye_blink) {
    // The first blink comes for sure; after that, one chance in four every 200 frames.
    if (!eye_blinks_started || irandom(3) == 0) blink_the_eye();
    eye_blinks_started = 1;
    timer[timer_eye_blink] = 200;
  }
}

void mm_start::blink_the_eye() {
  const main_menu_controller* m = menu();
  const double s = m ? m->artwork_scale() : 1, left = m ? m->artwork_left() : kMenuRoomWidth / 2 - 350;
  auto& eye = world().create<obj_eye_blinking>(left + kArtworkEyeX * s, kArtworkTop + kArtworkEyeY * s);
  eye.scale = s;
}

void mm_start::on_step() {
  mode_button::on_step();
  step_blink_cue();
}

// The pulse runs only while the button rests, and ends after its 101st rise.
void mm_start::step_blink_cue() {
  if (blink_cue != 1 || !at_rest()) return;
  if (blink_rising) {
    blink_alpha += 0.05;
    ++blink_rises;
    if (blink_alpha >= 0.5 - kEpsilon) blink_alpha = 0.5, blink_rising = 0;
  } else {
    blink_alpha -= 0.05;
    if (blink_alpha <= 0.1 + kEpsilon) blink_alpha = 0.1, blink_rising = 1;
  }
  if (blink_rises >= 101) blink_cue = 2;
}

void mm_start::draw_overlay(Canvas& canvas, double x1, double y1, double x2, double y2) {
  if (blink_cue == 1) canvas.rect(x1, y1, x2, y2, {255, 160, 64}, blink_alpha);
}

void mm_start::dump_fields(FieldWriter& o) const {
  mode_button::dump_fields(o);
  VK_FIELDS(o, blink_cue, blink_alpha, blink_rises);
}

void mm_timetrial::on_create() {
  set_up(x, y, 30);
  open = menu() && menu()->progress.k > 2;
}

int mm_timetrial::rank() const { return menu() ? menu()->progress.k_time : 0; }
double mm_timetrial::best() const { return menu() ? menu()->progress.highscoras_time_trial : 0; }

void mm_timetrial::locked_tap() {
  play("short_denial");
  world().create<score_notification>(view_centre(world()), -1200);
}

void mm_timetrial::dump_fields(FieldWriter& o) const {
  mode_button::dump_fields(o);
  VK_FIELDS(o, open);
}

// ---- The lock popup ----

void score_notification::on_create() {
  depth = depth::kPopup;
  play("interesting_whoosh");
  world().create<shader_object>(0, 0);
  y = -1200;
}

void score_notification::on_step() {
  if (arrived()) return;
  p = std::min(1.0, p + 0.05);
  if (p >= 1 - kEpsilon) p = 1;
  y = slide_ease(-1200, 600, p);
}

void score_notification::on_release_anywhere() {
  if (arrived()) destroy();
}

void score_notification::on_key(Key key) {
  if (key == Key::back) destroy();
}

void score_notification::on_destroy() {
  world().destroy_all<pbutton>();
  world().destroy_all<shader_object>();
}

std::optional<Box> score_notification::focus_box() const {
  const World& w = world();
  return Box{view_left(w), y - 200, view_left(w) + w.view_w(), y + 200};
}

void score_notification::on_draw(Canvas& canvas) {
  const World& w = world();
  const double cx = view_centre(w);
  canvas.sprite_stretched("message_box_sprite", 0, view_left(w), y - 200, w.view_w(), 400);
  // "SCORE 400 IN", with the number in orange, centred as one line.
  const std::string a = "SCORE ", n = "400", b = " IN";
  const double wa = canvas.text_width("popup_font", a), wn = canvas.text_width("popup_font", n);
  const double left = cx - (wa + wn + canvas.text_width("popup_font", b)) / 2, top = y - 130;
  canvas.text("popup_font", a, left, top, HAlign::left, VAlign::middle, kTextGrey, 1);
  canvas.text("popup_font", n, left + wa, top, HAlign::left, VAlign::middle, kOrange, 1);
  canvas.text("popup_font", b, left + wa + wn, top, HAlign::left, VAlign::middle, kTextGrey, 1);
  canvas.text("popup_font", "CLASSIC MODE TO", cx, y - 75, HAlign::center, VAlign::middle, kTextGrey, 1);
  canvas.text("popup_font", "UNLOCK TIME TRIAL!", cx, y - 20, HAlign::center, VAlign::middle, kTextGrey, 1);
  const double half = 25 * mode_button::kBaseScale, sy = y + 95;
  canvas.rect(cx - half, sy - half, cx + half, sy + half, kWhite, 1);
  canvas.sprite("time_trial_unpressed", 0, cx, sy, mode_button::kBaseScale / 2, mode_button::kBaseScale / 2);
}

void score_notification::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p); }

// ---- The eye blink ----

void obj_eye_blinking::on_create() { depth = depth::kEyeBlink; }

void obj_eye_blinking::on_step() {
  if (rising) {
    b += 1.5;
    if (b >= 10) {
      b = 10;
      rising = 0;
      if (!world().exists<shader_object>()) play("blinking_sound");
    }
    return;
  }
  b -= 1.5;
  if (b <= 0) destroy();
}

void obj_eye_blinking::on_draw(Canvas& canvas) { canvas.rect(x, y, x + 60 * scale, y + 14 * b * scale, kWhite, 1); }

void obj_eye_blinking::dump_fields(FieldWriter& o) const { VK_FIELDS(o, b, rising); }

// ---- The round buttons ----

void round_menu_button::set_up(int slot, const std::string& picture) {
  x = kMenuRoomWidth / 2 + slot * kRoundButtonGap;
  y = kRoundButtonY;
  depth = depth::kMenuButton;
  sprite_index = picture;
  const double half = 60 * kRoundButtonScale;
  set_box(-half, -half, half, half);
}

void round_menu_button::press_picture() {
  image_index = 1;
  play("button_pressed");
}

void round_menu_button::on_draw(Canvas& canvas) {
  canvas.sprite(sprite_index, static_cast<int>(image_index), x, y, kRoundButtonScale, kRoundButtonScale);
}

void round_menu_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, image_index); }

bool xtras_button::help() const { return windows_phone(world()); }

void xtras_button::on_create() { set_up(1, help() ? "help_120_untapped" : "xtras_sprite"); }

void xtras_button::on_press() {
  if (dimmed(*this) || g().button_block) return;
  if (help()) {
    if (!authors_panel_open(world())) play("button_pressed");
  } else if (!world().exists<pbutton>()) {
    press_picture();
  }
}

void xtras_button::on_release_anywhere() {
  if (!help()) image_index = 0;
}

void xtras_button::on_release() {
  if (g().button_block) return;
  if (!help()) {
    // One panel at a time. A popup without buttons (the lock popup, the offline panel, this panel
    // sliding in) shows by its dimmer; the tap that closes it must not open this one under it.
    if (!dimmed(*this) && !world().exists<pbutton>() && !world().exists<xtras_menu>())
      world().create<xtras_menu>(view_centre(world()), -1200);
    return;
  }
  if (authors_panel_open(world()) || used) return;
  // The help button replays the tutorial: the next run starts with it.
  save_file().write_real(save::kScore, "tutorial_completion", 0);
  used = 1;
  g().button_block = 1;
  world().create<starting_shader_in>(0, 0);
  g().game_mode = 1;
  timer[timer_room] = kRoomChangeFrames;
}

void xtras_button::on_timer(int n) {
  if (n == timer_room) world().goto_room("New_room");
}

void xtras_button::dump_fields(FieldWriter& o) const {
  round_menu_button::dump_fields(o);
  VK_FIELDS(o, used);
}

// On Windows Phone the centre button is the sound switch; its press only clicks.
void achievements_button::on_create() {
  if (!windows_phone(world())) {
    set_up(0, "achievements_sprite");
    return;
  }
  set_up(0, "sound_off_120");
  sound_playing = save::read_choice(save_file(), save::kScore, save::kSound, {0, 1, 2, 0.7}, 0.7);
}

void achievements_button::on_press() {
  if (!taps_open(*this)) return;
  if (windows_phone(world()))
    play("button_pressed");
  else
    press_picture();
}

void achievements_button::on_release_anywhere() { image_index = 0; }

void achievements_button::on_release() {
  if (dimmed(*this) || g().button_block) return;
  if (!windows_phone(world())) {
    if (!world().exists<pbutton>()) script5(*this);
    return;
  }
  if (authors_panel_open(world())) return;
  sound_playing = sound_playing == 0 ? 0.7 : 0;
  world().audio().set_master_volume(sound_playing);
  save_file().write_real(save::kScore, save::kSound, sound_playing);
  if (sound_playing > 0) play("button_pressed");
}

void achievements_button::dump_fields(FieldWriter& o) const {
  round_menu_button::dump_fields(o);
  if (windows_phone(world())) VK_FIELDS(o, sound_playing);
}

// On Windows Phone the left button opens the authors panel instead; its press only clicks.
void leaders_button::on_create() { set_up(-1, windows_phone(world()) ? "about_120_untapped" : "leaders_sprite"); }

void leaders_button::on_press() {
  if (!windows_phone(world())) {
    if (taps_open(*this)) press_picture();
  } else if (!g().button_block && !authors_panel_open(world())) {
    play("button_pressed");
  }
}

void leaders_button::on_release_anywhere() {
  if (authors_panel_open(world())) return;
  if (windows_phone(world())) sprite_index = "about_120_untapped";
  image_index = 0;
}

void leaders_button::on_release() {
  // Neither the offline panel nor the authors panel opens over another popup: the lock popup would
  // close at this same tap and take their dimmer with it.
  if (dimmed(*this)) return;
  if (windows_phone(world())) {
    if (g().button_block || authors_panel_open(world())) return;
    world().create<shader_object>(0, 0);
    world().create<xtras_authors_menu>(view_centre(world()), -1200);
    return;
  }
  if (!taps_open(*this)) return;
  script4(*this);
  // The menu knows the player's lifetime numbers, so it brings the boards up to date as well.
  GameServices* gs = world().services().game.get();
  if (!reports_to_game_services(world(), gs)) return;
  const main_menu_controller* m = world().first<main_menu_controller>();
  if (!gs || !gs->available() || !m) return;
  const MenuProgress& p = m->progress;
  gs->post_score(settings::kClassicBestBoard, p.highscoras);
  gs->post_score(settings::kLifetimeBombsBoard, p.bombs_defused);
  gs->post_score(settings::kVictoryProgressBoard, progress_value(g().victories_c, g().victories_t, p.k, p.k_time));
}

// ---- The data changer ----

void data_changer::on_create() {
  x = view_left(world()) + 50;
  y = 1230;
  depth = depth::kMenuButton;
  sprite_index = "data_changer_sprite";
  image_index = 2;
}

void data_changer::dump_fields(FieldWriter& o) const { VK_FIELDS(o, image_index); }

}  // namespace vk
