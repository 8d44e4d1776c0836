#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/svg_size.h"

// The page's side of drawing (vulknogg_pre.js). Coordinates are pixels of the target.
// clang-format off
EM_JS(void, vkw_picture, (int id, const char* svg, int w, int h), { VKWeb.picture(id, UTF8ToString(svg), w, h); });
EM_JS(void, vkw_fill, (int t, double x, double y, double w, double h, int r, int g, int b, double a, int mode), {
  VKWeb.fill(t, x, y, w, h, r, g, b, a, mode);
});
EM_JS(void, vkw_line, (int t, double ax, double ay, double bx, double by, double width, int r, int g, int b, double a), {
  VKWeb.line(t, ax, ay, bx, by, width, r, g, b, a);
});
EM_JS(void, vkw_image, (int t, int pic, int pw, int ph, int r, int g, int b, double dx, double dy, double dw, double dh,
                        double cx, double cy, double angle, int flip_x, int flip_y, double a, int additive), {
  VKWeb.image(t, pic, pw, ph, r, g, b, dx, dy, dw, dh, cx, cy, angle, flip_x, flip_y, a, additive);
});
EM_JS(void, vkw_copy, (int t, int src, double dx, double dy, double dw, double dh, double cx, double cy, double angle,
                       double a), {
  VKWeb.copy(t, src, dx, dy, dw, dh, cx, cy, angle, a);
});
EM_JS(void, vkw_text, (int t, int px, const char* s, double x, double y, int halign, int valign, int r, int g, int b,
                       double a, double xs, double ys, double angle, double raster), {
  VKWeb.text(t, px, UTF8ToString(s), x, y, halign, valign, r, g, b, a, xs, ys, angle, raster);
});
EM_JS(void, vkw_text_gradient, (int t, int px, const char* s, double x, double y, int halign, int valign,
                                int top_left, int top_right, int bottom, double a, double xs, double ys), {
  VKWeb.textGradient(t, px, UTF8ToString(s), x, y, halign, valign, top_left, top_right, bottom, a, xs, ys);
});
EM_JS(double, vkw_text_width, (int px, const char* s), { return VKWeb.textWidth(px, UTF8ToString(s)); });
EM_JS(double, vkw_text_height, (int px, int lines), { return VKWeb.textHeight(px, lines); });
EM_JS(void, vkw_surface, (int id, int w, int h), { VKWeb.surface(id, w, h); });
EM_JS(void, vkw_surface_free, (int id), { VKWeb.surfaceFree(id); });
EM_JS(void, vkw_pass, (int w, int h, int r, int g, int b), { VKWeb.pass(w, h, r, g, b); });
EM_JS(void, vkw_port, (int t, double x, double y, int w, int h, double angle, int r, int g, int b, int clear), {
  VKWeb.port(t, x, y, w, h, angle, r, g, b, clear);
});
EM_JS(void, vkw_port_end, (int t), { VKWeb.portEnd(t); });
EM_JS(void, vkw_layer, (int n, int w, int h), { VKWeb.layer(n, w, h); });
EM_JS(void, vkw_layer_draw, (int t, int n, int x, int y), { VKWeb.layerDraw(t, n, x, y); });
EM_JS(int, vkw_save_png, (int t, int x, int y, int w, int h, const char* path), {
  return VKWeb.savePng(t, x, y, w, h, UTF8ToString(path));
});
EM_JS(void, vkw_flush, (), { VKWeb.flush(); });
// clang-format on

namespace vk {
namespace {

constexpr int kPass = -1;
constexpr int kLayerBase = -100;  // kept layer n is the page's target kLayerBase - n
constexpr int kLayers = 4;
constexpr int kPlaceholder = -1;
constexpr int kPlaceholderSize = 100;

double clamp01(double a) { return std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0); }

// Pictures are rasterised at a scale rounded up to a quarter octave, so a growing sprite reuses a
// handful of rasters and is never shown more than 19% magnified.
double bucket_scale(double scale) {
  if (!(scale > 0)) scale = 1;
  const int bucket = std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 1e-9)), -16, 16);
  return std::exp2(bucket / 4.0);
}

int line_count(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> lines(1);
  for (char c : s) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

}  // namespace

WebCanvas::WebCanvas(const AssetRegistry& assets) : assets_(assets) {}

