#include "frontend/skins.h"

#include "board/game_object.h"

namespace vk {

void skin_read(GameObject&) {}
void change_hero_sprite(GameObject&) {}
void change_rotating_sprite(GameObject&) {}
void change_other_sprite(GameObject&) {}
void change_trail_sprite(GameObject&) {}
void play_character_whoosh(GameObject&) {}

}  // namespace vk
