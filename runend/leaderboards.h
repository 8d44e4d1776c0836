// The leaderboards action.
#pragma once

#include "base/settings.h"

namespace vk {

class GameObject;

using settings::kClassicBestBoard;
using settings::kLifetimeBombsBoard;
using settings::kTimeTrialBestBoard;
using settings::kVictoryProgressBoard;

// Opens the leaderboards: signs the player in when a network is present, and when the service is
// available posts the mode's best (from a results screen, where a run controller exists) and shows the
// leaderboards screen. Offline outside the play room the offline panel is due here as well.
void script4(GameObject& self);

}  // namespace vk
