// The skin catalogue and the scripts that put the worn skin's pictures on objects.
#pragma once

#include <array>

#include "platform/geometry.h"

namespace vk {
class GameObject;

// One row of the catalogue. Pictures that a skin does not have are null.
struct SkinEntry {
  int number;
  const char* name;
  const char* unlock_text;  // the rank-unlock message's text; null for skins that are not rank skins
  double price;             // rank index for a rank skin, rubies for a shop skin, 0 for the free entries
  const char* main;
  const char* rotating;
  const char* general;  // for the "Random" entry, its shop picture
  const char* trail;
  Color burst1, burst2;  // the start-burst colours
};

inline constexpr int kRandomSkin = 12, kUsualSkin = 13;
// Prices below this are rank indexes; above 30 they are rubies.
inline constexpr double kRankPriceLimit = 20, kShopPriceFloor = 30;

// The catalogue row of skin n, or null for a number outside 4 to 20.
const SkinEntry* skin_entry(int n);
bool is_rank_skin(int n);
bool is_shop_skin(int n);
// The two colours of the particles thrown when the hero comes onto the board in skin n; anything that is
// not a worn skin (12, or out of range) gets those of the Usual Nogg.
std::array<Color, 2> skin_burst_colours(int skin);
// The skin's general picture ("random_vulk" for 12), or null outside the table.
const char* skin_general_picture(int skin);
// The unlock message's text of a rank skin, or null.
const char* skin_unlock_text(int skin);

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
