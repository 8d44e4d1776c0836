#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/svg_size.h"
#include "platform/web/bridge.h"

namespace vk {
namespace {

using drawing::clamp01;

constexpr int kPass = -1;
constexpr int kLayerBase = -100;  // kept layer n is the page's target kLayerBase - n
constexpr int kLayers = 4;
constexpr int kPlaceholder = -1;
constexpr int kMaxSide = 8192;  // the largest canvas every browser makes
constexpr int kMaxTurnedSide = 96;  // pictures turned once per angle: sparks and small pieces
constexpr int kFallbackFontPx = 24;

// A font's figures at a pixel size, from the page.
struct FontMetrics {
  int ascent = 0, height = 0, skip = 0;
};
FontMetrics font_metrics(int px) {
  int m[3] = {0, 0, 0};
  vkw_text_metrics(px, m);
  return FontMetrics{m[0], m[1], m[2]};
}

}  // namespace

WebCanvas::WebCanvas(const AssetRegistry& assets) : assets_(assets), layers_(kLayers) {}

void WebCanvas::register_pictures() {
  for (const auto& [name, info] : assets_.sprites()) {
    const int frames = std::max(1, info.frames);
    for (int f = 0; f < frames; ++f) {
      pictures_[{name, f}] = static_cast<int>(by_id_.size());
      by_id_.emplace_back(&info, f);
    }
  }
}

const std::string& WebCanvas::picture_svg(int id, int& w, int& h) {
  svg_.clear();
  w = h = 0;
  if (id < 0 || id >= picture_count()) return svg_;
  const auto& [info, frame] = by_id_[static_cast<std::size_t>(id)];
  w = std::max(1, info->width), h = std::max(1, info->height);
  if (info->svg) svg_ = svg_at_size(info->svg(frame), w, h, w, h);
  return svg_;
}

int WebCanvas::picture(const SpriteInfo& info, int frame) const {
  auto it = pictures_.find({info.name, frame});
  return it == pictures_.end() ? kPlaceholder : it->second;
}

void WebCanvas::set_output(int pixel_w, int pixel_h) {
  if (pixel_w == box_.out_w && pixel_h == box_.out_h) return;
  if (in_camera_) end_camera();
  if (in_frame_) {
    frame_drawn_ = false;
    cur_ = Target{};
    saved_.clear();
  }
  drawing_layer_ = -1;
  layers_.clear();
  last_frame_kept_ = false;
  box_ = drawing::fit_screen(std::max(0, pixel_w), std::max(0, pixel_h), box_.screen_w, box_.screen_h);
}

bool WebCanvas::save_screen_png(const std::string& path) {
  if (in_frame_ || !last_frame_kept_) return false;
  const drawing::IRect a = box_.screen_area();
  return vkw_save_png(0, a.x, a.y, a.w, a.h, path.c_str()) != 0;
}

// ---- drawing ------------------------------------------------------------------------------------

void WebCanvas::draw_sprite(const drawing::SpriteDraw& d, double x, double y) {
  const drawing::Placement at =
      drawing::place(cur_.map, d.box_w, d.box_h, d.origin_x, d.origin_y, x, y, d.xscale, d.yscale);
  const double dx = at.dst.x, dy = at.dst.y, dw = at.dst.w, dh = at.dst.h;
  const double ax = dx + at.centre.x, ay = dy + at.centre.y;
  if (d.angle == 0 ? cur_.misses(dx, dy, dx + dw, dy + dh)
                   : cur_.misses(ax - dw - dh, ay - dw - dh, ax + dw + dh, ay + dw + dh))
    return;
  touch();
  const int pic = d.info ? picture(*d.info, d.frame) : kPlaceholder;
  const double a = clamp01(d.alpha);
  const bool add = d.blend == Blend::additive;
  if (d.angle == 0 && std::fabs(d.xscale) == 1 && std::fabs(d.yscale) == 1 && dw <= kMaxSide && dh <= kMaxSide) {
    // A picture at its own size (most of them, most of the time) is rasterised at exactly the whole
    // pixels it covers, those a fill of its box would: a plain copy for the browser, with nothing to
    // filter, that meets its neighbours as their fills do.
    const drawing::IRect p = drawing::whole_pixels(at.dst);
    if (p.w <= 0 || p.h <= 0) return;
    vkw_image(cur_.id, pic, p.w, p.h, d.color.r, d.color.g, d.color.b, p.x, p.y, p.w, p.h, ax - p.x, ay - p.y, 0,
              at.flip_x, at.flip_y, a, add);
    return;
  }
  int pw = 0, ph = 0;
  drawing::raster_size(static_cast<int>(d.box_w), static_cast<int>(d.box_h),
                       drawing::scale_bucket(cur_.map.raster() * d.magnification()), kMaxSide, pw, ph);
  if (d.angle != 0) {
    // A small picture turned (a spinning spark) is turned once per angle and then copied upright.
    if (const auto t = drawing::turned_picture(at, d.angle, kMaxTurnedSide)) {
      vkw_image_turned(cur_.id, pic, pw, ph, d.color.r, d.color.g, d.color.b, t->w, t->h, t->cx, t->cy, t->step,
                       t->steps, at.flip_x, at.flip_y, t->side, t->x, t->y, a, add);
      return;
    }
  }
  vkw_image(cur_.id, pic, pw, ph, d.color.r, d.color.g, d.color.b, dx, dy, dw, dh, at.centre.x, at.centre.y, d.angle,
            at.flip_x, at.flip_y, a, add);
}

void WebCanvas::sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale,
                       double angle, Color color, double alpha, Blend blend) {
  if (cur_.skip) return;
  if (const auto d = drawing::sprite_draw(assets_, name, frame, xscale, yscale, angle, color, alpha, blend))
    draw_sprite(*d, x, y);
}

