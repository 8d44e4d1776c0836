/*
 * Lists the globals by name for a field writer, so that a dump shows the state of the run, the
 * progress and the particle handles.
 */
#include "base/globals.h"

namespace vk {

// Leaves out hard_currency_saved and the two save_notice fields; a new global appears in the dump
// only once it is added here.
void Globals::dump(FieldWriter& out) const {
  VK_FIELDS(out, game_mode, skoras, highscoras, cl_high, tt_high, first_player_score, previous_color, tile_index,
            button_block, hard_currency, skin_is, random_skin, sound_playing, victories_c, victories_t, skin_name,
            skin_price, skin_data, bomb_bursts, ruby_bursts, pobomb_burst_1, pobomb_burst_2, lemonka_burst_1,
            lemonka_burst_2, empress_burst_1, empress_burst_2, ruby_particle, sparkly_burst, sparkly_burst1,
            start_burst1, start_burst2, meltrail, star_particle_orange, star_particle_yellow, star_particle_green,
            star_particle_purple, star_particle_blue, star_particle_red, Sname, Sname1, Sname2);
}

}  // namespace vk
