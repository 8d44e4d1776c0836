#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "platform/kept_layers.h"
#include "platform/pending_files.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sprite_pictures.h"
#include "platform/sdl/texture_cache.h"
#include "platform/target_stack.h"

namespace vk {

// ---- where draws go -----------------------------------------------------------------------------

namespace {

using drawing::alpha_byte;

constexpr std::size_t kPassTextures = 8;
constexpr std::size_t kLayers = 4;

// Where draws go and how room coordinates map to the target's pixels.
struct Target {
  Picture* texture = nullptr;
  bool skip = true;  // nothing to draw on (outside a frame, discarded, or a missing surface)
  drawing::Mapping map;
  bool clipped = false;  // draws stay inside `clip` (a camera's port drawn straight onto its target)
  SDL_Rect clip{0, 0, 0, 0};
};

Target target_on(Picture* texture, const drawing::Mapping& map) {
  Target t;
  t.texture = texture, t.skip = false, t.map = map;
  return t;
}

SDL_FRect sdl_rect(const drawing::FRect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

}  // namespace

// ---- state --------------------------------------------------------------------------------------

struct SdlCanvas::Impl {
  Impl(std::unique_ptr<Painter> p, const AssetRegistry& a)
      : painter(redrawing_changes(std::move(p))), assets(a), max_side(painter->max_side()) {}

  std::unique_ptr<Painter> painter;
  const AssetRegistry& assets;
  int max_side;

  // Output and screen layout (drawing::fit_screen).
  int out_w = 0, out_h = 0;
  int scr_w = 700, scr_h = 1280;
  double scale = 1, ox = 0, oy = 0;
  Color background = kBlack;
  bool present = false, discard = false;
  bool hold = false, shown = false;  // presents held for present_held(); a frame shown, not yet presented
  bool show_again = true;            // the next frame is presented even if it looks like the last
  std::uint64_t frames_ended = 0;

  // The frame.
  bool in_frame = false;
  bool frame_drawn = false;      // this frame draws on the screen (not discarded)
  bool last_frame_kept = false;  // frame_tex holds a finished frame
  Tex frame_tex;

  // Where draws go now, and where they return to.
  Target cur;
  drawing::TargetStack<Target> saved;

  // The camera pass.
  bool in_camera = false;
  int camera_index = 0;
  Camera camera;
  Picture* pass = nullptr;   // null: the pass draws nothing (or draws straight onto its target)
  bool frame_fresh = false;  // the frame holds only its background so far
  SDL_FRect pass_dst{0, 0, 0, 0};
  SDL_FPoint pass_centre{0, 0};
  std::map<std::pair<int, int>, Picture*> pass_textures;

  std::map<int, Tex> surfaces;
  int next_surface = 1;

  SpritePictures sprites{*painter, assets};
  Fonts fonts{*painter, assets};
  PngWriter png_writer;

  ~Impl() {
    drop_layers();
    drop_pass_textures();
    painter->destroy(frame_tex.texture);
    for (auto& [id, s] : surfaces) painter->destroy(s.texture);
  }

  void bind(const Target& t) { painter->bind(t.skip ? nullptr : t.texture, t.clipped && !t.skip ? &t.clip : nullptr); }

  drawing::Letterbox letterbox() const { return drawing::Letterbox{out_w, out_h, scr_w, scr_h, scale, ox, oy}; }
  void layout() {
    const drawing::Letterbox box = drawing::fit_screen(out_w, out_h, scr_w, scr_h);
    scale = box.scale, ox = box.ox, oy = box.oy;
    sprites.set_screen_scale(scale);
  }

  void drop_pass_textures() {
    for (auto& [size, t] : pass_textures) painter->destroy(t);
    pass_textures.clear();
  }

  // Everything sized for the output: dragging a window's edge must not pile up fonts and textures.
  void drop_scaled() {
    sprites.drop();
    drop_layers();
    fonts.drop();
    drop_pass_textures();
    painter->destroy(frame_tex.texture);
    frame_tex = Tex{};
    last_frame_kept = false;
  }

