// The pause bar, its button, the victory bar's small pause button and the pause menu with its four
// buttons. While the menu is open the run stands still: the clock checks for the menu, and the hero
// takes no swipe while any popup button exists.
#pragma once

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

// Opens the pause menu: the panel above the screen, the time alarm paused, the dimmer, a click. The
// pause button, the Back key, the small pause button and a lost window focus all come here.
void open_pause_menu(GameObject& self);

// The band along the bottom of the play screen. It rises from below the screen once play is under way
// (the tutorial over), asks for the stage-start banners when it is nearly up, and is lowered out of the
// way by the victory bar. Placed in the play room.
class pause_bar : public GameObject {
  VK_OBJECT(pause_bar)

 public:
  enum : int { timer_notifications = 0 };
  static constexpr double kRestY = 1066;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double slide_from = 1400, slide_to = kRestY, slide_now = 0;
  int notification = 0;
  double VIEW_WIDTH = 700;
};

// The touch area at the right end of the pause bar, with its pause picture drawn on the bar. It opens
// the pause menu on a tap once play is under way, on the Back key, and when the window loses focus.
// Placed in the play room.
class pause_button : public GameObject {
  VK_OBJECT(pause_button)

 public:
  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_key(Key key) override;
  void on_focus_lost() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // The Back key's rule: no room change under way, no victory sequence, no popup, a hero in play.
  bool back_opens() const;

  int active = 0;  // 1 between a press on it and the next release anywhere
};

// The small pause button of the victory bar, after a victory at the top ranks. Created by the victory
// bar; it slides up from below the screen.
class pauziuke_indriuke : public GameObject {
  VK_OBJECT(pauziuke_indriuke)

 public:
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int active = 0;
  double slide_from = 1400, slide_to = 1175, slide_now = 0;
};

// The pause menu: a panel that slides down over the dimmed board with Home, Audio and Replay in a row
// and Back below. Closing it (Back, the Back key, the results screen) takes its buttons and the dimmer
// with it and lets the time alarm go on.
class pause_menu : public GameObject {
  VK_OBJECT(pause_menu)

 public:
  static constexpr double kSlideFrom = -1200, kSlideTo = 200;
  // The panel's size and where its buttons stand on it (centres, from its top-left corner).
  static constexpr double kWidth = 700, kHeight = 620;
  static constexpr double kRowY = 300, kBackY = 500;
  static constexpr double kHomeX = 150, kSoundX = 350, kReplayX = 550, kBackX = 350;

  void on_create() override;
  void on_step() override;
  // C or a controller's Y opens the controls card over the menu.
  void on_key(Key key) override;
  void on_destroy() override;
  void on_room_end() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double slide_from = kSlideFrom, slide_to = kSlideTo, slide_now = 0;
};

// What the pause menu's buttons share: each keeps its place on the panel, shows frame 1 while pressed,
// and reacts only while no room change is under way.
class pause_menu_button : public pbutton, public Focusable {
 public:
  int focus_layer() const override { return 1; }
  bool focus_ready() const override { return lock_released(); }
  void on_step() override;
  void on_press() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

 protected:
  // Its picture, its centre on the panel and its box half-size; called from on_create.
  void set_up(const char* picture, double panel_x, double panel_y, double half_w, double half_h);
  bool lock_released() const { return g().button_block == 0; }
  virtual double picture_scale() const { return 0.98; }

 private:
  void follow_panel();
  double panel_x_ = 0, panel_y_ = 0;
};

// Home and Replay leave the run behind the white cover: 11 frames later the menu, or the same run anew.
class pause_leave_button : public pause_menu_button {
 public:
  enum : int { timer_room = 0 };
  static constexpr int kRoomFrames = 11;

  void on_release() override;
  void on_timer(int n) override;

 protected:
  virtual void change_room() = 0;
};

class pbutton_home : public pause_leave_button {
  VK_OBJECT(pbutton_home)

 public:
  void on_create() override;

 protected:
  void change_room() override;
};

// In combat the same player's run starts over (the results screen's replay switches players instead).
class pbutton_replay : public pause_leave_button {
  VK_OBJECT(pbutton_replay)

 public:
  void on_create() override;

 protected:
  void change_room() override;
};

// Closes the pause menu, on a tap or on the Back key.
class pbutton_back : public pause_menu_button {
  VK_OBJECT(pbutton_back)

 public:
  int focus_rank() const override { return 1; }
  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_key(Key key) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double press = 1;  // the label's scale: 0.9 while pressed

 protected:
  double picture_scale() const override { return 1; }
};

// The three-state audio switch: 1 sounds and music, 2 sounds only, 0 silence. Each tap steps the state,
// writes it to the save file and sets the volume and the music to match.
class pbutton_sound : public pause_menu_button {
  VK_OBJECT(pbutton_sound)

 public:
  void on_create() override;
  void on_press() override {}  // its frame shows the state, never a pressed look
  void on_release() override;
  void on_release_anywhere() override {}
  void on_draw(Canvas& canvas) override;

  // The state after a tap from `state`: 0 to 1, 1 to 2, anything else (2, or the 0.7 an older switch
  // wrote) to 0.
  static double next_state(double state);
  // The picture's frame for a state; 0.7 plays sounds without music, so it shows as sounds only.
  static int frame_of(double state);
};

}  // namespace vk
