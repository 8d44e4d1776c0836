// The start panel of a run: the mission panel, or in the first run the scripted tutorial.
#pragma once

#include "board/game_object.h"

namespace vk {

class Tutoriall_controller : public GameObject {
  VK_OBJECT(Tutoriall_controller)

 public:
  double slide_height = 0;
};

}  // namespace vk
