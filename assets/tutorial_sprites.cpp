// Pictures of the tutorial: the mascot avatar that greets a new player above the board. The hand
// pointers, the mission strip, the shop box and the ladder squares live with the screen pictures.
#include <string>

#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

// The bot in its usual skin, in a round badge, speaking, with a few sparkles around it. The picture is
// as wide as the board less a margin, so the badge sits over the board's middle column.
std::string avatar(const AssetRegistry& r) {
  constexpr double w = 626, h = 200, cx = w / 2, cy = 100;
  const Rgb halo = lighter(scheme_orange, 0.78);
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
                  "\" viewBox=\"0 0 " + num(w) + " " + num(h) + "\">";
  s += "<ellipse cx=\"" + num(cx) + "\" cy=\"190\" rx=\"70\" ry=\"7\" fill=\"#000000\" fill-opacity=\"0.08\"/>";
  s += circle(cx, cy + 4, 86, black, 0.07);
  s += circle(cx, cy, 86, halo);
  s += circle(cx, cy, 72, white);
  // A speech bubble with three dots: the bot has something to say (the words under the board).
  const double bx = cx + 92, by = cy - 78;
  s += "<path d=\"M" + num(bx + 8) + " " + num(by + 40) + " L" + num(bx - 4) + " " + num(by + 58) + " L" +
       num(bx + 26) + " " + num(by + 40) + " Z\" fill=\"" + hex(scheme_orange) + "\"/>";
  s += rounded_rect(bx - 8, by, 84, 46, 23, scheme_orange);
  for (int i = 0; i < 3; ++i) s += circle(bx + 14 + 20 * i, by + 23, 6, white);
  if (const SpriteInfo* bot = r.sprite("al_vulk_general"))
    s += nest(bot->svg(0), "translate(" + num(cx) + " " + num(cy + 2) + ") scale(1.5) translate(-50 -52)");
  s += sparkle(cx - 130, cy - 40, 16, scheme_yellow) + sparkle(cx - 104, cy + 56, 10, scheme_blue) +
       sparkle(cx + 124, cy + 58, 12, scheme_purple) + circle(cx - 150, cy + 20, 5, scheme_green) +
       circle(cx + 150, cy + 10, 5, scheme_red);
  return s + "</svg>";
}

}  // namespace

void register_tutorial_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  add_built(r, "vulk_avatar", 1, 626, 200, 0, 0, [reg](int) { return avatar(*reg); });
}

}  // namespace vk::art
