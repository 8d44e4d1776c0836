// The run controller: owns the state of one run in the play room. It fixes the mode's rules, the rank,
// goal and stage cap, the colour scheme and the clock, lays out the play screen, raises the stage,
// shakes the screen, awards a ruby per hundred points and draws the HUD. It is the first object of the
// play room's layout, so every other object can read its fields when it is created.
#pragma once

#include <array>
#include <string>

#include "base/game_object.h"
#include "base/ranks.h"

namespace vk {

class kontroleris : public GameObject {
  VK_OBJECT(kontroleris)

 public:
  enum : int { timer_snapshot = 0, timer_victory = 2, timer_ruby_return = 4 };

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void on_room_end() override;
  void on_game_end() override;
  void dump_fields(FieldWriter& out) const override;

  // Sets the colour the board fades to from the current scheme.
  void assign_colors();
  // Lays out the play screen: view width, board origin, cameras and the capture surface.
  void script3();
  // The run's goal in the current mode's table (rank k + 1), and the same for the bar's rank k2.
  double goal_for(int rank) const;
  bool timed_mode() const { return g().game_mode >= 2; }
  bool classic_or_time_trial() const { return g().game_mode == 1 || g().game_mode == 2; }
  // Draws a colour scheme from 1 to 5 that differs from previous_color as the rules say.
  static int draw_start_scheme(int drawn, int previous);
  static int draw_stage_scheme(int drawn, int previous);

  // Board and screen.
  double pradziax = 0, pradziay = 332, VIEW_WIDTH = 700;
  // Rank and goal.
  int k = 0, k2 = 0, k_other = 0;
  double vic_condition = 1000, target_to_show_on_tutorial = 1000;
  std::array<std::string, kRankRows> rank_name = kRankName;
  std::array<double, kRankRows> rank_lower = kRankLower;
  std::array<double, kRankRows> rank_lower_time = kRankLowerTime;
  int blinking_limit = 25;
  // Stage and clock.
  int stage = 0, stage_max = 0, level_increment_mode = 1;
  double time_left = 0;
  int explosions_number = 0, explosion_already_happened = 1, max_lemonkas = 0;
  int lemonkas_have_not_appeared_yet = 1, empress_mate = 0;
  // Colours and animation.
  int bar_color = 2;
  std::array<double, 4> existant_layer{}, layer_to_be{};  // entries 1, 2, 3 hold red, green, blue
  double shake = 0, score_scale = 1, blinking_impact = 1, filled_skoras = 0, score_bar_alpha = 0;
  int blinking_line = 0;
  double blinking_line_alpha = 1, horizontal_line = 0, line_increasing = 0;
  double ruby_line = 100, ruby_score_scale = 0, explosion_score_scale = 0, time_tick = 0;
  double small_icon_show = 1;
  int small_icon_show_mode = 0;
  // Capture of the share picture.
  int snapshot_draw = 0;
  double tikrinimo_skoras = 0;
  int surf = 0, sprite_custom = 0;
  // Flags for the results screen.
  int new_best = 0, new_rank = 0, victory_is_reached = 0;
  // Run counters.
  int turn_count = 0, stunts = 0, close_miss = 0;
  int bobombs_collected = 0, lemonkas_collected = 0, empresses_collected = 0;
  // Loaded from savedata.ini.
  int tutorial_complete = 0, shop_tutorial_complete = 0, lemonka_has_appeared_check = 0, new_message = 1;
  double turn_count_overall = 0, bombs_defused = 0;
  // The shop button's attention flag (set by the skin reading).
  int new_skin = 0;
  // Guards of the special achievements already reported, loaded at run start.
  std::array<int, 18> ach_was_sent{};
  // The top-rank victory bar once it has appeared (0: none), so the run's end can tell it stands.
  InstanceId victory_bar = 0;

 private:
  void update_indicator();
  void update_clock();
  void update_stage();
  void update_blinking();
  void update_ruby_award();
  void raise_stage();
  void draw_capture_state();
};

}  // namespace vk
