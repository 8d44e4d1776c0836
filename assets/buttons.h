// The game's button faces: round, square and pill shapes in up, pressed and disabled states.
#pragma once

#include <string>

#include "assets/svg_kit.h"

namespace vk::art {

enum class Press { up, pressed, disabled };

// Frame conventions used by the tables: 0 up, 1 pressed, 2 disabled.
inline Press press_of(int frame) { return frame == 1 ? Press::pressed : frame == 2 ? Press::disabled : Press::up; }

// `glyph` names a shape of glyphs.h drawn on the face.
std::string round_button(const AssetRegistry& r, int size, Rgb face, const std::string& glyph, Rgb glyph_colour,
                         Press state);
std::string square_button(const AssetRegistry& r, int size, Rgb face, const std::string& glyph, Rgb glyph_colour,
                          Press state);
// `decor` is extra SVG drawn over the face in the button's own units (w by h).
std::string pill_button(const AssetRegistry& r, int w, int h, Rgb face, Press state, const std::string& decor = "");

}  // namespace vk::art
