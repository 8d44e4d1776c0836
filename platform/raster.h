// Pixels drawn by the processor: the few operations a 2D canvas needs (clear, fill, copy a picture
// scaled, turned, mirrored, tinted and faded, fill a convex quad), written for speed on pictures of
// premultiplied 0xAARRGGBB pixels. Everything samples at pixel centres, nearest neighbour, and clips
// to a rectangle of the target.
#pragma once

#include <cstdint>
#include <vector>

namespace vk::raster {

// A picture of premultiplied ARGB pixels, row after row, no padding.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  Image() = default;
  Image(int width, int height, std::uint32_t fill = 0);
  std::uint32_t* row(int y) { return px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w); }
  const std::uint32_t* row(int y) const {
    return px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
  }
};

// Pixels x0 <= x < x1, y0 <= y < y1.
struct Clip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Clip whole(const Image& img);
Clip meet(const Clip& a, const Clip& b);

enum class Mode { copy, over, add };

// A straight-alpha colour as the premultiplied pixel it paints.
std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// The straight-alpha colour of a premultiplied pixel (what a PNG stores).
std::uint32_t unpremultiply_translucent(std::uint32_t argb);
inline std::uint32_t unpremultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  return a == 255 ? argb : a == 0 ? 0 : unpremultiply_translucent(argb);
}

void clear(Image& dst, std::uint32_t argb);
// Covers the pixels whose centres lie in x..x+w, y..y+h.
void fill(Image& dst, const Clip& clip, float x, float y, float w, float h, std::uint32_t argb, Mode mode);

// How a picture lands on the target: its w by h box stretched over `dst_x, dst_y, dst_w, dst_h`, mirrored
// inside that box, then turned `angle_cw` degrees clockwise about (`centre_x`, `centre_y`) of the box.
struct Placement {
  float dst_x = 0, dst_y = 0, dst_w = 0, dst_h = 0;
  double angle_cw = 0;
  float centre_x = 0, centre_y = 0;
  bool flip_x = false, flip_y = false;
};
// Tint and fade: each channel of the picture times r/255, g/255, b/255, and all of it times a/255.
struct Modulate {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool none() const { return (r & g & b & a) == 255; }
};
void draw(Image& dst, const Clip& clip, const Image& src, const Placement& at, Modulate mod, Mode mode);
// The box on the target that a placed picture covers, turned: left, top, right, bottom.
void covered_box(const Placement& at, double box[4]);

// How many target pixels the calling thread has painted (blended, copied or filled) so far: the work a
// drawing costs, for benchmarks to weigh it against the machine's speed.
std::uint64_t pixels_painted();

// A convex quad (four corners in order), covering the pixels whose centres lie inside it.
void quad(Image& dst, const Clip& clip, const float xs[4], const float ys[4], std::uint32_t argb, Mode mode);

}  // namespace vk::raster
