#include <algorithm>
#include <cmath>

#include "board/ranks.h"
#include "frontend/menu.h"
#include "runend/savedata.h"

namespace vk {
namespace {

// A whole number at least 0, or the fallback for anything else a damaged file may hold.
double count_or(double v, double fallback) { return (std::isfinite(v) && v >= 0) ? std::floor(v) : fallback; }

}  // namespace

MenuProgress load_menu_progress(World& world) {
  Globals& g = static_cast<Globals&>(world.state());
  MenuProgress p;
  {
    IniFile f(world.save_file("savedata.ini"));
    const double sound = f.read_real(save::kScore, "sound", 1);
    g.sound_playing = (sound == 0 || sound == 1 || sound == 2 || sound == 0.7) ? sound : 1;
    p.bombs_defused = count_or(f.read_real(save::kScore, "lt_bombs", 0), 0);
    const double random_skin = f.read_real(save::kShop, "random_skin", 1);
    g.random_skin = (random_skin == 0 || random_skin == 1) ? static_cast<int>(random_skin) : 1;
    p.highscoras_time_trial = count_or(f.read_real(save::kScore, "highscore_time_trial", 0), 0);
    p.highscoras = count_or(f.read_real(save::kScore, "highscore_adventure", 0), 0);
    g.hard_currency = std::min(7778.0, count_or(f.read_real(save::kShop, "hard_currency", 0), 0));
    const double skin = f.read_real(save::kShop, "current_skin", 12);
    g.skin_is = (skin >= 4 && skin <= 20 && skin == std::floor(skin)) ? static_cast<int>(skin) : 12;
    p.tutorial_complete = f.read_real(save::kScore, "tutorial_completion", 0) != 0;
    g.victories_c = count_or(f.read_real(save::kVictorious, "classic_victories", 0), 0) + 1;
    g.victories_t = count_or(f.read_real(save::kVictorious, "time_trial_victories", 0), 0) + 1;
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
