// The menu artwork's title, the game's name across its top, in the artwork's own pixels (700 by 560).
#pragma once

namespace vk::art {

// Narrow enough that on a 700 px menu the promotion fan running down the right edge stays clear of it.
inline constexpr double kTitleTop = 37, kTitleHeight = 62, kTitleGap = 16;
// The letters' stroke, half of it beyond each edge of a letter's box, and the shadow's drop below them.
inline constexpr double kTitleStroke = 20, kTitleShadowDrop = 6;

// The left edge of the first letter's box and the right edge of the last, the word centred on x 350.
double title_left();
double title_right();

}  // namespace vk::art
