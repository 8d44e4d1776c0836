// The game's globals: what must survive a room change (mode, scores, rubies, skin, audio state) and the
// handles of the run's particle systems and types. One struct, with the names the game's design uses.
#pragma once

#include <array>
#include <string>

#include "platform/world.h"

namespace vk {

struct Globals : WorldState {
  // Mode and scores.
  int game_mode = 0;      // 0 menu, 1 Classic, 2 Time Trial, 3 and 4 combat (first, second player)
  double skoras = 0;      // score of the current run
  double highscoras = 0;  // best score of the current mode
  double cl_high = 0, tt_high = 0;
  double first_player_score = 0;
  int previous_color = 0;  // colour scheme of the previous run or stage
  int tile_index = 0;      // alternates two-frame trail pictures
  int button_block = 0;    // the tap lock: 1 while a room change is under way
  // Progress loaded by the menu.
  double hard_currency = 0;  // rubies, 0 to 7778
  double hard_currency_saved = 0;  // the rubies the save held when this copy last read or wrote them
  int skin_is = 12;          // skin being worn, 4 to 20
  int random_skin = 1;
  double sound_playing = 1;                 // 0 all audio off, 1 sounds and music, 2 sounds only
  double victories_c = 1, victories_t = 1;  // top-rank victories plus 1
  // The skin catalogue, indexed by skin number 4 to 20.
  std::array<std::string, 21> skin_name{};
  std::array<double, 21> skin_price{};
  std::array<int, 21> skin_data{};
  // Particle systems and types of the run (0: none).
  int bomb_bursts = 0, ruby_bursts = 0;
  int pobomb_burst_1 = 0, pobomb_burst_2 = 0, lemonka_burst_1 = 0, lemonka_burst_2 = 0;
  int empress_burst_1 = 0, empress_burst_2 = 0;
  int ruby_particle = 0, sparkly_burst = 0, sparkly_burst1 = 0;
  int start_burst1 = 0, start_burst2 = 0, meltrail = 0;
  int star_particle_orange = 0, star_particle_yellow = 0, star_particle_green = 0;
  int star_particle_purple = 0, star_particle_blue = 0, star_particle_red = 0;
  int Sname = 0, Sname1 = 0, Sname2 = 0;
  // The notice that saving failed: frames it still shows and the folder it names.
  int save_notice_frames = 0;
  std::string save_notice_folder;

  void dump(FieldWriter& out) const override;
};

}  // namespace vk