void WebCanvas::sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                                 Color color, double alpha) {
  if (cur_.skip) return;
  if (const auto d = drawing::stretched_draw(assets_, name, frame, w, h, color, alpha)) draw_sprite(*d, x, y);
}

void WebCanvas::fill(const drawing::FRect& r, Color color, double alpha) {
  // On whole pixels: the browser would shade the pixels an edge cuts, and where two fills meet, each
  // half-covering the same pixels, what lies below would show through as a seam.
  const drawing::IRect p = drawing::whole_pixels(r);
  if (p.w > 0 && p.h > 0) vkw_fill(cur_.id, p.x, p.y, p.w, p.h, color.r, color.g, color.b, alpha);
}

void WebCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
  if (cur_.skip || alpha <= 0) return;
  const drawing::FBox box = drawing::rect_pixels(cur_.map, x1, y1, x2, y2);
  if (cur_.misses(box.left, box.top, box.right, box.bottom)) return;
  touch();
  if (!outline) {
    fill(box.rect(), color, clamp01(alpha));
    return;
  }
  for (const drawing::FRect& strip : drawing::outline_strips(cur_.map, box)) fill(strip, color, clamp01(alpha));
}

void WebCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
  if (cur_.skip || alpha <= 0) return;
  const auto q = drawing::line_quad(cur_.map, x1, y1, x2, y2, width);
  if (!q) return;
  touch();
  const auto& c = *q;
  vkw_quad(cur_.id, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, color.r, color.g, color.b,
           clamp01(alpha));
}

int WebCanvas::font_px(const std::string& font) const {
  const FontInfo* f = assets_.font(font);
  if (!f) {
    assets_.note_missing(font);
    return kFallbackFontPx;
  }
  return std::max(1, f->size_px);
}

void WebCanvas::text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     Color color, double alpha, double xscale, double yscale, double angle) {
  if (cur_.skip || s.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const int px = drawing::font_pixels(font_px(font), cur_.map.raster());
  const FontMetrics m = font_metrics(px);
  const std::vector<std::string> lines = drawing::split_lines(s);
  // Laid out in the font's pixels, which are the target's; the page scales and turns each line about
  // the text's point.
  const drawing::TextBlock block = drawing::text_block(lines.size(), m.skip, m.height, 1, valign);
  touch();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const double left = drawing::line_left(vkw_text_width(px, lines[i].c_str()), halign);
    vkw_text(cur_.id, px, lines[i].c_str(), cur_.map.px(x), cur_.map.py(y), left, block.line_top(i) + m.ascent, color.r,
             color.g, color.b, clamp01(alpha), xscale, yscale, angle);
  }
}

