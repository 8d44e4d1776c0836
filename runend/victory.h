// The victory sequence: the sweep of the board, the banner and the way to the results screen, or, at
// the top ranks, the victory bar with which the run goes on.
#pragma once

#include <string>
#include <vector>

#include "base/families.h"

namespace vk {

// The flying copy of the hero, created by the hero at the moment of victory on its own cell. It spins
// to the centre of the top-left cell, leaving a trail, and hands over to the sweeper there.
class victorious_start : public victorious_parent {
  VK_OBJECT(victorious_start)

 public:
  static constexpr double kSpeed = 20, kArrival = 21, kSpin = 120;
  void on_create() override;
  void on_step() override;
};

// The sweeper: visits the 49 cells row by row from the top-left, one per step timer, and every bomb
// or target it touches turns into a ruby. Its creator places it on the top-left cell; the board's
// corner is where it was created.
class Hero_victorious : public victorious_parent {
  VK_OBJECT(Hero_victorious)

 public:
  enum : int { timer_sweep = 0 };
  static constexpr int kFirstStep = 10, kStepFrames = 5;

  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int i1 = 0, i2 = 0;    // column and row, 0 to 6
  int victory_over = 3;  // extra frames per step until the banner speeds the sweep up
  double spin = 0;       // the drawn picture turns; nothing else depends on it
};

// The closing piece, created by the sweeper on the bottom-right cell. It collects the targets left on
// the board, then returns to the hero (top ranks: the run goes on with the victory bar) or flies off
// the top-left of the screen and opens the skin-unlock message or the results screen.
class victorious_end : public victorious_parent {
  VK_OBJECT(victorious_end)

 public:
  static constexpr double kOffScreen = -150, kLowSpeed = 20, kSpeedGain = 0.1;
  static constexpr double kHomeTolerance = 7, kExitTolerance = 20, kSpin = 120;
  // The skin-unlock message's picture timer, brought forward to the next frame.
  static constexpr int kSkinMessageTimer = 1;

  void on_create() override;
  void on_step() override;
  void dump_fields(FieldWriter& out) const override;

  double sped = 3;  // speed towards the hero at the top ranks
  int r = 70;       // trail pieces left to lay on the way out

 private:
  bool top_rank() const;
  void return_to_hero();
  void leave_the_run();
};

// The banner: the rank ladder falls from above and "VICTORY!" rises from below; they meet on the board
// with a thud, the new rank's square blinks and lights, a chorus and fireworks follow and both fly off.
// Created by the run controller 20 frames after the victory.
class victory_notification : public GameObject {
  VK_OBJECT(victory_notification)

 public:
  enum : int { timer_blink = 0, timer_chorus = 1, timer_fireworks = 2, timer_faster_sweep = 3, timer_end = 4 };
  static constexpr double kRestY = 650, kSquare = 80;
  // Each firework is this many sparks around one bright core.
  static constexpr int kSparksPerFirework = 30;

  void on_create() override;
  void on_destroy() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double square_size = kSquare;
  int blinks = 12, kanimation_phase = 0, blinking_phase = 0;
  double blinking_alpha = 0, increase = 0.02;
  double ladder_x = 0;
  int k = 0, game_mode = 1;
  double text_y = 1500, text_from = 1500, text_to = kRestY;
  double ladder_y = -300, ladder_from = -300, ladder_to = kRestY;
  double progress = 0;
  int arrived = 0, leaving = 0;
  int fireworks = 0;  // the particle system of the fireworks, 0 until they go up
  std::vector<int> firework_types;

  // Where square i of the ladder stands and which frames it shows.
  double square_x(int i) const { return ladder_x + square_size * i; }
  double square_y(int i) const { return i % 2 == 0 ? ladder_y : ladder_y - square_size; }

 private:
  void slide();
  void arrive();
  void blink();
  void launch_fireworks();
  void leave();
  void draw_ladder(Canvas& canvas) const;
  void draw_word(Canvas& canvas) const;
  void draw_bars(Canvas& canvas) const;
};

// The victory bar at the top ranks: it rises from below the screen over the lowered pause bar and names
// the victory's ordinal on the whole ladder ("8th VICTORY!" the first time). Created by the closing
// piece when it is back at the hero; it brings its own small pause button and share button.
class victory_slider : public GameObject {
  VK_OBJECT(victory_slider)

 public:
  static constexpr double kSlideFrom = 1400, kSlideTo = 1078, kSlideStep = 0.04;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int victories = 8;
  double slide_from = kSlideFrom, slide_to = kSlideTo, slide_now = 0;
  double VIEW_WIDTH = 700;
};

// The share button on the victory bar: a tap captures the board as it is now and shares that picture
// with a boast of the mode's victory count.
class victory_share : public GameObject {
  VK_OBJECT(victory_share)

 public:
  enum : int { timer_share = 0, timer_release = 1 };
  static constexpr double kSize = 90, kSlideFrom = 1400, kSlideTo = 1173, kSlideStep = 0.04;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;

  int tapped = 0;
  double slide_from = kSlideFrom, slide_to = kSlideTo, slide_now = 0;

 private:
  void share();
};

// Counts a victory won at the top ranks (rank index 7 or 8) in the mode's victory counter; runs in the
// controller's context at the moment of victory.
void assign_victory(GameObject& self);

// The suffix that follows a victory's ordinal: "ST VICTORY!", "ND VICTORY!", "RD VICTORY!" or
// "th VICTORY!", as the bar shows it.
std::string victory_suffix(int victories);
// The victory bar's boast of the top-rank victories won in the mode, ending with the store link.
std::string victory_share_text(int game_mode, double victories);

// The fireworks: t - 1 per layer spread across the view, one layer per rank held plus the mode's own.
int fireworks_division(int k);
struct FireworkLayer {
  Color color;
  double offset;
};
std::vector<FireworkLayer> firework_layers(int k, int game_mode);

}  // namespace vk
