// What surrounds a bomb's life without rules of its own: growing and defuse animations, warning markers
// and the tutorial hands' trail.
#pragma once

#include <string>

#include "base/families.h"

namespace vk {

// A warning marker over a cell that a bomb at countdown 1 will blast. It pulses (fade to 0.2 and back,
// 16 frames a pulse) and after four pulses goes away, unless the tutorial is still running. Its bomb
// keeps it in `children` and removes it earlier when the bomb goes or a blast touches it.
class bomb_marker : public CellObject {
  VK_OBJECT(bomb_marker)

 public:
  enum : int { timer_expire = 0 };

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int animation_mode = 1;   // 1 fading, 0 brightening
  int animation_count = 0;  // pulses completed
  int alpha_tenths = 10;    // opacity in tenths, so the pulse turns exactly at 0.2 and 1
};

// A new bomb swelling into its cell while the bomb itself is still hidden. The hero walking onto the
// cell removes it together with the bomb.
class growing_animation : public CellObject {
 public:
  growing_animation(const char* picture, int limit) : countdown_limit(limit), picture_(picture) {}
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // The scale of the picture this frame: it reaches half size in four frames, then grows evenly.
  double scale() const;

  int countdown = 0;  // frames shown so far
  const int countdown_limit;

 private:
  const char* picture_;
};

class bombgr : public growing_animation {
  VK_OBJECT(bombgr)

 public:
  bombgr() : growing_animation("growing_bomb", 10) {}
};
class lemonkagr : public growing_animation {
  VK_OBJECT(lemonkagr)

 public:
  lemonkagr() : growing_animation("growing_lemonka", 10) {}
};
class empress_gr : public growing_animation {
  VK_OBJECT(empress_gr)

 public:
  empress_gr() : growing_animation("growing_empress", 16) {}
};

// What a defused bomb (or a collected target) leaves behind: its picture's animation, fading out.
// The Bobomb's and Lemonka's fade slowly for six frames, then faster; the Empress's evenly.
class defuse_animation : public CellObject {
 public:
  defuse_animation(const char* picture, int size, bool two_part)
      : countdown_size(size), picture_(picture), two_part_(two_part) {}
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha() const;

  int countdown = 1;
  const int countdown_size;

 private:
  const char* picture_;
  bool two_part_;
};

class defused_bomb : public defuse_animation {
  VK_OBJECT(defused_bomb)

 public:
  defused_bomb() : defuse_animation("dbomb", 12, true) {}
};
class defused_lemonka : public defuse_animation {
  VK_OBJECT(defused_lemonka)

 public:
  defused_lemonka() : defuse_animation("dlemonka", 12, true) {}
};
class defused_empress : public defuse_animation {
  VK_OBJECT(defused_empress)

 public:
  defused_empress() : defuse_animation("dempress", 20, false) {}
};

// One piece of the trail a tutorial hand leaves as it slides: a small spark that shrinks and fades
// over its short animation, then removes itself.
class left_trace : public GameObject {
  VK_OBJECT(left_trace)

 public:
  static constexpr int kFrames = 8;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int frame = 0;  // frames of the animation played so far
};

}  // namespace vk
