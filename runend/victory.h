// The victory sequence: the sweep of the board, the banner and the way to the results screen.
#pragma once

#include "base/families.h"

namespace vk {

// PLACEHOLDER: the victory sweep, banner and bar are still to build.
class victorious_start : public victorious_parent {
  VK_OBJECT(victorious_start)
};

class Hero_victorious : public victorious_parent {
  VK_OBJECT(Hero_victorious)
};

class victorious_end : public victorious_parent {
  VK_OBJECT(victorious_end)
};

class victory_notification : public GameObject {
  VK_OBJECT(victory_notification)
};

void assign_victory(GameObject& self);

}  // namespace vk
