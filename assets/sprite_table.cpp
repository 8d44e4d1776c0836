// The sprite table: every picture the game names, by family.
//
// Origins, which the game code relies on:
// - pictures that stand on a cell (bombs, the hero's main pictures, defuse animations, tiles, pit
//   openings, epicentres, warning markers, trail pieces) are 100x100 with origin (0, 0), the cell corner;
// - pictures drawn centred on a cell (targets, growing bombs, waves, the bump, the hero's general and
//   rotating pictures, the out-of-time clock) have their origin at their centre;
// - buttons, icons and panels are centred unless their entry says otherwise (bars and full-width
//   panels are placed by their top-left corner).
#include "assets/game_assets.h"
#include "assets/sprite_groups.h"

namespace vk {

AssetRegistry& game_assets() {
  static AssetRegistry* registry = [] {
    auto* r = new AssetRegistry;
    register_sprites(*r);
    register_fonts(*r);
    register_sounds(*r);
    return r;
  }();
  return *registry;
}

void register_sprites(AssetRegistry& r) {
  art::register_board_sprites(r);
  art::register_skin_sprites(r);
  art::register_hud_sprites(r);
  art::register_screen_sprites(r);
  art::register_tutorial_sprites(r);
  art::register_extras_sprites(r);
  art::register_controls_sprites(r);
  art::register_notification_sprites(r);
  art::register_panel_sprites(r);
  art::register_shop_sprites(r);
  art::register_victory_sprites(r);
  art::register_services_sprites(r);
}

}  // namespace vk
