#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/painter.h"
#include "platform/sdl/png_writer.h"

namespace vk {

namespace {

// The SVG text of a picture rasterised into pixels; null when it cannot be.
SDL_Surface* rasterise(const std::string& svg) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return surface;
}

// The game's largest pictures (panels, menus) take a frame or more each to rasterise, and would stall
// the frame that first shows them. They are rasterised ahead on a thread of their own, once the first
// frame is up, and taken from here when first drawn.
class Warmer {
 public:
  ~Warmer() { stop(); }
  // Jobs are the sprite keys and SVG texts to rasterise.
  void start(std::vector<std::pair<std::string, std::string>> jobs) {
    stop();
#ifdef __EMSCRIPTEN__
    (void)jobs;  // no threads in the browser build
#else
    stopping_ = false;
    thread_ = std::thread([this, jobs = std::move(jobs)] {
      for (const auto& [key, svg] : jobs) {
        if (stopping_) return;
        SDL_Surface* s = rasterise(svg);
        std::lock_guard lock(mutex_);
        if (s) ready_[key] = s;
      }
    });
#endif
  }
  // The pixels of `key` if they are ready (they are then the caller's to free).
  SDL_Surface* take(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = ready_.find(key);
    if (it == ready_.end()) return nullptr;
    SDL_Surface* s = it->second;
    ready_.erase(it);
    return s;
  }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    for (auto& [key, s] : ready_) SDL_FreeSurface(s);
    ready_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, SDL_Surface*> ready_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

// ---- caches -------------------------------------------------------------------------------------

namespace {

constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackFamily = "DejaVu Sans:bold";
constexpr int kFallbackFontPx = 24;
constexpr std::size_t kSpriteCacheSize = 400;
constexpr std::size_t kTextCacheSize = 300;
// A screen's worth of pictures several times over, at a phone's pixel density; a room rarely shows more.
constexpr std::size_t kSpriteCacheBytes = 48u << 20;
constexpr std::size_t kTextCacheBytes = 8u << 20;
constexpr std::size_t kWidthCacheSize = 4096;
constexpr long kWarmMinPixels = 100000;  // pictures this large are rasterised ahead
constexpr std::size_t kPassTextures = 8;
constexpr std::size_t kLayers = 4;
constexpr int kPlaceholderSize = 100;

struct Tex {
  Picture* texture = nullptr;  // null: rasterising failed, don't try again
  int w = 0, h = 0;
};

// Textures by key, least recently used dropped first once there are `capacity` of them or they hold
// more than `max_bytes` of pixels.
class TextureLru {
 public:
  TextureLru(Painter& painter, std::size_t capacity, std::size_t max_bytes)
      : painter_(painter), capacity_(capacity), max_bytes_(max_bytes) {}
  ~TextureLru() { clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  const Tex* get(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  const Tex& put(const std::string& key, Tex t) {
    const std::size_t size = bytes_of(t);
    while (!order_.empty() && (order_.size() >= capacity_ || bytes_ + size > max_bytes_)) {
      bytes_ -= bytes_of(order_.back().second);
      painter_.destroy(order_.back().second.texture);
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    bytes_ += size;
    order_.emplace_front(key, t);
    index_[key] = order_.begin();
    return order_.front().second;
  }
  void clear() {
    for (auto& e : order_) painter_.destroy(e.second.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
  }

 private:
  static std::size_t bytes_of(const Tex& t) {
    return t.texture ? static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 : 0;
  }
  Painter& painter_;
  std::size_t capacity_, max_bytes_;
  std::size_t bytes_ = 0;
  std::list<std::pair<std::string, Tex>> order_;
  std::unordered_map<std::string, std::list<std::pair<std::string, Tex>>::iterator> index_;
};

// Where draws go and how room coordinates map to the target's pixels: px = x * sx + tx.
struct Target {
  Picture* texture = nullptr;
  bool skip = true;  // nothing to draw on (outside a frame, discarded, or a missing surface)
  double sx = 1, sy = 1, tx = 0, ty = 0;
  bool clipped = false;  // draws stay inside `clip` (a camera's port drawn straight onto its target)
  SDL_Rect clip{0, 0, 0, 0};
  double raster() const { return std::max(sx, sy); }
  float px(double x) const { return static_cast<float>(x * sx + tx); }
  float py(double y) const { return static_cast<float>(y * sy + ty); }
};

Target target_on(Picture* texture, double sx, double sy, double tx, double ty) {
  return Target{texture, false, sx, sy, tx, ty};
}

double clamp01(double a) { return std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0); }
Uint8 alpha_byte(double a) { return static_cast<Uint8>(std::lround(clamp01(a) * 255)); }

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

// Sprites are rasterised at a scale rounded up to a quarter octave, so a slowly growing sprite reuses
// a handful of textures and is never shown more than 19% magnified.
int scale_bucket(double scale) {
  if (!(scale > 0)) scale = 1;
  return std::clamp(static_cast<int>(std::ceil(std::log2(scale) * 4 - 1e-9)), -16, 16);
}
double bucket_scale(int bucket) { return std::exp2(bucket / 4.0); }

}  // namespace

// ---- state --------------------------------------------------------------------------------------

struct SdlCanvas::Impl {
  Impl(std::unique_ptr<Painter> p, const AssetRegistry& a)
      : painter(redrawing_changes(std::move(p))),
        assets(a),
        max_tex_w(painter->max_side()),
        max_tex_h(painter->max_side()) {}

  std::unique_ptr<Painter> painter;
  const AssetRegistry& assets;
  int max_tex_w, max_tex_h;

  // Output and screen layout.
  int out_w = 0, out_h = 0;
  int scr_w = 700, scr_h = 1280;
  double scale = 1, ox = 0, oy = 0;
  Color background = kBlack;
  bool present = false, discard = false;
  bool hold = false, shown = false;
  bool show_again = true;  // the next frame is presented even if it looks like the last  // presents held for
                           // present_held(); a frame shown, not yet presented

  // The frame.
  bool in_frame = false;
  bool frame_drawn = false;      // this frame draws on the screen (not discarded)
  bool last_frame_kept = false;  // frame_tex holds a finished frame
  Tex frame_tex;

  // Where draws go now, and where surface_reset_target returns.
  Target cur;
  std::vector<Target> saved;

  // The camera pass.
  bool in_camera = false;
  int camera_index = 0;
  Camera camera;
  Target camera_return;
  std::size_t camera_saved_depth = 0;
  Picture* pass = nullptr;   // null: the pass draws nothing (or draws straight onto its target)
  bool frame_fresh = false;  // the frame holds only its background so far
  SDL_FRect pass_dst{0, 0, 0, 0};
  SDL_FPoint pass_centre{0, 0};
  std::map<std::pair<int, int>, Picture*> pass_textures;

  std::map<int, Tex> surfaces;
  int next_surface = 1;

  TextureLru sprites{*painter, kSpriteCacheSize, kSpriteCacheBytes};
  TextureLru texts{*painter, kTextCacheSize, kTextCacheBytes};
  std::map<std::string, TTF_Font*> fonts;          // by file and pixel size
  std::map<std::string, std::string> font_files;   // by fontconfig pattern
  std::unordered_map<std::string, double> widths;  // measured texts by font and text
  Picture* placeholder = nullptr;
  PngWriter png_writer;
  Warmer warmer;
  bool warm_started = false;

  ~Impl() {
    drop_layers();
    sprites.clear();
    texts.clear();
    drop_pass_textures();
    painter->destroy(frame_tex.texture);
    for (auto& [id, s] : surfaces) painter->destroy(s.texture);
    painter->destroy(placeholder);
    close_fonts();
  }

  void bind(const Target& t) { painter->bind(t.skip ? nullptr : t.texture, t.clipped && !t.skip ? &t.clip : nullptr); }

  void layout() {
    const double sw = std::max(1, scr_w), sh = std::max(1, scr_h);
    scale = (out_w > 0 && out_h > 0) ? std::min(out_w / sw, out_h / sh) : 1;
    if (!(scale > 0)) scale = 1;
    // Whole-pixel bars keep the screen's pixels on the output's pixels.
    ox = std::floor((out_w - sw * scale) / 2);
    oy = std::floor((out_h - sh * scale) / 2);
  }

  void drop_pass_textures() {
    for (auto& [size, t] : pass_textures) painter->destroy(t);
    pass_textures.clear();
  }

  void close_fonts() {
    // Once SDL_ttf has shut down its fonts went with it; closing one then would crash.
    if (TTF_WasInit())
      for (auto& [key, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
  }

  // Everything sized for the output: dragging a window's edge must not pile up fonts and textures.
  void drop_scaled() {
    warmer.stop();
    warm_started = false;
    drop_layers();
    sprites.clear();
    texts.clear();
    close_fonts();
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
    Picture* t = painter->target(out_w, out_h);
    if (!t) return false;
    frame_tex = Tex{t, out_w, out_h};
    return true;
  }

  Picture* placeholder_texture() {
    if (placeholder) return placeholder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    const int row = s->pitch / 4;
    px[0] = magenta, px[1] = black, px[row] = black, px[row + 1] = magenta;
    placeholder = painter->picture(s, true);
    SDL_FreeSurface(s);
    return placeholder;
  }

  // Forgets a texture about to be destroyed wherever draws might still be aimed at it.
  void forget_target(Picture* t) {
    auto drop = [t](Target& target) {
      if (target.texture == t) target = Target{};
    };
    drop(cur);
    drop(camera_return);
    for (Target& s : saved) drop(s);
    if (cur.skip) bind(cur);
  }

  // Copies a texture with its box, `room_w` by `room_h` at scale 1, placed so that the point (ox, oy) of
  // the box lands on (x, y); scaled (negative mirrors) and turned counter-clockwise about that point.
  void draw_texture(Picture* t, double room_w, double room_h, double box_ox, double box_oy, double x, double y,
                    double xscale, double yscale, double angle, Color color, double alpha, Blend blend) {
    if (!t || cur.skip) return;
    const double x0 = -box_ox * xscale, x1 = (room_w - box_ox) * xscale;
    const double y0 = -box_oy * yscale, y1 = (room_h - box_oy) * yscale;
    const float ax = cur.px(x), ay = cur.py(y);
    SDL_FRect dst{ax + static_cast<float>(std::min(x0, x1) * cur.sx),
                  ay + static_cast<float>(std::min(y0, y1) * cur.sy), static_cast<float>(std::fabs(x1 - x0) * cur.sx),
                  static_cast<float>(std::fabs(y1 - y0) * cur.sy)};
    const SDL_FPoint centre{ax - dst.x, ay - dst.y};
    painter->copy(t, dst, -angle, centre, xscale < 0, yscale < 0, color, alpha_byte(alpha),
                  blend == Blend::additive ? PaintMode::add : PaintMode::over);
  }

  // The texture of a sprite frame rasterised at (about) `raster` pixels per room pixel.
  static std::string sprite_key(const SpriteInfo& info, int f, int bucket) {
    return info.name + '\x1f' + std::to_string(f) + '\x1f' + std::to_string(bucket);
  }
  // A sprite's size in pixels rasterised at a scale bucket.
  void raster_size(const SpriteInfo& info, int bucket, int& pw, int& ph) const {
    const int w = std::max(1, info.width), h = std::max(1, info.height);
    double s = bucket_scale(bucket);
    s = std::min({s, static_cast<double>(max_tex_w) / w, static_cast<double>(max_tex_h) / h});
    pw = std::max(1, static_cast<int>(std::lround(w * s)));
    ph = std::max(1, static_cast<int>(std::lround(h * s)));
  }

  // The largest pictures, at the screen's scale, rasterised ahead (see Warmer).
  void warm_up() {
    warm_started = true;
    const int bucket = scale_bucket(scale);
    std::vector<std::pair<std::string, std::string>> jobs;
    for (const auto& [name, info] : assets.sprites()) {
      int pw = 0, ph = 0;
      raster_size(info, bucket, pw, ph);
      if (!info.svg || static_cast<long>(pw) * ph < kWarmMinPixels) continue;
      for (int f = 0; f < std::max(1, info.frames); ++f) {
        const std::string key = sprite_key(info, f, bucket);
        if (!sprites.get(key)) jobs.emplace_back(key, svg_at_size(info.svg(f), pw, ph, info.width, info.height));
      }
    }
    warmer.start(std::move(jobs));
  }

  const Tex& sprite_texture(const SpriteInfo& info, int frame, double raster) {
    const int frames = std::max(1, info.frames);
    const int f = frame < 0 ? 0 : frame % frames;
    const int bucket = scale_bucket(raster);
    const std::string key = sprite_key(info, f, bucket);
    if (const Tex* t = sprites.get(key)) return *t;
    // One a quarter octave finer serves as well (shown at most 16% smaller): the share picture, drawn at
    // scale 1 in a window a little larger than the screen, reuses the screen's pictures.
    if (const Tex* t = sprites.get(sprite_key(info, f, bucket + 1))) return *t;

    const int w = std::max(1, info.width), h = std::max(1, info.height);
    int pw = 0, ph = 0;
    raster_size(info, bucket, pw, ph);
    Tex out;
    if (info.svg) {
      SDL_Surface* surface = warmer.take(key);
      if (!surface) surface = rasterise(svg_at_size(info.svg(f), pw, ph, w, h));
      if (surface) {
        out.texture = painter->picture(surface);
        out.w = surface->w;
        out.h = surface->h;
        SDL_FreeSurface(surface);
      }
    }
    if (!out.texture) SDL_Log("vulknogg: the picture of sprite %s frame %d could not be drawn", info.name.c_str(), f);
    return sprites.put(key, out);
  }

  const std::string& font_file(const std::string& family) {
    auto it = font_files.find(family);
    if (it != font_files.end()) return it->second;
    std::string file = kFallbackFontFile;
#ifndef __EMSCRIPTEN__
    if (FcInit()) {
      if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()))) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
          FcChar8* found = nullptr;
          if (FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch && found)
            file = reinterpret_cast<const char*>(found);
          FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
      }
    }
#endif
    return font_files[family] = file;
  }

