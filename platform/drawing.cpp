/*
 * Works out, by arithmetic alone, where and how large things land on a target's pixels. Screen
 * units go through the letterbox and room coordinates through a Mapping, which a camera's port can
 * supply. A sprite call is resolved against the registry, its magnification feeds the raster scale
 * and size, and place() gives the rectangle it fills. PaintedScreen alone keeps state between
 * calls here, and it relies on begin() at each new frame.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <cmath>

namespace vk::drawing {

double clamp01(double a) { return std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0); }
// Rounds to nearest: 0.5 gives 127.5 and so 128.
std::uint8_t alpha_byte(double a) { return static_cast<std::uint8_t>(std::lround(clamp01(a) * 255)); }

// ---- the screen on the output ---------------------------------------------------------------------

Letterbox fit_screen(int out_w, int out_h, int screen_w, int screen_h) {
  Letterbox b;
  b.out_w = out_w, b.out_h = out_h;
  b.screen_w = std::max(1, screen_w), b.screen_h = std::max(1, screen_h);
  const double sw = b.screen_w, sh = b.screen_h;
  // The tighter side decides: 640 by 480 units on 1920 by 1080 pixels give min(3, 2.25) = 2.25, so
  // the screen is 1440 pixels wide and ox is 240.
  b.scale = (out_w > 0 && out_h > 0) ? std::min(out_w / sw, out_h / sh) : 1;
  if (!(b.scale > 0)) b.scale = 1;
  // Whole-pixel bars keep the screen's pixels on the output's pixels.
  b.ox = std::floor((out_w - sw * b.scale) / 2);
  b.oy = std::floor((out_h - sh * b.scale) / 2);
  return b;
}

// The units are written even when the answer is false. The far edges are excluded, so on a screen
// 640 wide 639.9 is inside and 640 is not.
bool Letterbox::to_units(double px, double py, double& ux, double& uy) const {
  ux = (px - ox) / scale;
  uy = (py - oy) / scale;
  return ux >= 0 && uy >= 0 && ux < screen_w && uy < screen_h;
}

void Letterbox::to_pixels(double ux, double uy, double& px, double& py) const {
  px = ux * scale + ox;
  py = uy * scale + oy;
}

FRect Letterbox::screen() const {
  return FRect{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(screen_w * scale),
               static_cast<float>(screen_h * scale)};
}

IRect Letterbox::screen_area() const {
  return IRect{static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(std::lround(screen_w * scale)),
               static_cast<int>(std::lround(screen_h * scale))};
}

bool Letterbox::fills_output() const {
  // The sizes are checked as well as the offsets because flooring can hide a narrow gap: 640
  // pixels in an output of 641 give ox = 0, yet one column stays uncovered.
  return ox <= 0 && oy <= 0 && screen_w * scale >= out_w && screen_h * scale >= out_h;
}

std::vector<FRect> Letterbox::bars() const {
  const FRect s = screen();
  const auto w = static_cast<float>(out_w), h = static_cast<float>(out_h);
  std::vector<FRect> out;
  if (ox > 0) {
    out.push_back(FRect{0, 0, s.x, h});
    // The right bar takes what is left, so an odd pixel falls to it: 640 in 643 leaves 1 on the
    // left and 2 on the right.
    out.push_back(FRect{s.x + s.w, 0, w - s.x - s.w, h});
  }
  if (oy > 0) {
    // These span only the screen's width, so they would not overlap side bars.
    out.push_back(FRect{s.x, 0, s.w, s.y});
    out.push_back(FRect{s.x, s.y + s.h, s.w, h - s.y - s.h});
  }
  return out;
}

std::optional<IRect> clip_region(int x, int y, int rw, int rh, int w, int h) {
  if (rw <= 0 || rh <= 0) return std::nullopt;
  // The sums are done in 64 bits because x + rw can overflow an int. A region from -10, 30 wide,
  // on a picture 100 wide becomes 0 to 20.
  const std::int64_t x0 = std::max<std::int64_t>(0, x), y0 = std::max<std::int64_t>(0, y);
  const std::int64_t x1 = std::min<std::int64_t>(w, std::int64_t{x} + rw);
  const std::int64_t y1 = std::min<std::int64_t>(h, std::int64_t{y} + rh);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return IRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// ---- pictures at a handful of scales ------------------------------------------------------------

int scale_bucket(double scale) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(scale > 0)) scale = 1;
  // Four buckets make a doubling: 1.5 gives 2.34, rounded up to bucket 3, a scale of about 1.68.
  // The small subtraction stops rounding error from lifting an exact 2 from bucket 4 to 5. The
  // clamp limits scales to 1/16 through 16.
  return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 1e-9)), -16, 16);
}

double bucket_scale(int bucket) { return std::exp2(bucket / 4.0); }

void raster_size(int box_w, int box_h, int bucket, int max_side, int& pw, int& ph) {
  raster_size_at(box_w, box_h, bucket_scale(bucket), max_side, pw, ph);
}

double raster_scale(double target_scale, double magnification) {
  if (!(target_scale > 0)) target_scale = 1;
  if (!(magnification > 0)) magnification = 1;
  const double whole = std::round(target_scale);
  if (whole >= 1 && std::fabs(target_scale - whole) <= 0.005 * whole)
    return bucket_scale(scale_bucket(target_scale * magnification));
  // A target scale of 1.3 with magnification 1 stays 1.3, where bucketing the product would give
  // about 1.41. The clamp keeps the result within the range the buckets cover.
  return std::clamp(target_scale * bucket_scale(scale_bucket(magnification)), bucket_scale(-16), bucket_scale(16));
}

void raster_size_at(int box_w, int box_h, double scale, int max_side, int& pw, int& ph) {
  const int w = std::max(1, box_w), h = std::max(1, box_h);
  double s = scale > 0 ? scale : 1;
  // One factor serves both sides, which keeps the shape: 200 by 100 at scale 4 with max_side 512
  // drops to 2.56 and becomes 512 by 256.
  s = std::min({s, static_cast<double>(max_side) / w, static_cast<double>(max_side) / h});
  pw = std::max(1, static_cast<int>(std::lround(w * s)));
  ph = std::max(1, static_cast<int>(std::lround(h * s)));
}

int wrap_frame(const SpriteInfo& info, int frame) {
  // At least one frame is assumed, or the remainder below would divide by zero.
  const int frames = std::max(1, info.frames);
  return frame < 0 ? 0 : frame % frames;
}

// ---- sprites ------------------------------------------------------------------------------------

double SpriteDraw::magnification() const { return std::max(std::fabs(xscale), std::fabs(yscale)); }

std::optional<SpriteDraw> sprite_draw(const AssetRegistry& assets, const std::string& name, int frame, double xscale,
                                      double yscale, double angle, Color color, double alpha, Blend blend) {
  if (alpha <= 0 || xscale == 0 || yscale == 0) return std::nullopt;
  SpriteDraw d;
  d.xscale = xscale, d.yscale = yscale, d.angle = angle, d.alpha = alpha;
  d.info = assets.sprite(name);
  // The placeholder keeps the call's scales, angle and alpha, but its box, origin, colour and
  // blend stay at the defaults.
  if (!d.info) {
    assets.note_missing(name);
    return d;
  }
  d.frame = wrap_frame(*d.info, frame);
  d.box_w = d.info->width, d.box_h = d.info->height;
  d.origin_x = d.info->origin_x, d.origin_y = d.info->origin_y;
  d.color = color, d.blend = blend;
  return d;
}

std::optional<SpriteDraw> stretched_draw(const AssetRegistry& assets, const std::string& name, int frame, double w,
                                         double h, Color color, double alpha) {
  if (alpha <= 0 || w == 0 || h == 0) return std::nullopt;
  SpriteDraw d;
  d.alpha = alpha;
  d.info = assets.sprite(name);
  if (!d.info) {
    assets.note_missing(name);
    // The scales are taken against the placeholder's own box so that it still fills the asked
    // size: a width of 300 gives 3.
    d.xscale = w / kPlaceholderSize, d.yscale = h / kPlaceholderSize;
    return d;
  }
  d.frame = wrap_frame(*d.info, frame);
  d.box_w = d.info->width, d.box_h = d.info->height;
  // The origin stays 0, so the rectangle starts at the caller's point. A negative side gives a
  // negative scale and mirrors the picture.
  d.xscale = w / std::max(1, d.info->width), d.yscale = h / std::max(1, d.info->height);
  d.color = color;
  return d;
}

Placement place(const Mapping& m, double box_w, double box_h, double origin_x, double origin_y, double x, double y,
                double xscale, double yscale) {
  // Edges are measured from the origin, and a negative scale swaps them. A box 10 wide with origin
  // 2 and scale -1 runs from 2 to -8: at one pixel per room pixel, dst starts 8 left of the point
  // and is 10 wide.
  const double x0 = -origin_x * xscale, x1 = (box_w - origin_x) * xscale;
  const double y0 = -origin_y * yscale, y1 = (box_h - origin_y) * yscale;
  const float ax = m.px(x), ay = m.py(y);
  Placement p;
  p.dst = FRect{ax + static_cast<float>(std::min(x0, x1) * m.sx), ay + static_cast<float>(std::min(y0, y1) * m.sy),
                static_cast<float>(std::fabs(x1 - x0) * m.sx), static_cast<float>(std::fabs(y1 - y0) * m.sy)};
  // The anchor point relative to dst, so a turn leaves (x, y) where it is. In the mirrored example
  // above it is 8 from the left edge.
  p.centre = FPoint{ax - p.dst.x, ay - p.dst.y};
  p.flip_x = xscale < 0, p.flip_y = yscale < 0;
  return p;
}

// ---- rectangles and lines -----------------------------------------------------------------------

FBox rect_pixels(const Mapping& m, double x1, double y1, double x2, double y2) {
  return FBox{m.px(std::min(x1, x2)), m.py(std::min(y1, y2)), m.px(std::max(x1, x2)), m.py(std::max(y1, y2))};
}

std::array<FRect, 4> outline_strips(const Mapping& m, const FBox& box) {
  const float l = box.left, t = box.top, r = box.right, b = box.bottom;
  // Half the box is the most a strip may take, so in a thin box opposite strips meet without
  // overlapping and a translucent outline is not painted twice.
  const float ex = std::min(std::max(1.0f, static_cast<float>(m.sx)), (r - l) / 2);
  const float ey = std::min(std::max(1.0f, static_cast<float>(m.sy)), (b - t) / 2);
  return {FRect{l, t, r - l, ey}, FRect{l, b - ey, r - l, ey}, FRect{l, t + ey, ex, b - t - 2 * ey},
          FRect{r - ex, t + ey, ex, b - t - 2 * ey}};
}

std::optional<std::array<FPoint, 4>> line_quad(const Mapping& m, double x1, double y1, double x2, double y2,
                                               double width) {
  if (!(width > 0)) return std::nullopt;
  const float ax = m.px(x1), ay = m.py(y1), bx = m.px(x2), by = m.py(y2);
  const float dx = bx - ax, dy = by - ay;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Also keeps the division by len below from dividing by zero.
  if (len <= 0) return std::nullopt;
  const float half = std::max(1.0f, static_cast<float>(width * m.raster())) / 2;
  // A vector at right angles to the line, half its thickness long. From (0, 0) to (10, 0) at 4
  // pixels thick, the corners are (0, 2), (0, -2), (10, -2) and (10, 2).
  const float nx = -dy / len * half, ny = dx / len * half;
  return std::array<FPoint, 4>{FPoint{ax + nx, ay + ny}, FPoint{ax - nx, ay - ny}, FPoint{bx - nx, by - ny},
                               FPoint{bx + nx, by + ny}};
}

// ---- text ---------------------------------------------------------------------------------------

std::vector<std::string> split_lines(const std::string& s) {
  // Starts with one line, so a text that ends in a newline gains an empty last line: "a\n" is two
  // lines.
  std::vector<std::string> lines(1);
  for (char c : s) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

int font_pixels(int size_px, double raster) { return std::max(1, static_cast<int>(std::lround(size_px * raster))); }

double widest_line(const std::string& s, const std::function<double(const std::string&)>& width_of) {
  double widest = 0;
  for (const std::string& line : split_lines(s))
    if (!line.empty()) widest = std::max(widest, width_of(line));
  return widest;
}

double block_height(std::size_t lines, double line_skip, double height) {
  // The count becomes a double before 1 is taken off, since an unsigned 0 would wrap round. Three
  // lines with skip 20 and height 18 are 58 tall.
  return (static_cast<double>(lines) - 1) * line_skip + height;
}

TextBlock text_block(std::size_t lines, double line_skip_px, double height_px, double raster, VAlign valign) {
  const double skip = line_skip_px / raster;
  // Dividing by raster, which must not be 0, turns font pixels into room pixels. Two lines with
  // skip 20 and height 18 at raster 2 are 19 tall, so middle alignment puts the top at -9.5.
  const double block_h = ((static_cast<double>(lines) - 1) * line_skip_px + height_px) / raster;
  const double top = valign == VAlign::top ? 0 : valign == VAlign::middle ? -block_h / 2 : -block_h;
  return TextBlock{top, skip};
}

double line_left(double width, HAlign halign) {
  return halign == HAlign::left ? 0 : halign == HAlign::center ? -width / 2 : -width;
}

// ---- camera ports -------------------------------------------------------------------------------

Port camera_port(const Camera& cam, const Mapping& screen, int max_side) {
  Port p;
  // The horizontal scale is used for both axes, so `screen` must scale evenly, as the letterbox
  // does.
  const double k = screen.sx;
  const double pw = cam.port_w * k, ph = cam.port_h * k;
  // Phrased so that NaN fails too; the port then stays not shown. It also rules out dividing by an
  // empty view below.
  if (!(pw >= 0.5 && ph >= 0.5 && cam.view_w > 0 && cam.view_h > 0)) return p;
  p.shown = true;
  // Part pixels count as whole ones, but the small subtraction keeps rounding error from adding a
  // pixel, so 480.0000001 stays 480.
  p.w = std::min(max_side, static_cast<int>(std::ceil(pw - 1e-6)));
  p.h = std::min(max_side, static_cast<int>(std::ceil(ph - 1e-6)));
  p.exact_w = pw, p.exact_h = ph;
  // The port is copied pixel for pixel; whole-pixel positions keep it sharp unless it is turned.
  p.x = screen.tx + (cam.port_x + cam.offset_x) * k, p.y = screen.ty + (cam.port_y + cam.offset_y) * k;
  if (cam.angle == 0) p.x = std::round(p.x), p.y = std::round(p.y);
  // Taken from the exact size, not the rounded-up w and h, so rounding does not stretch the view.
  p.sx = pw / cam.view_w, p.sy = ph / cam.view_h;
  p.angle = cam.angle;
  p.view_x = cam.view_x, p.view_y = cam.view_y;
  return p;
}

// Call it once per port, in drawing order: each call compares the port with those before it and
// then records it, so a repeated call would find the port overlapping itself.
bool PaintedScreen::port_needs_background(const Port& port) {
  Box box{port.x, port.y, port.x + port.w, port.y + port.h};
  if (port.angle != 0) {
    // Half the diagonal reaches every corner at any angle: a port of 300 by 400 has r = 250 and
    // counts as a square of 500 about its centre.
    const double r = std::hypot(port.w, port.h) / 2, cx = port.x + port.w / 2.0, cy = port.y + port.h / 2.0;
    box = Box{cx - r, cy - r, cx + r, cy + r};
  }
  // A turned port asks for its background even on an untouched screen.
  bool needs = touched_ || port.angle != 0;
  // Ports side by side share a pixel row where their edges fall inside one: that much is no overlap.
  for (const Box& b : boxes_)
    if (b.x0 + 1 < box.x1 && box.x0 + 1 < b.x1 && b.y0 + 1 < box.y1 && box.y0 + 1 < b.y1) needs = true;
  boxes_.push_back(box);
  return needs;
}

}  // namespace vk::drawing