void WebCanvas::register_pictures() {
  int id = 0;
  for (const auto& [name, info] : assets_.sprites()) {
    const int frames = std::max(1, info.frames);
    for (int f = 0; f < frames; ++f) {
      const int w = std::max(1, info.width), h = std::max(1, info.height);
      const std::string svg = info.svg ? svg_at_size(info.svg(f), w, h, w, h) : std::string();
      pictures_[{name, f}] = id;
      vkw_picture(id, svg.c_str(), w, h);
      ++id;
    }
  }
}

int WebCanvas::picture(const SpriteInfo& info, int frame) const {
  const int frames = std::max(1, info.frames);
  const int f = frame < 0 ? 0 : frame % frames;
  auto it = pictures_.find({info.name, f});
  return it == pictures_.end() ? kPlaceholder : it->second;
}

void WebCanvas::set_output(int pixel_w, int pixel_h) {
  if (pixel_w == out_w_ && pixel_h == out_h_) return;
  if (in_camera_) end_camera();
  if (in_frame_) {
    frame_drawn_ = false;
    cur_ = Target{};
    saved_.clear();
  }
  out_w_ = std::max(0, pixel_w);
  out_h_ = std::max(0, pixel_h);
  drawing_layer_ = -1;
  layers_.clear();
  last_frame_kept_ = false;
  layout();
}

void WebCanvas::layout() {
  const double sw = std::max(1, scr_w_), sh = std::max(1, scr_h_);
  scale_ = (out_w_ > 0 && out_h_ > 0) ? std::min(out_w_ / sw, out_h_ / sh) : 1;
  if (!(scale_ > 0)) scale_ = 1;
  ox_ = std::floor((out_w_ - sw * scale_) / 2);
  oy_ = std::floor((out_h_ - sh * scale_) / 2);
}

bool WebCanvas::screen_to_units(double px, double py, double& ux, double& uy) const {
  ux = (px - ox_) / scale_;
  uy = (py - oy_) / scale_;
  return ux >= 0 && uy >= 0 && ux < scr_w_ && uy < scr_h_;
}

bool WebCanvas::save_screen_png(const std::string& path) {
  if (in_frame_ || !last_frame_kept_) return false;
  return vkw_save_png(0, static_cast<int>(ox_), static_cast<int>(oy_), static_cast<int>(std::lround(scr_w_ * scale_)),
                      static_cast<int>(std::lround(scr_h_ * scale_)), path.c_str()) != 0;
}

// ---- drawing ------------------------------------------------------------------------------------

// Draws a picture whose box is room_w by room_h at scale 1, placed so that (box_ox, box_oy) of the box
// lands on (x, y); scaled (negative mirrors) and turned counter-clockwise about that point.
void WebCanvas::draw_picture(int pic, double raster, double room_w, double room_h, double box_ox, double box_oy,
                             double x, double y, double xscale, double yscale, double angle, Color color, double alpha,
                             Blend blend) {
  if (cur_.skip) return;
  const double x0 = -box_ox * xscale, x1 = (room_w - box_ox) * xscale;
  const double y0 = -box_oy * yscale, y1 = (room_h - box_oy) * yscale;
  const double ax = x * cur_.sx + cur_.tx, ay = y * cur_.sy + cur_.ty;
  const double dx = ax + std::min(x0, x1) * cur_.sx, dy = ay + std::min(y0, y1) * cur_.sy;
  const double dw = std::fabs(x1 - x0) * cur_.sx, dh = std::fabs(y1 - y0) * cur_.sy;
  if (angle == 0 ? cur_.misses(dx, dy, dx + dw, dy + dh)
                 : cur_.misses(ax - dw - dh, ay - dw - dh, ax + dw + dh, ay + dw + dh))
    return;
  touch();
  if (angle == 0 && std::fabs(xscale) == 1 && std::fabs(yscale) == 1 && dw <= 8192 && dh <= 8192) {
    // A picture at its own size (most of them, most of the time) is rasterised at exactly the pixels it
    // covers and placed on whole pixels: a plain copy for the browser, with nothing to filter.
    const int pw = std::max(1, static_cast<int>(std::lround(dw))), ph = std::max(1, static_cast<int>(std::lround(dh)));
    const double px = std::round(dx), py = std::round(dy);
    vkw_image(cur_.id, pic, pw, ph, color.r, color.g, color.b, px, py, pw, ph, ax - px, ay - py, 0, xscale < 0,
              yscale < 0, clamp01(alpha), blend == Blend::additive);
    return;
  }
  const double s = bucket_scale(raster);
  const int pw = std::max(1, static_cast<int>(std::lround(room_w * s)));
  const int ph = std::max(1, static_cast<int>(std::lround(room_h * s)));
  vkw_image(cur_.id, pic, std::min(pw, 8192), std::min(ph, 8192), color.r, color.g, color.b, dx, dy, dw, dh, ax - dx,
            ay - dy, angle, xscale < 0, yscale < 0, clamp01(alpha), blend == Blend::additive);
}

