// The leaderboards action and the identifiers of the game-services boards (build settings).
#pragma once

namespace vk {

class GameObject;

inline constexpr const char* kClassicBestBoard = "classic_best";
inline constexpr const char* kTimeTrialBestBoard = "time_trial_best";
inline constexpr const char* kLifetimeBombsBoard = "lifetime_bombs";
inline constexpr const char* kVictoryProgressBoard = "victory_progress";

// Opens the leaderboards: signs the player in when a network is present, and when the service is
// available posts the mode's best (from a results screen, where a run controller exists) and shows the
// leaderboards screen. Offline outside the play room the offline panel is due here as well.
void script4(GameObject& self);

}  // namespace vk
