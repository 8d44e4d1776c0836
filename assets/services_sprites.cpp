// Pictures of the game's own achievements and leaderboards: the panels' card, the medals and rows of
// the achievements, the page arrows, and their small marks.
#include <string>

#include "assets/buttons.h"
#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

// A glyph of glyphs.h scaled from its 120 px box to `size`, centred on (cx, cy).
std::string glyph_at(const std::string& name, double cx, double cy, double size, Rgb colour, Rgb hole = white) {
  return "<g transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" + num(size / 120) +
         ") translate(-60 -60)\">" + glyph(name, colour, hole) + "</g>";
}

const Rgb kAccents[] = {scheme_orange, scheme_blue, scheme_green, scheme_purple, scheme_red, scheme_yellow};

// A medal in a soft disc: 0 locked (grey, with a padlock), 1 to 6 unlocked in the accent colours.
std::string medal(int frame) {
  if (frame == 0)
    return svg(72, 72, circle(36, 36, 34, {236, 236, 240}) + glyph_at("lock", 36, 37, 62, {186, 186, 192}, {236, 236, 240}));
  const Rgb c = kAccents[(frame - 1) % 6];
  const Rgb disc = lighter(c, 0.8);
  return svg(72, 72, circle(36, 38, 34, darker(disc, 0.06)) + circle(36, 36, 34, disc) + glyph_at("medal", 36, 32, 92, c, disc));
}

// The strip behind one achievement: 0 locked (grey, flat), 1 to 6 unlocked (bright, edged in the colour
// of its medal).
std::string row(int frame) {
  if (frame == 0) return svg(540, 116, rounded_rect(2, 2, 536, 112, 26, {243, 243, 246}));
  return svg(540, 116,
             rounded_rect(2, 5, 536, 109, 26, black, 0.05) + rounded_rect(2, 2, 536, 110, 26, {252, 252, 253}) +
                 "<rect x=\"3\" y=\"3\" width=\"534\" height=\"108\" rx=\"25\" fill=\"none\" stroke=\"" +
                 hex(lighter(kAccents[(frame - 1) % 6], 0.5)) + "\" stroke-width=\"2\"/>");
}

}  // namespace

void register_services_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // The card of both panels, drawn from its top-left corner (stretched to the panel's size).
  add_templated(r, "services_panel", 1, 600, 1110, 0, 0, "card.svg", [](int) {
    std::string chips;
    for (int i = 0; i < 6; ++i) chips += rounded_rect(300 - 87 + i * 30, 88, 24, 8, 4, kAccents[(i + 4) % 6]);
    return card(600, 1110, 12, 40, white, chips);
  });
  add_built(r, "achievement_medal", 7, 72, 72, 36, 36, [](int f) { return medal(f); });
  add_built(r, "achievement_row", 7, 540, 116, 0, 0, [](int f) { return row(f); });
  // The page arrows: 0 up, 1 pressed, 2 disabled (no page that way).
  add_built(r, "services_page_prev", 3, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_blue, "left", white, press_of(f)); });
  add_built(r, "services_page_next", 3, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_blue, "right", white, press_of(f)); });
}

}  // namespace vk::art
