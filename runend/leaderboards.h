// The leaderboards and achievements actions, and the panel that tells an offline player why nothing
// opens.
#pragma once

#include "base/game_object.h"
#include "base/settings.h"

namespace vk {

using settings::kClassicBestBoard;
using settings::kLifetimeBombsBoard;
using settings::kTimeTrialBestBoard;
using settings::kVictoryProgressBoard;

// Opens the leaderboards: signs the player in when a network is present, and when the service is
// available posts the mode's best (from a results screen, where a run controller exists) and shows the
// leaderboards screen. Offline outside the play room it puts up the offline panel first.
void script4(GameObject& self);
// Opens the achievements the same way; offline it puts up the offline panel in any room.
void script5(GameObject& self);

// The offline panel: slides down from above the screen behind its dimmer and says there is no
// connection. A release on it or Back closes it, with every popup button and the dimmer.
class no_internet : public GameObject {
  VK_OBJECT(no_internet)

 public:
  static constexpr double kFrom = -1200, kTo = 340;
  static constexpr double kWidth = 600, kHeight = 420;

  void on_create() override;
  void on_step() override;
  void on_release() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  double p = 0;  // slide progress, 0 to 1
};

}  // namespace vk
