// Rubies earned in a run fly to the HUD; the rank notification announces a victory's rank.
#pragma once

#include <string>

#include "base/game_object.h"

namespace vk {

// The most rubies a player can hold; a ruby arriving at this count adds nothing.
inline constexpr double kMaxRubies = 7778;

// A ruby earned in a run: created where it was earned (a score line, an Empress, the victory sweep),
// it bursts into sparkles, waits hidden while its picture is thrown up, then flies faster and faster
// to the ruby icon of the HUD. It counts when it arrives, and is written to savedata.ini at once; one
// still in flight when the room ends is lost.
class flying_ruby : public GameObject {
  VK_OBJECT(flying_ruby)

 public:
  enum : int { timer_fly = 0 };
  static constexpr int kHiddenFrames = 24;
  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void dump_fields(FieldWriter& out) const override;
  // Where it flies: the ruby icon of the indicator, left of the ruby count.
  double target_x() const;
  double target_y() const;

  int flying = 0;
  double speed = 2;

 private:
  void arrive();
};

// The bar that announces a victory: "Victory!" with the ranks held out of 16, then the new rank's
// name. The controller creates it 20 frames after the goal is reached; while it is on screen the
// notification banners are hidden and neither click nor leave.
class rank_notification : public GameObject {
  VK_OBJECT(rank_notification)

 public:
  enum : int { timer_change = 0, timer_next = 1, timer_leave = 2, timer_remove = 3 };
  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // The rank text that follows "Victory!".
  std::string rank_text() const;
  // The count shown right of "Victory!": ranks held in both modes after this victory.
  int ranks_held() const;

  int k = 0, k_other = 0;
  int text_index = 0;  // 0 "Victory!", 1 the rank text
  double text_scale = 1;
  int text_phase = 0;  // 0 still, 1 "Victory!" shrinking away, 2 the rank text growing in
  double bar_start = 0, bar_end = 0, bar_progress = 0.2, bar_height = 40;
};

}  // namespace vk