  Picture* pass_texture(int w, int h) {
    auto it = pass_textures.find({w, h});
    if (it != pass_textures.end()) return it->second;
    if (pass_textures.size() >= kPassTextures) drop_pass_textures();
    Picture* t = painter->target(w, h);
    if (t) pass_textures[{w, h}] = t;
    return t;
  }

  bool ensure_frame_texture() {
    if (frame_tex.texture && frame_tex.w == out_w && frame_tex.h == out_h) return true;
    painter->destroy(frame_tex.texture);
    frame_tex = Tex{};
    if (out_w <= 0 || out_h <= 0) return false;
    Picture* t = painter->screen(out_w, out_h);
    if (!t) t = painter->target(out_w, out_h);
    if (!t) return false;
    frame_tex = Tex{t, out_w, out_h};
    return true;
  }

  // Forgets a texture about to be destroyed wherever draws might still be aimed at it.
  void forget_target(Picture* t) {
    saved.forget(cur, [t](const Target& target) { return target.texture == t; });
    if (cur.skip) bind(cur);
  }

  // Copies a texture with its box, `room_w` by `room_h` at scale 1, placed so that the point (ox, oy) of
  // the box lands on (x, y); scaled (negative mirrors) and turned counter-clockwise about that point.
  void draw_texture(Picture* t, double room_w, double room_h, double box_ox, double box_oy, double x, double y,
                    double xscale, double yscale, double angle, Color color, double alpha, Blend blend) {
    if (!t || cur.skip) return;
    const drawing::Placement at = drawing::place(cur.map, room_w, room_h, box_ox, box_oy, x, y, xscale, yscale);
    painter->copy(t, sdl_rect(at.dst), -angle, SDL_FPoint{at.centre.x, at.centre.y}, at.flip_x, at.flip_y, color,
                  alpha_byte(alpha), blend == Blend::additive ? PaintMode::add : PaintMode::over);
  }

  // A resolved sprite call at (x, y): its picture, or the placeholder where there is none.
  void draw_sprite(const drawing::SpriteDraw& d, double x, double y) {
    Picture* t = nullptr;
    if (d.info) t = sprites.get(*d.info, d.frame, cur.map.raster(), d.magnification()).texture;
    if (!t) t = sprites.placeholder();
    draw_texture(t, d.box_w, d.box_h, d.origin_x, d.origin_y, x, y, d.xscale, d.yscale, d.angle, d.color, d.alpha,
                 d.blend);
  }

  bool read_png(Picture* from, SDL_Rect area, const std::string& path) {
    if (area.w <= 0 || area.h <= 0) return false;
    std::unique_ptr<LaterPixels> pixels = painter->read_later(from, area);
    bind(cur);
    return png_writer.write(std::move(pixels), path);
  }

  void fill(const drawing::FRect& r, Color color, double alpha) {
    painter->fill(sdl_rect(r), color, alpha_byte(alpha), PaintMode::over);
  }

  // Layers kept by slot (drawing::KeptLayers), each in a picture of its own; the one being drawn, if any.
  drawing::KeptLayers layers{kLayers};
  std::vector<Picture*> layer_pictures = std::vector<Picture*>(kLayers, nullptr);
  int drawing_layer = -1;
  SDL_Rect layer_dst{0, 0, 0, 0};
  Target layer_return;
  void drop_layers() {
    for (Picture*& p : layer_pictures) {
      painter->destroy(p);
      p = nullptr;
    }
    layers.clear();
    drawing_layer = -1;
  }
  // The picture of a claimed slot, made afresh at w by h when it has another size; null when it cannot be.
  Picture* layer_picture(int slot, int w, int h) {
    Picture*& p = layer_pictures[static_cast<std::size_t>(slot)];
    if (p && (p->w != w || p->h != h)) {
      painter->destroy(p);
      p = nullptr;
    }
    if (!p) p = painter->target(w, h);
    return p;
  }
  void copy_layer(Picture* layer) {
    const SDL_FRect dst{static_cast<float>(layer_dst.x), static_cast<float>(layer_dst.y),
                        static_cast<float>(layer_dst.w), static_cast<float>(layer_dst.h)};
    painter->copy(layer, dst, 0, SDL_FPoint{0, 0}, false, false, kWhite, 255, PaintMode::copy);
  }
};

// ---- the canvas ---------------------------------------------------------------------------------

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const AssetRegistry& assets)
    : SdlCanvas(renderer_painter(renderer), assets) {
  int w = 0, h = 0;
  if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) set_output(w, h);
}