void WebCanvas::sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale,
                       double angle, Color color, double alpha, Blend blend) {
  if (cur_.skip || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const SpriteInfo* info = assets_.sprite(name);
  if (!info) {
    assets_.note_missing(name);
    draw_picture(kPlaceholder, 1, kPlaceholderSize, kPlaceholderSize, 0, 0, x, y, xscale, yscale, angle, kWhite, alpha,
                 Blend::normal);
    return;
  }
  draw_picture(picture(*info, frame), cur_.raster() * std::max(std::fabs(xscale), std::fabs(yscale)), info->width,
               info->height, info->origin_x, info->origin_y, x, y, xscale, yscale, angle, color, alpha, blend);
}

void WebCanvas::sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                                 Color color, double alpha) {
  if (cur_.skip || alpha <= 0 || w == 0 || h == 0) return;
  const SpriteInfo* info = assets_.sprite(name);
  if (!info) {
    assets_.note_missing(name);
    draw_picture(kPlaceholder, 1, kPlaceholderSize, kPlaceholderSize, 0, 0, x, y, w / kPlaceholderSize,
                 h / kPlaceholderSize, 0, kWhite, alpha, Blend::normal);
    return;
  }
  const double sw = w / std::max(1, info->width), sh = h / std::max(1, info->height);
  draw_picture(picture(*info, frame), cur_.raster() * std::max(std::fabs(sw), std::fabs(sh)), info->width, info->height,
               0, 0, x, y, sw, sh, 0, color, alpha, Blend::normal);
}

void WebCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
  if (cur_.skip || alpha <= 0) return;
  const double l = std::min(x1, x2) * cur_.sx + cur_.tx, r = std::max(x1, x2) * cur_.sx + cur_.tx;
  const double t = std::min(y1, y2) * cur_.sy + cur_.ty, b = std::max(y1, y2) * cur_.sy + cur_.ty;
  if (cur_.misses(l, t, r, b)) return;
  touch();
  const double a = clamp01(alpha);
  if (!outline) {
    vkw_fill(cur_.id, l, t, r - l, b - t, color.r, color.g, color.b, a, 0);
    return;
  }
  // Four strips a room pixel wide that do not overlap, so a translucent outline is even.
  const double ex = std::min(std::max(1.0, cur_.sx), (r - l) / 2);
  const double ey = std::min(std::max(1.0, cur_.sy), (b - t) / 2);
  vkw_fill(cur_.id, l, t, r - l, ey, color.r, color.g, color.b, a, 0);
  vkw_fill(cur_.id, l, b - ey, r - l, ey, color.r, color.g, color.b, a, 0);
  vkw_fill(cur_.id, l, t + ey, ex, b - t - 2 * ey, color.r, color.g, color.b, a, 0);
  vkw_fill(cur_.id, r - ex, t + ey, ex, b - t - 2 * ey, color.r, color.g, color.b, a, 0);
}

void WebCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
  if (cur_.skip || alpha <= 0 || !(width > 0)) return;
  // Never thinner than a pixel, or it would flicker in and out as it moves.
  const double w = std::max(1.0, width * cur_.raster());
  touch();
  vkw_line(cur_.id, x1 * cur_.sx + cur_.tx, y1 * cur_.sy + cur_.ty, x2 * cur_.sx + cur_.tx, y2 * cur_.sy + cur_.ty, w,
           color.r, color.g, color.b, clamp01(alpha));
}

