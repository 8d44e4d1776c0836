// The painter that draws with the processor into memory: pictures are premultiplied pixel buffers and
// every operation is one of platform/raster's loops.
//
// Drawing into a picture is kept as a list of operations until its pixels are wanted (copied
// somewhere, read, shown, or the frame's end), and the list is then painted as one
// (platform/raster_cover.h): what a later opaque operation covers is never painted, so a stack of
// opaque pieces costs the pixels that show, not all of them.
//
// A picture made to be read back (a surface saved as a file) keeps its list even past the frame's end,
// until its pixels are wanted by whoever asked to read it later, which may be another thread. So the
// share picture of a results screen costs the frame that draws it next to nothing, and one superseded
// before it was written is never drawn. Buffers are shared between a picture and the reads waiting on
// it; whichever changes one first copies it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/raster.h"
#include "platform/raster_cover.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

using Buffer = std::shared_ptr<raster::Image>;

// An operation kept for a picture, with what it holds on to.
struct Op {
  raster::Paint paint;
  std::shared_ptr<const raster::Image> src;
  std::shared_ptr<const raster::OpaqueRuns> runs;
};

// Paints a picture's list onto its buffer; with `hide`, leaving out what later paint covers. Whether
// the picture is wholly opaque after it (`opaque`: before it); always false without `hide`.
bool run_all(raster::Image& dst, const std::vector<Op>& ops, raster::ListPainter& lists, bool hide, bool opaque) {
  if (!hide) {
    for (const Op& op : ops) raster::paint(dst, op.paint);
    return false;
  }
  thread_local std::vector<const raster::Paint*> list;
  list.clear();
  for (const Op& op : ops) list.push_back(&op.paint);
  return lists.paint(dst, list, opaque);
}

struct MemoryPicture : Picture {
  Buffer image;
  bool later = false;
  bool screen = false;  // a view of the window's surface: it is never copied or replaced
  bool drawn_into = false;  // a target: its pixels change, so their opaque runs are not kept
  bool opaque = false;      // every pixel is opaque (for a target: once what is owed is drawn)
  std::vector<Op> pending;
  std::shared_ptr<const raster::OpaqueRuns> runs;  // found when first copied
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
  OwedPixels(std::shared_ptr<const raster::Image> base, std::vector<Op> owed, SDL_Rect area, bool hide)
      : base_(std::move(base)), owed_(std::move(owed)), area_(area), hide_(hide) {}
  SDL_Surface* take() override {
    if (owed_.empty()) return straight_pixels(*base_, area_);
    raster::Image img = *base_;
    raster::ListPainter lists;
    run_all(img, owed_, lists, hide_, false);
    return straight_pixels(img, area_);
  }

 private:
  std::shared_ptr<const raster::Image> base_;
  std::vector<Op> owed_;
  SDL_Rect area_;
  bool hide_;
};

class MemoryPainter : public Painter {
 public:
  MemoryPainter(bool hide, SDL_Window* window) : hide_(hide), window_(window) {}
  int max_side() const override { return 16384; }