SdlCanvas::SdlCanvas(std::unique_ptr<Painter> painter, const AssetRegistry& assets)
    : impl_(std::make_unique<Impl>(std::move(painter), assets)) {}

std::unique_ptr<SdlCanvas> SdlCanvas::in_memory(int pixel_w, int pixel_h, const AssetRegistry& assets) {
  auto canvas = std::make_unique<SdlCanvas>(memory_painter(), assets);
  canvas->set_output(std::max(1, pixel_w), std::max(1, pixel_h));
  return canvas;
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::set_output(int pixel_w, int pixel_h) {
  Impl& m = *impl_;
  if (pixel_w == m.out_w && pixel_h == m.out_h) return;
  // Everything rasterised for the old size goes, including a frame being drawn into it.
  if (m.in_camera) end_camera();
  if (m.in_frame) {
    m.frame_drawn = false;
    m.cur = Target{};
    m.saved.clear();
    m.bind(m.cur);
  }
  m.out_w = std::max(0, pixel_w);
  m.out_h = std::max(0, pixel_h);
  m.drop_scaled();
  m.layout();
}

void SdlCanvas::set_present(bool present) { impl_->present = present; }
void SdlCanvas::hold_presents(bool hold) { impl_->hold = hold; }
void SdlCanvas::show_again() {
  impl_->show_again = true;
  impl_->painter->forget_frame();
}
bool SdlCanvas::present_held() {
  Impl& m = *impl_;
  if (!m.shown) return false;
  m.shown = false;
  m.painter->flip();
  return true;
}
void SdlCanvas::set_discard_screen(bool discard) { impl_->discard = discard; }
double SdlCanvas::scale() const { return impl_->scale; }

bool SdlCanvas::screen_to_units(int px, int py, double& ux, double& uy) const {
  return impl_->letterbox().to_units(px, py, ux, uy);
}

std::vector<FailedWrite> SdlCanvas::take_failed_writes() { return impl_->png_writer.take_failures(); }

bool SdlCanvas::save_screen_png(const std::string& path) {
  Impl& m = *impl_;
  if (m.in_frame || !m.last_frame_kept || !m.frame_tex.texture) return false;
  SDL_Rect area{static_cast<int>(m.ox), static_cast<int>(m.oy), static_cast<int>(std::lround(m.scr_w * m.scale)),
                static_cast<int>(std::lround(m.scr_h * m.scale))};
  area.w = std::min(area.w, m.frame_tex.w - area.x);
  area.h = std::min(area.h, m.frame_tex.h - area.y);
  return m.read_png(m.frame_tex.texture, area, path);
}

// ---- drawing ------------------------------------------------------------------------------------

void SdlCanvas::sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale,
                       double angle, Color color, double alpha, Blend blend) {
  Impl& m = *impl_;
  if (m.cur.skip) return;
  if (const auto d = drawing::sprite_draw(m.assets, name, frame, xscale, yscale, angle, color, alpha, blend))
    m.draw_sprite(*d, x, y);
}

