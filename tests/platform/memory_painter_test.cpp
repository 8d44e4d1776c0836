#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/sdl/painter.h"

namespace vk {
namespace {

// The painter's read-backs are 32-bit surfaces of any byte order; SDL tells the channels apart.
SDL_Color colour_at(SDL_Surface* s, int x, int y) {
  const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
  SDL_Color c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void expect_colour(SDL_Surface* s, int x, int y, SDL_Color want) {
  ASSERT_NE(s, nullptr);
  const SDL_Color c = colour_at(s, x, y);
  EXPECT_EQ(c.r, want.r);
  EXPECT_EQ(c.g, want.g);
  EXPECT_EQ(c.b, want.b);
  EXPECT_EQ(c.a, want.a);
}

// A picture that waits to be drawn until it is read: a read taken later shows it as it was when asked
// for, whatever is drawn into it meanwhile; copying it elsewhere draws it first.
TEST(MemoryPainter, APictureDrawnLaterReadsAsItWasWhenAskedFor) {
  auto painter = memory_painter();
  Picture* surface = painter->target(8, 8, true);
  Picture* other = painter->target(8, 8);
  painter->bind(surface, nullptr);
  painter->fill(SDL_FRect{0, 0, 8, 8}, Color{255, 0, 0}, 255, PaintMode::copy);
  painter->fill(SDL_FRect{0, 0, 4, 8}, Color{0, 0, 255}, 128, PaintMode::over);
  auto later = painter->read_later(surface, SDL_Rect{0, 0, 8, 8});
  ASSERT_NE(later, nullptr);
  painter->fill(SDL_FRect{0, 0, 8, 8}, Color{0, 255, 0}, 255, PaintMode::copy);  // after the read was asked for

  painter->bind(other, nullptr);
  painter->copy(surface, SDL_FRect{0, 0, 8, 8}, 0, SDL_FPoint{0, 0}, false, false, kWhite, 255, PaintMode::copy);
  SDL_Surface* now = painter->read(other, SDL_Rect{0, 0, 8, 8});
  expect_colour(now, 6, 2, SDL_Color{0, 255, 0, 255});
  SDL_FreeSurface(now);

  SDL_Surface* then = later->take();
  expect_colour(then, 6, 2, SDL_Color{255, 0, 0, 255});
  expect_colour(then, 1, 2, SDL_Color{127, 0, 128, 255});  // half blue over red, still opaque
  SDL_FreeSurface(then);
  EXPECT_EQ(painter->read_later(surface, SDL_Rect{4, 4, 8, 8}), nullptr) << "an area outside the picture";
  painter->destroy(surface);
  painter->destroy(other);
}

// A picture of random make: wholly opaque, opaque inside a translucent rim, or translucent all over,
// with transparent corners, so that every kind of run and edge turns up.
Picture* random_picture(Painter& p, std::mt19937& rng, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  const int kind = static_cast<int>(rng() % 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w, dy = 2 * y - h, r = dx * dx + dy * dy, edge = w * w;
      Uint8 a = kind == 0 ? 255 : kind == 1 ? (r < edge / 2 ? 255 : r < edge ? 90 : 0) : static_cast<Uint8>(rng() % 200);
      if (kind == 1 && (x + y) % 11 == 0 && r < edge / 2) a = 0;  // holes inside the opaque part
      px[y * w + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                                  static_cast<Uint8>(rng()), a);
    }
  Picture* pic = p.picture(s);
  SDL_FreeSurface(s);
  return pic;
}

// Frames of random drawings, painted with what later paint covers left out and plainly, operation by
// operation, must come out pixel for pixel the same: opaque and translucent pictures stacked deep,
// scaled, mirrored and turned, copied over, added or replacing; fills and quads of every kind; clips;
// a pass cleared, drawn into and copied turned; a layer cleared transparent, covered and copied in
// place; reads in the middle of a frame.
TEST(MemoryPainter, LeavingOutWhatIsCoveredPaintsTheSamePixels) {
  std::mt19937 rng(24);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const auto real = [&](int lo, int hi) { return static_cast<float>(lo + pick((hi - lo) * 4)) / 4.0f; };
  constexpr int kW = 160, kH = 120;
  struct Rig {
    std::unique_ptr<Painter> p;
    Picture *frame, *pass, *layer;
    std::vector<Picture*> pics;
  };
  Rig rigs[2] = {{memory_painter(true), nullptr, nullptr, nullptr, {}},
                 {memory_painter(false), nullptr, nullptr, nullptr, {}}};
  for (Rig& r : rigs) {
    r.frame = r.p->target(kW, kH);
    r.pass = r.p->target(kW, kH);
    r.layer = r.p->target(60, 40);
  }
  // The same random pictures in both.
  for (int i = 0; i < 8; ++i) {
    const int w = 6 + pick(40), h = 6 + pick(40);
    const auto seed = rng();
    for (Rig& r : rigs) {
      std::mt19937 same(seed);
      r.pics.push_back(random_picture(*r.p, same, w, h));
    }
  }
  const PaintMode modes[] = {PaintMode::over, PaintMode::over, PaintMode::over, PaintMode::add, PaintMode::copy};
  const Uint8 alphas[] = {255, 255, 255, 128, 0};
  for (int frame = 0; frame < 60; ++frame) {
    const std::uint32_t seed = static_cast<std::uint32_t>(rng());
    for (Rig& r : rigs) {
      std::mt19937 draw(seed);
      std::swap(rng, draw);  // both rigs draw from the same stream
      Painter& p = *r.p;
      const bool pass = pick(2) == 0, layer = pick(2) == 0;
      p.frame_begin(r.frame);
      Picture* target = pass ? r.pass : r.frame;
      if (layer) {
        p.bind(r.layer, nullptr);
        p.clear(kBlack, 0);
        p.fill(SDL_FRect{0, 0, 60, 40}, Color{10, 200, 30}, pick(2) ? 255 : 200, PaintMode::over);
        p.copy(r.pics[static_cast<std::size_t>(pick(8))], SDL_FRect{real(0, 30), real(0, 20), 30, 20}, 0,
               SDL_FPoint{0, 0}, false, false, kWhite, 255, PaintMode::over);
      }
      p.bind(target, nullptr);
      p.clear(Color{static_cast<Uint8>(pick(256)), 90, 90}, pick(6) ? 255 : 100);
      const int ops = 10 + pick(60);
      for (int i = 0; i < ops; ++i) {
        SDL_Rect clip{pick(kW / 2), pick(kH / 2), 20 + pick(kW), 20 + pick(kH)};
        p.bind(target, pick(3) == 0 ? &clip : nullptr);
        const int what = pick(10);
        const Uint8 alpha = alphas[pick(5)];
        if (what < 6) {
          const float w = real(4, 70), h = pick(3) ? w : real(4, 70);
          const double angle = pick(3) == 0 ? real(-180, 180) : 0;
          const Color tint = pick(3) ? kWhite : Color{200, 100, 50};
          p.copy(r.pics[static_cast<std::size_t>(pick(8))], SDL_FRect{real(-20, kW), real(-20, kH), w, h}, angle,
                 SDL_FPoint{w / 2, h / 2}, pick(4) == 0, pick(5) == 0, tint, pick(3) ? 255 : alpha,
                 modes[pick(5)]);
        } else if (what < 8) {
          p.fill(SDL_FRect{real(-10, kW), real(-10, kH), real(1, 90), real(1, 90)}, Color{40, 160, 220}, alpha,
                 modes[pick(5)]);
        } else if (what < 9) {
          const float x = real(0, kW), y = real(0, kH);
          const SDL_FPoint corners[4] = {{x, y}, {x + real(5, 50), y + real(0, 8)}, {x + real(5, 50), y + real(9, 40)},
                                         {x - real(0, 8), y + real(5, 40)}};
          p.quad(corners, Color{250, 240, 0}, alpha);
        } else if (layer) {
          p.copy(r.layer, SDL_FRect{real(0, 100), real(0, 80), 60, 40}, 0, SDL_FPoint{0, 0}, false, false, kWhite, 255,
                 PaintMode::copy);
        } else {
          SDL_FreeSurface(p.read(target, SDL_Rect{0, 0, kW, kH}));  // drawn now, in the middle
        }
      }
      if (pass) {
        p.bind(r.frame, nullptr);
        p.clear(kBlack, 255);
        p.copy(r.pass, SDL_FRect{0, 0, kW, kH}, pick(2) ? real(-5, 5) : 0, SDL_FPoint{kW / 2, kH / 2}, false, false,
               kWhite, 255, PaintMode::over);
        p.fill(SDL_FRect{0, 0, kW, 12}, Color{0, 0, 0}, 255, PaintMode::over);
      }
      p.frame_end();
      std::swap(rng, draw);
    }
    SDL_Surface* a = rigs[0].p->read(rigs[0].frame, SDL_Rect{0, 0, kW, kH});
    SDL_Surface* b = rigs[1].p->read(rigs[1].frame, SDL_Rect{0, 0, kW, kH});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      differ += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            kW * 4) != 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    ASSERT_EQ(differ, 0) << "rows differ in frame " << frame;
  }
  for (Rig& r : rigs) {
    for (Picture* pic : r.pics) r.p->destroy(pic);
    r.p->destroy(r.layer);
    r.p->destroy(r.pass);
    r.p->destroy(r.frame);
  }
}

}  // namespace
}  // namespace vk