  // The font of a registry name at a pixel size; the fallback face when the name or its file is missing.
  TTF_Font* font(const std::string& name, int px) {
    const FontInfo* info = assets.font(name);
    const std::string family = info ? info->family : kFallbackFamily;
    if (!TTF_WasInit()) return nullptr;
    px = std::clamp(px, 1, 2048);
    const std::string& file = font_file(family);
    const std::string key = file + '@' + std::to_string(px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f && file != kFallbackFontFile) f = TTF_OpenFont(kFallbackFontFile, px);
    if (f) fonts[key] = f;  // a failure is tried again: it is rare and cheap to report
    return f;
  }

  int font_size(const std::string& name) const {
    auto it = assets.fonts().find(name);
    return it == assets.fonts().end() ? kFallbackFontPx : it->second.size_px;
  }

  // White text; its colour is a colour mod, so one texture serves every colour. A gradient is baked into
  // a texture of its own, drawn in white.
  const Tex& text_texture(TTF_Font* f, const std::string& font_key, const std::string& line,
                          const TextGradient* gradient = nullptr) {
    std::string key = font_key + '\x1f' + line;
    if (gradient)
      for (const Color& c : {gradient->top_left, gradient->top_right, gradient->bottom})
        key += '\x1e' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
    if (const Tex* t = texts.get(key)) return *t;
    Tex out;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
      SDL_Surface* tinted = gradient ? with_gradient(s, *gradient) : nullptr;
      SDL_Surface* shown = tinted ? tinted : s;
      out.texture = painter->picture(shown);
      out.w = shown->w;
      out.h = shown->h;
      if (tinted) SDL_FreeSurface(tinted);
      SDL_FreeSurface(s);
    }
    return texts.put(key, out);
  }

