#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/painter.h"

namespace vk {
namespace {

// Counts the operations that reach the painter behind it.
class CountingPainter : public Painter {
 public:
  explicit CountingPainter(int* ops) : in_(memory_painter()), ops_(ops) {}
  int max_side() const override { return in_->max_side(); }
  Picture* picture(SDL_Surface* s, bool nearest) override { return in_->picture(s, nearest); }
  Picture* target(int w, int h, bool later) override { return in_->target(w, h, later); }
  void destroy(Picture* p) override { in_->destroy(p); }
  void bind(Picture* t, const SDL_Rect* clip) override { in_->bind(t, clip); }
  void clear(Color c, Uint8 a) override { ++*ops_, in_->clear(c, a); }
  void fill(const SDL_FRect& r, Color c, Uint8 a, PaintMode m) override { ++*ops_, in_->fill(r, c, a, m); }
  void copy(Picture* p, const SDL_FRect& d, double an, SDL_FPoint c, bool fx, bool fy, Color t, Uint8 a,
            PaintMode m) override {
    ++*ops_, in_->copy(p, d, an, c, fx, fy, t, a, m);
  }
  void quad(const SDL_FPoint c[4], Color col, Uint8 a) override { ++*ops_, in_->quad(c, col, a); }
  SDL_Surface* read(Picture* p, const SDL_Rect& r) override { return in_->read(p, r); }
  void show(Picture* f) override { in_->show(f); }

 private:
  std::unique_ptr<Painter> in_;
  int* ops_;
};

constexpr int kW = 200, kH = 150;

// A sprite-like picture: a disc of colour on transparency.
Picture* disc(Painter& p, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int dx = x - 12, dy = y - 12;
      const Uint8 a = dx * dx + dy * dy < 100 ? 255 : dx * dx + dy * dy < 144 ? 128 : 0;
      px[y * 24 + x] = SDL_MapRGBA(s->format, r, g, b, a);
    }
  Picture* pic = p.picture(s);
  SDL_FreeSurface(s);
  return pic;
}

// One frame's drawing: a background, a translucent band, sprites (some turned, faded or added), a line,
// and a "pass" drawn into its own picture first and copied (as a turned camera does).
struct Scene {
  struct Sprite {
    int pic;
    float x, y, size;
    double angle;
    Uint8 alpha;
    PaintMode mode;
  };
  Color background{200, 200, 200};
  float band_y = 40;
  std::vector<Sprite> sprites;
  double pass_angle = 0;
  int pass_draws = 1;  // the pass picture drawn into this many times (a second one reuses it)

