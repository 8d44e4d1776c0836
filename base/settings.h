// The game's settings: the addresses it opens and the game-services identifiers it posts to. They are
// fixed when the game is built; the game never shows the identifiers, and the addresses are the only
// ones it ever opens. The addresses are the build's settings VULKNOGG_URL_* (CMakeLists.txt, and
// README.md, "Links", for where to set them).
#pragma once

#if !defined(VULKNOGG_URL_STORE) || !defined(VULKNOGG_URL_FIRST_AUTHOR) || !defined(VULKNOGG_URL_SECOND_AUTHOR) || \
    !defined(VULKNOGG_URL_OTHER_GAME) || !defined(VULKNOGG_URL_SUPPORT)
#error "The link addresses are build settings (VULKNOGG_URL_*): build with the project's CMakeLists.txt."
#endif

namespace vk::settings {

// The store page that ends every share text.
inline constexpr const char* kStoreLink = VULKNOGG_URL_STORE;
// The authors' social pages (extras panel).
inline constexpr const char* kFirstAuthorPage = VULKNOGG_URL_FIRST_AUTHOR;
inline constexpr const char* kSecondAuthorPage = VULKNOGG_URL_SECOND_AUTHOR;
// The makers' other game and their support page (promotion fan).
inline constexpr const char* kOtherGameStorePage = VULKNOGG_URL_OTHER_GAME;
inline constexpr const char* kSupportPage = VULKNOGG_URL_SUPPORT;

// Leaderboards of the game services.
inline constexpr const char* kClassicBestBoard = "classic_best";
inline constexpr const char* kTimeTrialBestBoard = "time_trial_best";
inline constexpr const char* kLifetimeBombsBoard = "lifetime_bombs";
inline constexpr const char* kVictoryProgressBoard = "victory_progress";

// Achievements of the game services. The special ones are reported once each, by their number in the
// game (the guard keys ach_N_was_sent of savedata.ini use the same numbers).
struct SpecialAchievement {
  int number;
  const char* id;
};
inline constexpr SpecialAchievement kSpecialAchievements[] = {
    {2, "achievement_defuse_20"},      {3, "achievement_pobombs_only"}, {4, "achievement_limonkas_only"},
    {5, "achievement_time_trial_200"}, {6, "achievement_limonkas_30"},  {7, "achievement_defuse_150"},
    {8, "achievement_no_small_bombs"}, {9, "achievement_turns_200"},    {14, "achievement_time_trial_500"},
    {15, "achievement_close_misses"},  {16, "achievement_empresses_7"}, {17, "achievement_stunts_7"}};
// The top-rank victory unlocks the same achievement as special achievement 14.
inline constexpr const char* kTopRankAchievement = "achievement_time_trial_500";
// Incremental: every bomb defused counts a step on each of the four tallies, one in five on the fifth.
inline constexpr const char* kBombTallyAchievements[] = {"achievement_bomb_tally_1", "achievement_bomb_tally_2",
                                                         "achievement_bomb_tally_3", "achievement_bomb_tally_4"};
inline constexpr const char* kFifthTallyAchievement = "achievement_bomb_tally_fifth";
inline constexpr const char* kLuckyAchievement = "achievement_lucky";
inline constexpr const char* kTopVictoryAchievement = "achievement_top_victories";

}  // namespace vk::settings