  // A copy of white text whose pixels keep their coverage and take the gradient's colour at their place.
  static SDL_Surface* with_gradient(SDL_Surface* white, const TextGradient& g) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    if (SDL_LockSurface(s) != 0) {
      SDL_FreeSurface(s);
      return nullptr;
    }
    const auto mix = [](int a, int b, double t) { return static_cast<Uint32>(std::lround(a + (b - a) * t)); };
    const double w = std::max(1, s->w - 1), h = std::max(1, s->h - 1);
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      const double v = y / h;
      for (int x = 0; x < s->w; ++x) {
        const double u = x / w;
        const int r = static_cast<int>(mix(g.top_left.r, g.top_right.r, u)),
                  gr = static_cast<int>(mix(g.top_left.g, g.top_right.g, u)),
                  b = static_cast<int>(mix(g.top_left.b, g.top_right.b, u));
        row[x] =
            (row[x] & 0xff000000u) | mix(r, g.bottom.r, v) << 16 | mix(gr, g.bottom.g, v) << 8 | mix(b, g.bottom.b, v);
      }
    }
    SDL_UnlockSurface(s);
    return s;
  }

  bool read_png(Picture* from, SDL_Rect area, const std::string& path) {
    if (area.w <= 0 || area.h <= 0) return false;
    std::unique_ptr<LaterPixels> pixels = painter->read_later(from, area);
    bind(cur);
    return png_writer.write(std::move(pixels), path);
  }

