/*
 * Maps room pixels to board cells and lists unoccupied cells by probing each centre, reading the
 * controller's corner afresh on every call.
 */
#include "board/board.h"

#include <cmath>

#include "board/kontroleris.h"

namespace vk {

int BoardGeometry::column_of(double px) const {
  // Floor keeps points just left of the board out: with origin_x 0, px -5 gives -1, where
  // truncation would give column 0.
  const double c = std::floor((px - origin_x) / kCell);
  return (c >= 0 && c < kBoardCells) ? static_cast<int>(c) : -1;
}

int BoardGeometry::row_of(double py) const {
  const double r = std::floor((py - origin_y) / kCell);
  return (r >= 0 && r < kBoardCells) ? static_cast<int>(r) : -1;
}

BoardGeometry board_of(const World& world) {
  if (const kontroleris* c = world.first<kontroleris>()) return {c->pradziax, c->pradziay};
  return {};
}

bool point_free(const World& world, double px, double py) { return world.at_point<CellObject>(px, py) == nullptr; }

std::vector<CellCorner> free_cells(const World& world, int lo, int hi) {
  const BoardGeometry b = board_of(world);
  std::vector<CellCorner> cells;
  // Both bounds are inclusive and not clamped to the board; lo above hi yields an empty list.
  for (int c = lo; c <= hi; ++c)
    for (int r = lo; r <= hi; ++r) {
      const CellCorner corner = b.corner(c, r);
      if (point_free(world, corner.x + 50, corner.y + 50)) cells.push_back(corner);
    }
  return cells;
}

}  // namespace vk
