#include "board/danger.h"

#include "board/board.h"
#include "bombs/bombs.h"

namespace vk {

namespace {

// The two rules for a bomb whose blast reaches the cell: one with time left goes off only if its own
// cell is reached (asked once per clearing of the visited marks); one at 0 goes off this turn.
bool reaches(Bomb* bomb) {
  if (!bomb) return false;
  if (bomb->countdown > 0 && bomb->patikra == 0) {
    bomb->patikra = 1;
    if (check_if_fatal(*bomb, bomb->x, bomb->y)) return true;
  }
  return bomb->countdown < 1 && bomb->patikra == 0;
}

}  // namespace

int check_if_fatal(GameObject& caller, double x, double y) {
  if (Bomb* self = dynamic_cast<Bomb*>(&caller)) self->patikra = 1;
  const World& w = caller.world();
  // A Bobomb in the 3 by 3 block around the cell.
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (reaches(w.at_point<Bobomb>(x + kCell * i + kProbe, y + kCell * j + kProbe))) return 1;
  // A Lemonka anywhere in the cell's row, then in its column. An Empress needs no check: only its own
  // countdown sets it off.
  const BoardGeometry b = board_of(w);
  for (int c = 0; c < kBoardCells; ++c)
    if (reaches(w.at_point<Lemonka>(b.corner(c, 0).x + kProbe, y + kProbe))) return 1;
  for (int r = 0; r < kBoardCells; ++r)
    if (reaches(w.at_point<Lemonka>(x + kProbe, b.corner(0, r).y + kProbe))) return 1;
  return 0;
}

}  // namespace vk
