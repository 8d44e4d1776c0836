// The shop: the cart button at the start of a run and the panel that sells and equips skins.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no cart button or shop screen yet.
class shop_button : public GameObject {
  VK_OBJECT(shop_button)
};

}  // namespace vk
