/*
 * Builds the SVG text of button faces by filling one template per shape with colours and offsets
 * chosen by the press state. The round and square faces take their common values from one helper
 * and add a glyph; the pill works out its own geometry, because its width and height vary
 * separately. Pressing darkens the face, lowers it and weakens its shadow. Nothing is kept between
 * calls.
 */
#include "assets/buttons.h"

#include <algorithm>

#include "assets/glyphs.h"

namespace vk::art {

namespace {

// These greys replace the caller's face and glyph colours, so disabled buttons look alike. A
// pill's decor is drawn as given, whatever the state.
constexpr Rgb disabled_face{214, 214, 218};
constexpr Rgb disabled_glyph{170, 170, 176};

// The scale is 1 at size 120, so a size of 60 gives 0.5. The rim is derived from the state's face
// colour and darkens along with it.
Values shared(int size, Rgb face, Press state, double rest_y, double down_y) {
  const Rgb f = state == Press::disabled ? disabled_face : state == Press::pressed ? darker(face, 0.08) : face;
  const bool down = state == Press::pressed;
  return {{"size", std::to_string(size)},
          {"scale", num(size / 120.0)},
          {"shadow", down ? "0.08" : "0.14"},
          {"rim", hex(darker(f, 0.16))},
          {"face", hex(f)},
          {"face_y", num(down ? down_y : rest_y)},
          {"lift", num(down ? 0 : -3)}};
}

}  // namespace

std::string round_button(const AssetRegistry& r, int size, Rgb face, const std::string& glyph_name, Rgb glyph_colour,
                         Press state) {
  Values v = shared(size, face, state, 57, 60);
  // Unlike the face itself, the colour handed to the glyph is not darkened while pressed.
  const Rgb f = state == Press::disabled ? disabled_face : face;
  v["shine_y"] = state == Press::pressed ? "30" : "27";
  v["shine"] = state == Press::disabled ? "0.15" : "0.25";
  v["glyph"] = glyph(glyph_name, state == Press::disabled ? disabled_glyph : glyph_colour, f);
  return from_template(r, "round_button.svg", v);
}

std::string square_button(const AssetRegistry& r, int size, Rgb face, const std::string& glyph_name, Rgb glyph_colour,
                          Press state) {
  Values v = shared(size, face, state, 3, 7);
  const Rgb f = state == Press::disabled ? disabled_face : face;
  v["glyph"] = glyph(glyph_name, state == Press::disabled ? disabled_glyph : glyph_colour, f);
  return from_template(r, "square_button.svg", v);
}

std::string pill_button(const AssetRegistry& r, int w, int h, Rgb face, Press state, const std::string& decor) {
  const Rgb f = state == Press::disabled ? disabled_face : state == Press::pressed ? darker(face, 0.08) : face;
  const bool down = state == Press::pressed;
  // The radius stops at 40: a height of 100 would give 44 and gets 40, while 90 gives 39, fully
  // round ends.
  const double inner_w = w - 8, inner_h = h - 12, rx = std::min(inner_h / 2, 40.0);
  // At height 100 the face spans 4 to 87 at rest and 7 to 92 when pressed, reaching the bottom of
  // the inner area.
  const double face_y = down ? 7 : 4, face_h = down ? inner_h - 3 : inner_h - 5;
  return from_template(r, "pill_button.svg",
                       {{"w", std::to_string(w)},
                        {"h", std::to_string(h)},
                        {"inner_w", num(inner_w)},
                        {"inner_h", num(inner_h)},
                        {"rx", num(rx)},
                        {"shadow_y", num(8)},
                        {"shadow", down ? "0.08" : "0.15"},
                        {"rim", hex(darker(f, 0.18))},
                        {"face", hex(f)},
                        {"face_y", num(face_y)},
                        {"face_h", num(face_h)},
                        {"shine_x", num(4 + rx * 0.8)},
                        {"shine_y", num(face_y + inner_h * 0.12)},
                        {"shine_w", num(inner_w - rx * 1.6)},
                        {"shine_h", num(inner_h * 0.16)},
                        {"shine_rx", num(inner_h * 0.08)},
                        {"shine", state == Press::disabled ? "0.12" : "0.22"},
                        {"glyph", decor}});
}

}  // namespace vk::art
