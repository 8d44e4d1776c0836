// The sections and keys of savedata.ini, spelled once, and the writes that several objects share.
// Every access opens the file, reads or writes the keys it needs and closes it again; an access that
// both reads and writes does so in two openings.
//
// The file belongs to the player's device and may have been damaged or edited. Counters and flags are
// therefore read through read_count / read_choice: a value that is negative, fractional or beyond any
// count the game can reach reads as the reader's default, on its own, without touching the other keys.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ini_file.h"

namespace vk {
class GameObject;
}  // namespace vk

namespace vk::save {

inline constexpr const char* kScore = "score_section";
inline constexpr const char* kShop = "shop_section";
inline constexpr const char* kMakeup = "makeup_section";
inline constexpr const char* kVictorious = "victorious";
inline constexpr const char* kAchievements = "achievements_section";

// score_section
inline constexpr const char* kHighscoreAdventure = "highscore_adventure";
inline constexpr const char* kHighscoreTimeTrial = "highscore_time_trial";
inline constexpr const char* kLtBombs = "lt_bombs";
inline constexpr const char* kLtBobombs = "lt_bobombs";
inline constexpr const char* kLtLemonkas = "lt_lemonkas";
inline constexpr const char* kLtEmpresses = "lt_empresses";
inline constexpr const char* kLtScore = "lt_score";
inline constexpr const char* kTurnCountOverall = "turn_count_overall";
inline constexpr const char* kTutorialCompletion = "tutorial_completion";
inline constexpr const char* kLemonkaCheck = "lemonka_check";
inline constexpr const char* kNewMessage = "new_message";
inline constexpr const char* kShopTutorialComplete = "shop_tutorial_complete";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kVictoriesNumber = "victories_number";
// shop_section
inline constexpr const char* kHardCurrency = "hard_currency";
inline constexpr const char* kCurrentSkin = "current_skin";
inline constexpr const char* kRandomSkin = "random_skin";
// victorious
inline constexpr const char* kClassicVictories = "classic_victories";
inline constexpr const char* kTimeTrialVictories = "time_trial_victories";

// Skins are numbered 4 to 20; 12 is the "Random" choice, 13 the free default.
inline constexpr int kFirstSkin = 4, kLastSkin = 20;
inline constexpr int kDefaultSkin = 12;
// turn_count_overall stops being updated once the value loaded at run start has reached this.
inline constexpr double kTurnCountFrozen = 91;
// The largest count a counter may hold: beyond it doubles stop counting in whole steps.
inline constexpr double kMaxCount = 9007199254740992.0;  // 2^53

// "skins_available7": the key name followed by the skin number.
std::string skins_available_key(int skin);
// The makeup_section key of a skin: its number in decimal digits.
std::string makeup_key(int skin);
// The key of the special-achievement guard N ("ach_14_was_sent").
std::string ach_sent_key(int n);

// Whether a key of savedata.ini is one the game reads or writes.
bool is_game_key(const std::string& section, const std::string& key);

// True for a whole number from 0 to kMaxCount.
bool is_count(double v);
// A whole number from 0 to kMaxCount, or the fallback for anything else the file holds.
double read_count(const IniFile& f, const char* section, const char* key, double fallback);
// One of the listed values, or the fallback.
double read_choice(const IniFile& f, const char* section, const char* key, std::initializer_list<double> allowed,
                   double fallback);
// A skin number that can index the skin tables (4 to 20), or 12.
int valid_skin(double v);

}  // namespace vk::save

namespace vk {

// Adds points to the run's score; in Classic and Time Trial a score above the best becomes the best at
// once and is written (combat never touches a best).
void add_score(GameObject& self, double points);
// Erases the progress (bests, rubies, skins, victories) and keeps settings, tutorial flags, lifetime
// counters and the achievement guards.
void game_reset(GameObject& self);
// Writes the rubies into an open save. Rubies go up and down (a purchase), so neither this copy's count
// nor the larger of two counts can be trusted when something else wrote the file since this copy last
// did: this copy's own change since then is applied to what the file holds now, so that nothing earned
// or spent elsewhere is lost or counted twice. The in-memory count takes the result.
void write_rubies(GameObject& self, IniFile& f);
// A victory won at the top ranks: the mode's in-memory counter (victories plus 1) grows and the stored
// key takes the number of such victories. Modes other than Classic and Time Trial count nothing.
void record_top_rank_victory(GameObject& self, int game_mode);

}  // namespace vk
