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
// Makes skin n available and charges its price (the caller checks the rubies).
void unlock_skin(GameObject& self, int n);
// Wears skin n (closing the shop if it is open), unlocking it when it is not yet available.
void change_skin_index(GameObject& self, int n);
// Wears a random owned skin.
void choose_random_skin(GameObject& self);
}  // namespace vk
