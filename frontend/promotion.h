// The promotion fan in the menu's top right corner: a toggle that fans out a column of round buttons
// below it (a link to the makers' other game, the reset button and a link to their support page) and
// folds them back.
#pragma once

#include "base/game_object.h"
#include "platform/focus.h"

namespace vk {

// The tap rules every button of the fan shares, the toggle included: a press shrinks it, any release
// lets it spring back over a few frames, and a release on it acts unless a popup is open or it is
// still springing back from the tap before.
class promotion_button : public GameObject, public Focusable {
 public:
  bool focus_escape_is_back() const override { return false; }  // Escape on the menu quits
  bool focus_ready() const override { return ready(); }
  static constexpr double kPressedScale = 0.7, kSpringStep = 0.05;

  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;

  double scale = 1;
  int spring_back = 0;  // 1 while the scale grows back to 1

 protected:
  // Whether a release on it may act now (the fan's buttons only once they have slid out).
  virtual bool ready() const { return true; }
  virtual void act() = 0;
  // Its icon (a frame of spr_plus) with the shadow copy below and to the right.
  void draw_icon(Canvas& canvas, int frame, double alpha, double shadow_alpha) const;
};

// The toggle, created by the menu controller at the end of its set-up. Folded it shows a plus; open, a
// cross.
class promoter_controller : public promotion_button {
  VK_OBJECT(promoter_controller)

 public:
  static constexpr double kInFromEdge = 50;

  void on_create() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int mode = 0;  // 0 folded, 1 fanned out

 protected:
  void act() override;
};

// A button of the fan: it slides from the toggle down to its place (15 frames), fading in with the
// distance it has come, and slides back and goes when the toggle folds the fan.
class fan_button : public promotion_button {
 public:
  static constexpr double kSlideStep = 0.07;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // Turns back to the toggle from wherever it is.
  void retract();
  bool arrived() const { return progress >= 1; }

  double start_y = 0, target_y = 0, progress = 0;
  double distance = 100;  // the length of its slide out, which its alpha is measured against
  int retracting = 0;
  int frame = 0;  // its icon in spr_plus

 protected:
  bool ready() const override { return arrived() && !retracting; }
  // How far below the toggle it comes to rest, its slide's length and its icon.
  virtual double below_toggle() const = 0;
  virtual double slide_length() const = 0;
  virtual int icon_frame() const = 0;
  double toggle_y() const;
  // The number of other-game buttons on screen, which the later buttons' distances are counted from.
  int promoters() const;
};

// Opens the store page of the makers' other game.
class cross_promoter : public fan_button {
  VK_OBJECT(cross_promoter)

 protected:
  double below_toggle() const override { return 100; }
  double slide_length() const override { return 100; }
  int icon_frame() const override { return 2; }
  void act() override;
};

// Opens the makers' support page.
class patreon_obj : public fan_button {
  VK_OBJECT(patreon_obj)

 protected:
  double below_toggle() const override { return 480; }
  double slide_length() const override { return 150.0 * promoters() + 350; }
  int icon_frame() const override { return 5; }
  void act() override;
};

}  // namespace vk
