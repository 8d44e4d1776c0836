// The painter that draws with the processor into memory: pictures are premultiplied pixel buffers and
// every operation is one of platform/raster's loops.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/raster.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

struct MemoryPicture : Picture {
  raster::Image image;
  explicit MemoryPicture(raster::Image img) : image(std::move(img)) { w = image.w, h = image.h; }
};

raster::Mode mode_of(PaintMode m) {
  return m == PaintMode::copy ? raster::Mode::copy : m == PaintMode::add ? raster::Mode::add : raster::Mode::over;
}

class MemoryPainter : public Painter {
 public:
  int max_side() const override { return 16384; }

  Picture* picture(SDL_Surface* pixels, bool /*nearest: every copy here is nearest*/) override {
    if (!pixels || pixels->w <= 0 || pixels->h <= 0 || pixels->w > max_side() || pixels->h > max_side()) return nullptr;
    raster::Image img(pixels->w, pixels->h);
    if (SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                          SDL_PIXELFORMAT_ARGB8888, img.px.data(), pixels->w * 4) != 0)
      return nullptr;
    for (std::uint32_t& p : img.px)
      if (p >> 24 != 255) p = raster::premultiply(p >> 16 & 255, p >> 8 & 255, p & 255, p >> 24);
    return new MemoryPicture(std::move(img));
  }

  Picture* target(int w, int h) override {
    if (w <= 0 || h <= 0 || w > max_side() || h > max_side()) return nullptr;
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
      if ((*it)->w == w && (*it)->h == h) {
        MemoryPicture* p = it->release();
        spare_.erase(it);
        raster::clear(p->image, 0);
        return p;
      }
    return new MemoryPicture(raster::Image(w, h));
  }

  // Large pictures to draw into come and go with rooms (the share picture's surface); their memory is
  // kept for the next one of the same size rather than handed back and faulted in again.
  void destroy(Picture* p) override {
    auto* m = static_cast<MemoryPicture*>(p);
    if (m && m->w * m->h >= kSpareMinPixels) {
      spare_.emplace_back(m);
      if (spare_.size() > kSpares) spare_.erase(spare_.begin());
      return;
    }
    delete m;
  }

  void bind(Picture* target, const SDL_Rect* clip) override {
    target_ = target ? &static_cast<MemoryPicture*>(target)->image : nullptr;
    if (target_)
      clip_ = clip ? raster::Clip{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h} : raster::whole(*target_);
  }

  void clear(Color c, Uint8 alpha) override {
    if (target_) raster::clear(*target_, raster::premultiply(c.r, c.g, c.b, alpha));
  }

  void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) override {
    if (target_)
      raster::fill(*target_, clip_, r.x, r.y, r.w, r.h, raster::premultiply(c.r, c.g, c.b, alpha), mode_of(mode));
  }

  void copy(Picture* p, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y, Color tint,
            Uint8 alpha, PaintMode mode) override {
    if (!target_ || !p) return;
    const raster::Image& src = static_cast<MemoryPicture*>(p)->image;
    if (&src == target_) return;
    raster::draw(*target_, clip_, src,
                 raster::Placement{dst.x, dst.y, dst.w, dst.h, angle_cw, centre.x, centre.y, flip_x, flip_y},
                 raster::Modulate{tint.r, tint.g, tint.b, alpha}, mode_of(mode));
  }

  void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) override {
    if (!target_) return;
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) xs[i] = corners[i].x, ys[i] = corners[i].y;
    raster::quad(*target_, clip_, xs, ys, raster::premultiply(c.r, c.g, c.b, alpha), raster::Mode::over);
  }

  SDL_Surface* read(Picture* p, const SDL_Rect& area) override {
    if (!p) return nullptr;
    const raster::Image& img = static_cast<MemoryPicture*>(p)->image;
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.x + area.w > img.w || area.y + area.h > img.h)
      return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    // Straight alpha again, in the byte order of an RGBA PNG (one word, read as bytes R, G, B, A): the
    // swap of red and blue for every pixel, then the few translucent pixels put right.
    const int n = area.w;
    for (int y = 0; y < area.h; ++y) {
      const std::uint32_t* from = img.row(area.y + y) + area.x;
      auto* to =
          reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      std::uint32_t translucent = 0;
      for (int x = 0; x < n; ++x) {
        const std::uint32_t p = from[x], a = p >> 24;
        to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        translucent |= a - 1 < 254u;
      }
      if (!translucent) continue;
      for (int x = 0; x < n; ++x) {
        const std::uint32_t p = raster::unpremultiply(from[x]);
        to[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      }
    }
    return s;
  }

  void present(Picture*) override {}

 private:
  static constexpr int kSpareMinPixels = 256 * 256;
  static constexpr std::size_t kSpares = 2;
  std::vector<std::unique_ptr<MemoryPicture>> spare_;
  raster::Image* target_ = nullptr;
  raster::Clip clip_;
};

}  // namespace

std::unique_ptr<Painter> memory_painter() { return std::make_unique<MemoryPainter>(); }

}  // namespace vk