void SdlCanvas::sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                                 Color color, double alpha) {
  Impl& m = *impl_;
  if (m.cur.skip) return;
  if (const auto d = drawing::stretched_draw(m.assets, name, frame, w, h, color, alpha)) m.draw_sprite(*d, x, y);
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
  Impl& m = *impl_;
  if (m.cur.skip || alpha <= 0) return;
  const drawing::FBox box = drawing::rect_pixels(m.cur.map, x1, y1, x2, y2);
  if (!outline) {
    m.fill(box.rect(), color, alpha);
    return;
  }
  for (const drawing::FRect& strip : drawing::outline_strips(m.cur.map, box)) m.fill(strip, color, alpha);
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
  Impl& m = *impl_;
  if (m.cur.skip || alpha <= 0) return;
  const auto quad = drawing::line_quad(m.cur.map, x1, y1, x2, y2, width);
  if (!quad) return;
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = SDL_FPoint{(*quad)[i].x, (*quad)[i].y};
  m.painter->quad(corners, color, alpha_byte(alpha));
}

void SdlCanvas::text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     Color color, double alpha, double xscale, double yscale, double angle) {
  draw_text(font, s, x, y, halign, valign, color, nullptr, alpha, xscale, yscale, angle);
}

void SdlCanvas::text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign,
                              VAlign valign, const TextGradient& gradient, double alpha, double xscale, double yscale) {
  draw_text(font, s, x, y, halign, valign, kWhite, &gradient, alpha, xscale, yscale, 0);
}

void SdlCanvas::draw_text(const std::string& font, const std::string& s, double x, double y, HAlign halign,
                          VAlign valign, Color color, const TextGradient* gradient, double alpha, double xscale,
                          double yscale, double angle) {
  Impl& m = *impl_;
  if (m.cur.skip || s.empty() || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const double raster = m.cur.map.raster();
  const int px = drawing::font_pixels(m.fonts.size_px(font), raster);
  TTF_Font* f = m.fonts.font(font, px);
  if (!f) return;
  const std::string font_key = font + '@' + std::to_string(px);
  const std::vector<std::string> lines = drawing::split_lines(s);
  // Texture pixels map back to room pixels by 1 / raster, so the glyphs land on the target's pixels.
  const drawing::TextBlock block =
      drawing::text_block(lines.size(), TTF_FontLineSkip(f), TTF_FontHeight(f), raster, valign);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const Tex& t = m.fonts.line(f, font_key, lines[i], gradient);
    if (!t.texture) continue;
    const double w = t.w / raster, h = t.h / raster;
    m.draw_texture(t.texture, w, h, -drawing::line_left(w, halign), -block.line_top(i), x, y, xscale, yscale, angle,
                   color, alpha, Blend::normal);
  }
}

double SdlCanvas::text_width(const std::string& font, const std::string& s) { return impl_->fonts.width(font, s); }

double SdlCanvas::text_height(const std::string& font, const std::string& s) { return impl_->fonts.height(font, s); }

// ---- surfaces -----------------------------------------------------------------------------------

int SdlCanvas::surface_create(int w, int h) {
  Impl& m = *impl_;
  if (w <= 0 || h <= 0 || w > m.max_side || h > m.max_side) return 0;
  Picture* t = m.painter->target(w, h, true);
  if (!t) return 0;
  const int id = m.next_surface++;
  m.surfaces[id] = Tex{t, w, h};
  return id;
}

bool SdlCanvas::surface_exists(int id) const { return impl_->surfaces.count(id) != 0; }

void SdlCanvas::surface_free(int id) {
  Impl& m = *impl_;
  auto it = m.surfaces.find(id);
  if (it == m.surfaces.end()) return;
  Picture* t = it->second.texture;
  m.surfaces.erase(it);
  m.forget_target(t);
  m.painter->destroy(t);
}

void SdlCanvas::surface_set_target(int id) {
  Impl& m = *impl_;
  auto it = m.surfaces.find(id);
  m.saved.push(m.cur, it == m.surfaces.end() ? Target{} : target_on(it->second.texture, drawing::Mapping{}));
  m.bind(m.cur);
}

void SdlCanvas::surface_reset_target() {
  Impl& m = *impl_;
  if (m.saved.pop(m.cur)) m.bind(m.cur);
}

void SdlCanvas::draw_surface(int id, double x, double y, double alpha) {
  Impl& m = *impl_;
  auto it = m.surfaces.find(id);
  if (it == m.surfaces.end() || it->second.texture == m.cur.texture) return;
  m.draw_texture(it->second.texture, it->second.w, it->second.h, 0, 0, x, y, 1, 1, 0, kWhite, alpha, Blend::normal);
}