  void draw(Painter& p, Picture* frame, Picture* pass, const std::vector<Picture*>& pics) const {
    p.frame_begin(frame);
    p.bind(frame, nullptr);
    p.clear(background, 255);
    p.fill(SDL_FRect{0, band_y, kW, 30}, Color{40, 90, 200}, 100, PaintMode::over);
    const SDL_Rect port{10, 10, 180, 130};
    p.bind(frame, &port);
    for (const Sprite& s : sprites)
      p.copy(pics[static_cast<std::size_t>(s.pic)], SDL_FRect{s.x, s.y, s.size, s.size}, s.angle,
             SDL_FPoint{s.size / 2, s.size / 2}, false, s.angle > 90, kWhite, s.alpha, s.mode);
    const SDL_FPoint line[4] = {{20, 100}, {22, 98}, {150, 120}, {148, 122}};
    p.quad(line, Color{250, 0, 0}, 200);
    for (int i = 0; i < pass_draws; ++i) {
      p.bind(pass, nullptr);
      p.clear(Color{static_cast<Uint8>(60 * i), 160, 90}, 255);
      p.copy(pics[0], SDL_FRect{5, 5, 20, 20}, 0, SDL_FPoint{0, 0}, false, false, kWhite, 255, PaintMode::over);
      p.bind(frame, nullptr);
      p.copy(pass, SDL_FRect{120.0f + 20 * i, 90, 40, 40}, pass_angle, SDL_FPoint{20, 20}, false, false, kWhite, 255,
             PaintMode::over);
    }
    p.frame_end();
  }
};

std::vector<Uint32> pixels_of(Painter& p, Picture* frame) {
  SDL_Surface* s = p.read(frame, SDL_Rect{0, 0, kW, kH});
  std::vector<Uint32> out(static_cast<std::size_t>(kW * kH));
  for (int y = 0; y < kH; ++y) std::memcpy(out.data() + y * kW, static_cast<Uint8*>(s->pixels) + y * s->pitch, kW * 4);
  SDL_FreeSurface(s);
  return out;
}

struct Rig {
  int ops = 0;
  std::unique_ptr<Painter> painter;
  Picture *frame, *pass;
  std::vector<Picture*> pics;
  explicit Rig(bool changes) {
    auto counting = std::make_unique<CountingPainter>(&ops);
    painter = changes ? redrawing_changes(std::move(counting)) : std::move(counting);
    frame = painter->target(kW, kH);
    pass = painter->target(40, 40);
    pics = {disc(*painter, 250, 120, 0), disc(*painter, 0, 160, 250), disc(*painter, 90, 200, 60)};
  }
  ~Rig() {
    for (Picture* p : pics) painter->destroy(p);
    painter->destroy(pass);
    painter->destroy(frame);
  }
};

// Frames drawn through the painter that redraws changes come out pixel for pixel as frames drawn
// in full, whatever changes from one to the next: moving, turning, fading, appearing and vanishing
// sprites, a moving band, a new background, a pass picture reused within the frame.
TEST(ChangesPainter, EveryFrameLooksAsIfDrawnInFull) {
  std::mt19937 rng(7);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Rig changes(true), full(false);
  Scene scene;
  for (int i = 0; i < 12; ++i)
    scene.sprites.push_back({pick(3), static_cast<float>(pick(190)), static_cast<float>(pick(140)),
                             static_cast<float>(10 + pick(30)), 0, 255, PaintMode::over});
  for (int frame = 0; frame < 120; ++frame) {
    switch (pick(8)) {
      case 0:  // nothing changes
        break;
      case 1: {
        Scene::Sprite& s = scene.sprites[static_cast<std::size_t>(pick(static_cast<int>(scene.sprites.size())))];
        s.x += static_cast<float>(pick(7) - 3) + 0.5f;
        s.angle = pick(4) == 0 ? pick(360) : s.angle;
        break;
      }
      case 2:
        scene.sprites[static_cast<std::size_t>(pick(static_cast<int>(scene.sprites.size())))].alpha =
            static_cast<Uint8>(pick(256));
        break;
      case 3:
        if (scene.sprites.size() > 3) scene.sprites.erase(scene.sprites.begin() + pick(3));
        scene.sprites.push_back({pick(3), static_cast<float>(pick(190)), static_cast<float>(pick(140)), 16, 30, 200,
                                 pick(2) ? PaintMode::add : PaintMode::over});
        break;
      case 4:
        scene.band_y = static_cast<float>(pick(120));
        break;
      case 5:
        scene.pass_angle = pick(3) == 0 ? 0 : pick(20) - 10;
        scene.pass_draws = 1 + pick(2);
        break;
      case 6:
        std::swap(scene.sprites.front(), scene.sprites.back());  // the same sprites in another order
        break;
      case 7:
        scene.background = Color{static_cast<Uint8>(pick(256)), 200, 200};
        break;
    }
    scene.draw(*changes.painter, changes.frame, changes.pass, changes.pics);
    scene.draw(*full.painter, full.frame, full.pass, full.pics);
    ASSERT_EQ(pixels_of(*changes.painter, changes.frame), pixels_of(*full.painter, full.frame)) << "frame " << frame;
  }
}

// A frame of a plain background with one picture copied at the same place, drawn on both rigs.
void frame_with_copy(Rig& rig, Picture* pic) {
  rig.painter->frame_begin(rig.frame);
  rig.painter->bind(rig.frame, nullptr);
  rig.painter->clear(Color{200, 200, 200}, 255);
  rig.painter->copy(pic, SDL_FRect{50, 40, 40, 40}, 0, SDL_FPoint{0, 0}, false, false, kWhite, 255, PaintMode::over);
  rig.painter->frame_end();
}

// The frame's rules (painter.h) held: each case draws three frames, plain and through the painter that
// redraws changes, and each must come out as if drawn in full.
TEST(ChangesPainter, TheFrameRulesAreHeld) {
  enum Case { redrawn_picture, drawn_outside_a_frame, no_opening_fill };
  for (Case c : {redrawn_picture, drawn_outside_a_frame, no_opening_fill}) {
    Rig changes(true), full(false);
    for (int frame = 0; frame < 3; ++frame)
      for (Rig* rig : {&changes, &full}) {
        Painter& p = *rig->painter;
        switch (c) {
          case redrawn_picture:
            // A picture drawn anew, with other pixels, and copied to the same place: its look changed.
            p.bind(rig->pass, nullptr);
            p.clear(frame == 0 ? Color{250, 0, 0} : Color{0, 0, 250}, 255);
            frame_with_copy(*rig, rig->pass);
            break;
          case drawn_outside_a_frame:
            frame_with_copy(*rig, rig->pics[0]);
            if (frame == 0) {
              p.bind(rig->frame, nullptr);
              p.fill(SDL_FRect{0, 0, 100, 100}, Color{0, 90, 0}, 255, PaintMode::over);
              p.bind(nullptr, nullptr);
            }
            break;
          case no_opening_fill:
            // Frames after the first only lay a translucent band over what is there.
            if (frame == 0) {
              frame_with_copy(*rig, rig->pics[1]);
              break;
            }
            p.frame_begin(rig->frame);
            p.bind(rig->frame, nullptr);
            p.fill(SDL_FRect{0, 60, kW, 30}, Color{40, 90, 200}, 100, PaintMode::over);
            p.frame_end();
            break;
        }
      }
    // Checked after the last frame: the frames before it are where what was kept could go wrong.
    EXPECT_EQ(pixels_of(*changes.painter, changes.frame), pixels_of(*full.painter, full.frame)) << "case " << c;
  }
}

TEST(ChangesPainter, AFrameLikeTheLastDrawsNothingAndOneChangeRedrawsItsRegionOnly) {
  Rig rig(true);
  Scene scene;
  scene.sprites = {{0, 20, 20, 20, 0, 255, PaintMode::over}, {1, 150, 100, 20, 0, 255, PaintMode::over}};
  scene.pass_draws = 0;
  scene.draw(*rig.painter, rig.frame, rig.pass, rig.pics);
  const int first = rig.ops;
  EXPECT_GT(first, 0);
  scene.draw(*rig.painter, rig.frame, rig.pass, rig.pics);
  EXPECT_EQ(rig.ops, first) << "an unchanged frame is not drawn again";
  scene.sprites[0].x += 3;  // the other sprite, far away, is left alone
  scene.draw(*rig.painter, rig.frame, rig.pass, rig.pics);
  const int redrawn = rig.ops - first;
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, first);
}

}  // namespace
}  // namespace vk
