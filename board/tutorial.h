// The start panel of a run: in the first run the scripted tutorial (the avatar and the step's words),
// in every run the mission panel of the first turn, and the record that the tutorial is complete.
// While it exists chains run at their slow, learning pace and the HUD shows no special-bomb marks.
#pragma once

#include <string>

#include "base/game_object.h"

namespace vk {

class Hero_object;
class Canvas;

// The feature tip of a level-start message: the text for `message` (100 plus a rank index), wrapped
// to `width`, drawn from x and centred on y.
void show_tutorial_message(GameObject& self, Canvas& canvas, int message, double x, double y, double width);
// The feature tip's text for a message number; empty for a number with no tip.
std::string tutorial_message_text(int message);
// The hero's timer 5 in a tutorial step: the hand pointer that shows the step's swipe.
void show_tutorial_hand(Hero_object& hero);
// The hero's placement during tutorial steps 1 to 5: the step's scripted layout.
void tutorial_placement(Hero_object& hero);

// Part of the play room's layout, created after the run controller and the hero.
class Tutoriall_controller : public GameObject {
  VK_OBJECT(Tutoriall_controller)

 public:
  enum : int { timer_gone = 0 };
  static constexpr int kLeaveFrames = 40;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // The first placement of a run: the panel leaves, unless it has already begun to.
  void begin_slide_away();
  // A move started during the tutorial: the step's words fade out.
  void fade_step_text() { words_alpha_state = 1; }
  // A new tutorial step: the panel slides in anew with its words shown.
  void restart_slide_in();
  // The mission line of the panel: "BEGINNER: SCORE 100!", or without ": SCORE" at rank 7.
  std::string mission_text() const;

  double slide_height = 500;
  double slide_from_tuttext = 550, slide_to_tuttext = 0, slide_now_tuttext = 0;
  double words_alpha = 1;
  int words_alpha_state = 0;
  double slide_rodymas = 114;
  double slide_from = 114, slide_to = 0, slide_now = 0;
  int sliding_down = 0;
  double final_sprite_index = 0;
  int final_sprite_index_state = 0;
  int active = 1;
  int k = 0;
  std::string rank_name;
  double target_to_show_on_tutorial = 0;
  double shop_space = 0, s_hlf = 0;

 private:
  void pulse_ladder();
  void fade_words();
  void record_completion();
  void draw_step_text(Canvas& canvas, int step) const;
  void draw_mission_panel(Canvas& canvas, int game_mode) const;
  void draw_strip(Canvas& canvas) const;
  void tutorial_add_rectangles(Canvas& canvas, double top, int game_mode) const;
};

}  // namespace vk
