// Pictures of the extras panel, the authors panel and the offline panel.
#include <string>

#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

// The panels' white card with its shadow and edge, and the decoration on top.
Values panel_card(int w, int h, const std::string& decor) { return card(w, h, 12, 40, white, decor); }

// A row of the six accent colours as small rounded chips, centred on cx.
std::string chips(double cx, double y) {
  const Rgb colours[] = {scheme_red, scheme_orange, scheme_yellow, scheme_green, scheme_blue, scheme_purple};
  std::string s;
  for (int i = 0; i < 6; ++i) s += rounded_rect(cx - 87 + i * 30, y, 24, 8, 4, colours[i]);
  return s;
}

// The head and shoulders of a person, white, in a 72 px circle of the author's colour.
std::string avatar(double cx, double cy, Rgb colour) {
  return circle(cx, cy, 38, colour) + circle(cx, cy - 10, 13, white) + "<path d=\"M" + num(cx - 23) + " " +
         num(cy + 27) + " Q" + num(cx) + " " + num(cy - 2) + " " + num(cx + 23) + " " + num(cy + 27) + " Z\" fill=\"" +
         hex(white) + "\"/>";
}

// One author's row: a rounded strip with the avatar on the left and an arrow to the page on the right.
// Frame 1 is the pressed row, a shade darker and lower.
std::string author_row(Rgb colour, int frame) {
  const bool pressed = frame == 1;
  const double lift = pressed ? 3 : 0;
  const Rgb face = pressed ? lighter(colour, 0.72) : Rgb{246, 246, 248};
  std::string body = rounded_rect(4, 8, 392, 88, 30, black, 0.06) + rounded_rect(4, 4 + lift, 392, 88, 30, face) +
                     "<rect x=\"5\" y=\"" + num(5 + lift) +
                     "\" width=\"390\" height=\"86\" rx=\"29\" fill=\"none\" "
                     "stroke=\"" +
                     hex(lighter(colour, 0.4)) + "\" stroke-width=\"2\"/>" + avatar(52, 48 + lift, colour) +
                     "<g transform=\"translate(352 " + num(48 + lift) + ") scale(0.42) translate(-60 -60)\">" +
                     glyph("right", colour) + "</g>";
  return svg(400, 100, body);
}

// Wi-Fi waves with a slash through them.
std::string no_signal(double cx, double cy) {
  auto arc = [&](double r) {
    return "<path d=\"M" + num(cx - r * 0.77) + " " + num(cy - r * 0.64) + " A" + num(r) + " " + num(r) + " 0 0 1 " +
           num(cx + r * 0.77) + " " + num(cy - r * 0.64) + "\" fill=\"none\" stroke=\"" + hex(scheme_blue) +
           "\" stroke-width=\"14\" stroke-linecap=\"round\"/>";
  };
  return arc(82) + arc(54) + arc(26) + circle(cx, cy, 10, scheme_blue) + "<path d=\"M" + num(cx - 62) + " " +
         num(cy - 92) + " L" + num(cx + 62) + " " + num(cy + 14) + "\" stroke=\"" + hex(white) +
         "\" stroke-width=\"26\" stroke-linecap=\"round\"/>" + "<path d=\"M" + num(cx - 62) + " " + num(cy - 92) +
         " L" + num(cx + 62) + " " + num(cy + 14) + "\" stroke=\"" + hex(scheme_red) +
         "\" stroke-width=\"14\" stroke-linecap=\"round\"/>";
}

}  // namespace

void register_extras_sprites(AssetRegistry& r) {
  // Panels drawn from their top-left corner at exactly their size; the code writes their texts.
  add_templated(r, "xtras_panel", 1, 540, 665, 0, 0, "card.svg",
                [](int) { return panel_card(540, 665, chips(270, 114)); });
  add_templated(r, "xtras_authors_panel", 1, 540, 600, 0, 0, "card.svg",
                [](int) { return panel_card(540, 600, chips(270, 114)); });
  // The offline panel stands on its top edge's middle.
  add_templated(r, "no_internet_sprite", 1, 600, 420, 300, 0, "card.svg",
                [](int) { return panel_card(600, 420, no_signal(300, 170)); });
  // The authors' rows: 0 at rest, 1 pressed.
  add_built(r, "we_zelkor_row", 2, 400, 100, 200, 50, [](int f) { return author_row(scheme_orange, f); });
  add_built(r, "we_tovish_row", 2, 400, 100, 200, 50, [](int f) { return author_row(scheme_purple, f); });
}

}  // namespace vk::art
