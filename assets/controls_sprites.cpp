// Pictures of the controls card: its panel, the key caps and controller buttons of its slots, the
// reduced-motion switch, and the extras panel's CONTROLS button.
#include <string>

#include "assets/buttons.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

// A row of the six accent colours as small rounded chips, centred on cx.
std::string chips(double cx, double y) {
  const Rgb colours[] = {scheme_red, scheme_orange, scheme_yellow, scheme_green, scheme_blue, scheme_purple};
  std::string s;
  for (int i = 0; i < 6; ++i) s += rounded_rect(cx - 87 + i * 30, y, 24, 8, 4, colours[i]);
  return s;
}

// A slot: a key cap (square corners, `rx` small) or a controller button (a pill). Frames: 0 at rest,
// 1 pressed, 2 waiting for the new key (blue), 3 empty (a dashed outline).
std::string slot_picture(int w, int h, double rx, int frame) {
  if (frame == 3)
    return svg(w, h,
               "<rect x=\"3\" y=\"3\" width=\"" + num(w - 6) + "\" height=\"" + num(h - 8) + "\" rx=\"" + num(rx) +
                   "\" fill=\"" + hex({243, 243, 246}) + "\" stroke=\"" + hex({198, 198, 206}) +
                   "\" stroke-width=\"2\" stroke-dasharray=\"7 5\"/>");
  const bool pressed = frame == 1, waiting = frame == 2;
  const Rgb face = waiting ? scheme_blue : pressed ? Rgb{232, 232, 237} : Rgb{250, 250, 252};
  const Rgb rim = waiting ? darker(scheme_blue, 0.2) : Rgb{200, 200, 208};
  const double face_y = pressed ? 5 : 2;
  return svg(w, h,
             rounded_rect(2, 6, w - 4, h - 6, rx, black, 0.10) + rounded_rect(2, 2, w - 4, h - 6, rx, rim) +
                 rounded_rect(2, face_y, w - 4, h - 10, rx, face) +
                 rounded_rect(2 + rx * 0.7, face_y + 5, w - 4 - rx * 1.4, 6, 3, white, waiting ? 0.25 : 0.7));
}

// The switch: 0 off (grey, knob left), 1 on (green, knob right), 2 on and held on from outside.
std::string switch_picture(int frame) {
  const Rgb track = frame == 0 ? Rgb{206, 206, 212} : frame == 1 ? scheme_green : lighter(scheme_green, 0.45);
  const double knob = frame == 0 ? 32 : 92;
  return svg(124, 60,
             rounded_rect(2, 8, 120, 48, 24, black, 0.08) + rounded_rect(2, 5, 120, 48, 24, track) +
                 circle(knob, 31, 21, black, 0.12) + circle(knob, 29, 20, white));
}

}  // namespace

void register_controls_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // The panels stand on their top-left corner; the code writes their texts.
  add_templated(r, "controls_panel", 1, 660, 1100, 0, 0, "card.svg",
                [](int) { return card(660, 1100, 12, 40, white, chips(330, 104)); });
  add_templated(r, "controls_touch_panel", 1, 540, 760, 0, 0, "card.svg",
                [](int) { return card(540, 760, 12, 40, white, chips(270, 104)); });
  add_built(r, "controls_key", 4, 104, 56, 52, 28, [](int f) { return slot_picture(104, 56, 12, f); });
  add_built(r, "controls_pad", 4, 100, 56, 50, 28, [](int f) { return slot_picture(100, 56, 25, f); });
  add_built(r, "controls_switch", 3, 124, 60, 62, 30, [](int f) { return switch_picture(f); });
  // DEFAULTS, a blue pill whose label the code writes.
  add_built(r, "spr_controls_defaults", 2, 300, 100, 150, 50,
            [reg](int f) { return pill_button(*reg, 300, 100, scheme_blue, press_of(f)); });
  // The extras panel's way to the card: a purple pill whose label the code writes.
  add_built(r, "spr_xtras_controls", 2, 300, 90, 150, 45,
            [reg](int f) { return pill_button(*reg, 300, 90, scheme_purple, press_of(f)); });
}

}  // namespace vk::art