bool SdlCanvas::surface_save_png(int id, int x, int y, int w, int h, const std::string& path) {
  Impl& m = *impl_;
  auto it = m.surfaces.find(id);
  if (it == m.surfaces.end() || w <= 0 || h <= 0) return false;
  const long x0 = std::max(0L, static_cast<long>(x)), y0 = std::max(0L, static_cast<long>(y));
  const long x1 = std::min(static_cast<long>(it->second.w), static_cast<long>(x) + w);
  const long y1 = std::min(static_cast<long>(it->second.h), static_cast<long>(y) + h);
  if (x1 <= x0 || y1 <= y0) return false;
  return m.read_png(
      it->second.texture,
      SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)}, path);
}

// ---- frames and cameras -------------------------------------------------------------------------

void SdlCanvas::begin_frame(int w, int h, Color background) {
  Impl& m = *impl_;
  if (m.in_camera) end_camera();
  m.saved.clear();
  if (w != m.scr_w || h != m.scr_h) {
    m.scr_w = std::max(1, w);
    m.scr_h = std::max(1, h);
    m.layout();
  }
  m.background = background;
  m.in_frame = true;
  m.frame_drawn = !m.discard && m.ensure_frame_texture();
  m.last_frame_kept = false;
  if (!m.frame_drawn) {
    m.cur = Target{};
    m.bind(m.cur);
    return;
  }
  m.painter->frame_begin(m.frame_tex.texture);
  m.cur = target_on(m.frame_tex.texture, drawing::Mapping{m.scale, m.scale, m.ox, m.oy});
  m.bind(m.cur);
  m.frame_fresh = true;
  // Without bars the screen is the whole output: one clear to the background does.
  const drawing::Letterbox box = m.letterbox();
  if (box.fills_output()) {
    m.painter->clear(background, 255);
    return;
  }
  m.painter->clear(kBlack, 255);
  m.painter->fill(sdl_rect(box.screen()), background, 255, PaintMode::copy);
}

void SdlCanvas::end_frame() {
  Impl& m = *impl_;
  if (m.in_camera) end_camera();
  m.saved.clear();
  if (!m.in_frame) return;
  m.in_frame = false;
  m.painter->frame_end();
  m.fonts.frame_done(++m.frames_ended);
  // Only a window waits on pictures rasterised on the frame's path; headless frames are not timed.
  if (m.frame_drawn && m.present) m.sprites.warm_up(m.scale);
  m.last_frame_kept = m.frame_drawn;
  m.cur = Target{};
  m.bind(m.cur);
  // A window keeps showing what it was last shown: a frame like the last one need not be presented.
  if (m.frame_drawn && m.present && (m.painter->frame_changed() || m.show_again)) {
    m.show_again = false;
    m.painter->show(m.frame_tex.texture);
    if (m.hold)
      m.shown = true;
    else
      m.painter->flip();
  }
}

