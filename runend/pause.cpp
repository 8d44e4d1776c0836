/*
 * Runs the bar at the foot of the play screen, the two buttons that pause a run, and the menu they
 * open. Both buttons go through one opening function, which creates the menu, holds the time alarm
 * and dims the board; the menu creates its own four buttons, and its destruction undoes all of
 * this. A shared lock, g().button_block, stops the menu's buttons from reacting once a room change
 * has begun. Sliding parts advance a progress value from 0 to 1 each step and derive their
 * position from it.
 */
#include "runend/pause.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/notifications.h"
#include "frontend/controls_card.h"
#include "runend/achievements.h"
#include "runend/lifetime_counters.h"

namespace vk {
namespace {

// Shared by the bar and the small victory button: 1 / 0.04 gives a slide of 25 steps.
constexpr double kBarStep = 0.04;
// Further down than slide_from (1400), so the bar stays out of sight until its first slide step
// puts it on the curve.
constexpr double kBarStartY = 2000;
constexpr double kNotifyAboveY = 1150;
constexpr int kNotifyFrames = 27;
// The pause picture sits on the bar at the middle of the button's part, this far below the bar's top.
constexpr double kIconBelowBarTop = 124;

double eased(double from, double to, double progress) { return slide_ease(from, to, progress); }

// Null both when no hero exists and when there are several, so callers treat either case as play
// not being under way.
const Hero_object* the_only_hero(const World& w) {
  return w.count<Hero_object>() == 1 ? w.first<Hero_object>() : nullptr;
}

}  // namespace

void open_pause_menu(GameObject& self) {
  World& w = self.world();
  w.create<pause_menu>(0, pause_menu::kSlideFrom);
  w.audio().pause("time_trial_alarm");
  w.create<shader_object>(0, 0);
  self.play("button_pressed");
}

// ---- The bar ----

void pause_bar::on_create() {
  // Without a controller object the width keeps its default of 700.
  depth = depth::kPauseBar;
  y = kBarStartY;
  if (const kontroleris* c = ctl()) VIEW_WIDTH = c->VIEW_WIDTH;
}

void pause_bar::on_step() {
  const Hero_object* hero = the_only_hero(world());
  // The position is worked out again on each of these steps, even after slide_now has reached 1.
  // Moving the bar from elsewhere therefore means changing the slide fields; a value written to y
  // alone would be overwritten.
  if (hero && hero->tutorialstep == 7) {
    slide_now = std::min(1.0, slide_now + kBarStep);
    y = eased(slide_from, slide_to, slide_now);
  }
  const kontroleris* c = ctl();
  // The notification flag makes this fire once per bar. Since y starts at 2000, the test can't
  // pass before the bar has risen to within 84 units of its rest at 1066; the banners then follow
  // 27 frames later.
  if (notification == 0 && c && c->stage == 0 && y < kNotifyAboveY) {
    notification = 1;
    timer[timer_notifications] = kNotifyFrames;
  }
}

void pause_bar::on_timer(int n) {
  if (n != timer_notifications) return;
  const kontroleris* c = ctl();
  if (!c) return;
  // Modes 3 and up get the banners whatever the counters say; the lower modes need k above 0 and
  // fewer than 30 explosions.
  if ((c->k > 0 && c->explosions_number < 30) || g().game_mode >= 3) {
    call_notification(world(), 24);
    call_notification(world(), 1);
  }
}

void pause_bar::on_draw(Canvas& canvas) {
  if (on_phone())
    canvas.sprite("pause_just_in_case", 0, 0, y, (VIEW_WIDTH + 5) / 700, 1);
  else
    canvas.sprite("pause_bar_sprite", 0, 0, y);
}

void pause_bar::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, slide_from, slide_to, slide_now, notification, VIEW_WIDTH);
}

// ---- The pause button ----

