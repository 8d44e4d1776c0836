// The skin catalogue and the scripts that put the worn skin's pictures on objects.
#pragma once

namespace vk {
class GameObject;
void skin_read(GameObject& self);
void change_hero_sprite(GameObject& self);
void change_rotating_sprite(GameObject& self);
void change_other_sprite(GameObject& self);
void change_trail_sprite(GameObject& self);
void play_character_whoosh(GameObject& self);
}  // namespace vk