int WebCanvas::font_px(const std::string& font) const {
  const FontInfo* f = assets_.font(font);
  if (!f) {
    assets_.note_missing(font);
    return 24;
  }
  return std::max(1, f->size_px);
}

void WebCanvas::text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     Color color, double alpha, double xscale, double yscale, double angle) {
  if (cur_.skip || s.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const double raster = cur_.raster();
  const int px = std::max(1, static_cast<int>(std::lround(font_px(font) * raster)));
  touch();
  vkw_text(cur_.id, px, s.c_str(), x * cur_.sx + cur_.tx, y * cur_.sy + cur_.ty, static_cast<int>(halign),
           static_cast<int>(valign), color.r, color.g, color.b, clamp01(alpha), xscale, yscale, angle, raster);
}

void WebCanvas::text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign,
                              VAlign valign, const TextGradient& gradient, double alpha, double xscale, double yscale) {
  if (cur_.skip || s.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const double raster = cur_.raster();
  const int px = std::max(1, static_cast<int>(std::lround(font_px(font) * raster)));
  const auto rgb = [](Color c) { return c.r << 16 | c.g << 8 | c.b; };
  touch();
  vkw_text_gradient(cur_.id, px, s.c_str(), x * cur_.sx + cur_.tx, y * cur_.sy + cur_.ty, static_cast<int>(halign),
                    static_cast<int>(valign), rgb(gradient.top_left), rgb(gradient.top_right), rgb(gradient.bottom),
                    clamp01(alpha), xscale, yscale);
}

double WebCanvas::text_width(const std::string& font, const std::string& s) {
  if (s.empty()) return 0;
  const int px = font_px(font);
  double widest = 0;
  for (const std::string& line : split_lines(s))
    if (!line.empty()) widest = std::max(widest, std::round(vkw_text_width(px, line.c_str())));
  return widest;
}

double WebCanvas::text_height(const std::string& font, const std::string& s) {
  return vkw_text_height(font_px(font), line_count(s));
}

// ---- surfaces -----------------------------------------------------------------------------------

int WebCanvas::surface_create(int w, int h) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return 0;
  const int id = next_surface_++;
  surfaces_[id] = {w, h};
  vkw_surface(id, w, h);
  return id;
}

bool WebCanvas::surface_exists(int id) const { return surfaces_.count(id) != 0; }

void WebCanvas::surface_free(int id) {
  if (!surfaces_.erase(id)) return;
  auto drop = [id](Target& t) {
    if (t.id == id) t = Target{};
  };
  drop(cur_);
  drop(camera_return_);
  for (Target& s : saved_) drop(s);
  vkw_surface_free(id);
}

void WebCanvas::surface_set_target(int id) {
  saved_.push_back(cur_);
  cur_ = surfaces_.count(id) ? Target{id, false, 1, 1, 0, 0} : Target{};
}

void WebCanvas::surface_reset_target() {
  if (saved_.empty()) return;
  cur_ = saved_.back();
  saved_.pop_back();
}

void WebCanvas::draw_surface(int id, double x, double y, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || id == cur_.id || cur_.skip || alpha <= 0) return;
  const double dx = x * cur_.sx + cur_.tx, dy = y * cur_.sy + cur_.ty;
  touch();
  vkw_copy(cur_.id, id, dx, dy, it->second.first * cur_.sx, it->second.second * cur_.sy, 0, 0, 0, clamp01(alpha));
}

bool WebCanvas::surface_save_png(int id, int x, int y, int w, int h, const std::string& path) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || w <= 0 || h <= 0) return false;
  const long long x0 = std::max(0LL, static_cast<long long>(x)), y0 = std::max(0LL, static_cast<long long>(y));
  const long long x1 = std::min(static_cast<long long>(it->second.first), static_cast<long long>(x) + w);
  const long long y1 = std::min(static_cast<long long>(it->second.second), static_cast<long long>(y) + h);
  if (x1 <= x0 || y1 <= y0) return false;
  return vkw_save_png(id, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0), path.c_str()) != 0;
}

// ---- frames and cameras -------------------------------------------------------------------------

