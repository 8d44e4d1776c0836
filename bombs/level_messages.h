// The level-start message: a rank's new feature, or the skin a victory unlocked.
#pragma once

#include <string>

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

class Canvas;

// The big message box that slides down over the dimmed board. Without a victory it opens a Classic run
// and tells what the rank brings (a poster and a tip); after a victory that gained a rank the other mode
// does not hold yet, it presents the rank skin just unlocked and then hands over to the results screen.
// A tap sends it away once everything has arrived. Created by the hero at the end of its entry, and by
// the victory's closing piece. It counts as a popup button, so the hero takes no swipes while it shows.
class level_message_beginning : public pbutton, public Focusable {
  VK_OBJECT(level_message_beginning)

 public:
  int focus_layer() const override { return 1; }
  std::optional<Box> focus_box() const override;
  enum : int { timer_gone = 0, timer_skin_entrance = 1 };
  static constexpr double kBoxFrom = -1200, kBoxTo = 500, kBoxLeaveTo = -400;
  static constexpr double kPanelOut = 900;
  static constexpr double kPosterScale = 0.75;
  static constexpr double kSkinGrown = 1.12;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool unlock_message() const { return skin_message < 100; }
  // The skin an unlock message presents (the message number itself).
  int shown_skin() const { return skin_message; }
  // Where the skin picture turns: the middle of the poster.
  double picture_x() const;
  double picture_y() const { return y; }

  int ko = 0;
  int victory_is_reached = 0;
  int skin_message = 100;
  int active = 0;  // 0 sliding in, 1 waiting for a tap, 2 sliding out, 3 done
  // The box slides vertically (its position is y), the panels horizontally.
  double box_start = kBoxFrom, box_end = kBoxTo, box_progress = 0;
  double left_start = 0, left_end = 0, left_progress = 0, left_x = 0;
  double right_start = 0, right_end = 0, right_progress = 0, right_x = 0;
  double skin_growing = 0, skin_rotating = 0;
  double hip_size = 0;
  int sound_played = 0;

 private:
  double view_width() const;
  bool box_in_place() const;
  bool left_in_place() const { return left_progress >= 1; }
  bool right_in_place() const { return right_progress >= 1; }
  bool panels_out() const;
  void leave();
  void slide_box();
  void slide_panels();
  void grow_skin();
  void draw_left_panel(Canvas& canvas) const;
  void draw_right_panel(Canvas& canvas);
  // Frames left of the white spark that greets the grown skin (art, not state of the message).
  int spark_frames_ = 0;
  // The in-place panel positions, from which leaving is measured.
  double left_home_ = 0, right_home_ = 0;
};

// The unlock message's skin picture: the skin's general picture at the message's growth and turn.
void skin_message_show(const level_message_beginning& self, Canvas& canvas, double x, double y);
// The unlock message's text for its skin, wrapped to `width` and centred on y.
void skin_message_read(const level_message_beginning& self, Canvas& canvas, double x, double y, double width);
// The text an unlock message shows for a skin, and its general picture; empty for skins no rank unlocks.
std::string unlock_message_text(int skin);
std::string unlock_message_picture(int skin);

}  // namespace vk
