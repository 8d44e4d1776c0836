// The start panel of a run: the mission panel, or in the first run the scripted tutorial.
#pragma once

#include "board/game_object.h"

namespace vk {

class Tutoriall_controller : public GameObject {
  VK_OBJECT(Tutoriall_controller)

 public:
  double slide_height = 0;
  // The first placement of a run: the panel leaves, unless it has already begun to.
  void begin_slide_away() {}
  // A move started during the tutorial: the step's words fade out.
  void fade_step_text() {}
};

}  // namespace vk
