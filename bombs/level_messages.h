// The level-start message: a rank's new feature, or the skin a victory unlocked.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no feature or skin-unlock message yet.
class level_message_beginning : public GameObject {
  VK_OBJECT(level_message_beginning)
};

}  // namespace vk
