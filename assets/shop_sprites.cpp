// Pictures of the shop: its panel, the stand-in for a skin not yet owned, the marks of the skin strip,
// the patch behind the arrows and the hint near the cart.
#include <string>

#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

constexpr Rgb panel_edge{230, 230, 234};
constexpr Rgb locked_body{198, 198, 204};

Values piece(int w, int h, const std::string& content) {
  return {{"w", std::to_string(w)}, {"h", std::to_string(h)}, {"content", content}};
}

// A glyph of glyphs.h fitted into a square of `size` centred on (cx, cy).
std::string placed_glyph(const std::string& name, double cx, double cy, double size, Rgb colour, Rgb hole) {
  return "<g transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" + num(size / 120.0) +
         ") translate(-60 -60)\">" + glyph(name, colour, hole) + "</g>";
}

// The panel: a white card with a soft shadow, a pale band under the ruby count, a round stage for the
// skin picture and a tray for the strip of marks.
std::string panel() {
  const double w = 700, h = 560;
  std::string s;
  s += rounded_rect(10, 18, w - 20, h - 26, 34, black, 0.08);
  s += rounded_rect(10, 12, w - 20, h - 26, 34, black, 0.06);
  s += "<rect x=\"10\" y=\"6\" width=\"680\" height=\"534\" rx=\"34\" fill=\"#ffffff\" stroke=\"" + hex(panel_edge) +
       "\" stroke-width=\"2\"/>";
  s += rounded_rect(250, 38, 200, 60, 30, lighter(scheme_orange, 0.82));
  s += circle(350, 200, 80, tile_grey);
  s += circle(350, 200, 70, lighter(tile_grey, 0.5));
  s += rounded_rect(32, 330, 636, 44, 22, tile_grey);
  // A little cart on each side of the count, as the shop's sign.
  s += placed_glyph("cart", 200, 68, 64, lighter(scheme_orange, 0.35), white);
  s += placed_glyph("cart", 500, 68, 64, lighter(scheme_orange, 0.35), white);
  return s;
}

// The bot's outline in grey with a padlock: every skin the player cannot wear yet looks like this.
std::string locked() {
  std::string s;
  s += rounded_rect(22, 26, 56, 56, 18, darker(locked_body, 0.12));
  s += rounded_rect(20, 20, 60, 58, 18, locked_body);
  s += rounded_rect(46, 8, 8, 14, 4, locked_body);
  s += circle(50, 8, 6, darker(locked_body, 0.1));
  s += placed_glyph("lock", 50, 50, 46, white, locked_body);
  return s;
}

}  // namespace

void register_shop_sprites(AssetRegistry& r) {
  add_templated(r, "shop_panel", 1, 700, 560, 0, 0, "shop_piece.svg", [](int) { return piece(700, 560, panel()); });
  add_templated(r, "locked_skin", 1, 100, 100, 50, 50, "shop_piece.svg", [](int) { return piece(100, 100, locked()); });
  // White, so the strip can tint each mark.
  add_templated(r, "skin_mark", 1, 28, 16, 14, 8, "shop_piece.svg",
                [](int) { return piece(28, 16, rounded_rect(1, 1, 26, 14, 7, white)); });
  add_templated(r, "skin_arrow_patch", 1, 110, 110, 55, 55, "shop_piece.svg",
                [](int) { return piece(110, 110, circle(55, 55, 53, white)); });
  add_templated(r, "makeshift_tutorial_sprite", 1, 100, 100, 50, 50, "shop_piece.svg", [](int) {
    return piece(100, 100,
                 rounded_rect(6, 6, 88, 88, 24, white) + placed_glyph("cart", 50, 50, 70, scheme_orange, white));
  });
}

}  // namespace vk::art
