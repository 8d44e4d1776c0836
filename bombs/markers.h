// What surrounds a bomb's life without rules of its own: growing and defuse animations, warning markers
// and the tutorial hands' trail.
#pragma once

#include "board/families.h"

namespace vk {

class bomb_marker : public CellObject {
  VK_OBJECT(bomb_marker)
};
class bombgr : public CellObject {
  VK_OBJECT(bombgr)
};
class lemonkagr : public CellObject {
  VK_OBJECT(lemonkagr)
};
class empress_gr : public CellObject {
  VK_OBJECT(empress_gr)
};
class defused_bomb : public CellObject {
  VK_OBJECT(defused_bomb)
};
class defused_lemonka : public CellObject {
  VK_OBJECT(defused_lemonka)
};
class defused_empress : public CellObject {
  VK_OBJECT(defused_empress)
};
class left_trace : public GameObject {
  VK_OBJECT(left_trace)
};

}  // namespace vk
