/*
 * Maps bar_color to fixed colours. frame_tint follows scheme_color except for 8, so a changed
 * scheme colour changes its frame tint too.
 */
#include "base/schemes.h"

namespace vk {

Color scheme_color(int bar_color) {
  switch (bar_color) {
    case 1:
      return {254, 118, 118};
    case 3:
      return {255, 204, 0};
    case 4:
      return {76, 217, 100};
    case 5:
      return {52, 170, 220};
    case 8:
      return {197, 148, 249};
    default:
      return {239, 131, 68};
  }
}

Color frame_tint(int bar_color) { return bar_color == 8 ? Color{201, 192, 249} : scheme_color(bar_color); }

}  // namespace vk
