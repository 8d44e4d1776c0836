/*
 * Checks what is read from savedata.ini and merges most of what is written with what the file
 * already holds. The readers return the caller's fallback for a value that fails their check.
 * add_score, write_rubies and record_top_rank_victory change both Globals and the file, and read
 * the key before they write it, so that a change by another writer can be kept. game_reset instead
 * writes fixed values without reading and leaves Globals as it is.
 */
#include "base/savedata.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "base/game_object.h"

namespace vk::save {

std::string skins_available_key(int skin) { return "skins_available" + std::to_string(skin); }
std::string makeup_key(int skin) { return std::to_string(skin); }
std::string ach_sent_key(int n) { return "ach_" + std::to_string(n) + "_was_sent"; }

bool is_game_key(const std::string& section, const std::string& key) {
  // Built once, on the first call; later calls only search it. A key added to the header must be
  // added here too, or is_game_key denies it.
  static const std::set<std::pair<std::string, std::string>> keys = [] {
    std::set<std::pair<std::string, std::string>> k;
    for (const char* name :
         {kHighscoreAdventure, kHighscoreTimeTrial, kLtBombs, kLtBobombs, kLtLemonkas, kLtEmpresses, kLtScore,
          kTurnCountOverall, kTutorialCompletion, kLemonkaCheck, kNewMessage, kShopTutorialComplete, kSound,
          kVictoriesNumber})
      k.insert({kScore, name});
    for (const char* name : {kHardCurrency, kCurrentSkin, kRandomSkin}) k.insert({kShop, name});
    for (int skin = kFirstSkin; skin <= kLastSkin; ++skin) {
      k.insert({kShop, skins_available_key(skin)});
      k.insert({kMakeup, makeup_key(skin)});
    }
    k.insert({kVictorious, kClassicVictories});
    k.insert({kVictorious, kTimeTrialVictories});
    // These are the numbers of kSpecialAchievements in base/settings.h, and the two lists must
    // stay in step.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17}) k.insert({kAchievements, ach_sent_key(n)});
    return k;
  }();
  return keys.count({section, key}) != 0;
}

bool is_count(double v) { return std::isfinite(v) && v >= 0 && v <= kMaxCount && v == std::floor(v); }

// The fallback itself is not checked, so a caller can pass -1 to tell a missing or bad value from
// a stored 0.
double read_count(const IniFile& f, const char* section, const char* key, double fallback) {
  const double v = f.read_real(section, key, fallback);
  return is_count(v) ? v : fallback;
}

double read_choice(const IniFile& f, const char* section, const char* key, std::initializer_list<double> allowed,
                   double fallback) {
  const double v = f.read_real(section, key, fallback);
  for (double a : allowed)
    if (v == a) return v;
  return fallback;
}

// The range is checked before the cast, because converting NaN or a huge double to int is
// undefined.
int valid_skin(double v) {
  return (std::isfinite(v) && v >= kFirstSkin && v <= kLastSkin && v == std::floor(v)) ? static_cast<int>(v)
                                                                                       : kDefaultSkin;
}

}  // namespace vk::save

namespace vk {

void add_score(GameObject& self, double points) {
  Globals& g = self.g();
  g.skoras += points;
  if ((g.game_mode == 1 || g.game_mode == 2) && g.skoras > g.highscoras) {
    // Memory takes this run's score even when the file holds more: with a score of 120 and 150 in
    // the file, highscoras is 120 and the file keeps 150.
    g.highscoras = g.skoras;
    IniFile f = self.save_file();
    const char* key = g.game_mode == 1 ? save::kHighscoreAdventure : save::kHighscoreTimeTrial;
    // A best only rises: one that something else wrote meanwhile is never lowered.
    f.write_real(save::kScore, key, std::max(g.skoras, save::read_count(f, save::kScore, key, 0)));
  }
}

void write_rubies(GameObject& self, IniFile& f) {
  Globals& g = self.g();
  constexpr double kMostRubies = 7778;
  // The change since the last write is added to the stored count. If this copy last wrote 100 and
  // now has 130 while the file says 150, the result is 150 + 30 = 180.
  const double stored = save::read_count(f, save::kShop, save::kHardCurrency, -1);
  // A value the game would not have written (damaged, edited) is replaced by this copy's count.
  if (self.world().saving() && stored >= 0 && stored <= kMostRubies && stored != g.hard_currency_saved)
    g.hard_currency = std::clamp(stored + (g.hard_currency - g.hard_currency_saved), 0.0, kMostRubies);
  // Resetting the reference makes the pending change 0, so a second write does not add the same
  // rubies again.
  g.hard_currency_saved = g.hard_currency;
  f.write_real(save::kShop, save::kHardCurrency, g.hard_currency);
}

void game_reset(GameObject& self) {
  using namespace save;
  {
    // The inner scope closes this first access, so its values are written back before the file is
    // opened again below.
    IniFile f = self.save_file();
    f.write_real(kShop, kRandomSkin, 1);
    f.write_real(kScore, kVictoriesNumber, 0);
    f.write_real(kScore, kHighscoreTimeTrial, 0);
    f.write_real(kScore, kHighscoreAdventure, 0);
    f.write_real(kShop, kHardCurrency, 0);
    f.write_real(kShop, kCurrentSkin, kDefaultSkin);
    f.write_real(kVictorious, kClassicVictories, 0);
    f.write_real(kVictorious, kTimeTrialVictories, 0);
    for (int skin = kLastSkin; skin >= kFirstSkin; --skin) f.write_real(kShop, skins_available_key(skin).c_str(), 0);
  }
  IniFile f = self.save_file();
  for (int skin = kFirstSkin; skin <= kLastSkin; ++skin) f.write_real(kMakeup, makeup_key(skin).c_str(), 0);
  for (int skin = kLastSkin; skin >= kFirstSkin; --skin) f.write_real(kShop, skins_available_key(skin).c_str(), 0);
}

void record_top_rank_victory(GameObject& self, int game_mode) {
  Globals& g = self.g();
  if (game_mode != 1 && game_mode != 2) return;
  // The counter is victories plus 1 while the key holds plain victories, hence the + 2 for a
  // stored value. With a counter of 4 and 5 in the file, max(5, 7) gives 7 and the key becomes 6.
  double& counter = game_mode == 1 ? g.victories_c : g.victories_t;
  const char* key = game_mode == 1 ? save::kClassicVictories : save::kTimeTrialVictories;
  IniFile f = self.save_file();
  // Victories only add up: one counted elsewhere since this copy read the file is kept, and this one
  // is added to it.
  counter = std::max(counter + 1, save::read_count(f, save::kVictorious, key, 0) + 2);
  f.write_real(save::kVictorious, key, counter - 1);
}

}  // namespace vk