void WebCanvas::text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign,
                              VAlign valign, const TextGradient& gradient, double alpha, double xscale, double yscale) {
  if (cur_.skip || s.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const int px = drawing::font_pixels(font_px(font), cur_.map.raster());
  const FontMetrics m = font_metrics(px);
  const std::vector<std::string> lines = drawing::split_lines(s);
  const drawing::TextBlock block = drawing::text_block(lines.size(), m.skip, m.height, 1, valign);
  const auto rgb = [](Color c) { return c.r << 16 | c.g << 8 | c.b; };
  touch();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const double left = drawing::line_left(vkw_text_width(px, lines[i].c_str()), halign);
    vkw_text_gradient(cur_.id, px, lines[i].c_str(), cur_.map.px(x), cur_.map.py(y), left, block.line_top(i),
                      m.ascent, m.height, rgb(gradient.top_left), rgb(gradient.top_right), rgb(gradient.bottom),
                      clamp01(alpha), xscale, yscale);
  }
}

double WebCanvas::text_width(const std::string& font, const std::string& s) {
  if (s.empty()) return 0;
  const int px = font_px(font);
  return drawing::widest_line(s,
                              [px](const std::string& line) { return std::round(vkw_text_width(px, line.c_str())); });
}

double WebCanvas::text_height(const std::string& font, const std::string& s) {
  const FontMetrics m = font_metrics(font_px(font));
  return drawing::block_height(drawing::split_lines(s).size(), m.skip, m.height);
}

// ---- surfaces -----------------------------------------------------------------------------------

int WebCanvas::surface_create(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return 0;
  const int id = next_surface_++;
  surfaces_[id] = {w, h};
  vkw_surface(id, w, h);
  return id;
}

bool WebCanvas::surface_exists(int id) const { return surfaces_.count(id) != 0; }

void WebCanvas::surface_free(int id) {
  if (!surfaces_.erase(id)) return;
  saved_.forget(cur_, [id](const Target& t) { return t.id == id; });
  vkw_surface_free(id);
}

void WebCanvas::surface_set_target(int id) {
  Target surface;
  if (surfaces_.count(id)) surface.id = id, surface.skip = false;
  saved_.push(cur_, surface);
}

void WebCanvas::surface_reset_target() { saved_.pop(cur_); }

void WebCanvas::draw_surface(int id, double x, double y, double alpha) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end() || id == cur_.id || cur_.skip || alpha <= 0) return;
  const drawing::Placement at = drawing::place(cur_.map, it->second.first, it->second.second, 0, 0, x, y, 1, 1);
  touch();
  vkw_copy(cur_.id, id, at.dst.x, at.dst.y, at.dst.w, at.dst.h, 0, 0, 0, clamp01(alpha));
}

bool WebCanvas::surface_save_png(int id, int x, int y, int w, int h, const std::string& path) {
  auto it = surfaces_.find(id);
  if (it == surfaces_.end()) return false;
  const auto r = drawing::clip_region(x, y, w, h, it->second.first, it->second.second);
  return r && vkw_save_png(id, r->x, r->y, r->w, r->h, path.c_str()) != 0;
}

std::vector<FailedWrite> WebCanvas::take_failed_writes() {
  std::vector<FailedWrite> out;
  while (char* v = vkw_failed_write()) {
    const std::string both = v;
    std::free(v);
    const std::size_t cut = both.find('\n');
    out.push_back(FailedWrite{both.substr(0, cut), cut == std::string::npos ? std::string() : both.substr(cut + 1)});
  }
  return out;
}

// ---- frames and cameras -------------------------------------------------------------------------

void WebCanvas::begin_frame(int w, int h, Color background) {
  if (in_camera_) end_camera();
  saved_.clear();
  if (w != box_.screen_w || h != box_.screen_h) box_ = drawing::fit_screen(box_.out_w, box_.out_h, w, h);
  background_ = background;
  in_frame_ = true;
  frame_drawn_ = !discard_ && !batch_discard_ && box_.out_w > 0 && box_.out_h > 0;
  last_frame_kept_ = false;
  cur_ = Target{};
  if (!frame_drawn_) return;
  cur_.id = 0, cur_.skip = false;
  cur_.map = drawing::Mapping{box_.scale, box_.scale, box_.ox, box_.oy};
  cur_.cw = box_.out_w, cur_.ch = box_.out_h;
  painted_.begin();
  // The screen on its background, the bars around it black. The first fill covers the whole element:
  // the browser then knows the last frame's pixels are not needed (no copy of them is kept).
  fill(drawing::FRect{0, 0, static_cast<float>(box_.out_w), static_cast<float>(box_.out_h)}, background, 1);
  for (const drawing::FRect& bar : box_.bars()) fill(bar, kBlack, 1);
}

