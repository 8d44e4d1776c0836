// The results screen that ends every run, with its replay button (and, in share_buttons.h, the two
// small buttons).
#pragma once

#include <string>

#include "base/families.h"
#include "platform/focus.h"
#include "runend/share_buttons.h"

namespace vk {

// The results screen of a run, defeat or victory. It copies the run's numbers when it is created, slides
// down over the dimmed board, tallies the bombs row by row, counts the score up and shows what the run
// achieved (a new best, a new rank, the best score, or the combat winner). It holds the tap lock until
// the score has been shown; its buttons then take over. Created by the defeat, the victory and the
// level message.
class Replay : public GameObject {
  VK_OBJECT(Replay)

 public:
  enum : int { timer_start = 0, timer_tally = 1 };
  static constexpr double kSlideFrom = -1200, kSlideTo = 170;

  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // Rows of the tally: 3 without an Empress defused, 4 with (the step after the rows shows the score).
  int rows() const { return empresses_collected > 0 ? 4 : 3; }
  int final_step() const { return rows() + new_best + new_rank + (game_mode == 4 ? 1 : 0); }
  bool tally_complete() const;
  // The three results buttons respond from here on (in game_mode 4 one step before the winner shows).
  bool buttons_live() const;
  // The point where the replay button stands and the centres of the two small buttons' places.
  double replay_button_x() const;
  double replay_button_y() const;
  double small_button_x(int which) const;  // 0 left, 1 right
  double small_button_y() const;
  // The replay button's scale: smaller than its picture, and smaller still where a narrow screen
  // brings the small buttons closer together.
  double replay_button_scale(double picture_w) const;

  // Copied from the run when the screen is created.
  int k = 0;
  double vic_condition = 0;
  int new_rank = 0, new_best = 0;
  double highscoras = 0;
  int bobombs_collected = 0, lemonkas_collected = 0, empresses_collected = 0;
  double skoras = 0;
  int game_mode = 0;
  double VIEW_WIDTH = 700;
  // Own state.
  int score_mode = 0;
  double score_meter = -1;
  int score_meter_mode = 0;
  int slider_is_moving = 0;
  double slide_from = kSlideFrom, slide_to = kSlideTo, slide_now = 0;
  int draw_vulk_avatar = 1;
  int android = 0;

 private:
  void copy_run();
  void save_share_picture();
  void arrive();
  void grow_meter();
  void draw_capture_stamp(Canvas& canvas);
  void draw_rows(Canvas& canvas) const;
  void draw_score_area(Canvas& canvas) const;
  void draw_tracks(Canvas& canvas, double top, double height) const;
  void draw_outcome(Canvas& canvas, double top, double height) const;
  void draw_button_places(Canvas& canvas) const;
  double score_area_top() const;
};

// The big button of the results screen: restart, next run, or the second combat player. It follows the
// panel, fades in when the tally has shown the score (and then releases the tap lock), and restarts the
// play room behind the white cover. The Back key leaves for the menu.
class replay_button : public GameObject, public Focusable {
  VK_OBJECT(replay_button)

 public:
  bool focus_ready() const override { return alpha_doze > 0.5; }
  int focus_rank() const override { return 1; }
  enum : int { timer_restart = 0 };

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_key(Key key) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  std::string label() const;

  double press = 1, alpha_doze = 0;
  int alpha_start = 0;
  // Drawn a little smaller than its picture so that it fits between the two small buttons.
  static constexpr double kScale = 0.8;

 private:
  double scale_ = kScale;
};

}  // namespace vk
