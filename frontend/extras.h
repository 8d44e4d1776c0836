// The extras panel of the menu: the way into two-player combat, a replay of the tutorial and the
// authors panel with the links to the two authors' social pages.
#pragma once

#include <string>

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

// Where things stand on the extras panel, from its centre x and its top y.
namespace extras_layout {
inline constexpr double kFrom = -1200, kTo = 270, kAuthorsTo = 340;
inline constexpr double kWidth = 540, kHeight = 665, kAuthorsHeight = 600;
inline constexpr double kTitleY = 70, kRowY = 215, kCaptionY = 318, kControlsY = 432, kBackY = 555;
inline constexpr double kRowGap = 170;  // between the centres of the three round buttons
inline constexpr double kAuthorRowY[2] = {205, 350}, kAuthorsBackY = 505;
inline constexpr double kAuthorScale = 1.25;
}  // namespace extras_layout

// Slide easing shared by the panels: from `from` to `to` as the progress runs from 0 to 1.
double slide_y(double from, double to, double progress);

// The extras panel. It slides down from above the screen behind its dimmer, drawing its buttons'
// pictures itself until it arrives; then it creates the four buttons and leaves them to draw. Closing
// it (BACK or the Back key) takes every popup button and the dimmer with it. Created by the menu's
// extras button.
class xtras_menu : public GameObject {
  VK_OBJECT(xtras_menu)

 public:
  void on_create() override;
  void on_step() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  bool arrived() const { return p >= 1; }

  double p = 0;          // slide progress, 0 to 1
  int draw_buttons = 1;  // 1 until the buttons have been created

 private:
  void create_buttons();
};

// What the panel's four buttons share: they ignore every tap while the authors panel is open; a press
// with the tap lock off shows the pressed frame and clicks, a release anywhere the normal frame.
class xtras_panel_button : public pbutton, public Focusable {
 public:
  int focus_layer() const override { return 1; }
  bool focus_ready() const override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

 protected:
  void set_up(const std::string& picture);
  virtual void act() = 0;
  virtual void pressed_changed(bool /*down*/) {}
};

// What the two buttons that leave for the play room share: the white cover, the tap lock and the room
// change 17 frames later.
class xtras_room_button : public xtras_panel_button {
 public:
  enum : int { timer_room = 0 };
  static constexpr int kRoomFrames = 17;
  void on_timer(int n) override;

 protected:
  void leave_for_a_run(int game_mode);
};

// Combat: two players take turns on one device; neither run teaches the moves or stops for the first
// Lemonka, now or later.
class xtras_combat : public xtras_room_button {
  VK_OBJECT(xtras_combat)

 public:
  void on_create() override;

 protected:
  void act() override;
};

// Replays the tutorial: the next Classic run teaches the moves again.
class xtras_help : public xtras_room_button {
  VK_OBJECT(xtras_help)

 public:
  void on_create() override;
  void dump_fields(FieldWriter& out) const override;
  int used = 0;

 protected:
  void act() override;
};

// Opens the authors panel.
class xtras_authors : public xtras_panel_button {
  VK_OBJECT(xtras_authors)

 public:
  void on_create() override;

 protected:
  void act() override;
};

// CONTROLS: opens the controls card over the panel. Its label shrinks a little while pressed.
class xtras_controls : public xtras_panel_button {
  VK_OBJECT(xtras_controls)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double label_scale = 1;

 protected:
  void act() override;
  void pressed_changed(bool down) override { label_scale = down ? 0.9 : 1; }
};

// BACK: closes the extras panel. Its label shrinks a little while pressed.
class xtras_back : public xtras_panel_button {
  VK_OBJECT(xtras_back)

 public:
  int focus_rank() const override { return 1; }
  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double label_scale = 1;

 protected:
  void act() override;
  void pressed_changed(bool down) override { label_scale = down ? 0.9 : 1; }
};

// The authors panel: slides down in front of the extras panel, pushing the dimmer in front of that one,
// with the two authors and a BACK button that follow it. Created by the extras panel's authors button
// (on Windows Phone by the menu's leaderboard button, with a dimmer of its own).
class xtras_authors_menu : public GameObject {
  VK_OBJECT(xtras_authors_menu)

 public:
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double p = 0;  // slide progress, 0 to 1

 private:
  void place_buttons();
};

// What the authors panel's three buttons share: shown only while pressed, over the panel's picture.
class authors_panel_button : public GameObject, public Focusable {
 public:
  int focus_layer() const override { return 2; }
  bool focus_when_hidden() const override { return true; }
  void on_create() override;
  void on_press() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;

 protected:
  // The size of the box it answers taps in.
  virtual double box_w() const = 0;
  virtual double box_h() const = 0;
};

// A link to one author's social page, in the browser.
class author_link : public authors_panel_button {
 public:
  void on_release() override;
  void on_draw(Canvas& canvas) override;
  virtual int which() const = 0;  // 0 first author, 1 second

 protected:
  double box_w() const override;
  double box_h() const override;
};

class xtras_we_zelkor : public author_link {
  VK_OBJECT(xtras_we_zelkor)

 public:
  int which() const override { return 0; }
};

class xtras_we_tovish : public author_link {
  VK_OBJECT(xtras_we_tovish)

 public:
  int which() const override { return 1; }
};

// Closes the authors panel; so does the Back key.
class we_back : public authors_panel_button {
  VK_OBJECT(we_back)

 public:
  int focus_rank() const override { return 1; }
  void on_release() override;
  void on_key(Key key) override;
  void on_draw(Canvas& canvas) override;

 protected:
  double box_w() const override;
  double box_h() const override;

 private:
  void close();
};

// The authors' names and addresses, by which (0 or 1).
const char* author_name(int which);
const char* author_page(int which);
const char* author_row_sprite(int which);

}  // namespace vk