void SdlCanvas::begin_camera(int index, const Camera& cam) {
  Impl& m = *impl_;
  if (m.in_camera) end_camera();
  m.in_camera = true;
  m.camera_index = index;
  m.camera = cam;
  m.saved.begin_pass(m.cur);
  m.pass = nullptr;

  // A camera on the screen maps screen units through the letterbox; one on a surface is at scale 1.
  Picture* dest = nullptr;
  drawing::Mapping units;
  if (cam.surface != 0) {
    auto it = m.surfaces.find(cam.surface);
    if (it == m.surfaces.end()) return;
    dest = it->second.texture;
  } else {
    if (!m.in_frame || !m.frame_drawn) return;
    dest = m.frame_tex.texture;
    units = drawing::Mapping{m.scale, m.scale, m.ox, m.oy};
  }
  const drawing::Port port = drawing::camera_port(cam, units, m.max_side);
  if (!port.shown) return;

  if (cam.angle == 0) {
    // Not turned: the pass draws straight onto its target, inside its port, with no copy.
    m.cur = target_on(dest, port.in_place());
    m.cur.clipped = true;
    m.cur.clip = SDL_Rect{static_cast<int>(port.x), static_cast<int>(port.y), port.w, port.h};
    m.bind(m.cur);
    // The port starts as the background, unless the frame shows nothing else yet.
    if (!(cam.surface == 0 && m.frame_fresh)) {
      const SDL_Rect& c = m.cur.clip;
      m.painter->fill(
          SDL_FRect{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)},
          m.background, 255, PaintMode::copy);
    }
    if (cam.surface == 0) m.frame_fresh = false;
    return;
  }
  if (cam.surface == 0) m.frame_fresh = false;
  m.pass = m.pass_texture(port.w, port.h);
  if (!m.pass) return;
  m.pass_dst = SDL_FRect{static_cast<float>(port.x), static_cast<float>(port.y), static_cast<float>(port.w),
                         static_cast<float>(port.h)};
  m.pass_centre = SDL_FPoint{port.centre().x, port.centre().y};
  m.cur = target_on(m.pass, port.in_pass());
  m.bind(m.cur);
  m.painter->clear(m.background, 255);
}

void SdlCanvas::end_camera() {
  Impl& m = *impl_;
  if (!m.in_camera) return;
  m.in_camera = false;
  Picture* dest = nullptr;
  if (m.camera.surface != 0) {
    auto it = m.surfaces.find(m.camera.surface);
    if (it != m.surfaces.end()) dest = it->second.texture;
  } else if (m.in_frame && m.frame_drawn) {
    dest = m.frame_tex.texture;
  }
  if (m.pass && dest) {
    m.painter->bind(dest, nullptr);
    m.painter->copy(m.pass, m.pass_dst, -m.camera.angle, m.pass_centre, false, false, kWhite, 255, PaintMode::over);
  }
  m.pass = nullptr;
  m.saved.end_pass(m.cur);
  m.bind(m.cur);
}

int SdlCanvas::current_camera() const { return impl_->camera_index; }

void SdlCanvas::flush_textures() {
  // The rasterised pictures stay: the next room draws most of them again, and their caches are bounded.
  Impl& m = *impl_;
  if (!m.in_camera) m.drop_pass_textures();
}

// ---- kept layers --------------------------------------------------------------------------------

bool SdlCanvas::layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) {
  Impl& m = *impl_;
  if (m.cur.skip) return true;  // nothing is drawn now (a discarded screen): the drawing can be skipped
  if (m.drawing_layer >= 0) return false;
  const drawing::LayerPlace place = drawing::layer_place(m.cur.map, x, y, w, h, opaque, m.max_side);
  if (!place.keep) return false;
  m.layer_dst = SDL_Rect{place.x, place.y, place.w, place.h};
  if (const int kept = m.layers.find(key, place); kept >= 0) {
    m.copy_layer(m.layer_pictures[static_cast<std::size_t>(kept)]);
    return true;
  }
  // Not kept yet (or drawn at another scale): drawn into a picture of its own, then copied.
  const int slot = m.layers.claim(key, place);
  Picture* picture = m.layer_picture(slot, place.w, place.h);
  if (!picture) {
    m.layers.forget(slot);
    return false;
  }
  m.layer_return = m.cur;
  m.cur.texture = picture;
  m.cur.map.tx -= place.x;
  m.cur.map.ty -= place.y;
  m.cur.clipped = false;
  m.bind(m.cur);
  m.painter->clear(kBlack, 0);
  m.drawing_layer = slot;
  return false;
}

void SdlCanvas::layer_end() {
  Impl& m = *impl_;
  if (m.drawing_layer < 0) return;
  Picture* layer = m.layer_pictures[static_cast<std::size_t>(m.drawing_layer)];
  m.drawing_layer = -1;
  m.cur = m.layer_return;
  m.bind(m.cur);
  m.copy_layer(layer);
}

}  // namespace vk
