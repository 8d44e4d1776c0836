// A play room for bomb tests: a run past its entry with the board emptied of targets and the hero
// parked off the board, so bombs created on cell corners meet nothing but each other.
#pragma once

#include <string>

#include "../game_fixture.h"
#include "base/families.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "bombs/explosions.h"
#include "bombs/markers.h"

namespace vk::testing {

class BombBoard {
 public:
  explicit BombBoard(const std::string& save = played_before(), int mode = 1) : game_(save) {
    game_.start_run(mode);
    game_.step(30);  // past the white cover and the hero's entry
    world().destroy_all<Target>();
    world().destroy_all<fake_starting_target>();
    park_hero_off_board();
  }

  GameWorld& game() { return game_; }
  World& world() { return game_.world(); }
  Globals& globals() { return game_.globals(); }
  kontroleris& ctl() { return *world().first<kontroleris>(); }
  Hero_object& hero() { return *world().first<Hero_object>(); }
  void step(int frames = 1) { game_.step(frames); }

  double cx(int c) { return ctl().pradziax + kCell * c; }
  double cy(int r) { return ctl().pradziay + kCell * r; }

  template <class T>
  T& bomb(int c, int r, int countdown) {
    T& b = world().create<T>(cx(c), cy(r));
    b.countdown = countdown;
    return b;
  }
  Bomb* bomb_at(int c, int r) { return world().at_point<Bomb>(cx(c) + 7, cy(r) + 7); }

  // Puts the hero's box exactly over cell (c, r), whatever its box's offset.
  void park_hero_on(int c, int r) {
    Hero_object& h = hero();
    h.x = cx(c) + (h.x - h.world_box().left);
    h.y = cy(r) + (h.y - h.world_box().top);
  }
  void park_hero_off_board() {
    hero().x = -2000;
    hero().y = -2000;
  }
  // Chains run at 5-frame links: no tutorial overlay and plenty of turns behind the player.
  void make_experienced(double turns = 100) {
    world().destroy_all<Tutoriall_controller>();
    ctl().turn_count = 0;
    ctl().turn_count_overall = turns;
  }
  int sounds(const std::string& name) { return game_.sound_count(name); }

 private:
  GameWorld game_;
};

}  // namespace vk::testing
