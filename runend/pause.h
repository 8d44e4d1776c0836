// The pause bar, its button and the pause menu.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no pause bar, button or menu yet.
class pause_bar : public GameObject {
  VK_OBJECT(pause_bar)

 public:
  // The victory bar sends the pause bar down by changing where it slides.
  double slide_from = 1400, slide_to = 1066, slide_now = 0;
};

class pause_button : public GameObject {
  VK_OBJECT(pause_button)
};

class pause_menu : public GameObject {
  VK_OBJECT(pause_menu)
};

// The small pause button of the victory bar.
class pauziuke_indriuke : public GameObject {
  VK_OBJECT(pauziuke_indriuke)
};

}  // namespace vk
