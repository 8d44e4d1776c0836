// The sprite table is split by family; each file registers its own group.
#pragma once

#include "platform/assets.h"

namespace vk::art {

void register_board_sprites(AssetRegistry& r);   // tiles, pits, bump, bombs, targets, blasts, markers
void register_skin_sprites(AssetRegistry& r);    // the hero in every skin
void register_hud_sprites(AssetRegistry& r);     // top bar, icons, marks, pause, cart, particles
void register_screen_sprites(AssetRegistry& r);  // results, menu, messages, shop, extras
void register_victory_sprites(AssetRegistry& r);  // the victory bar's own pictures

// The finished SVG of one bomb picture, for nesting into icons and animations.
enum class BombKind { pobomb, limonka, empress };
std::string bomb_picture(const AssetRegistry& r, BombKind kind, int countdown, bool with_mark);

}  // namespace vk::art
