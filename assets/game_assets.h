// What the game ships: every sprite, font and sound it names, from the tables in this folder.
#pragma once

#include "platform/assets.h"

namespace vk {

// The game's registry, filled once on first use.
AssetRegistry& game_assets();

// The tables, each filling its part of a registry.
void register_sprites(AssetRegistry& registry);
void register_fonts(AssetRegistry& registry);
void register_sounds(AssetRegistry& registry);

}  // namespace vk
