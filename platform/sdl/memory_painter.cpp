// The painter that draws with the processor into memory: pictures are premultiplied pixel buffers and
// every operation is one of platform/raster's loops.
//
// A picture made to be read back (a surface saved as a file) keeps its operations instead of doing
// them, until its pixels are wanted: copied somewhere, read, or taken by whoever asked to read it
// later, which may be another thread. So the share picture of a results screen costs the frame that
// draws it next to nothing, and one superseded before it was written is never drawn. Buffers are
// shared between a picture and the reads waiting on it; whichever changes one first copies it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/raster.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

using Buffer = std::shared_ptr<raster::Image>;

// An operation kept for a picture drawn later.
struct Op {
  enum Kind { fill, copy, quad } kind = fill;
  raster::Clip clip;
  raster::Mode mode = raster::Mode::over;
  std::uint32_t argb = 0;
  float r[4]{};  // fill: x, y, w, h
  std::shared_ptr<const raster::Image> src;
  raster::Placement at;
  raster::Modulate mod;
  float xs[4]{}, ys[4]{};
};

void run(raster::Image& dst, const Op& op) {
  switch (op.kind) {
    case Op::fill:
      raster::fill(dst, op.clip, op.r[0], op.r[1], op.r[2], op.r[3], op.argb, op.mode);
      break;
    case Op::copy:
      raster::draw(dst, op.clip, *op.src, op.at, op.mod, op.mode);
      break;
    case Op::quad:
      raster::quad(dst, op.clip, op.xs, op.ys, op.argb, op.mode);
      break;
  }
}

struct MemoryPicture : Picture {
  Buffer image;
  bool later = false;
  std::vector<Op> pending;
  explicit MemoryPicture(raster::Image img) : image(std::make_shared<raster::Image>(std::move(img))) {
    w = image->w, h = image->h;
  }
};

// The straight-alpha pixels of a region, in the byte order of an RGBA PNG (one word, read as bytes R, G,
// B, A): the swap of red and blue for every pixel, then the few translucent pixels put right.
SDL_Surface* straight_pixels(const raster::Image& img, const SDL_Rect& area) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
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

bool inside(const raster::Image& img, const SDL_Rect& area) {
  return area.x >= 0 && area.y >= 0 && area.w > 0 && area.h > 0 && area.x + area.w <= img.w && area.y + area.h <= img.h;
}

// A picture's buffer as it was and the operations still owed to it, drawn when taken.
class OwedPixels : public LaterPixels {
 public:
  OwedPixels(std::shared_ptr<const raster::Image> base, std::vector<Op> owed, SDL_Rect area)
      : base_(std::move(base)), owed_(std::move(owed)), area_(area) {}
  SDL_Surface* take() override {
    if (owed_.empty()) return straight_pixels(*base_, area_);
    raster::Image img = *base_;
    for (const Op& op : owed_) run(img, op);
    return straight_pixels(img, area_);
  }

