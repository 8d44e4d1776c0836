// Rubies earned in a run fly to the HUD; the rank notification announces a victory's rank.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: the ruby neither flies nor pays; the rank notification shows nothing.
class flying_ruby : public GameObject {
  VK_OBJECT(flying_ruby)
};

class rank_notification : public GameObject {
  VK_OBJECT(rank_notification)
};

}  // namespace vk
