// The run's banners, score pop-ups, stunt notifier and top bar.
#pragma once

#include <string>
#include <vector>

#include "base/game_object.h"

namespace vk {

// Queues a banner text by its number: the banner on screen takes it unless it is leaving, in which case
// a new banner opens beside the one going away.
void call_notification(World& world, int number);
// The text a notification number shows; "LEVEL" takes the controller's stage as it is now. Numbers
// without a text show an empty banner.
std::string notification_text(const World& world, int number);
// Banner and pop-up colours by the stage's colour scheme (bar_color); other values read as scheme 2.
Color banner_color(int bar_color);
Color popup_color(int bar_color);
// True while the victory bar of the top ranks is on screen: the stunt notifier then stands lower,
// in front of it, without its box.
bool victory_bar_on_screen(const World& world);

// The score pop-up: "+" and the points, floating off a defused bomb or collected target. Its creator
// sets skorelis just after creating it; the pop-up picks its own start point from the hero (or the
// victory sweeper) and drifts away from where the hero came from.
class tekstas : public GameObject {
  VK_OBJECT(tekstas)

 public:
  static constexpr int kFadeFrom = 13, kLifeFrames = 27;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double skorelis = 0;
  Color colour = kWhite;
  double start_x = 0, start_y = 0;
  double direction_x = 0, direction_y = -1;  // unit drift direction
  double moving_speed = 0;                   // how far it has drifted
  double disappearing = 0.75;                // opacity
  int age = 0;                               // frames since creation
};

// Shows a stunt (an escape from a chain in action) and, from rank GENERAL up, pays the stunt bonus.
// The hero's turn end creates it, removing the one still on screen.
class stunt_notifier : public GameObject {
  VK_OBJECT(stunt_notifier)

 public:
  enum : int { timer_click = 0, timer_bonus = 1, timer_shrink = 2, timer_leave = 3, timer_remove = 4 };
  static constexpr double kRestY = 1092;         // just below the board, over the pause bar
  static constexpr double kSpecialRestY = 1150;  // lower, over the victory bar
  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // The bonus for the run's stunts so far: 10 a stunt, at most 100.
  double bonus() const;

  int stunts_enabled = 0;
  int special_placement = 0;
  double slide_from = 1000, slide_to = 0, slide_now = 0;  // horizontal offset from its place, eased
  int sliding_out = 0;
  double number_scale = 1;
  int number_phase = 0;  // 0 still, 1 swelling, 2 shrinking
};

// The banner at the top of the screen that shows queued notification texts, one after another.
class notificationer : public GameObject {
  VK_OBJECT(notificationer)

 public:
  enum : int { timer_queue = 0, timer_leave = 1, timer_remove = 2 };
  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // Appends a number in the first slot holding 0 and ends the queue after it.
  void enqueue(int number);
  // The number being shown (0 once past the queue's end).
  int current() const;
  int next() const;

  std::vector<int> notification{0};  // the queue, ended by 0
  int k = 0;
  int finished = 0;
  double kenshin = 0;  // squash of the text: 0 normal, 1 flat
  int kenshin_check = 0;
  double bar_start = 0, bar_end = 0, bar_progress = 0.2;
  double text_start = 0, text_end = 0, text_progress = 0.2;
  double bar_height = 40;
  int hidden = 0;  // a rank notification covers it for the rest of its life

 private:
  void look_at_queue();
  void leave();
};

// The play screen's top bar; the HUD is drawn only while it stands at its resting place.
class score_bar : public GameObject {
  VK_OBJECT(score_bar)

 public:
  static constexpr double kRestY = -45;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double slide_from = -500, slide_now = 0;
  int announced = 0;
};

}  // namespace vk
