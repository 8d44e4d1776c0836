// Board geometry: 7 by 7 cells of 100 by 100 room pixels, top-left corner at the controller's
// (pradziax, pradziay). Objects on a cell stand at its top-left corner.
#pragma once

#include <utility>
#include <vector>

#include "base/families.h"

namespace vk {

inline constexpr int kBoardCells = 7;
inline constexpr double kCell = 100;
inline constexpr double kProbe = 7;  // the cell probe: corner + (7, 7)
inline constexpr double kTutorialProbe = 10;
// The bot does not fill its cell: its body, and so its touch box, keeps this margin on every side. It
// still covers the cell's centre, and it leaves a cell a few frames before a full-cell box would,
// which is what makes escaping a chain on a slow move possible.
inline constexpr double kHeroMargin = 15;

struct CellCorner {
  double x = 0, y = 0;
};

struct BoardGeometry {
  double origin_x = 0, origin_y = 332;
  CellCorner corner(int c, int r) const { return {origin_x + kCell * c, origin_y + kCell * r}; }
  // Column and row of a point, or -1 when it is off the board.
  int column_of(double px) const;
  int row_of(double py) const;
  bool on_board(double px, double py) const { return column_of(px) >= 0 && row_of(py) >= 0; }
};

// The board of the current play room (from the run controller; the desktop default without one).
BoardGeometry board_of(const World& world);

// True when no object standing on cells covers the point (a cell centre).
bool point_free(const World& world, double px, double py);
// The free cells in scan order (column by column, rows top to bottom), optionally limited to columns
// and rows lo..hi.
std::vector<CellCorner> free_cells(const World& world, int lo = 0, int hi = kBoardCells - 1);

}  // namespace vk
