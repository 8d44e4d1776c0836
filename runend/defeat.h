// Defeat: the skin-coloured burst where the hero was caught and, on a time-out, the growing clock.
#pragma once

#include "board/game_object.h"

namespace vk {

class defeated : public GameObject {
  VK_OBJECT(defeated)
};

class game_over_clock : public GameObject {
  VK_OBJECT(game_over_clock)
};

}  // namespace vk
