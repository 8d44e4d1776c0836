#include "base/ranks.h"
#include "base/savedata.h"
#include "frontend/menu.h"

namespace vk {

MenuProgress load_menu_progress(World& world) {
  Globals& g = static_cast<Globals&>(world.state());
  MenuProgress p;
  {
    // A damaged or edited file reads as defaults key by key: counts must be whole and not negative,
    // flags one of their values, the skin a number the skin tables hold.
    IniFile f = world.open_save("savedata.ini");
    g.sound_playing = save::read_choice(f, save::kScore, save::kSound, {0, 1, 2, 0.7}, 1);
    p.bombs_defused = save::read_count(f, save::kScore, save::kLtBombs, 0);
    g.random_skin = static_cast<int>(save::read_choice(f, save::kShop, save::kRandomSkin, {0, 1}, 1));
    p.highscoras_time_trial = save::read_count(f, save::kScore, save::kHighscoreTimeTrial, 0);
    p.highscoras = save::read_count(f, save::kScore, save::kHighscoreAdventure, 0);
    const double rubies = save::read_count(f, save::kShop, save::kHardCurrency, 0);
    g.hard_currency = rubies <= 7778 ? rubies : 0;
    g.hard_currency_saved = g.hard_currency;
    g.skin_is = save::valid_skin(f.read_real(save::kShop, save::kCurrentSkin, save::kDefaultSkin));
    p.tutorial_complete = static_cast<int>(save::read_choice(f, save::kScore, save::kTutorialCompletion, {0, 1}, 0));
    g.victories_c = save::read_count(f, save::kVictorious, save::kClassicVictories, 0) + 1;
    g.victories_t = save::read_count(f, save::kVictorious, save::kTimeTrialVictories, 0) + 1;
  }
  world.audio().set_master_volume(g.sound_playing > 0 ? 0.7 : 0);
  g.cl_high = p.highscoras;
  g.tt_high = p.highscoras_time_trial;
  p.k = rank_index_classic(p.highscoras);
  p.k_time = rank_index_time(p.highscoras_time_trial);
  return p;
}

MenuProgress load_menu_progress(GameObject& self) { return load_menu_progress(self.world()); }

}  // namespace vk
