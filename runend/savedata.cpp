/*
 * Raises the run's score and, in modes 1 and 2, carries a new best into the globals and the save
 * file together.
 */
#include "runend/savedata.h"

#include "board/kontroleris.h"

namespace vk {

void add_score(GameObject& self, double points) {
  Globals& g = self.g();
  g.skoras += points;
  // Equalling the best writes nothing: at a best of 500, a score of 500 is passed over.
  if ((g.game_mode == 1 || g.game_mode == 2) && g.skoras > g.highscoras) {
    g.highscoras = g.skoras;
    IniFile f = self.save_file();
    f.write_real(save::kScore, g.game_mode == 1 ? "highscore_adventure" : "highscore_time_trial", g.skoras);
  }
}

void run_end_accumulation(kontroleris&) {}

}  // namespace vk
