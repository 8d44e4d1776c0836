// The banners at the top of the play screen: notification texts and the victory's rank.
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

void register_notification_sprites(AssetRegistry& r) {
  // Drawn stretched to the view's width and tinted with the stage's colour, so it is white-based: the
  // face a little below white deepens the tint, which keeps the white text readable on every scheme;
  // the lip and the shadow at its foot lift it off the screen behind.
  add_templated(r, "notification_bar", 1, 700, 56, 0, 0, "banner.svg", [](int) {
    return Values{{"face", hex({206, 206, 206})}, {"lip", hex({178, 178, 178})}, {"shine", "0.35"}};
  });
}

}  // namespace vk::art
