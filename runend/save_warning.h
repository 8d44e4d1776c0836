// The notice that progress cannot be saved. The first save of the program's life that fails brings it
// up for a few seconds at the top of the screen, naming the folder, so a player on a read-only or full
// disk is not left believing a best was kept. Play goes on; later saves try again quietly. It follows
// the player across a room change until its time is up.
#pragma once

#include <string>

#include "base/game_object.h"

namespace vk {

class save_warning : public GameObject {
  VK_OBJECT(save_warning)

 public:
  static constexpr int kShowFrames = 150;  // five seconds, the last half second fading
  static constexpr int kFadeFrames = 15;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
};

// Hooks the notice to the world: shown at the first failed save (or at the start, when another copy of
// the game holds the save folder), and carried into each new room while its time lasts.
void watch_saves(World& world);

}  // namespace vk
