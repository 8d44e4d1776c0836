// The sections and keys of savedata.ini, spelled once, and the writes that several objects share.
// Every access opens the file, reads or writes the keys it needs and closes it again.
#pragma once

namespace vk {
class GameObject;
class kontroleris;
}  // namespace vk

namespace vk::save {

inline constexpr const char* kScore = "score_section";
inline constexpr const char* kShop = "shop_section";
inline constexpr const char* kMakeup = "makeup_section";
inline constexpr const char* kVictorious = "victorious";
inline constexpr const char* kAchievements = "achievements_section";

}  // namespace vk::save

namespace vk {

// Adds points to the run's score; in Classic and Time Trial a score above the best becomes the best at
// once and is written (combat never touches a best).
void add_score(GameObject& self, double points);
// Adds the run to the lifetime counters (bombs by kind, score, turns while fewer than 91).
void run_end_accumulation(kontroleris& ctl);

}  // namespace vk
