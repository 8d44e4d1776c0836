// The three bombs: Bobomb ("POBOMB", a 3 by 3 blast), Lemonka ("LIMONKA", its row and column) and the
// Empress (the whole board). Created from targets at a placement; counted down by the hero's turns.
#pragma once

#include "board/families.h"

namespace vk {

class Bobomb : public Bomb {
  VK_OBJECT(Bobomb)
};

class Lemonka : public Bomb {
  VK_OBJECT(Lemonka)
};

class Empress : public Bomb {
  VK_OBJECT(Empress)
};

}  // namespace vk
