#include "frontend/skins.h"

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: one skin for all; the catalogue and its pictures are still to build.
void skin_read(GameObject&) {}
void change_hero_sprite(GameObject&) {}
void change_rotating_sprite(GameObject&) {}
void change_other_sprite(GameObject&) {}
void change_trail_sprite(GameObject&) {}
void play_character_whoosh(GameObject&) {}
void unlock_skin(GameObject&, int) {}
void change_skin_index(GameObject&, int) {}
void choose_random_skin(GameObject&) {}

}  // namespace vk
