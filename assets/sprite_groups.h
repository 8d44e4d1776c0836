// The sprite table is split by family; each file registers its own group.
#pragma once

#include "platform/assets.h"

namespace vk::art {

void register_board_sprites(AssetRegistry& r);   // tiles, pits, bump, bombs, targets, blasts, markers
void register_skin_sprites(AssetRegistry& r);    // the hero in every skin
void register_hud_sprites(AssetRegistry& r);     // top bar, icons, marks, pause, cart, particles
void register_screen_sprites(AssetRegistry& r);  // results, menu, messages, shop, extras
// The tutorial's avatar.
void register_tutorial_sprites(AssetRegistry& r);
void register_extras_sprites(AssetRegistry& r);  // extras, authors and offline panels
void register_controls_sprites(AssetRegistry& r);  // the controls card and its slots
// The banners of the play screen.
void register_notification_sprites(AssetRegistry& r);
void register_panel_sprites(AssetRegistry& r);   // pause bar and menu, the audio switch
void register_shop_sprites(AssetRegistry& r);    // the shop's panel, locked skin, strip marks, hint
void register_victory_sprites(AssetRegistry& r);  // the victory bar's own pictures
// The game's own achievements and leaderboards: panels, medals, rows, tabs, the banner, the replay.
void register_services_sprites(AssetRegistry& r);

// The finished SVG of one bomb picture, for nesting into icons and animations.
enum class BombKind { pobomb, limonka, empress };
std::string bomb_picture(const AssetRegistry& r, BombKind kind, int countdown, bool with_mark);

}  // namespace vk::art
