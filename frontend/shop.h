// The shop: the cart button at the start of a run and the panel that sells and equips skins.
#pragma once

#include "board/game_object.h"

namespace vk {

class shop_button : public GameObject {
  VK_OBJECT(shop_button)
};

}  // namespace vk
