// The drawing rules every canvas shares, whatever paints its pixels (the desktop's painters, the page's
// 2D context): how the game's screen sits on the output, how room coordinates land on a target's
// pixels, where a sprite, a rectangle's outline, a line and a block of text go, how pictures are
// rasterised at a handful of scales, and where a camera's port lies. A backend asks these and only
// paints what they answer. No SDL and no browser here, so the native tests cover all of it.
//
// Pixel positions are floats, as painters take them; the arithmetic of each rule is part of the rule
// (a picture placed a float's rounding away lands on other pixels).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/canvas.h"

namespace vk::drawing {

struct FPoint {
  float x = 0, y = 0;
};
// x, y, w, h in pixels of a target.
struct FRect {
  float x = 0, y = 0, w = 0, h = 0;
};
// Whole pixels x, y, w, h.
struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// The same by its edges.
struct FBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  FRect rect() const { return FRect{left, top, right - left, bottom - top}; }
};

// A canvas's alpha (any number, NaN included) as a fraction from 0 to 1, and as a byte.
double clamp01(double a);
std::uint8_t alpha_byte(double a);

// ---- the screen on the output ---------------------------------------------------------------------

// The game's screen (screen_w by screen_h units) fitted into the output (out_w by out_h pixels) as
// large as it goes, centred, with black bars on whole pixels so that the screen's pixels stay on the
// output's: px = unit * scale + ox.
struct Letterbox {
  int out_w = 0, out_h = 0;
  int screen_w = 1, screen_h = 1;
  double scale = 1, ox = 0, oy = 0;

  // Maps an output pixel to screen units; false on the bars.
  bool to_units(double px, double py, double& ux, double& uy) const;
  void to_pixels(double ux, double uy, double& px, double& py) const;
  // The screen's pixels on the output, bars left out.
  FRect screen() const;
  // The same on whole pixels, as a screenshot holds them.
  IRect screen_area() const;
  // No bars: the screen covers the whole output.
  bool fills_output() const;
  // The bars (left, right, top, bottom; those of no width left out).
  std::vector<FRect> bars() const;
};
// A screen of w by h units (at least 1 each) on an output of out_w by out_h pixels (0: none yet, scale 1).
Letterbox fit_screen(int out_w, int out_h, int screen_w, int screen_h);

// The part of a picture w by h pixels that the region from (x, y), rw by rh, covers; none when they do
// not meet.
std::optional<IRect> clip_region(int x, int y, int rw, int rh, int w, int h);

// ---- room coordinates on a target ---------------------------------------------------------------

// How room coordinates land on a target's pixels: px = x * sx + tx, py = y * sy + ty.
struct Mapping {
  double sx = 1, sy = 1, tx = 0, ty = 0;
  // Pictures and fonts are rasterised at this many pixels per room pixel: the finer of the two scales.
  double raster() const { return sx > sy ? sx : sy; }
  float px(double x) const { return static_cast<float>(x * sx + tx); }
  float py(double y) const { return static_cast<float>(y * sy + ty); }
};

// ---- pictures at a handful of scales ------------------------------------------------------------

// Pictures are rasterised at a scale rounded up to a quarter octave, so a slowly growing sprite reuses
// a handful of rasters and is never shown more than 19% magnified. Buckets run from -16 to 16.
int scale_bucket(double scale);
double bucket_scale(int bucket);
// The pixels of a box_w by box_h picture rasterised at a bucket, no side above max_side (the scale
// shrinks to fit, keeping the shape).
void raster_size(int box_w, int box_h, int bucket, int max_side, int& pw, int& ph);
// The scale a picture shown `magnification` times its box is rasterised at, on a target of
// `target_scale` pixels per room pixel (Mapping::raster()). On a target at a whole scale (within half
// a percent: 1, 2, 3...) it is the product's bucket, as above. On one at a fractional scale (a window a
// little larger or smaller than the screen) the target's scale is taken as it is and only the
// magnification bucketed, so that its pictures are rasterised at the size they are shown, not up to 19%
// larger in each direction.
double raster_scale(double target_scale, double magnification);
// The pixels of a box_w by box_h picture rasterised at `scale`, as raster_size does for a bucket.
void raster_size_at(int box_w, int box_h, double scale, int max_side, int& pw, int& ph);
// The frame of a sprite a frame number draws: it wraps, and a negative one draws the first.
int wrap_frame(const SpriteInfo& info, int frame);

// ---- sprites ------------------------------------------------------------------------------------

// The box drawn for a sprite the registry does not have (a checked placeholder), in room pixels.
inline constexpr int kPlaceholderSize = 100;

// A sprite call resolved: the picture to draw (`info` null: the placeholder) and its box, origin and
// scales in room pixels.
struct SpriteDraw {
  const SpriteInfo* info = nullptr;
  int frame = 0;
  double box_w = kPlaceholderSize, box_h = kPlaceholderSize, origin_x = 0, origin_y = 0;
  double xscale = 1, yscale = 1, angle = 0;  // scales (negative mirrors); degrees counter-clockwise
  Color color = kWhite;
  double alpha = 1;
  Blend blend = Blend::normal;
  // How much larger than its box it is shown: its raster is this times the target's.
  double magnification() const;
};
// Canvas::sprite and Canvas::sprite_stretched as what they draw; none when they draw nothing (no
// alpha, a scale or side of 0). A missing name is noted in the registry and draws the placeholder.
std::optional<SpriteDraw> sprite_draw(const AssetRegistry& assets, const std::string& name, int frame, double xscale,
                                      double yscale, double angle, Color color, double alpha, Blend blend);
