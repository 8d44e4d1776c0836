// The game's settings: the addresses it opens and the game-services identifiers it posts to, with the
// values the game ships with. They are fixed when the game is built; the game never shows the
// identifiers, and the addresses are the only ones it ever opens.
#pragma once

namespace vk::settings {

// The store page that ends every share text.
inline constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.vulknogg.game";
// The authors' social pages (extras panel).
inline constexpr const char* kFirstAuthorPage = "https://www.instagram.com/zelkor.games/";
inline constexpr const char* kSecondAuthorPage = "https://www.instagram.com/tovish.games/";
// The makers' other game and their support page (promotion fan).
inline constexpr const char* kOtherGameStorePage = "https://play.google.com/store/apps/details?id=com.zelkor.othergame";
inline constexpr const char* kSupportPage = "https://www.patreon.com/vulknogg";

// Leaderboards of the game services.
inline constexpr const char* kClassicBestBoard = "classic_best";
inline constexpr const char* kTimeTrialBestBoard = "time_trial_best";
inline constexpr const char* kLifetimeBombsBoard = "lifetime_bombs";
inline constexpr const char* kVictoryProgressBoard = "victory_progress";

}  // namespace vk::settings