void pause_button::on_create() {
  depth = depth::kPauseButton;
  const double vw = ctl() ? ctl()->VIEW_WIDTH : 700;
  // The layout is made for a width of 700 and scales with the view: at 700, x is 558 and the touch
  // box is 142 wide and 150 high.
  image_xscale = vw / 700;
  image_yscale = 1.3;
  x = vw / 700 * 560 - 2;
  y = 1130;
  // The right fifth of the bar, down to the bottom of the screen.
  set_box(0, 0, vw - x, 1280 - y);
}

void pause_button::on_press() { active = 1; }

void pause_button::on_release_anywhere() { active = 0; }

// Opens the menu only if the press also began here. This relies on on_release running before
// on_release_anywhere, which clears active.
void pause_button::on_release() {
  const World& w = world();
  const Hero_object* hero = the_only_hero(w);
  // Any pbutton means that a menu or the results already own the screen, and while the small
  // victory button exists it does the pausing instead.
  if (w.exists<pbutton>() || !hero || w.exists<victorious_parent>() || w.exists<pauziuke_indriuke>()) return;
  if (hero->zingsnio_nuotolis <= 10 || hero->tutorialstep != 7 || active != 1) return;
  open_pause_menu(*this);
}

// A hero must be there: in the frames between its death and the dimmer the run is already counted.
bool pause_button::back_opens() const {
  // Looser than the tap's rule: it asks for neither a finished tutorial nor a single hero. An open
  // menu is ruled out through its dimmer, the shader_object.
  const World& w = world();
  return g().button_block == 0 && !w.exists<victorious_parent>() && !w.exists<shader_object>() &&
         w.exists<Hero_object>();
}

void pause_button::on_key(Key key) {
  if ((key == Key::back || key == Key::p) && back_opens()) open_pause_menu(*this);
}

// A window put aside in the middle of a run finds the run paused when the player comes back to it.
void pause_button::on_focus_lost() {
  if (back_opens()) open_pause_menu(*this);
}

// The picture rides on the bar, in the middle of the button's part of it.
void pause_button::on_draw(Canvas& canvas) {
  const pause_bar* bar = world().first<pause_bar>();
  if (!bar) return;
  // Centres the picture between the button's left edge and the view's right edge: with x 558 and
  // width 700 that is 629. Only the picture follows the bar's height; the touch box stays put.
  const double cx = (x + bar->VIEW_WIDTH) / 2;
  canvas.sprite("pause_button_sprite", active, cx, bar->y + kIconBelowBarTop, 1, 1);
}

void pause_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, active); }

// ---- The small pause button of the victory bar ----

void pauziuke_indriuke::on_create() {
  depth = depth::kPauseButton;
  const double vw = ctl() ? ctl()->VIEW_WIDTH : 700;
  x = vw - 105;
  y = slide_from;
  sprite_index = "pauziuke_sprite";
  set_box(-55, -55, 55, 55);
}

void pauziuke_indriuke::on_step() {
  // Unlike the bar, this stops writing y once the slide is over.
  if (slide_now >= 1) return;
  slide_now = std::min(1.0, slide_now + kBarStep);
  y = eased(slide_from, slide_to, slide_now);
}

void pauziuke_indriuke::on_press() { active = 1; }

void pauziuke_indriuke::on_release_anywhere() { active = 0; }

void pauziuke_indriuke::on_release() {
  const World& w = world();
  // A victory sequence does not block this button, as it does the large one, because it belongs to
  // that sequence.
  if (active == 1 && !w.exists<pbutton>() && the_only_hero(w)) open_pause_menu(*this);
}

void pauziuke_indriuke::on_draw(Canvas& canvas) { canvas.sprite(sprite_index, active, x, y); }

void pauziuke_indriuke::dump_fields(FieldWriter& o) const { VK_FIELDS(o, active, slide_from, slide_to, slide_now); }

// ---- The menu ----

