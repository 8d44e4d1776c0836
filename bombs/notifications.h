// The run's banners, score pop-ups, stunt notifier and top bar.
#pragma once

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: queues nothing yet; banners, pop-ups and the stunt bonus are still to build.
// Queues a banner text by its number.
void call_notification(World& world, int number);

// The score pop-up: "+" and the points, floating off a defused bomb or collected target.
class tekstas : public GameObject {
  VK_OBJECT(tekstas)

 public:
  double skorelis = 0;
};

// Shows the run's stunts and pays the stunt bonus.
class stunt_notifier : public GameObject {
  VK_OBJECT(stunt_notifier)
};

// The banner that shows queued notification texts.
class notificationer : public GameObject {
  VK_OBJECT(notificationer)
};

// The play screen's top bar; the HUD is drawn only while it stands at its resting place.
class score_bar : public GameObject {
  VK_OBJECT(score_bar)

 public:
  static constexpr double kRestY = -45;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double slide_from = -500, slide_now = 0;
  int announced = 0;
};

}  // namespace vk
