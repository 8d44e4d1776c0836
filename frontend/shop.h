// The shop: the cart button at the start of a run and the panel that sells and equips skins.
#pragma once

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

// The cart at the right edge of the screen while the start panel is up, before the first move. It rides
// with the panel, goes when the panel goes, can call attention to an affordable skin and, once the
// level-start message asks, shows a pointing hand. A release on it opens the shop. Created by the hero.
class shop_button : public GameObject, public Focusable {
  VK_OBJECT(shop_button)

 public:
  enum : int { timer_hand_hint = 0 };
  static constexpr double kHandHold = 20, kHandRestart = 1.5;

  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  void stop_hand_hint() { hand_on = 0; }
  // Whether the hero is still waiting for the run's first move, the only time the cart opens the shop.
  bool before_first_move() const;
  // The hand's alpha: clear at 1.1 and above, opaque at 0.5.
  double hand_alpha() const;

  int armed = 0;
  // The hand hint.
  int hand_on = 0;
  double hand_size = 1.1;
  int hand_hold = 0;
  // The attention pulse.
  double pulse_alpha = 0;
  int pulse_dir = 1;
};

// The shop's hint near the cart; the level-start message places it and the cart removes it.
class makeshift_tutorial : public GameObject {
  VK_OBJECT(makeshift_tutorial)

 public:
  void on_create() override;
};

// The shop panel. It slides down over the dimmed board, shows one skin at a time between two arrows,
// the rubies held and a strip with a mark per skin, and puts up its action button once it has arrived.
// Closing it (choosing a skin, or Back) removes everything it made.
class shop_menu : public GameObject {
  VK_OBJECT(shop_menu)

 public:
  enum : int { timer_blink = 0 };
  static constexpr double kSlideFrom = -1200, kSlideTo = 290, kSlideStep = 0.03;
  static constexpr int kBlinkSteps = 12, kBlinkFrames = 4;
  // Layout, from the panel's top-left corner.
  static constexpr double kWidth = 700, kPictureY = 200, kRubiesY = 68, kMarksY = 352, kButtonY = 462;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double centre_x() const;
  // Whether skin n can be worn from here (owned, or earned by the shop's rank).
  bool available(int n) const;
  // A refused purchase: the ruby count blinks six times.
  void start_blink();
  bool arrived() const { return no_button == 0; }

  int current_skin = 13;
  int k = 0;
  int blink = 0;
  double slide_progress = 0;
  int no_button = 1;

 private:
  void draw_rubies(Canvas& canvas, double alpha = 1) const;
  double steady_blink_alpha() const;
  void draw_marks(Canvas& canvas) const;
};

// The picture of the shown skin, at rest in the middle or sliding and spinning in or out.
class presenter : public GameObject {
  VK_OBJECT(presenter)

 public:
  enum : int { mode_enter_right = 0, mode_rest = 1, mode_leave_right = 2, mode_enter_left = 3, mode_leave_left = 4 };
  static constexpr double kStep = 20, kTurn = 72, kLeaveAt = 240, kNameBelow = 87;
  // The pictures are 100 px; the shop shows them larger.
  static constexpr double kBaseScale = 1.3;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // Takes the shown skin's picture again (after a purchase).
  void rebuild();

  int mode = mode_rest;
  int current_skin = 13;
  int k = 0;
  double angle = 0, scale = 1;
};

// The two arrows that step through the catalogue; they share everything but their side.
class skin_arrow : public GameObject, public Focusable {
 public:
  int focus_layer() const override { return 1; }
  // Once the shop has arrived; an arrow at the end of the catalogue steps nowhere.
  bool focus_ready() const override;
  // The ring stands still around the whole drift of the arrow's picture.
  std::optional<Box> focus_box() const override;
  static constexpr double kGap = 180, kBounceMax = 40, kSquash = 0.7, kMovingAlpha = 0.7;

  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double bounce = 0;
  int bounce_dir = 1;
  double alpha = 1, squash = 1;
  int held = 0;

 protected:
  virtual int side() const = 0;  // -1 left, 1 right
  virtual const char* picture() const = 0;
  bool can_step(const shop_menu& shop) const;
};

class left_skin : public skin_arrow {
  VK_OBJECT(left_skin)

 protected:
  int side() const override { return -1; }
  const char* picture() const override { return "left_button"; }
};

class right_skin : public skin_arrow {
  VK_OBJECT(right_skin)

 protected:
  int side() const override { return 1; }
  const char* picture() const override { return "right_button"; }
};

// The shop's one action button: choose the shown skin, buy it, or say which rank it needs.
class buy_button : public pbutton, public Focusable {
  VK_OBJECT(buy_button)

 public:
  int focus_layer() const override { return 1; }
  int focus_rank() const override { return 1; }
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int k = 0;
  double label_scale = 1;

 private:
  void choose_shown(int shown);
};

// What the action button shows for skin n, seen from a shop whose rank index is k.
enum class BuyState { choose, needs_rank, affordable, too_dear };
BuyState buy_state(const GameObject& self, int n, int k);

}  // namespace vk