 private:
  std::shared_ptr<const raster::Image> base_;
  std::vector<Op> owed_;
  SDL_Rect area_;
};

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

  Picture* target(int w, int h, bool later) override {
    if (w <= 0 || h <= 0 || w > max_side() || h > max_side()) return nullptr;
    MemoryPicture* p = nullptr;
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
      if ((*it)->w == w && (*it)->h == h) {
        p = it->release();
        spare_.erase(it);
        raster::clear(*p->image, 0);
        break;
      }
    if (!p) p = new MemoryPicture(raster::Image(w, h));
    p->later = later;
    return p;
  }

  // Large pictures to draw into come and go with rooms (the share picture's surface); their memory is
  // kept for the next one of the same size rather than handed back and faulted in again.
  void destroy(Picture* p) override {
    auto* m = static_cast<MemoryPicture*>(p);
    if (m && m->w * m->h >= kSpareMinPixels && m->image.use_count() == 1) {
      m->pending.clear();
      spare_.emplace_back(m);
      if (spare_.size() > kSpares) spare_.erase(spare_.begin());
      return;
    }
    delete m;
  }

  void bind(Picture* target, const SDL_Rect* clip) override {
    target_ = static_cast<MemoryPicture*>(target);
    if (target_)
      clip_ = meet(clip ? raster::Clip{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h}
                        : raster::Clip{0, 0, target_->w, target_->h},
                   raster::Clip{0, 0, target_->w, target_->h});
  }

  void clear(Color c, Uint8 alpha) override {
    if (!target_) return;
    target_->pending.clear();
    const std::uint32_t argb = raster::premultiply(c.r, c.g, c.b, alpha);
    if (target_->image.use_count() > 1)  // a read waits on the old pixels: a new buffer, not a copy
      target_->image = std::make_shared<raster::Image>(target_->w, target_->h, argb);
    else
      raster::clear(*target_->image, argb);
  }

  void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) override {
    if (!target_) return;
    Op op;
    op.kind = Op::fill;
    op.clip = clip_, op.mode = mode, op.argb = raster::premultiply(c.r, c.g, c.b, alpha);
    op.r[0] = r.x, op.r[1] = r.y, op.r[2] = r.w, op.r[3] = r.h;
    // Paint that covers the whole picture leaves nothing of what was owed before it.
    const bool covers = (op.mode == raster::Mode::copy || alpha == 255) && clip_.x0 == 0 && clip_.y0 == 0 &&
                        clip_.x1 == target_->w && clip_.y1 == target_->h && r.x <= 0 && r.y <= 0 &&
                        r.x + r.w >= static_cast<float>(target_->w) && r.y + r.h >= static_cast<float>(target_->h);
    if (covers) target_->pending.clear();
    apply(std::move(op));
  }

  void copy(Picture* p, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y, Color tint,
            Uint8 alpha, PaintMode mode) override {
    auto* from = static_cast<MemoryPicture*>(p);
    if (!target_ || !from || from == target_) return;
    settle(*from);
    const raster::Placement at{dst.x, dst.y, dst.w, dst.h, angle_cw, centre.x, centre.y, flip_x, flip_y};
    const raster::Modulate mod{tint.r, tint.g, tint.b, alpha};
    if (!target_->later) {
      raster::draw(writable(*target_), clip_, *from->image, at, mod, mode);
      return;
    }
    Op op;
    op.kind = Op::copy;
    op.clip = clip_, op.mode = mode, op.src = from->image, op.at = at, op.mod = mod;
    apply(std::move(op));
  }

  void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) override {
    if (!target_) return;
    Op op;
    op.kind = Op::quad;
    op.clip = clip_, op.mode = raster::Mode::over, op.argb = raster::premultiply(c.r, c.g, c.b, alpha);
    for (int i = 0; i < 4; ++i) op.xs[i] = corners[i].x, op.ys[i] = corners[i].y;
    apply(std::move(op));
  }

  SDL_Surface* read(Picture* p, const SDL_Rect& area) override {
    auto* m = static_cast<MemoryPicture*>(p);
    if (!m || !inside(*m->image, area)) return nullptr;
    settle(*m);
    return straight_pixels(*m->image, area);
  }

  std::unique_ptr<LaterPixels> read_later(Picture* p, const SDL_Rect& area) override {
    auto* m = static_cast<MemoryPicture*>(p);
    if (!m || !inside(*m->image, area)) return nullptr;
    return std::make_unique<OwedPixels>(m->image, m->pending, area);
  }

  void show(Picture*) override {}

 private:
  static constexpr int kSpareMinPixels = 256 * 256;
  static constexpr std::size_t kSpares = 2;
  // Beyond this many operations owed, a picture is drawn anyway, so that one never read stays small.
  static constexpr std::size_t kMostOwed = 4096;

  static raster::Clip meet(const raster::Clip& a, const raster::Clip& b) { return raster::meet(a, b); }

  // The picture's own buffer, copied first if a read still waits on it.
  static raster::Image& writable(MemoryPicture& p) {
    if (p.image.use_count() > 1) p.image = std::make_shared<raster::Image>(*p.image);
    return *p.image;
  }
  // Everything owed to the picture, drawn.
  static void settle(MemoryPicture& p) {
    if (p.pending.empty()) return;
    raster::Image& img = writable(p);
    for (const Op& op : p.pending) run(img, op);
    p.pending.clear();
  }
  void apply(Op op) {
    if (!target_->later) {
      run(writable(*target_), op);
      return;
    }
    target_->pending.push_back(std::move(op));
    if (target_->pending.size() > kMostOwed) settle(*target_);
  }

  std::vector<std::unique_ptr<MemoryPicture>> spare_;
  MemoryPicture* target_ = nullptr;
  raster::Clip clip_;
};

}  // namespace

std::unique_ptr<Painter> memory_painter() { return std::make_unique<MemoryPainter>(); }

}  // namespace vk