void WebCanvas::begin_frame(int w, int h, Color background) {
  if (in_camera_) end_camera();
  saved_.clear();
  if (w != scr_w_ || h != scr_h_) {
    scr_w_ = std::max(1, w);
    scr_h_ = std::max(1, h);
    layout();
  }
  background_ = background;
  in_frame_ = true;
  frame_drawn_ = !discard_ && !batch_discard_ && out_w_ > 0 && out_h_ > 0;
  last_frame_kept_ = false;
  if (!frame_drawn_) {
    cur_ = Target{};
    return;
  }
  cur_ = Target{0, false, scale_, scale_, ox_, oy_, static_cast<double>(out_w_), static_cast<double>(out_h_)};
  painted_.clear();
  screen_touched_ = false;
  // The screen on its background, the bars around it black. The first fill covers the whole element:
  // the browser then knows the last frame's pixels are not needed (no copy of them is kept).
  const double sw = scr_w_ * scale_, sh = scr_h_ * scale_;
  vkw_fill(0, 0, 0, out_w_, out_h_, background.r, background.g, background.b, 1, 1);
  if (ox_ > 0) {
    vkw_fill(0, 0, 0, ox_, out_h_, 0, 0, 0, 1, 1);
    vkw_fill(0, ox_ + sw, 0, out_w_ - ox_ - sw, out_h_, 0, 0, 0, 1, 1);
  }
  if (oy_ > 0) {
    vkw_fill(0, ox_, 0, sw, oy_, 0, 0, 0, 1, 1);
    vkw_fill(0, ox_, oy_ + sh, sw, out_h_ - oy_ - sh, 0, 0, 0, 1, 1);
  }
}

void WebCanvas::end_frame() {
  if (in_camera_) end_camera();
  saved_.clear();
  if (!in_frame_) return;
  in_frame_ = false;
  last_frame_kept_ = frame_drawn_;
  cur_ = Target{};
}

void WebCanvas::begin_camera(int index, const Camera& cam) {
  if (in_camera_) end_camera();
  in_camera_ = true;
  camera_index_ = index;
  camera_ = cam;
  camera_return_ = cur_;
  camera_saved_depth_ = saved_.size();
  pass_ = false;
  port_ = false;
  cur_ = Target{};

  // A camera on the screen maps screen units through the bars; one on a surface is at scale 1.
  double k = 1, dx = 0, dy = 0;
  if (cam.surface != 0) {
    if (!surface_exists(cam.surface)) return;
  } else {
    if (!in_frame_ || !frame_drawn_) return;
    k = scale_, dx = ox_, dy = oy_;
  }
  const double pw = cam.port_w * k, ph = cam.port_h * k;
  if (!(pw >= 0.5 && ph >= 0.5 && cam.view_w > 0 && cam.view_h > 0)) return;
  const int tw = std::min(8192, static_cast<int>(std::ceil(pw - 1e-6)));
  const int th = std::min(8192, static_cast<int>(std::ceil(ph - 1e-6)));
  // The port is copied pixel for pixel; whole-pixel positions keep it sharp unless it is turned.
  double px = dx + (cam.port_x + cam.offset_x) * k, py = dy + (cam.port_y + cam.offset_y) * k;
  if (cam.angle == 0) px = std::round(px), py = std::round(py);
  const double sx = pw / cam.view_w, sy = ph / cam.view_h;
  if (cam.surface == 0) {
    // On the screen the port is drawn in place, clipped and turned: no pass to copy.
    // Its background is already there when nothing has been painted where it lands.
    Box box{px, py, px + tw, py + th};
    if (cam.angle != 0) {
      const double r = std::hypot(tw, th) / 2, cx = px + tw / 2.0, cy = py + th / 2.0;
      box = Box{cx - r, cy - r, cx + r, cy + r};
    }
    bool clear = screen_touched_ || cam.angle != 0;
    // Ports side by side share a pixel row where their edges fall inside one: that much is no overlap.
    for (const Box& b : painted_)
      if (b.x0 + 1 < box.x1 && box.x0 + 1 < b.x1 && b.y0 + 1 < box.y1 && box.y0 + 1 < b.y1) clear = true;
    painted_.push_back(box);
    port_ = true;
    vkw_port(0, px, py, tw, th, cam.angle, background_.r, background_.g, background_.b, clear);
    cur_ =
        Target{0, false, sx, sy, -cam.view_x * sx, -cam.view_y * sy, static_cast<double>(tw), static_cast<double>(th)};
    return;
  }
  pass_ = true;
  pass_x_ = px, pass_y_ = py, pass_w_ = tw, pass_h_ = th;
  vkw_pass(tw, th, background_.r, background_.g, background_.b);
  cur_ = Target{
      kPass, false, sx, sy, -cam.view_x * sx, -cam.view_y * sy, static_cast<double>(tw), static_cast<double>(th)};
}

