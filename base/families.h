// The families of objects that other objects look up by their parent: a look-up by the family finds
// every child. Each is an abstract base; the kinds derive from it.
#pragma once

#include <vector>

#include "base/game_object.h"

namespace vk {

// Anything that stands on a board cell and covers it (hero, bombs, targets, pits, markers, blast
// pieces, trail pieces, short effects): a cell is free only when no such object covers its centre.
class CellObject : public GameObject {};

// The three placement targets (Bobomb_target, Lemonka_target, Empress_target).
class Target : public CellObject {};
// The three bombs (Bobomb, Lemonka, Empress). The turn cycle, the danger check and the markers work on
// these fields through the family.
class Bomb : public CellObject {
 public:
  int countdown = 10;                // turns left; the picture's frame always shows it
  int active = 1;                    // 1 until the explosion is scheduled
  int active_marker = 0;             // 1 once the warning markers are up
  int patikra = 0;                   // visited mark of the danger check
  int fatalizmas = 0;                // 1 when this turn's blasts reach the bomb anyway
  std::vector<InstanceId> children;  // its warning markers
};
// The pieces of a blast: they kill the hero, block its moves and hold back the next placement.
class explosion_parent : public CellObject {};
// The victory sequence's moving pieces (victorious_start, Hero_victorious, victorious_end).
class victorious_parent : public GameObject {};
// The buttons that popups create; while one exists the hero and most buttons ignore taps.
class pbutton : public GameObject {};
// The tutorial's pointing hands.
class parent_hand : public GameObject {};

}  // namespace vk
