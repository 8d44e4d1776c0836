#include "board/grid.h"

#include <string>

#include "base/covers.h"
#include "base/depths.h"
#include "base/schemes.h"
#include "board/board.h"
#include "board/kontroleris.h"

namespace vk {

void grid_drawer::on_create() {
  depth = depth::kBoard;
  const BoardGeometry b = board_of(world());
  // The frame: one cell above and below every column and one left and right of every row.
  for (int i = 0; i < kBoardCells; ++i) {
    world().create<empty>(b.origin_x + kCell * i, b.origin_y - kCell);
    world().create<empty>(b.origin_x + kCell * i, b.origin_y + kCell * kBoardCells);
    world().create<empty>(b.origin_x - kCell, b.origin_y + kCell * i);
    world().create<empty>(b.origin_x + kCell * kBoardCells, b.origin_y + kCell * i);
  }
  world().create<shader_controller>(0, 0);
}

void grid_drawer::on_draw(Canvas& canvas) {
  const BoardGeometry b = board_of(world());
  const kontroleris* k = ctl();
  // Without pits the board looks the same from frame to frame but for its tint: the canvas may keep
  // it as one picture. A pit shows what lies below, so then it is drawn afresh.
  const bool kept = !world().exists<empty_2>();
  if (kept) {
    std::string key = "board";
    if (k)
      for (int i = 1; i <= 3; ++i) key += " " + std::to_string(static_cast<std::uint8_t>(k->existant_layer[i]));
    if (canvas.layer_begin(key, b.origin_x, b.origin_y, kCell * kBoardCells, kCell * kBoardCells, true)) return;
  }
  for (int c = 0; c < kBoardCells; ++c)
    for (int r = 0; r < kBoardCells; ++r) {
      const CellCorner corner = b.corner(c, r);
      const bool pit = world().at_point<empty_2>(corner.x + 50, corner.y + 50) != nullptr;
      // The grout between tiles; a pit keeps the dark of the screen so it reads as a hole.
      if (!pit) canvas.rect(corner.x, corner.y, corner.x + kCell, corner.y + kCell, {206, 204, 202}, 1);
      canvas.sprite("alternative_grid", 0, corner.x, corner.y, 1, 1, 0, kWhite, pit ? 0.3 : 1.0);
    }
  if (k) {
    const Color shown{static_cast<std::uint8_t>(k->existant_layer[1]), static_cast<std::uint8_t>(k->existant_layer[2]),
                      static_cast<std::uint8_t>(k->existant_layer[3])};
    canvas.rect(b.origin_x, b.origin_y, b.origin_x + 700, b.origin_y + 700, shown, 0.1);
  }
  if (kept) canvas.layer_end();
}

static Color current_tint(const GameObject& self) {
  const kontroleris* k = self.ctl();
  return frame_tint(k ? k->bar_color : 2);
}

void empty::on_create() { depth = depth::kFrameCell; }

void empty::on_draw(Canvas& canvas) { canvas.rect(x, y, x + kCell, y + kCell, current_tint(*this), 0.1); }

void empty_2::on_create() {
  depth = depth::kPit;
  set_box(0, 0, kCell, kCell);
}

void empty_2::on_draw(Canvas& canvas) { canvas.rect(x, y, x + kCell, y + kCell, current_tint(*this), 0.1, true); }

void x_wall::on_create() {
  depth = depth::kBlast;
  play("bumpy_bump");
}

void x_wall::on_step() {
  if (growing) {
    visibility += 0.2;
    if (visibility >= 1 - 1e-9) growing = 0;
  } else {
    visibility -= 0.2;
    if (visibility <= 1e-9) destroy();
  }
}

void x_wall::on_draw(Canvas& canvas) { canvas.sprite("x_wall_sprite", 0, x, y, 1, 1, 0, kWhite, visibility); }

void x_wall::dump_fields(FieldWriter& o) const { VK_FIELDS(o, visibility); }

void disatile::on_create() {
  depth = depth::kPit - 1;
  timer[timer_open] = 7;
}

void disatile::on_timer(int n) {
  if (n != timer_open) return;
  sprite_index = "alternative_grid_vd";
  image_index = 0;
  image_speed = 1;
}

void disatile::on_step() {
  // Gone once the animation passes its second-to-last image.
  if (!sprite_index.empty() && image_index >= image_number() - 2) destroy();
}

void create_empty_tiles(GameObject& self) {
  World& w = self.world();
  const int pits = 1 + w.random().irandom(2);
  for (int i = 0; i < pits; ++i) {
    const auto cells = free_cells(w, 1, 5);
    if (cells.empty()) return;
    const CellCorner pick = w.random().choose(cells);
    w.create<empty_2>(pick.x, pick.y);
    w.create<disatile>(pick.x, pick.y);
  }
}

}  // namespace vk