void pause_menu::on_create() {
  depth = depth::kPopup;
  play("interesting_whoosh");
  x = ctl() ? ctl()->pradziax : 0;
  y = slide_from;
  World& w = world();
  // The starting position hardly matters, since each button places itself from the panel in set_up
  // and again on every step.
  w.create<pbutton_home>(x, y);
  w.create<pbutton_sound>(x, y);
  w.create<pbutton_replay>(x, y);
  w.create<pbutton_back>(x, y);
}

void pause_menu::on_step() {
  // Twenty steps from -1200 to 200.
  slide_now = std::min(1.0, slide_now + 0.05);
  y = eased(slide_from, slide_to, slide_now);
}

void pause_menu::on_destroy() {
  world().audio().resume("time_trial_alarm");
  world().destroy_all<shader_object>();
  // This includes the Back button that may have asked for the closing, so its handlers must not
  // rely on the menu after that call.
  world().destroy_all<pbutton>();
}

// Leaving the run through Home or Replay: the alarm paused for the menu belongs to the run that ends,
// so it must not come back when a later menu closes.
void pause_menu::on_room_end() {
  if (world().audio().is_paused("time_trial_alarm")) world().audio().stop("time_trial_alarm");
}

void pause_menu::on_key(Key key) {
  if (key == Key::controls && g().button_block == 0) open_controls_card(*this, 2);
}

void pause_menu::on_draw(Canvas& canvas) {
  canvas.sprite("pause_menu_panel", 0, x, y);
  // Where keys are, the panel tells of the controls card.
  if (!on_phone())
    canvas.text("little_font", world().config().browser ? "C: CONTROLS" : "C OR Y: CONTROLS", x + kWidth / 2,
                y + kHeight - 42, HAlign::center, VAlign::middle, {150, 150, 156}, 1, 0.72, 0.72);
}

void pause_menu::dump_fields(FieldWriter& o) const { VK_FIELDS(o, slide_from, slide_to, slide_now); }

// ---- Its buttons ----

void pause_menu_button::set_up(const char* picture, double panel_x, double panel_y, double half_w, double half_h) {
  depth = depth::kPopupButton;
  sprite_index = picture;
  // Stops the animation, so the frame changes only when a handler sets image_index.
  image_speed = 0;
  panel_x_ = panel_x;
  panel_y_ = panel_y;
  set_box(-half_w, -half_h, half_w, half_h);
  // Must come after the offsets are stored. With the panel at rest at (0, 200), Home lands at
  // (150, 500).
  follow_panel();
}

void pause_menu_button::follow_panel() {
  // With no menu present the button keeps its last position.
  if (const pause_menu* m = world().first<pause_menu>()) {
    x = m->x + panel_x_;
    y = m->y + panel_y_;
  }
}

void pause_menu_button::on_step() { follow_panel(); }

void pause_menu_button::on_press() {
  if (!lock_released()) return;
  image_index = 1;
  play("button_pressed");
}

void pause_menu_button::on_release_anywhere() { image_index = 0; }

void pause_menu_button::on_draw(Canvas& canvas) {
  const double s = picture_scale();
  canvas.sprite(sprite_index, static_cast<int>(image_index), x, y, s, s);
}

void pause_menu_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, image_index); }

void pause_leave_button::on_release() {
  if (!lock_released()) return;
  // Taken before anything else, so a second tap during the 11 frames can't count the run twice or
  // restart the timer.
  g().button_block = 1;
  timer[timer_room] = kRoomFrames;
  // A hero that died with the menu open has added its run already.
  if (kontroleris* c = ctl(); c && c->classic_or_time_trial() && world().exists<Hero_object>()) {
    // The run is cut short here, so its totals are added now, before the room goes; the
    // achievements are checked after that.
    run_end_accumulation(*c);
    check_generic_achievements(*c);
  }
  world().create<starting_shader_in>(0, 0);
}

void pause_leave_button::on_timer(int n) {
  if (n == timer_room) change_room();
}