  void fill(const SDL_FRect& r, Color color, double alpha) {
    painter->fill(r, color, alpha_byte(alpha), PaintMode::over);
  }

  // Layers kept by key, for the transform they were drawn with; the one being drawn, if any.
  struct Layer {
    std::string key;
    double sx = 1, sy = 1, fx = 0, fy = 0;  // scales and the translation's fractions
    int w = 0, h = 0;
    Picture* texture = nullptr;
  };
  std::vector<Layer> layers;
  Layer* drawing_layer = nullptr;
  SDL_Rect layer_dst{0, 0, 0, 0};
  Target layer_return;
  void drop_layers() {
    for (Layer& l : layers) painter->destroy(l.texture);
    layers.clear();
    drawing_layer = nullptr;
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
  const Impl& m = *impl_;
  ux = (px - m.ox) / m.scale;
  uy = (py - m.oy) / m.scale;
  return ux >= 0 && uy >= 0 && ux < m.scr_w && uy < m.scr_h;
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
  if (m.cur.skip || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const SpriteInfo* info = m.assets.sprite(name);
  if (!info) {
    m.assets.note_missing(name);
    m.draw_texture(m.placeholder_texture(), kPlaceholderSize, kPlaceholderSize, 0, 0, x, y, xscale, yscale, angle,
                   kWhite, alpha, Blend::normal);
    return;
  }
  const Tex& t = m.sprite_texture(*info, frame, m.cur.raster() * std::max(std::fabs(xscale), std::fabs(yscale)));
  m.draw_texture(t.texture ? t.texture : m.placeholder_texture(), info->width, info->height, info->origin_x,
                 info->origin_y, x, y, xscale, yscale, angle, color, alpha, blend);
}

void SdlCanvas::sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                                 Color color, double alpha) {
  Impl& m = *impl_;
  if (m.cur.skip || alpha <= 0 || w == 0 || h == 0) return;
  const SpriteInfo* info = m.assets.sprite(name);
  if (!info) {
    m.assets.note_missing(name);
    m.draw_texture(m.placeholder_texture(), kPlaceholderSize, kPlaceholderSize, 0, 0, x, y, w / kPlaceholderSize,
                   h / kPlaceholderSize, 0, kWhite, alpha, Blend::normal);
    return;
  }
  const double sw = w / std::max(1, info->width), sh = h / std::max(1, info->height);
  const Tex& t = m.sprite_texture(*info, frame, m.cur.raster() * std::max(std::fabs(sw), std::fabs(sh)));
  m.draw_texture(t.texture ? t.texture : m.placeholder_texture(), info->width, info->height, 0, 0, x, y, sw, sh, 0,
                 color, alpha, Blend::normal);
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
  Impl& m = *impl_;
  if (m.cur.skip || alpha <= 0) return;
  const float l = m.cur.px(std::min(x1, x2)), r = m.cur.px(std::max(x1, x2));
  const float t = m.cur.py(std::min(y1, y2)), b = m.cur.py(std::max(y1, y2));
  if (!outline) {
    m.fill({l, t, r - l, b - t}, color, alpha);
    return;
  }
  // Four strips one room pixel wide that do not overlap, so a translucent outline is even.
  const float ex = std::min(std::max(1.0f, static_cast<float>(m.cur.sx)), (r - l) / 2);
  const float ey = std::min(std::max(1.0f, static_cast<float>(m.cur.sy)), (b - t) / 2);
  m.fill({l, t, r - l, ey}, color, alpha);
  m.fill({l, b - ey, r - l, ey}, color, alpha);
  m.fill({l, t + ey, ex, b - t - 2 * ey}, color, alpha);
  m.fill({r - ex, t + ey, ex, b - t - 2 * ey}, color, alpha);
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
  Impl& m = *impl_;
  if (m.cur.skip || alpha <= 0 || !(width > 0)) return;
  const float ax = m.cur.px(x1), ay = m.cur.py(y1), bx = m.cur.px(x2), by = m.cur.py(y2);
  const float dx = bx - ax, dy = by - ay;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  // Never thinner than a pixel, or it would flicker in and out as it moves.
  const float half = std::max(1.0f, static_cast<float>(width * m.cur.raster())) / 2;
  const float nx = -dy / len * half, ny = dx / len * half;
  const SDL_FPoint corners[4] = {{ax + nx, ay + ny}, {ax - nx, ay - ny}, {bx - nx, by - ny}, {bx + nx, by + ny}};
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
  const double raster = m.cur.raster();
  const int size_px = m.font_size(font);
  const int px = std::max(1, static_cast<int>(std::lround(size_px * raster)));
  TTF_Font* f = m.font(font, px);
  if (!f) return;
  const std::string font_key = font + '@' + std::to_string(px);
  const std::vector<std::string> lines = split_lines(s);
  // Texture pixels map back to room pixels by 1 / raster, so the glyphs land on the target's pixels.
  const double skip = TTF_FontLineSkip(f) / raster;
  const double block_h = (static_cast<double>(lines.size() - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f)) / raster;
  const double top = valign == VAlign::top ? 0 : valign == VAlign::middle ? -block_h / 2 : -block_h;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const Tex& t = m.text_texture(f, font_key, lines[i], gradient);
    if (!t.texture) continue;
    const double w = t.w / raster, h = t.h / raster;
    const double left = halign == HAlign::left ? 0 : halign == HAlign::center ? -w / 2 : -w;
    m.draw_texture(t.texture, w, h, -left, -(top + static_cast<double>(i) * skip), x, y, xscale, yscale, angle, color,
                   alpha, Blend::normal);
  }
}

