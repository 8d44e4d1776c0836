// A play room for the hero, placement and danger tests: a run past the hero's entry, the board emptied
// of its first target, and helpers to swipe, to put things on cells and to read back the board.
#pragma once

#include <string>

#include "../game_fixture.h"
#include "base/families.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "bombs/bombs.h"

namespace vk::testing {

// A stand-in blast piece covering one cell, placed at the cell's centre like a real wave.
class TestBlast : public explosion_parent {
  VK_OBJECT(TestBlast)

 public:
  void on_create() override { set_box(-50, -50, 50, 50); }
};

// A stand-in piece of the victory sequence: while one exists blasts do not hurt the hero.
class TestVictoryPiece : public victorious_parent {
  VK_OBJECT(TestVictoryPiece)
};

class HeroBoard {
 public:
  static constexpr double kPressX = 350, kPressY = 1100;

  explicit HeroBoard(int mode = 1, const std::string& savedata = played_before(), std::uint64_t seed = 7)
      : game_(savedata, OsKind::desktop, 700, 1280, seed) {
    game_.start_run(mode);
    for (int i = 0; i < 60 && hero().blocked; ++i) game_.step();
    world().destroy_all<Target>();
  }

  GameWorld& game() { return game_; }
  World& world() { return game_.world(); }
  Globals& globals() { return game_.globals(); }
  kontroleris& ctl() { return *world().first<kontroleris>(); }
  Hero_object& hero() { return *world().first<Hero_object>(); }
  bool hero_alive() { return world().exists<Hero_object>(); }
  void step(int frames = 1) { game_.step(frames); }

  CellCorner cell(int c, int r) { return board_of(world()).corner(c, r); }
  void put_hero(int c, int r) {
    hero().x = cell(c, r).x;
    hero().y = cell(c, r).y;
  }
  // The hero's cell, or (-1, -1) when it is between cells or off the board.
  std::pair<int, int> hero_cell() {
    const BoardGeometry b = board_of(world());
    const int c = b.column_of(hero().x), r = b.row_of(hero().y);
    if (c < 0 || r < 0 || cell(c, r).x != hero().x || cell(c, r).y != hero().y) return {-1, -1};
    return {c, r};
  }
  template <class T>
  T& put(int c, int r) {
    return world().create<T>(cell(c, r).x, cell(c, r).y);
  }
  template <class T>
  T& bomb(int c, int r, int countdown) {
    T& b = put<T>(c, r);
    b.countdown = countdown;
    return b;
  }
  TestBlast& blast(int c, int r) { return world().create<TestBlast>(cell(c, r).x + 50, cell(c, r).y + 50); }

  // The finger goes down in one frame and moves (dx, dy) in the next, the frame in which a move starts.
  void press() {
    game_.press(kPressX, kPressY);
    step();
  }
  void drag(double dx, double dy) {
    game_.move(kPressX + dx, kPressY + dy);
    step();
  }
  void swipe(double dx, double dy) {
    press();
    drag(dx, dy);
  }
  void lift() { game_.release(kPressX, kPressY); }

  int sounds(const std::string& name) { return game_.sound_count(name); }

 private:
  GameWorld game_;
};

}  // namespace vk::testing