void pbutton_home::on_create() { set_up("pause_home_sprite", pause_menu::kHomeX, pause_menu::kRowY, 70, 70); }
void pbutton_home::change_room() { world().goto_room("Main_Room"); }

void pbutton_replay::on_create() { set_up("pause_replay_sprite", pause_menu::kReplayX, pause_menu::kRowY, 70, 70); }
void pbutton_replay::change_room() { world().restart_room(); }

// ---- Back ----

void pbutton_back::on_create() { set_up("back_sprite", pause_menu::kBackX, pause_menu::kBackY, 150, 50); }

void pbutton_back::on_press() {
  // The base method tests the lock too, but without this test the label would still shrink while
  // locked.
  if (!lock_released()) return;
  pause_menu_button::on_press();
  press = 0.9;
}

void pbutton_back::on_release_anywhere() {
  pause_menu_button::on_release_anywhere();
  press = 1;
}

void pbutton_back::on_release() {
  // Destroying the menu is enough: its on_destroy removes the dimmer and the buttons and resumes
  // the alarm.
  if (lock_released()) world().destroy_all<pause_menu>();
}

void pbutton_back::on_key(Key key) {
  if ((key == Key::back || key == Key::p) && lock_released()) world().destroy_all<pause_menu>();
}

void pbutton_back::on_draw(Canvas& canvas) {
  pause_menu_button::on_draw(canvas);
  canvas.text("button_font", "BACK", x, y, HAlign::center, VAlign::middle, kBlack, 1, press, press);
}

void pbutton_back::dump_fields(FieldWriter& o) const {
  pause_menu_button::dump_fields(o);
  VK_FIELDS(o, press);
}

// ---- Audio ----

double pbutton_sound::next_state(double state) {
  if (state == 0) return 1;
  if (state == 1) return 2;
  return 0;
}

int pbutton_sound::frame_of(double state) { return state == 0 ? 0 : state == 1 ? 1 : 2; }

void pbutton_sound::on_create() {
  set_up("pause_sound_sprite", pause_menu::kSoundX, pause_menu::kRowY, 70, 70);
  {
    // The saved state may still be 0.7; it is kept as it is and shown with frame 2, and the next
    // tap turns it into 0.
    IniFile f = save_file();
    g().sound_playing = save::read_choice(f, save::kScore, save::kSound, {0, 1, 2, 0.7}, 1);
  }
  image_index = frame_of(g().sound_playing);
}

void pbutton_sound::on_release() {
  if (!lock_released()) return;
  Audio& audio = world().audio();
  const double state = next_state(g().sound_playing);
  g().sound_playing = state;
  if (state == 1) {
    audio.set_master_volume(0.7);
    // Resuming covers music paused by state 2. If nothing is playing even then, as when the level
    // began without music, the track is started afresh.
    audio.resume("background_music_level");
    if (!audio.is_playing("background_music_level")) play("background_music_level", true);
  } else if (state == 2) {
    // The master volume is left alone, so sounds go on without the music.
    audio.pause("background_music_level");
  } else {
    audio.set_master_volume(0);
  }
  save_file().write_real(save::kScore, save::kSound, state);
  // Played after the volume change, so the tap that switches to silence makes no click, while the
  // one that leaves it does.
  play("button_pressed");
  image_index = frame_of(state);
}

void pbutton_sound::on_draw(Canvas& canvas) {
  pause_menu_button::on_draw(canvas);
  const double state = g().sound_playing;
  canvas.text("main_menu_wp", "AUDIO", x, y - 95, HAlign::center, VAlign::middle, kTextGrey, 1, 0.8, 0.8);
  // Silence has an empty label, which the next line skips; 0.7 falls through to "SOUND", in step
  // with frame_of.
  const char* below = state == 1 ? "S+M" : state == 0 ? "" : "SOUND";
  if (*below) canvas.text("main_menu_wp", below, x, y + 95, HAlign::center, VAlign::middle, kTextGrey, 1, 0.8, 0.8);
}

}  // namespace vk
