// Pictures of the screens around a run: results, menu, messages, shop and extras.
#include "assets/sprite_groups.h"

namespace vk::art {

void register_screen_sprites(AssetRegistry&) {}

}  // namespace vk::art