double SdlCanvas::text_width(const std::string& font, const std::string& s) {
  if (s.empty()) return 0;
  Impl& m = *impl_;
  // The game measures the same few texts every frame; shaping them each time cost more than drawing.
  std::string key = font + '\x1f' + s;
  if (auto it = m.widths.find(key); it != m.widths.end()) return it->second;
  if (m.widths.size() >= kWidthCacheSize) m.widths.clear();
  const int size_px = m.font_size(font);
  TTF_Font* f = m.font(font, size_px);
  double widest = 0;
  for (const std::string& line : split_lines(s)) {
    int w = 0, h = 0;
    if (!f)
      w = static_cast<int>(std::lround(0.6 * size_px * static_cast<double>(line.size())));  // a guess beats zero
    else if (!line.empty())
      TTF_SizeUTF8(f, line.c_str(), &w, &h);
    widest = std::max(widest, static_cast<double>(w));
  }
  if (f) m.widths.emplace(std::move(key), widest);  // a guess is not kept
  return widest;
}

double SdlCanvas::text_height(const std::string& font, const std::string& s) {
  Impl& m = *impl_;
  const int size_px = m.font_size(font);
  TTF_Font* f = m.font(font, size_px);
  const double lines = static_cast<double>(split_lines(s).size());
  if (!f) return lines * 1.2 * size_px;
  return (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
}

// ---- surfaces -----------------------------------------------------------------------------------

int SdlCanvas::surface_create(int w, int h) {
  Impl& m = *impl_;
  if (w <= 0 || h <= 0 || w > m.max_tex_w || h > m.max_tex_h) return 0;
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
  m.saved.push_back(m.cur);
  auto it = m.surfaces.find(id);
  m.cur = it == m.surfaces.end() ? Target{} : target_on(it->second.texture, 1, 1, 0, 0);
  m.bind(m.cur);
}

void SdlCanvas::surface_reset_target() {
  Impl& m = *impl_;
  if (m.saved.empty()) return;
  m.cur = m.saved.back();
  m.saved.pop_back();
  m.bind(m.cur);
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
  m.cur = target_on(m.frame_tex.texture, m.scale, m.scale, m.ox, m.oy);
  m.bind(m.cur);
  m.frame_fresh = true;
  // Without bars the screen is the whole output: one clear to the background does.
  if (m.ox <= 0 && m.oy <= 0 && m.scr_w * m.scale >= m.out_w && m.scr_h * m.scale >= m.out_h) {
    m.painter->clear(background, 255);
    return;
  }
  m.painter->clear(kBlack, 255);
  const SDL_FRect screen{static_cast<float>(m.ox), static_cast<float>(m.oy), static_cast<float>(m.scr_w * m.scale),
                         static_cast<float>(m.scr_h * m.scale)};
  m.painter->fill(screen, background, 255, PaintMode::copy);
}

void SdlCanvas::end_frame() {
  Impl& m = *impl_;
  if (m.in_camera) end_camera();
  m.saved.clear();
  if (!m.in_frame) return;
  m.in_frame = false;
  m.painter->frame_end();
  if (!m.warm_started) m.warm_up();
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
  m.camera_return = m.cur;
  m.camera_saved_depth = m.saved.size();
  m.pass = nullptr;
  m.cur = Target{};

  // A camera on the screen maps screen units through the letterbox; one on a surface is at scale 1.
  double k = 1, dx = 0, dy = 0;
  if (cam.surface != 0) {
    if (!surface_exists(cam.surface)) return;
  } else {
    if (!m.in_frame || !m.frame_drawn) return;
    k = m.scale, dx = m.ox, dy = m.oy;
  }
  const double pw = cam.port_w * k, ph = cam.port_h * k;
  if (!(pw >= 0.5 && ph >= 0.5 && cam.view_w > 0 && cam.view_h > 0)) return;
  const int tw = std::min(m.max_tex_w, static_cast<int>(std::ceil(pw - 1e-6)));
  const int th = std::min(m.max_tex_h, static_cast<int>(std::ceil(ph - 1e-6)));
  // The port is copied pixel for pixel; whole-pixel positions keep it sharp unless it is turned.
  double px = dx + (cam.port_x + cam.offset_x) * k, py = dy + (cam.port_y + cam.offset_y) * k;
  if (cam.angle == 0) px = std::round(px), py = std::round(py);
  const double sx = pw / cam.view_w, sy = ph / cam.view_h;

  if (cam.angle == 0) {
    // Not turned: the pass draws straight onto its target, inside its port, with no copy.
    Picture* dest = nullptr;
    if (cam.surface != 0)
      dest = m.surfaces.find(cam.surface)->second.texture;
    else
      dest = m.frame_tex.texture;
    m.cur = target_on(dest, sx, sy, px - cam.view_x * sx, py - cam.view_y * sy);
    m.cur.clipped = true;
    m.cur.clip = SDL_Rect{static_cast<int>(px), static_cast<int>(py), tw, th};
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
  m.pass = m.pass_texture(tw, th);
  if (!m.pass) return;
  m.pass_dst =
      SDL_FRect{static_cast<float>(px), static_cast<float>(py), static_cast<float>(tw), static_cast<float>(th)};
  m.pass_centre = SDL_FPoint{static_cast<float>(pw / 2), static_cast<float>(ph / 2)};

  m.cur = target_on(m.pass, sx, sy, -cam.view_x * sx, -cam.view_y * sy);
  m.bind(m.cur);
  m.painter->clear(m.background, 255);
}

void SdlCanvas::end_camera() {
  Impl& m = *impl_;
  if (!m.in_camera) return;
  m.in_camera = false;
  m.saved.resize(std::min(m.saved.size(), m.camera_saved_depth));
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
  m.cur = m.camera_return;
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
  if (m.drawing_layer || !(w > 0 && h > 0)) return false;
  const double l = m.cur.px(x), t = m.cur.py(y), r = m.cur.px(x + w), b = m.cur.py(y + h);
  const int ix = static_cast<int>(std::floor(l)), iy = static_cast<int>(std::floor(t));
  const int iw = static_cast<int>(std::ceil(r)) - ix, ih = static_cast<int>(std::ceil(b)) - iy;
  if (iw <= 0 || ih <= 0 || iw > m.max_tex_w || ih > m.max_tex_h) return false;
  const double fx = m.cur.tx - std::floor(m.cur.tx), fy = m.cur.ty - std::floor(m.cur.ty);
  // Kept only when opaque and on whole pixels at a whole scale: then a copy of it is exactly the
  // drawing it keeps. Otherwise it is simply drawn.
  const auto whole = [](double v) { return v == std::floor(v); };
  if (!(opaque && whole(l) && whole(t) && whole(r) && whole(b) && whole(m.cur.sx) && whole(m.cur.sy))) return false;
  m.layer_dst = SDL_Rect{ix, iy, iw, ih};
  for (auto& layer : m.layers)
    if (layer.key == key && layer.sx == m.cur.sx && layer.sy == m.cur.sy && layer.fx == fx && layer.fy == fy &&
        layer.w == iw && layer.h == ih) {
      m.copy_layer(layer.texture);
      return true;
    }
  // Not kept yet (or drawn at another scale): drawn into a picture of its own, then copied.
  Impl::Layer* slot = nullptr;
  for (auto& layer : m.layers)
    if (layer.key == key || (layer.sx != m.cur.sx || layer.sy != m.cur.sy)) slot = &layer;
  if (!slot && m.layers.size() >= kLayers) slot = &m.layers.front();
  if (!slot) {
    m.layers.reserve(kLayers);
    slot = &m.layers.emplace_back();
  }
  if (slot->texture && (slot->w != iw || slot->h != ih)) {
    m.painter->destroy(slot->texture);
    slot->texture = nullptr;
  }
  if (!slot->texture) slot->texture = m.painter->target(iw, ih);
  if (!slot->texture) return false;
  slot->key = key;
  slot->sx = m.cur.sx, slot->sy = m.cur.sy, slot->fx = fx, slot->fy = fy, slot->w = iw, slot->h = ih;
  m.layer_return = m.cur;
  m.cur.texture = slot->texture;
  m.cur.tx -= ix;
  m.cur.ty -= iy;
  m.cur.clipped = false;
  m.bind(m.cur);
  m.painter->clear(kBlack, 0);
  m.drawing_layer = slot;
  return false;
}

void SdlCanvas::layer_end() {
  Impl& m = *impl_;
  if (!m.drawing_layer) return;
  Impl::Layer& layer = *m.drawing_layer;
  m.drawing_layer = nullptr;
  m.cur = m.layer_return;
  m.bind(m.cur);
  m.copy_layer(layer.texture);
}

}  // namespace vk