void WebCanvas::end_frame() {
  if (in_camera_) end_camera();
  saved_.clear();
  if (!in_frame_) return;
  in_frame_ = false;
  last_frame_kept_ = frame_drawn_;
  cur_ = Target{};
  if (frame_drawn_) vkw_frame_end();
}

void WebCanvas::begin_camera(int index, const Camera& cam) {
  if (in_camera_) end_camera();
  in_camera_ = true;
  camera_index_ = index;
  camera_ = cam;
  saved_.begin_pass(cur_);
  pass_ = false;
  port_ = false;

  // A camera on the screen maps screen units through the bars; one on a surface is at scale 1.
  drawing::Mapping units;
  if (cam.surface != 0) {
    if (!surface_exists(cam.surface)) return;
  } else {
    if (!in_frame_ || !frame_drawn_) return;
    units = drawing::Mapping{box_.scale, box_.scale, box_.ox, box_.oy};
  }
  const drawing::Port port = drawing::camera_port(cam, units, kMaxSide);
  if (!port.shown) return;
  if (cam.surface == 0 && port.angle == 0) {
    // On the screen an upright port is drawn in place, clipped: no pass to copy. Its background is
    // already there when nothing has been painted where it lands. A turned one is drawn upright into the
    // pass and copied once, turned: every draw under a turn would be filtered and clipped to a turned
    // edge, many times the work of a plain copy.
    port_ = true;
    vkw_port(0, port.x, port.y, port.w, port.h, background_.r, background_.g, background_.b,
             painted_.port_needs_background(port));
  } else {
    pass_ = true;
    pass_port_ = port;
    vkw_pass(port.w, port.h, background_.r, background_.g, background_.b);
  }
  cur_.id = port_ ? 0 : kPass, cur_.skip = false;
  cur_.map = port.in_pass();
  cur_.cw = port.w, cur_.ch = port.h;
}

void WebCanvas::end_camera() {
  if (!in_camera_) return;
  in_camera_ = false;
  if (drawing_layer_ >= 0) layer_end();
  if (port_) {
    port_ = false;
    vkw_port_end(0);
    saved_.end_pass(cur_);
    return;
  }
  int dest = -2;
  if (camera_.surface != 0) {
    if (surface_exists(camera_.surface)) dest = camera_.surface;
  } else if (in_frame_ && frame_drawn_) {
    dest = 0;
  }
  if (pass_ && dest != -2) {
    const drawing::FPoint c = pass_port_.centre();
    vkw_copy(dest, kPass, pass_port_.x, pass_port_.y, pass_port_.w, pass_port_.h, c.x, c.y, camera_.angle, 1);
    if (dest == 0) painted_.touch();
  }
  pass_ = false;
  saved_.end_pass(cur_);
}

void WebCanvas::flush_textures() { vkw_flush(); }

// ---- kept layers --------------------------------------------------------------------------------

bool WebCanvas::layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) {
  if (cur_.skip) return true;  // nothing is drawn now: the drawing can be skipped
  if (drawing_layer_ >= 0) return false;
  // The page lays a kept picture over its target: it may be kept at the fractional scales of a phone.
  const drawing::LayerPlace place =
      drawing::layer_place(cur_.map, x, y, w, h, opaque, kMaxSide, drawing::LayerCopy::over);
  if (!place.keep) return false;
  if (cur_.misses(place.left, place.top, place.right, place.bottom)) return true;  // not in this port: nothing to draw
  layer_x_ = place.x, layer_y_ = place.y;
  if (const int kept = layers_.find(key, place); kept >= 0) {
    touch();
    vkw_layer_draw(cur_.id, kept, place.x, place.y);
    return true;
  }
  // Not kept yet: drawn into its slot's picture, then copied.
  const int slot = layers_.claim(key, place);
  vkw_layer(slot, place.w, place.h);
  layer_return_ = cur_;
  cur_.id = kLayerBase - slot;
  cur_.map.tx -= place.x, cur_.map.ty -= place.y;
  cur_.cw = place.w, cur_.ch = place.h;
  drawing_layer_ = slot;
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
