// A painter in front of another that redraws only what changed from one frame to the next.
//
// Drawing aimed at the frame is kept as a list of operations. At the frame's end the frame is cut into
// tiles; each tile's fingerprint is the sequence of operations that reach it, in order. Where a tile's
// fingerprint equals the last frame's, its pixels are already right; the rest is redrawn, clipped to
// the changed regions, from the list. Pictures carry a fingerprint of their look (`Picture::look`), so
// that copying a kept layer or a camera pass drawn the same way again counts as the same operation.
//
// Drawing into anything else (surfaces, layers, camera passes) goes straight through. Should a picture
// the list still copies from be drawn into before the frame ends, the list is put down in full first
// and the rest of the frame drawn at once, so the result is always what drawing at once would give.
//
// It holds the frame's rules of painter.h itself: drawing into the frame outside a frame forgets the
// tiles, and a frame that does not open with an opaque clear is drawn whole and not remembered.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/raster.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

constexpr int kTile = 32;
// Beyond this share of changed tiles, one pass over the whole frame beats clipped passes.
constexpr double kWholeRedraw = 0.5;
// More separate regions than this are drawn as the box around them.
constexpr std::size_t kMaxRegions = 32;

using u64 = std::uint64_t;

inline u64 mix(u64 h, u64 v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}
inline u64 word(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline u64 word(double d) {
  u64 u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
  return r;
}

struct Op {
  enum Kind { clear, fill, copy, quad } kind = clear;
  Picture* pic = nullptr;
  SDL_FRect r{0, 0, 0, 0};
  double angle = 0;
  SDL_FPoint centre{0, 0};
  bool flip_x = false, flip_y = false;
  Color color;
  Uint8 alpha = 255;
  PaintMode mode = PaintMode::over;
  SDL_FPoint corners[4]{};
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  SDL_Rect box{0, 0, 0, 0};  // the pixels it may touch
  u64 hash = 0;
};

// The whole pixels a box of floats may reach, one pixel wider on each side for the renderer's rounding.
SDL_Rect pixels_of(double l, double t, double r, double b) {
  const int x0 = static_cast<int>(std::floor(l)) - 1, y0 = static_cast<int>(std::floor(t)) - 1;
  const int x1 = static_cast<int>(std::ceil(r)) + 1, y1 = static_cast<int>(std::ceil(b)) + 1;
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

class ChangesPainter : public Painter {
 public:
  explicit ChangesPainter(std::unique_ptr<Painter> inner) : in_(std::move(inner)) {}
  ~ChangesPainter() override {
    for (Picture* p : doomed_) in_->destroy(p);
  }

  int max_side() const override { return in_->max_side(); }

  Picture* picture(SDL_Surface* pixels, bool nearest) override { return fresh(in_->picture(pixels, nearest)); }
  Picture* target(int w, int h, bool later) override { return fresh(in_->target(w, h, later)); }
  Picture* screen(int w, int h) override { return fresh(in_->screen(w, h)); }

  void destroy(Picture* p) override {
    if (!p) return;
    if (p == frame_) {
      frame_ = nullptr;
      last_.clear();
    }
    // The list may still copy from it: it goes once the frame is down.
    if (in_frame_)
      doomed_.push_back(p);
    else
      in_->destroy(p);
  }

  bool frame_changed() const override { return changed_; }
  void forget_frame() override { last_.clear(); }

  void frame_begin(Picture* frame) override {
    if (frame != frame_) last_.clear();
    frame_ = frame;
    in_frame_ = true;
    in_->frame_begin(frame);
    deferred_ = true;
    ops_.clear();
    sources_.clear();
    target_ = nullptr;
  }

  void frame_end() override {
    if (!in_frame_) return;
    in_frame_ = false;
    if (frame_) finish_frame();
    in_->frame_end();
    ops_.clear();
    sources_.clear();
    for (Picture* p : doomed_) in_->destroy(p);
    doomed_.clear();
    target_ = nullptr;
    in_->bind(nullptr, nullptr);
  }

  void bind(Picture* target, const SDL_Rect* clip) override {
    // A picture the list copies from is about to change: the list goes down as it is.
    if (in_frame_ && deferred_ && target && target != frame_ && sources_.count(target)) draw_at_once();
    target_ = target;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    if (!keeping()) in_->bind(target, clip);
  }

  void clear(Color c, Uint8 alpha) override {
    Op op;
    op.kind = Op::clear;
    op.color = c, op.alpha = alpha;
    apply(op);
  }

  void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) override {
    Op op;
    op.kind = Op::fill;
    op.r = r, op.color = c, op.alpha = alpha, op.mode = mode;
    apply(op);
  }

  void copy(Picture* p, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y, Color tint,
            Uint8 alpha, PaintMode mode) override {
    if (!p) return;
    Op op;
    op.kind = Op::copy;
    op.pic = p, op.r = dst, op.angle = angle_cw, op.centre = centre, op.flip_x = flip_x, op.flip_y = flip_y;
    op.color = tint, op.alpha = alpha, op.mode = mode;
    apply(op);
  }

  void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) override {
    Op op;
    op.kind = Op::quad;
    std::copy(corners, corners + 4, op.corners);
    op.color = c, op.alpha = alpha;
    apply(op);
  }

  SDL_Surface* read(Picture* p, const SDL_Rect& area) override {
    if (in_frame_ && deferred_ && p == frame_) draw_at_once();
    SDL_Surface* s = in_->read(p, area);
    if (!keeping()) in_->bind(target_, clipped_ ? &clip_ : nullptr);
    return s;
  }

  std::unique_ptr<LaterPixels> read_later(Picture* p, const SDL_Rect& area) override {
    if (in_frame_ && deferred_ && p == frame_) draw_at_once();
    auto pixels = in_->read_later(p, area);
    if (!keeping()) in_->bind(target_, clipped_ ? &clip_ : nullptr);
    return pixels;
  }

  void show(Picture* frame) override { in_->show(frame); }
  void flip() override { in_->flip(); }

 private:
  Picture* fresh(Picture* p) {
    if (p) p->look = mix(++made_, 0x51ED27ull);
    return p;
  }
  // Drawing aimed at the frame is kept rather than done.
  bool keeping() const { return in_frame_ && deferred_ && target_ == frame_ && frame_; }

  void apply(Op& op) {
    if (!target_) return;
    // The frame's pixels change behind the tiles' back: they say nothing of it any more.
    if (!in_frame_ && target_ == frame_) last_.clear();
    op.clipped = clipped_;
    op.clip = clip_;
    op.hash = fingerprint(op);
    if (in_frame_ && target_ == frame_) {
      op.box = reach(op);
      ops_.push_back(op);
      if (op.pic) sources_.insert(op.pic);
      if (deferred_) return;
    }
    run(op, nullptr);
    // What it looks like now: a clear starts afresh, anything else adds to what was there.
    target_->look = op.kind == Op::clear ? op.hash : mix(target_->look, op.hash);
  }

  u64 fingerprint(const Op& op) const {
    u64 h = mix(static_cast<u64>(op.kind) + 1,
                (u64{op.color.r} << 24) | (u64{op.color.g} << 16) | (u64{op.color.b} << 8) | op.alpha);
    h = mix(h, static_cast<u64>(op.mode));
    if (op.clipped)
      h = mix(mix(h, (static_cast<u64>(static_cast<std::uint32_t>(op.clip.x)) << 32) |
                         static_cast<std::uint32_t>(op.clip.y)),
              (static_cast<u64>(static_cast<std::uint32_t>(op.clip.w)) << 32) | static_cast<std::uint32_t>(op.clip.h));
    switch (op.kind) {
      case Op::clear:
        break;
      case Op::fill:
        h = mix(mix(mix(mix(h, word(op.r.x)), word(op.r.y)), word(op.r.w)), word(op.r.h));
        break;
      case Op::copy:
        h = mix(mix(mix(mix(h, word(op.r.x)), word(op.r.y)), word(op.r.w)), word(op.r.h));
        h = mix(mix(mix(h, word(op.angle)), word(op.centre.x)), word(op.centre.y));
        h = mix(mix(h, (op.flip_x ? 1u : 0u) | (op.flip_y ? 2u : 0u)), op.pic->look);
        break;
      case Op::quad:
        for (const SDL_FPoint& c : op.corners) h = mix(mix(h, word(c.x)), word(c.y));
        break;
    }
    return h;
  }

  // The pixels of the frame an operation may touch.
  SDL_Rect reach(const Op& op) const {
    const SDL_Rect all{0, 0, frame_->w, frame_->h};
    SDL_Rect box = all;
    if (op.kind == Op::fill) {
      box = pixels_of(op.r.x, op.r.y, op.r.x + op.r.w, op.r.y + op.r.h);
    } else if (op.kind == Op::copy) {
      double b[4];
      raster::covered_box(raster::Placement{op.r.x, op.r.y, op.r.w, op.r.h, op.angle, op.centre.x, op.centre.y}, b);
      box = pixels_of(b[0], b[1], b[2], b[3]);
    } else if (op.kind == Op::quad) {
      double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
      for (const SDL_FPoint& c : op.corners)
        l = std::min<double>(l, c.x), r = std::max<double>(r, c.x), t = std::min<double>(t, c.y),
        b = std::max<double>(b, c.y);
      box = pixels_of(l, t, r, b);
    }
    box = meet(box, all);
    if (op.clipped && op.kind != Op::clear) box = meet(box, op.clip);
    return box;
  }

  // Puts an operation down on the bound target, or on the frame inside `region`.
  void run(const Op& op, const SDL_Rect* region) {
    if (region) {
      SDL_Rect clip = op.clipped && op.kind != Op::clear ? meet(op.clip, *region) : *region;
      if (clip.w <= 0 || clip.h <= 0) return;
      in_->bind(frame_, &clip);
    }
    switch (op.kind) {
      case Op::clear:
        if (region)  // a clear ignores the clip; inside a region it is a fill of it
          in_->fill(SDL_FRect{0, 0, static_cast<float>(frame_->w), static_cast<float>(frame_->h)}, op.color, op.alpha,
                    PaintMode::copy);
        else
          in_->clear(op.color, op.alpha);
        break;
      case Op::fill:
        in_->fill(op.r, op.color, op.alpha, op.mode);
        break;
      case Op::copy:
        in_->copy(op.pic, op.r, op.angle, op.centre, op.flip_x, op.flip_y, op.color, op.alpha, op.mode);
        break;
      case Op::quad:
        in_->quad(op.corners, op.color, op.alpha);
        break;
    }
  }

  void run_all() {
    for (const Op& op : ops_) {
      in_->bind(frame_, op.clipped && op.kind != Op::clear ? &op.clip : nullptr);
      run(op, nullptr);
    }
  }

  // Gives up keeping this frame: what is kept goes down now, the rest as it comes.
  void draw_at_once() {
    run_all();
    deferred_ = false;
    in_->bind(target_, clipped_ ? &clip_ : nullptr);
  }

  void finish_frame() {
    const int tw = (frame_->w + kTile - 1) / kTile, th = (frame_->h + kTile - 1) / kTile;
    std::vector<u64> tiles(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th), 0x7A11ull);
    for (const Op& op : ops_) {
      if (op.box.w <= 0 || op.box.h <= 0) continue;
      const int x0 = op.box.x / kTile, x1 = (op.box.x + op.box.w - 1) / kTile;
      const int y0 = op.box.y / kTile, y1 = (op.box.y + op.box.h - 1) / kTile;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          u64& t = tiles[static_cast<std::size_t>(y * tw + x)];
          t = mix(t, op.hash);
        }
    }
    // Only a frame that opens with an opaque clear hides all the last one left.
    const bool opens_clear = !ops_.empty() && ops_.front().kind == Op::clear && ops_.front().alpha == 255;
    if (!opens_clear) last_.clear();
    changed_ = last_.size() != tiles.size() || tiles != last_;
    if (deferred_) {
      if (last_.size() != tiles.size())
        run_all();
      else
        redraw_changes(tiles, tw, th);
    }
    if (opens_clear)
      last_ = std::move(tiles);
    else
      last_.clear();
  }

  void redraw_changes(const std::vector<u64>& tiles, int tw, int th) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) changed += tiles[i] != last_[i];
    if (changed == 0) return;
    if (static_cast<double>(changed) > kWholeRedraw * static_cast<double>(tiles.size())) {
      run_all();
      return;
    }
    // Runs of changed tiles along each row, merged downwards while they line up.
    std::vector<SDL_Rect> regions;
    std::vector<SDL_Rect> open;  // regions still growing, ended by the row above
    for (int y = 0; y < th; ++y) {
      std::vector<SDL_Rect> row;
      for (int x = 0; x < tw;) {
        if (tiles[static_cast<std::size_t>(y * tw + x)] == last_[static_cast<std::size_t>(y * tw + x)]) {
          ++x;
          continue;
        }
        int end = x;
        while (end < tw &&
               tiles[static_cast<std::size_t>(y * tw + end)] != last_[static_cast<std::size_t>(y * tw + end)])
          ++end;
        row.push_back(SDL_Rect{x, y, end - x, 1});
        x = end;
      }
      std::vector<SDL_Rect> next;
      for (SDL_Rect& r : row) {
        auto same = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) { return o.x == r.x && o.w == r.w; });
        if (same != open.end()) {
          r = SDL_Rect{same->x, same->y, same->w, same->h + 1};
          open.erase(same);
        }
        next.push_back(r);
      }
      regions.insert(regions.end(), open.begin(), open.end());
      open = std::move(next);
    }
    regions.insert(regions.end(), open.begin(), open.end());
    const SDL_Rect all{0, 0, frame_->w, frame_->h};
    for (SDL_Rect& r : regions) r = meet(SDL_Rect{r.x * kTile, r.y * kTile, r.w * kTile, r.h * kTile}, all);
    if (regions.size() > kMaxRegions) {
      SDL_Rect box = regions.front();
      for (const SDL_Rect& r : regions) SDL_UnionRect(&box, &r, &box);
      regions.assign(1, box);
    }
    for (const SDL_Rect& region : regions)
      for (const Op& op : ops_)
        if (SDL_HasIntersection(&op.box, &region)) run(op, &region);
  }

  std::unique_ptr<Painter> in_;
  u64 made_ = 0;
  Picture* frame_ = nullptr;
  bool in_frame_ = false, deferred_ = true;
  bool changed_ = true;  // the last frame differed from the one before
  std::vector<Op> ops_;
  std::unordered_set<Picture*> sources_;
  std::vector<Picture*> doomed_;
  std::vector<u64> last_;  // the last frame's tile fingerprints; empty: unknown
  Picture* target_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace

std::unique_ptr<Painter> redrawing_changes(std::unique_ptr<Painter> painter) {
  return std::make_unique<ChangesPainter>(std::move(painter));
}

}  // namespace vk
