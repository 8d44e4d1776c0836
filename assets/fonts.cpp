// The named fonts of the game. Sizes are glyph heights in room pixels.
#include "assets/game_assets.h"

namespace vk {

void register_fonts(AssetRegistry& r) {
  r.add_font({"font8", "DejaVu Sans:bold", 40});
  r.add_font({"score_font", "DejaVu Sans:bold", 96});
  r.add_font({"button_font", "DejaVu Sans:bold", 44});
  r.add_font({"list_font_bombs", "DejaVu Sans:bold", 40});
  r.add_font({"little_font", "DejaVu Sans:bold", 26});
  r.add_font({"main_menu_wp", "DejaVu Sans:bold", 34});
  r.add_font({"notification_font", "DejaVu Sans:bold", 38});
  r.add_font({"popup_font", "DejaVu Sans:bold", 40});
  r.add_font({"indicator_font", "DejaVu Sans:bold", 48});
}

}  // namespace vk
