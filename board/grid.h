// The board's painter, the tinted frame cells around it, pits and their two small effects.
#pragma once

#include "base/families.h"

namespace vk {

// Paints the 49 grid tiles and the scheme tint every frame; creates the frame cells and the surround.
class grid_drawer : public GameObject {
  VK_OBJECT(grid_drawer)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

// One of the 28 tinted cells just outside the board (drawn only; they block nothing).
class empty : public GameObject {
  VK_OBJECT(empty)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

// A pit: a cell taken out of play for the rest of the run.
class empty_2 : public CellObject {
  VK_OBJECT(empty_2)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

// The bump shown on a pit that refused a move.
class x_wall : public GameObject {
  VK_OBJECT(x_wall)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double visibility = 0;
  int growing = 1;
};

// The pit-opening effect on a new pit.
class disatile : public GameObject {
  VK_OBJECT(disatile)

 public:
  enum : int { timer_open = 0 };
  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
};

// Makes the run's 1 to 3 pits on free inner cells.
void create_empty_tiles(GameObject& self);

}  // namespace vk
