// The menu's buttons and small companions: the two mode buttons, the popup that explains the Time Trial
// lock, the blinking eye of the artwork, the three round buttons and the data changer.
#pragma once

#include <string>

#include "base/game_object.h"
#include "platform/focus.h"
#include "platform/geometry.h"

namespace vk {

class main_menu_controller;

// Whether the extras' authors panel is open.
bool authors_panel_open(const World& world);
// Called once by the menu controller's set-up; it has nothing to do in this build.
int test_script();

// Layout of the menu, in room pixels (the visible part is centred on the room's middle, x 500).
inline constexpr double kModeButtonY = 800;
inline constexpr double kModeButtonGap = 140;  // from the middle to each mode button's centre
inline constexpr double kRoundButtonY = 1110;
inline constexpr double kRoundButtonGap = 170;  // between the centres of the round buttons
inline constexpr double kRoundButtonScale = 1.1;

// What the two mode buttons share: a pop-in after a delay, a white face filled from the top in the
// mode colour (the white part grows by one eighth per rank), a shadow and the best score beneath, and
// the tap rules that start a run behind the white cover.
class mode_button : public GameObject, public Focusable {
 public:
  bool focus_escape_is_back() const override { return false; }  // Escape on the menu quits
  enum : int { timer_pop = 0, timer_room = 1 };
  // The pictures are 100 px squares; the menu shows them this much larger, the pop-in multiplying it.
  static constexpr double kBaseScale = 2.2;
  // The pictures' frame covers this much of each edge of the 100 px square (the mode_button.svg frame
  // of the sprite table); the rank fill is measured over the face inside it.
  static constexpr double kFaceInset = 9;

  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool at_rest() const { return pop_phase == 3; }

  double scale = 0;   // pop-in size factor: 0, up to 1.2, back to 1
  double alpha = 0;   // of the shadow and the best-score label
  int pop_phase = 0;  // 0 waiting, 1 growing, 2 shrinking, 3 at rest

 protected:
  void set_up(double x, double y, int delay_frames);
  const main_menu_controller* menu() const;
  virtual int rank() const = 0;
  virtual bool unlocked() const { return true; }
  virtual int mode() const = 0;
  virtual Color colour() const = 0;
  virtual std::string picture() const = 0;
  virtual double best() const = 0;
  virtual void locked_tap() {}
  // Drawn over the face, under the picture.
  virtual void draw_overlay(Canvas&, double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}

 private:
  void draw_label(Canvas& canvas) const;
};

// The Classic button. It brings the Time Trial button with it, starts the menu music, pulses to invite
// a player who has not finished the tutorial, and makes the artwork's eye blink now and then.
class mm_start : public mode_button {
  VK_OBJECT(mm_start)

 public:
  int focus_rank() const override { return 1; }
  enum : int { timer_blink_cue = 2, timer_eye_blink = 3 };

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void dump_fields(FieldWriter& out) const override;

  int blink_cue = 0;  // 0 not started, 1 pulsing, 2 over
  double blink_alpha = 0;
  int blink_rising = 1;
  int blink_rises = 0;
  int eye_blinks_started = 0;

 protected:
  int rank() const override;
  int mode() const override { return 1; }
  Color colour() const override { return {163, 212, 246}; }
  std::string picture() const override { return "start_unpressed"; }
  double best() const override;
  void draw_overlay(Canvas& canvas, double x1, double y1, double x2, double y2) override;

 private:
  void step_blink_cue();
  void blink_the_eye();
};

// The Time Trial button: locked, in grey with no fill, until the Classic best reaches 400; a tap on it
// then explains the lock instead of starting a run.
class mm_timetrial : public mode_button {
  VK_OBJECT(mm_timetrial)

 public:
  void on_create() override;
  void dump_fields(FieldWriter& out) const override;
  int open = 0;  // 1 when the Classic rank has unlocked Time Trial

 protected:
  int rank() const override;
  bool unlocked() const override { return open != 0; }
  int mode() const override { return 2; }
  Color colour() const override { return {255, 227, 145}; }
  std::string picture() const override { return open ? "time_trial_unpressed" : "start_unpressed_bw"; }
  double best() const override;
  void locked_tap() override;
};

// The popup that tells a player how to unlock Time Trial. It slides down to the middle of the screen
// behind its dimmer and goes at the next tap once it has arrived, or at Back.
class score_notification : public GameObject, public Focusable {
  VK_OBJECT(score_notification)

 public:
  int focus_layer() const override { return 1; }
  bool focus_ready() const override { return arrived(); }
  std::optional<Box> focus_box() const override;
  void on_create() override;
  void on_step() override;
  void on_release_anywhere() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  bool arrived() const { return p >= 1; }

  double p = 0;  // slide progress, 0 to 1
};

// One blink of the artwork's eye: a white lid that closes over the eye and opens again.
class obj_eye_blinking : public GameObject {
  VK_OBJECT(obj_eye_blinking)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double b = 0;  // how far the lid has closed, 0 to 10
  int rising = 1;
  double scale = 1;  // the artwork's scale on this screen
};

// The three round buttons below the mode buttons share their picture and the pressed frame.
class round_menu_button : public GameObject, public Focusable {
 public:
  bool focus_escape_is_back() const override { return false; }  // Escape on the menu quits
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

 protected:
  // Stands at `slot` (-1 left, 0 centre, 1 right) of the row.
  void set_up(int slot, const std::string& picture);
  void press_picture();
};

// The extras button (right). On Windows Phone it is the help button, which replays the tutorial.
class xtras_button : public round_menu_button {
  VK_OBJECT(xtras_button)

 public:
  enum : int { timer_room = 0 };
  void on_create() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;
  int used = 0;  // the help button starts the tutorial once

 private:
  bool help() const;
};

// The achievements button (centre). On Windows Phone it stands as the sound switch.
class achievements_button : public round_menu_button {
  VK_OBJECT(achievements_button)

 public:
  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;
  double sound_playing = 0.7;  // the sound switch's own setting (Windows Phone)
};

// The leaderboard button (left). On Windows Phone it stands as the button to the authors panel.
class leaders_button : public round_menu_button {
  VK_OBJECT(leaders_button)

 public:
  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
};

// A small mark in the bottom corner of the menu; it only shows its picture.
class data_changer : public GameObject {
  VK_OBJECT(data_changer)

 public:
  void on_create() override;
  void dump_fields(FieldWriter& out) const override;
};

}  // namespace vk
