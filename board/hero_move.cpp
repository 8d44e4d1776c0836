// The hero's moves: swipe and key recognition, the checks a move must pass, the wrap-around across the
// board's edges and the movement steps.
#include <cmath>

#include "board/board.h"
#include "board/grid.h"
#include "board/hero.h"
#include "board/hero_ghost.h"
#include "board/tutorial.h"
#include "frontend/shop.h"
#include "frontend/skins.h"

namespace vk {

namespace {
constexpr double kSwipeThreshold = 17;  // a swipe needs more than this in x or in y
constexpr double kSwipeBottom = 1240;
constexpr double kPauseCornerTop = 1157;
}  // namespace

int dir_dx(int d) { return d == Hero_object::dir_right ? 1 : d == Hero_object::dir_left ? -1 : 0; }
int dir_dy(int d) { return d == Hero_object::dir_down ? 1 : d == Hero_object::dir_up ? -1 : 0; }

int facing_image(int d) {
  switch (d) {
    case Hero_object::dir_left:
      return 1;
    case Hero_object::dir_up:
      return 2;
    case Hero_object::dir_right:
      return 3;
    default:
      return 0;
  }
}

void Hero_object::swipe_input() {
  const Input& in = world().input();
  // 1. The finger is lifted after the move is over: ready for a new touch.
  if (in.released && zingsniu_kiekis == 0) active = 1;
  // A tracked touch whose lift went by while swipes were ignored (blocked, a popup) is over: neither it
  // nor its start point may move the hero later.
  if (active == 2 && (in.pressed || !in.held)) active = 1;
  // 2. A new touch inside the swipe area starts tracking.
  if (in.pressed && active == 1) {
    const double px = in.press_x, py = in.press_y;
    const bool in_pause_corner = px >= VIEW_WIDTH * 560 / 700 - 2 && py >= kPauseCornerTop;
    if (py > pradziay && py < kSwipeBottom && !in_pause_corner) {
      herox = px;
      heroy = py;
      active = 2;
    }
  }
  if (active != 2) return;
  // 3. Follow the finger until it has gone far enough to name a direction.
  newherox = in.x;
  newheroy = in.y;
  if (world().in_box<shop_button>(Box{newherox, newheroy, newherox + kCell, newheroy + kCell})) return;
  const double dx = newherox - herox, dy = newheroy - heroy;
  if (std::abs(dx) <= kSwipeThreshold && std::abs(dy) <= kSwipeThreshold) return;
  active = 0;
  if (std::abs(dx) > std::abs(dy))
    try_move(dx > 0 ? dir_right : dir_left);
  else if (std::abs(dy) > std::abs(dx))
    try_move(dy > 0 ? dir_down : dir_up);
}

// A desktop key is one swipe in its direction, taken only when a swipe could start.
void Hero_object::on_key(Key key) {
  int d = dir_none;
  switch (key) {
    case Key::up:
    case Key::w:
      d = dir_up;
      break;
    case Key::right:
    case Key::d:
      d = dir_right;
      break;
    case Key::down:
    case Key::s:
      d = dir_down;
      break;
    case Key::left:
    case Key::a:
      d = dir_left;
      break;
    default:
      return;
  }
  if (active != 1 || !input_allowed()) return;
  active = 0;
  // No finger was used up by a refused key, so the next key may try again at once.
  if (!try_move(d) && !world().input().held) active = 1;
}

bool Hero_object::move_allowed(int d) const {
  const World& w = world();
  const int dx = dir_dx(d), dy = dir_dy(d);
  const double nx = x + kCell * dx, ny = y + kCell * dy;
  // 1. No blast in the next cell.
  if (w.at_point<explosion_parent>(nx + 50, ny + 50)) return false;
  // 2. The tutorial allows no move while any blast lasts.
  if (tutorialstep < 6 && w.exists<explosion_parent>()) return false;
  // 3. The tutorial's allowed directions.
  const bool free_play = tutorialstep >= 6;
  const bool allowed = d == dir_right ? tutorialstep != 3 : d == dir_up ? (tutorialstep == 3 || free_play) : free_play;
  if (!allowed) return false;
  // 4. Across an edge, no blast on the cell where the hero comes in.
  const BoardGeometry b = board_of(w);
  if (!b.on_board(nx + 50, ny + 50)) {
    const double ex = nx - kCell * kBoardCells * dx, ey = ny - kCell * kBoardCells * dy;
    if (w.at_point<explosion_parent>(ex + 50, ey + 50)) return false;
  }
  return true;
}

bool Hero_object::try_move(int d) {
  if (d < dir_up || d > dir_left || !move_allowed(d)) return false;
  const double nx = x + kCell * dir_dx(d), ny = y + kCell * dir_dy(d);
  // 5. A pit refuses the move with a bump.
  if (world().at_point<empty_2>(nx + 50, ny + 50)) {
    world().create<x_wall>(nx + 50, ny + 50);
    return false;
  }
  start_move(d);
  return true;
}

void Hero_object::start_move(int d) {
  World& w = world();
  // 1. Face the move.
  kryptis = d;
  image_index = facing_image(d);
  // 2. Across an edge a ghost slides off while the hero comes in from the frame cell opposite.
  const int dx = dir_dx(d), dy = dir_dy(d);
  if (!board_of(w).on_board(x + kCell * dx + 50, y + kCell * dy + 50)) {
    w.create<Hero_ghost>(x, y);
    x -= kCell * kBoardCells * dx;
    y -= kCell * kBoardCells * dy;
  }
  // 3. The tutorial's pointers go.
  w.destroy_all<parent_hand>();
  timer[timer_hand] = -1;
  // 4. The move: 4 steps of 25 px, or 10 of 10 px for a slow one.
  const int steps = static_cast<int>(std::lround(kCell / zingsnio_nuotolis));
  timer[timer_turn_end] = steps;
  timer[timer_move_step] = 1;
  zingsniu_kiekis = steps;
  active = 0;
  // 5. The skin's move sound.
  play_character_whoosh(*this);
  // 6. The tutorial's words fade out.
  if (tutorialstep < 6)
    if (Tutoriall_controller* t = w.first<Tutoriall_controller>()) t->fade_step_text();
}

void Hero_object::movement_step() {
  if (zingsniu_kiekis <= 0) {
    active = 1;
    return;
  }
  timer[timer_move_step] = 1;
  --zingsniu_kiekis;
  world().create<Hero_growing_animation>(x + 50, y + 50);
  x += zingsnio_nuotolis * dir_dx(kryptis);
  y += zingsnio_nuotolis * dir_dy(kryptis);
}

}  // namespace vk