std::optional<SpriteDraw> stretched_draw(const AssetRegistry& assets, const std::string& name, int frame, double w,
                                         double h, Color color, double alpha);

// Where a picture lands: its box stretched over `dst` (mirrored inside it when flipped), then turned
// about `centre`, a point relative to dst's corner.
struct Placement {
  FRect dst;
  FPoint centre;
  bool flip_x = false, flip_y = false;
};
// A picture whose box is box_w by box_h room pixels at scale 1, placed so that the point (origin_x,
// origin_y) of the box lands on (x, y), scaled (negative mirrors) about that point.
Placement place(const Mapping& m, double box_w, double box_h, double origin_x, double origin_y, double x, double y,
                double xscale, double yscale);

// ---- rectangles and lines -----------------------------------------------------------------------

// The pixels a rectangle from (x1, y1) to (x2, y2) covers, corners in either order.
FBox rect_pixels(const Mapping& m, double x1, double y1, double x2, double y2);
// A rectangle's one-room-pixel outline (at least a pixel) as four strips that do not overlap, so that a
// translucent outline is even: top, bottom, left, right.
std::array<FRect, 4> outline_strips(const Mapping& m, const FBox& box);
// A line `width` room pixels wide as the quad it fills (corners in order); never thinner than a pixel,
// or it would flicker in and out as it moves. None for a line of no length or no width.
std::optional<std::array<FPoint, 4>> line_quad(const Mapping& m, double x1, double y1, double x2, double y2,
                                               double width);

// ---- text ---------------------------------------------------------------------------------------

// The lines of a text, split at '\n' (a '\r' is dropped); an empty text is one empty line.
std::vector<std::string> split_lines(const std::string& s);
// The pixel size of a font of size_px room pixels drawn at `raster` pixels per room pixel.
int font_pixels(int size_px, double raster);
// The widest line of a text, each line measured by `width_of` (an empty line is 0 wide).
double widest_line(const std::string& s, const std::function<double(const std::string&)>& width_of);
// A block of `lines` lines, each line_skip below the last and the last `height` tall.
double block_height(std::size_t lines, double line_skip, double height);

// A block of text about its point, in room pixels: line i's top is top + i * line_skip below the point.
struct TextBlock {
  double top = 0, line_skip = 0;
  double line_top(std::size_t i) const { return top + static_cast<double>(i) * line_skip; }
};
// `lines` lines of a font whose line skip and height are in font pixels, drawn at `raster` font pixels
// per room pixel (1: the block in font pixels), aligned vertically about the point.
TextBlock text_block(std::size_t lines, double line_skip_px, double height_px, double raster, VAlign valign);
// The left edge of a line `width` wide aligned horizontally about the point.
double line_left(double width, HAlign halign);

// ---- camera ports -------------------------------------------------------------------------------

// A camera's port on its target: where it lies in pixels and how the camera's view maps onto it.
struct Port {
  bool shown = false;   // false: too small or an empty view, and the camera draws nothing
  double x = 0, y = 0;  // the port's corner on the target: on whole pixels unless turned
  int w = 0, h = 0;     // the pixels it covers (at most max_side each)
  double exact_w = 0, exact_h = 0;
  double sx = 1, sy = 1;  // room pixels of the view to pixels of the port
  double angle = 0;       // degrees counter-clockwise about its centre
  double view_x = 0, view_y = 0;
  // The view on the target in place, inside the port.
  Mapping in_place() const { return Mapping{sx, sy, x - view_x * sx, y - view_y * sy}; }
  // The view on a picture of the port's own size (a pass copied to the port once drawn).
  Mapping in_pass() const { return Mapping{sx, sy, -view_x * sx, -view_y * sy}; }
  // The centre the port turns about, relative to its corner.
  FPoint centre() const { return FPoint{static_cast<float>(exact_w / 2), static_cast<float>(exact_h / 2)}; }
};
// The port of `camera` on a target whose screen units land on pixels by `screen` (the letterbox's
// scale and bars for the screen; scale 1 for a surface).
Port camera_port(const Camera& camera, const Mapping& screen, int max_side);

// Which parts of a frame hold something more than its background so far, so that a camera port drawn in
// place where only the background is need not paint it again.
class PaintedScreen {
 public:
  // A new frame: only its background.
  void begin() { boxes_.clear(), touched_ = false; }
  // Something was drawn on the screen outside any port.
  void touch() { touched_ = true; }
  // A port about to be drawn in place: whether it must paint its background first. It then counts as
  // painted (turned ports over the square their turn may sweep).
  bool port_needs_background(const Port& port);

 private:
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes_;
  bool touched_ = false;
};

}  // namespace vk::drawing
