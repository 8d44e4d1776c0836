// Pixels drawn by the processor: the few operations a 2D canvas needs (clear, fill, copy a picture
// scaled, turned, mirrored, tinted and faded, fill a convex quad), written for speed on pictures of
// premultiplied 0xAARRGGBB pixels. Everything samples at pixel centres, nearest neighbour, and clips
// to a rectangle of the target.
#pragma once

#include <cstdint>
#include <vector>

namespace vk::raster {

// A picture of premultiplied ARGB pixels, row after row, no padding: its own, or a view of pixels
// someone else owns (a window's surface). A copy always owns its pixels.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // empty for a view
  Image() = default;
  Image(int width, int height, std::uint32_t fill = 0);
  static Image view(std::uint32_t* pixels, int width, int height);
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  ~Image() = default;
  std::uint32_t* data() { return view_ ? view_ : px.data(); }
  const std::uint32_t* data() const { return view_ ? view_ : px.data(); }
  std::uint32_t* row(int y) { return data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w); }
  const std::uint32_t* row(int y) const { return data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w); }
  std::size_t size() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

 private:
  std::uint32_t* view_ = nullptr;
};

// Pixels x0 <= x < x1, y0 <= y < y1.
struct Clip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Clip whole(const Image& img);
Clip meet(const Clip& a, const Clip& b);

enum class Mode { copy, over, add };

// Pixels x0 <= x < x1 of a row.
struct Span {
  int x0 = 0, x1 = 0;
};

// The pixels of rows y0 <= y < y1 that a drawing may paint: row y only inside spans[first[y - y0]] up to
// spans[first[y - y0 + 1]] (sorted, apart); other rows not at all. A drawing given none paints all it
// covers. platform/raster_cover.h makes them from what later paint hides.
struct Visible {
  int y0 = 0, y1 = 0;
  const std::uint32_t* first = nullptr;
  const Span* spans = nullptr;
};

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
void fill(Image& dst, const Clip& clip, float x, float y, float w, float h, std::uint32_t argb, Mode mode,
          const Visible* visible = nullptr);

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
void draw(Image& dst, const Clip& clip, const Image& src, const Placement& at, Modulate mod, Mode mode,
          const Visible* visible = nullptr);
// The box on the target that a placed picture covers, turned: left, top, right, bottom.
void covered_box(const Placement& at, double box[4]);

// Asks for the first rows of a box of the target to be brought into the cache, ahead of painting it.
void want(const Image& dst, const Clip& box);

// How many target pixels the calling thread has painted (blended, copied or filled) so far: the work a
// drawing costs, for benchmarks to weigh it against the machine's speed.
std::uint64_t pixels_painted();

// A convex quad (four corners in order), covering the pixels whose centres lie inside it.
void quad(Image& dst, const Clip& clip, const float xs[4], const float ys[4], std::uint32_t argb, Mode mode,
          const Visible* visible = nullptr);

// ---- the pixels each operation reaches, for platform/raster_cover.h ----------------------------------

// The rows and columns a fill or quad paints: the same pixel centres the drawing takes.
Clip fill_box(const Image& dst, const Clip& clip, float x, float y, float w, float h);
// A quad's painted span on row y (empty when the row misses it), within `clip` and the target.
Span quad_span(const Image& dst, const Clip& clip, const float xs[4], const float ys[4], int y);
Clip quad_rows(const Image& dst, const Clip& clip, const float ys[4]);
// How a turned copy maps target pixels back into its source: u = ua * x + ub * y + uc (at pixel
// centres), v likewise; rows y0..y1 and columns xa..xb are the most it may reach.
struct Turned {
  Turned(const Image& dst, const Clip& clip, const Image& src, const Placement& at);
  int y0 = 0, y1 = 0, xa = 0, xb = 0;
  double ua = 0, ub = 0, uc = 0, va = 0, vb = 0, vc = 0, sw = 0, sh = 0;
  // The pixels of row y whose centres fall inside the source (every one of them is painted).
  Span row(int y) const;
};
// Whether a placement is drawn as a straight copy (not turned).
bool straight(const Placement& at);
// The box a copy may paint in, within the clip and the target (empty when nothing).
Clip draw_box(const Image& dst, const Clip& clip, const Image& src, const Placement& at);
// For a straight copy: the target columns (x0 + i) of `box` that show source column cols[i], and the
// source row that each target row shows.
void straight_columns(const Image& src, const Placement& at, const Clip& box, std::vector<int>& cols);
struct StraightRows {
  StraightRows(const Image& src, const Placement& at)
      : ky(src.h / static_cast<double>(at.dst_h)), top(at.dst_y), last(src.h - 1), flip(at.flip_y) {}
  int operator()(int y) const {
    int v = static_cast<int>((y + 0.5 - top) * ky);
    v = v < 0 ? 0 : v > last ? last : v;
    return flip ? last - v : v;
  }
  double ky, top;
  int last;
  bool flip;
};

}  // namespace vk::raster
