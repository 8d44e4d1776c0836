#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace vk
