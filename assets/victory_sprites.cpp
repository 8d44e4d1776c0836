// Pictures of the victory sequence that no other screen shares: the victory bar's share button.
#include "assets/buttons.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

void register_victory_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // Placed by its top-left corner on the bar; frame 0 up, 1 pressed.
  add_built(r, "victory_share_sprite", 2, 90, 90, 0, 0,
            [reg](int f) { return round_button(*reg, 90, scheme_blue, "share", white, press_of(f)); });
}

}  // namespace vk::art