  Picture* picture(SDL_Surface* pixels, bool /*nearest: every copy here is nearest*/) override {
    if (!pixels || pixels->w <= 0 || pixels->h <= 0 || pixels->w > max_side() || pixels->h > max_side()) return nullptr;
    raster::Image img(pixels->w, pixels->h);
    if (SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                          SDL_PIXELFORMAT_ARGB8888, img.px.data(), pixels->w * 4) != 0)
      return nullptr;
    bool opaque = true;
    for (std::uint32_t& p : img.px)
      if (p >> 24 != 255) {
        p = raster::premultiply(p >> 16 & 255, p >> 8 & 255, p & 255, p >> 24);
        opaque = false;
      }
    auto* pic = new MemoryPicture(std::move(img));
    pic->opaque = opaque;
    return pic;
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
    p->drawn_into = true;
    p->opaque = false;
    return p;
  }

  // The window's surface itself, when its pixels are laid out as ours (32 bits, the colour where
  // ours has it, no padding): frames drawn into it need no copy to be shown.
  Picture* screen(int w, int h) override {
    if (!window_) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w != w || s->h != h || s->pitch != w * 4 || SDL_MUSTLOCK(s) ||
        (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
      return nullptr;
    auto* p = new MemoryPicture(raster::Image::view(static_cast<std::uint32_t*>(s->pixels), w, h));
    p->drawn_into = true;
    p->screen = true;
    return p;
  }

  // Large pictures to draw into come and go with rooms (the share picture's surface); their memory is
  // kept for the next one of the same size rather than handed back and faulted in again.
  void destroy(Picture* p) override {
    auto* m = static_cast<MemoryPicture*>(p);
    if (m == frame_) frame_ = nullptr;
    if (m == target_) target_ = nullptr;
    if (m && m->drawn_into && !m->screen && m->w * m->h >= kSpareMinPixels && m->image.use_count() == 1) {
      m->pending.clear();
      spare_.emplace_back(m);
      if (spare_.size() > kSpares) spare_.erase(spare_.begin());
      return;
    }
    delete m;
  }

  void frame_begin(Picture* frame) override { frame_ = static_cast<MemoryPicture*>(frame); }
  // The frame is put down now: what it copies from is free to change before the next one.
  void frame_end() override {
    if (frame_) settle(*frame_);
  }

  void bind(Picture* target, const SDL_Rect* clip) override {
    target_ = static_cast<MemoryPicture*>(target);
    if (target_)
      clip_ = raster::meet(clip ? raster::Clip{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h}
                                : raster::Clip{0, 0, target_->w, target_->h},
                           raster::Clip{0, 0, target_->w, target_->h});
  }

  void clear(Color c, Uint8 alpha) override {
    if (!target_) return;
    target_->pending.clear();
    const std::uint32_t argb = raster::premultiply(c.r, c.g, c.b, alpha);
    if (target_ == frame_) whole_damage();
    if (target_->image.use_count() > 1)  // a read waits on the old pixels: a new buffer, not a copy
      target_->image = std::make_shared<raster::Image>(target_->w, target_->h, argb);
    else if (!hide_)
      raster::clear(*target_->image, argb);
    if (!hide_) return;
    // Kept as a fill of the whole picture, so that only what nothing covers is cleared.
    Op op;
    op.paint.kind = raster::Paint::fill;
    op.paint.clip = raster::Clip{0, 0, target_->w, target_->h}, op.paint.mode = raster::Mode::copy;
    op.paint.argb = argb;
    op.paint.r[2] = static_cast<float>(target_->w), op.paint.r[3] = static_cast<float>(target_->h);
    apply(std::move(op));
  }

  void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) override {
    if (!target_) return;
    Op op;
    raster::Paint& p = op.paint;
    p.kind = raster::Paint::fill;
    p.clip = clip_, p.mode = mode, p.argb = raster::premultiply(c.r, c.g, c.b, alpha);
    p.r[0] = r.x, p.r[1] = r.y, p.r[2] = r.w, p.r[3] = r.h;
    // Paint that covers the whole picture leaves nothing of what was owed before it.
    const bool covers = (p.mode == raster::Mode::copy || alpha == 255) && p.mode != raster::Mode::add &&
                        clip_.x0 == 0 && clip_.y0 == 0 && clip_.x1 == target_->w && clip_.y1 == target_->h &&
                        r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(target_->w) &&
                        r.y + r.h >= static_cast<float>(target_->h);
    if (covers) target_->pending.clear();
    apply(std::move(op));
  }

  void copy(Picture* pic, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y,
            Color tint, Uint8 alpha, PaintMode mode) override {
    auto* from = static_cast<MemoryPicture*>(pic);
    if (!target_ || !from || from == target_) return;
    settle(*from);
    Op op;
    raster::Paint& p = op.paint;
    p.kind = raster::Paint::copy;
    p.clip = clip_, p.mode = mode;
    p.at = raster::Placement{dst.x, dst.y, dst.w, dst.h, angle_cw, centre.x, centre.y, flip_x, flip_y};
    p.mod = raster::Modulate{tint.r, tint.g, tint.b, alpha};
    if (hide_ && !from->drawn_into) {
      if (!from->runs) from->runs = std::make_shared<raster::OpaqueRuns>(raster::opaque_runs(*from->image));
      op.runs = from->runs;
      p.runs = op.runs.get();
    }
    op.src = from->image;
    p.src = op.src.get();
    p.src_opaque = from->opaque;
    apply(std::move(op));
  }

  void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) override {
    if (!target_) return;
    Op op;
    raster::Paint& p = op.paint;
    p.kind = raster::Paint::quad;
    p.clip = clip_, p.mode = raster::Mode::over, p.argb = raster::premultiply(c.r, c.g, c.b, alpha);
    for (int i = 0; i < 4; ++i) p.xs[i] = corners[i].x, p.ys[i] = corners[i].y;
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
    // The window's pixels are the window's: read now rather than shared.
    if (m->screen) return Painter::read_later(p, area);
    return std::make_unique<OwedPixels>(m->image, m->pending, area, hide_);
  }

  // On a window: the frame is put down in its surface now, and flip() shows the parts that changed.
  void show(Picture* frame) override {
    auto* f = static_cast<MemoryPicture*>(frame);
    if (f) settle(*f);
    if (!window_) return;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    if (!f || !f->screen) {
      damage_.assign(1, SDL_Rect{0, 0, s->w, s->h});
      if (!f || f->w != s->w || f->h != s->h) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
      if (f && f->w <= s->w && f->h <= s->h)
        SDL_ConvertPixels(f->w, f->h, SDL_PIXELFORMAT_ARGB8888, f->image->data(), f->w * 4, s->format->format,
                          s->pixels, s->pitch);
    }
    shown_ = std::move(damage_);
    damage_.clear();
  }

  void flip() override {
    if (!window_) return;
    if (shown_.empty() || shown_.size() > kMostDamage)
      SDL_UpdateWindowSurface(window_);
    else
      SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
    shown_.clear();
  }

 private:
  static constexpr int kSpareMinPixels = 256 * 256;
  static constexpr std::size_t kSpares = 2;
  // Beyond this many operations owed, a picture is drawn anyway, so that one never read stays small.
  static constexpr std::size_t kMostOwed = 4096;

  // The picture's own buffer, copied first if a read still waits on it.
  static raster::Image& writable(MemoryPicture& p) {
    if (p.image.use_count() > 1 && !p.screen) p.image = std::make_shared<raster::Image>(*p.image);
    return *p.image;
  }
  // Everything owed to the picture, drawn.
  void settle(MemoryPicture& p) {
    if (p.pending.empty()) return;
    p.opaque = run_all(writable(p), p.pending, lists_, hide_, p.opaque);
    p.pending.clear();
  }
  // The parts of the window's frame drawn since it was last shown, by the clips they were drawn in.
  void whole_damage() {
    if (frame_ && frame_->screen) damage_.assign(1, SDL_Rect{0, 0, frame_->w, frame_->h});
  }
  void note_damage() {
    if (!frame_ || !frame_->screen || target_ != frame_) return;
    const SDL_Rect r{clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0};
    if (r.w <= 0 || r.h <= 0) return;
    if (!damage_.empty() && SDL_RectEquals(&damage_.back(), &r)) return;
    if (damage_.size() == 1 && damage_.front().w == frame_->w && damage_.front().h == frame_->h) return;
    damage_.push_back(r);
  }

  void apply(Op op) {
    note_damage();
    if (!target_->later && !hide_) {
      raster::paint(writable(*target_), op.paint);
      return;
    }
    target_->pending.push_back(std::move(op));
    if (target_->pending.size() > kMostOwed) settle(*target_);
  }

  static constexpr std::size_t kMostDamage = 64;

  bool hide_;
  SDL_Window* window_;
  std::vector<SDL_Rect> damage_, shown_;
  raster::ListPainter lists_;
  std::vector<std::unique_ptr<MemoryPicture>> spare_;
  MemoryPicture* target_ = nullptr;
  MemoryPicture* frame_ = nullptr;
  raster::Clip clip_;
};

}  // namespace

std::unique_ptr<Painter> memory_painter(bool hide_covered) {
  return std::make_unique<MemoryPainter>(hide_covered, nullptr);
}

std::unique_ptr<Painter> window_surface_painter(SDL_Window* window) {
  return std::make_unique<MemoryPainter>(true, window);
}

}  // namespace vk
