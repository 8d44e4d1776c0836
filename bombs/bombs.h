// The three bombs: Bobomb ("POBOMB", a 3 by 3 blast), Lemonka ("LIMONKA", its row and column) and the
// Empress (the whole board). Created from targets at a placement; counted down by the hero's turns.
#pragma once

#include "base/families.h"

namespace vk {

// Timers shared by the three kinds.
enum : int { bomb_timer_visible = 0, bomb_timer_explode = 1 };

// The plain bomb: ten turns, defused for its countdown, blasts the 3 by 3 block around it and is set
// off by any blast that reaches it.
class Bobomb : public Bomb {
  VK_OBJECT(Bobomb)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void dump_fields(FieldWriter& out) const override;
};

// The green bomb: ten turns, scores double, blasts its whole row and column. The first one a player
// meets stops the game for a moment and marks its lines.
class Lemonka : public Bomb {
  VK_OBJECT(Lemonka)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void dump_fields(FieldWriter& out) const override;

 private:
  void introduce_first();
  void mark_lines_for_newcomer();
};

// The boss bomb: fifteen turns, scores triple and a ruby, blasts the whole board, and no blast but its
// own countdown sets it off.
class Empress : public Bomb {
  VK_OBJECT(Empress)

 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void dump_fields(FieldWriter& out) const override;
};

}  // namespace vk
