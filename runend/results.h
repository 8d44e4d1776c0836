// The results screen that ends every run, with its replay button and two small buttons.
#pragma once

#include "board/families.h"

namespace vk {

class Replay : public GameObject {
  VK_OBJECT(Replay)
};

class replay_button : public GameObject {
  VK_OBJECT(replay_button)
};

class button_share : public GameObject {
  VK_OBJECT(button_share)
};

class button_leaders : public GameObject {
  VK_OBJECT(button_leaders)
};

}  // namespace vk