void WebCanvas::end_camera() {
  if (!in_camera_) return;
  in_camera_ = false;
  saved_.resize(std::min(saved_.size(), camera_saved_depth_));
  if (drawing_layer_ >= 0) layer_end();
  if (port_) {
    port_ = false;
    vkw_port_end(0);
    cur_ = camera_return_;
    return;
  }
  int dest = -2;
  if (camera_.surface != 0) {
    if (surface_exists(camera_.surface)) dest = camera_.surface;
  } else if (in_frame_ && frame_drawn_) {
    dest = 0;
  }
  if (pass_ && dest != -2)
    vkw_copy(dest, kPass, pass_x_, pass_y_, pass_w_, pass_h_, pass_w_ / 2, pass_h_ / 2, camera_.angle, 1);
  pass_ = false;
  cur_ = camera_return_;
}

void WebCanvas::flush_textures() { vkw_flush(); }

// ---- kept layers --------------------------------------------------------------------------------

bool WebCanvas::layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) {
  if (cur_.skip) return true;  // nothing is drawn now: the drawing can be skipped
  if (drawing_layer_ >= 0 || !opaque || !(w > 0 && h > 0)) return false;
  const double l = x * cur_.sx + cur_.tx, t = y * cur_.sy + cur_.ty;
  const double r = (x + w) * cur_.sx + cur_.tx, b = (y + h) * cur_.sy + cur_.ty;
  const int ix = static_cast<int>(std::floor(l)), iy = static_cast<int>(std::floor(t));
  const int iw = static_cast<int>(std::ceil(r)) - ix, ih = static_cast<int>(std::ceil(b)) - iy;
  if (cur_.misses(l, t, r, b)) return true;  // not in this camera's port: nothing to draw
  if (iw <= 0 || ih <= 0 || iw > 8192 || ih > 8192) return false;
  // The layer is drawn on the same pixel grid as its place (the same fractions of a pixel), so a copy
  // of it at whole pixels is the drawing it keeps.
  const double fx = l - ix, fy = t - iy;
  layer_x_ = ix, layer_y_ = iy;
  ++layer_clock_;
  for (std::size_t n = 0; n < layers_.size(); ++n) {
    Layer& k = layers_[n];
    if (k.key == key && k.sx == cur_.sx && k.sy == cur_.sy && k.fx == fx && k.fy == fy && k.w == iw && k.h == ih) {
      k.used = layer_clock_;
      touch();
      vkw_layer_draw(cur_.id, static_cast<int>(n), ix, iy);
      return true;
    }
  }
  // Not kept yet: drawn into the slot of the same key, or a free one, or the least recently used.
  std::size_t slot = layers_.size();
  for (std::size_t n = 0; n < layers_.size(); ++n)
    if (layers_[n].key == key) slot = n;
  if (slot == layers_.size() && layers_.size() >= static_cast<std::size_t>(kLayers)) {
    slot = 0;
    for (std::size_t n = 1; n < layers_.size(); ++n)
      if (layers_[n].used < layers_[slot].used) slot = n;
  }
  if (slot == layers_.size()) layers_.emplace_back();
  layers_[slot] = Layer{key, cur_.sx, cur_.sy, fx, fy, iw, ih, layer_clock_};
  vkw_layer(static_cast<int>(slot), iw, ih);
  layer_return_ = cur_;
  cur_ = Target{kLayerBase - static_cast<int>(slot),
                false,
                cur_.sx,
                cur_.sy,
                cur_.tx - ix,
                cur_.ty - iy,
                static_cast<double>(iw),
                static_cast<double>(ih)};
  drawing_layer_ = static_cast<int>(slot);
  return false;
}

void WebCanvas::layer_end() {
  if (drawing_layer_ < 0) return;
  const int n = drawing_layer_;
  drawing_layer_ = -1;
  cur_ = layer_return_;
  touch();
  vkw_layer_draw(cur_.id, n, layer_x_, layer_y_);
}

}  // namespace vk
