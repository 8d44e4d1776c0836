// Small value types shared by the engine and the game: colours and boxes.
#pragma once

#include <cstdint>

namespace vk {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kTextGrey{79, 79, 79};

// A box in room pixels. Boxes are half-open: a box from 0 to 100 covers x in [0, 100), so the boxes of
// two neighbouring cells never meet.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool meets(const Box& o) const {
    return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

}  // namespace vk
