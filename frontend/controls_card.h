// The controls card: every action with its keys and its controller button, the reduced-motion switch,
// DEFAULTS and BACK. A player picks a key (or button) and presses the new one; a key in use elsewhere
// is swapped, never lost. On a phone the card says what the touches do and holds the switch.
//
// It opens from the extras panel's CONTROLS button and, in a run, from the pause menu with C or a
// controller's Y. It slides down over what opened it, pulls the dimmer in front of that, and holds the
// tap lock while it is open, so that nothing under it reacts; BACK, Escape or the Back key close it.
#pragma once

#include <string>

#include "base/game_object.h"
#include "platform/bindings.h"
#include "platform/focus.h"

namespace vk {

// Where things stand on the card, from its centre x and its top y.
namespace controls_layout {
inline constexpr double kFrom = -1300;
inline constexpr double kWidth = 660, kHeight = 1100, kTo = 90;  // with keys
inline constexpr double kTouchWidth = 540, kTouchHeight = 760, kTouchTo = 260;
inline constexpr double kTitleY = 62, kHintY = 152, kHeaderY = 202, kFirstRowY = 252, kRowPitch = 68;
inline constexpr double kUnboundY = 800, kMotionY = 872, kButtonsY = 980, kFooterY = 1062;
inline constexpr double kTouchFirstRowY = 228, kTouchRowPitch = 80, kTouchMotionY = 570, kTouchBackY = 675;
inline constexpr double kLabelX = 40;                        // from the card's left edge
inline constexpr double kKeyX[2] = {362, 474}, kPadX = 586;  // the slots' centres, from the left edge
inline constexpr double kKeyXNoPad[2] = {430, 560};          // where the card has no controller column
inline constexpr double kCellW = 104, kCellH = 56, kPadCellW = 100;
inline constexpr double kSwitchW = 124, kSwitchH = 60;
inline constexpr double kButtonW = 300, kButtonH = 100, kButtonGap = 160;  // DEFAULTS and BACK, left and right
inline constexpr int kWaitFrames = 150;                                    // five seconds to press the new key
}  // namespace controls_layout

class controls_card;

// Opens the card over what is open now (the extras panel, the pause menu); `from` 1 the extras, 2 the
// pause menu.
void open_controls_card(GameObject& self, int from);

class controls_card : public GameObject {
  VK_OBJECT(controls_card)

 public:
  void on_create() override;
  void on_step() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_room_end() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool arrived() const { return p >= 1; }
  bool waiting() const { return waiting_action >= 0; }
  double left() const;
  // A slot was chosen: wait for its new key or button; chosen again, stop waiting.
  void pick(Action action, int slot);
  void restore_defaults();
  void toggle_motion();

  double p = 0;         // slide progress, 0 to 1
  int opened_from = 1;  // 1 the extras panel, 2 the pause menu
  int keys = 1;         // 1 with keys (a desktop), 0 a phone's card of touches
  int pads = 1;         // 1 with a controller column
  int fullscreen_row = 1;
  int waiting_action = -1, waiting_slot = -1, wait_frames = 0;
  std::string notice;  // what the last choice did, in the card's words; "" for the instructions

 private:
  void place_buttons();
  void hear(const std::string& input);
  void stop_waiting(const std::string& said);
  std::string hint() const;
  void draw_rows(Canvas& canvas) const;
  void draw_touch_rows(Canvas& canvas) const;
  void draw_motion(Canvas& canvas, double row_y) const;
};

// What the card's buttons share: they ride on the card, answer only once it has arrived, show their
// pressed picture while held and click, and stand on the focus layer above every other panel.
class controls_button : public GameObject, public Focusable {
 public:
  int focus_layer() const override { return 3; }
  bool focus_ready() const override;
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;

  double dx = 0, dy = 0;  // its centre from the card's centre x and top y
  // Its box, for what it is (a slot's depends on whether it holds a key or a button).
  void fit_box();

 protected:
  controls_card* card() const;
  virtual void act(controls_card& card) = 0;
  virtual double box_w() const = 0;
  virtual double box_h() const = 0;
};

// One slot of one action: a key (slot 0 or 1) or the controller button (slot 2).
class controls_slot : public controls_button {
  VK_OBJECT(controls_slot)

 public:
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  int action = 0, slot = 0;

 protected:
  void act(controls_card& card) override;
  double box_w() const override;
  double box_h() const override;
};

// The reduced-motion switch: the player's own choice, saved at once. When something outside asked for
// reduced motion (--reduce-motion, the browser), it stays on.
class controls_motion : public controls_button {
  VK_OBJECT(controls_motion)

 public:
  void on_draw(Canvas& canvas) override;

 protected:
  void act(controls_card& card) override { card.toggle_motion(); }
  double box_w() const override;
  double box_h() const override;
};

// Puts every key and button back where the game first had them.
class controls_defaults : public controls_button {
  VK_OBJECT(controls_defaults)

 public:
  void on_draw(Canvas& canvas) override;

 protected:
  void act(controls_card& card) override { card.restore_defaults(); }
  double box_w() const override;
  double box_h() const override;
};

// Closes the card; so do Escape and the Back key.
class controls_back : public controls_button {
  VK_OBJECT(controls_back)

 public:
  int focus_rank() const override { return 1; }
  void on_draw(Canvas& canvas) override;

 protected:
  void act(controls_card& card) override { card.destroy(); }
  double box_w() const override;
  double box_h() const override;
};

// What the card calls an action ("MOVE UP") and what it says the action does.
const char* action_title(Action a);
const char* action_caption(Action a);

}  // namespace vk
