// Flat icon shapes shared by buttons and HUD icons, drawn in a 120 by 120 box centred on (60, 60).
// Nest them with a scale to use them at other sizes.
#pragma once

#include <string>

#include "assets/svg_kit.h"

namespace vk::art {

// `ink_colour` draws the shape; `hole` is used for cut-outs (keyholes, doors) and should match what lies
// behind the glyph. Unknown names give an empty string.
std::string glyph(const std::string& name, Rgb ink_colour, Rgb hole = white);

}  // namespace vk::art
