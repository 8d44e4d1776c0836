// The screen's shape. The game is laid out 1280 room pixels high and at least 700 wide, the board's
// width. A display narrower than that shape (most phones since 18:9) keeps the 700-pixel width and
// gets a taller view instead, the extra height split evenly above and below the room, so that nothing
// of the game moves in room coordinates and the whole board stays on screen.
#pragma once

#include <algorithm>

namespace vk {

inline constexpr double kRoomHeight = 1280;
inline constexpr double kBoardWidth = 700;

// How much taller than 1280 the view must be to show 700 room pixels across a display of this size
// (either way up); 0 for displays of 1280:700 and wider.
inline double tall_extra_height(double display_w, double display_h) {
  const double shorter = std::min(display_w, display_h), longer = std::max(display_w, display_h);
  if (shorter <= 0 || kRoomHeight * shorter / longer >= kBoardWidth) return 0;
  return kBoardWidth * longer / shorter - kRoomHeight;
}

}  // namespace vk
