// Pictures of the pause bar and the pause menu: the bar, the small pause button of the victory bar, the
// menu's panel and its round buttons, and the audio switch in its three states.
#include "assets/buttons.h"
#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

// The panels' white card with its shadow and edge, and the decoration on top.
Values panel_card(int w, int h, const std::string& decor) { return card(w, h, 14, 44, white, decor); }

}  // namespace

void register_panel_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // The desktop's pause bar, drawn from its top-left corner at its own size.
  add_templated(r, "pause_bar_sprite", 1, 700, 212, 0, 0, "bottom_bar.svg", [](int) { return Values{}; });
  add_built(r, "pauziuke_sprite", 2, 110, 110, 55, 55,
            [reg](int f) { return round_button(*reg, 110, scheme_orange, "pause", white, press_of(f)); });

  // The pause menu's panel, drawn from its top-left corner; a pause emblem heads it.
  add_templated(r, "pause_menu_panel", 1, 700, 620, 0, 0, "card.svg", [](int) {
    const std::string emblem =
        circle(350, 100, 54, lighter(scheme_orange, 0.82)) + circle(350, 100, 42, scheme_orange) +
        "<g transform=\"translate(350 100) scale(0.62) translate(-60 -60)\">" + glyph("pause", white) + "</g>";
    return panel_card(700, 620, emblem);
  });
  add_built(r, "pause_home_sprite", 2, 140, 140, 70, 70,
            [reg](int f) { return round_button(*reg, 140, scheme_orange, "home", white, press_of(f)); });
  add_built(r, "pause_replay_sprite", 2, 140, 140, 70, 70,
            [reg](int f) { return round_button(*reg, 140, scheme_green, "replay", white, press_of(f)); });
  // The audio switch: 0 silence, 1 sounds and music, 2 sounds only.
  add_built(r, "pause_sound_sprite", 3, 140, 140, 70, 70, [reg](int f) {
    switch (f) {
      case 0:
        return round_button(*reg, 140, scheme_red, "speaker_off", white, Press::up);
      case 1:
        return round_button(*reg, 140, scheme_blue, "speaker", white, Press::up);
      default:
        return round_button(*reg, 140, scheme_purple, "speaker", white, Press::up);
    }
  });
}

}  // namespace vk::art
