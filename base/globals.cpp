#include "base/globals.h"

#include <vector>

namespace vk {

void Globals::dump(FieldWriter& out) const {
  out.num("game_mode", game_mode);
  out.num("skoras", skoras);
  out.num("highscoras", highscoras);
  out.num("cl_high", cl_high);
  out.num("tt_high", tt_high);
  out.num("first_player_score", first_player_score);
  out.num("previous_color", previous_color);
  out.num("tile_index", tile_index);
  out.num("button_block", button_block);
  out.num("hard_currency", hard_currency);
  out.num("skin_is", skin_is);
  out.num("random_skin", random_skin);
  out.num("sound_playing", sound_playing);
  out.num("victories_c", victories_c);
  out.num("victories_t", victories_t);
  out.strs("skin_name", std::vector<std::string>(skin_name.begin(), skin_name.end()));
  out.nums("skin_price", std::vector<double>(skin_price.begin(), skin_price.end()));
  out.nums("skin_data", std::vector<double>(skin_data.begin(), skin_data.end()));
  const std::pair<const char*, int> handles[] = {{"bomb_bursts", bomb_bursts},
                                                 {"ruby_bursts", ruby_bursts},
                                                 {"pobomb_burst_1", pobomb_burst_1},
                                                 {"pobomb_burst_2", pobomb_burst_2},
                                                 {"lemonka_burst_1", lemonka_burst_1},
                                                 {"lemonka_burst_2", lemonka_burst_2},
                                                 {"empress_burst_1", empress_burst_1},
                                                 {"empress_burst_2", empress_burst_2},
                                                 {"ruby_particle", ruby_particle},
                                                 {"sparkly_burst", sparkly_burst},
                                                 {"sparkly_burst1", sparkly_burst1},
                                                 {"start_burst1", start_burst1},
                                                 {"start_burst2", start_burst2},
                                                 {"meltrail", meltrail},
                                                 {"star_particle_orange", star_particle_orange},
                                                 {"star_particle_yellow", star_particle_yellow},
                                                 {"star_particle_green", star_particle_green},
                                                 {"star_particle_purple", star_particle_purple},
                                                 {"star_particle_blue", star_particle_blue},
                                                 {"star_particle_red", star_particle_red},
                                                 {"Sname", Sname},
                                                 {"Sname1", Sname1},
                                                 {"Sname2", Sname2}};
  for (const auto& [name, value] : handles) out.num(name, value);
}

}  // namespace vk
