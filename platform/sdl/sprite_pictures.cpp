/*
 * Supplies textures for sprite frames, rasterising SVG text only when no cached picture will do. A
 * request becomes a key, looked up as it is and at up to two slightly finer scales; on a miss the
 * pixels come from the warmer or are made on the spot, and the result is cached even if it failed.
 * warm_up files its work under the same keys, so both must derive scale and key alike for that
 * work to be found.
 */
#include "platform/sdl/sprite_pictures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "platform/svg_size.h"

namespace vk {

namespace {

constexpr std::size_t kSpriteCacheSize = 400;
// A screen's worth of pictures several times over, at a phone's pixel density; a room rarely shows more.
constexpr std::size_t kSpriteCacheBytes = 48u << 20;
constexpr long kWarmMinPixels = 100000;  // pictures this large are rasterised ahead

}  // namespace

SpritePictures::SpritePictures(Painter& painter, const AssetRegistry& assets)
    : painter_(painter),
      assets_(assets),
      max_side_(painter.max_side()),
      cache_(painter, kSpriteCacheSize, kSpriteCacheBytes) {}

SpritePictures::~SpritePictures() {
  warmer_.stop();
  cache_.clear();
  painter_.destroy(placeholder_);
}

std::string SpritePictures::key(const SpriteInfo& info, int frame, double scale) {
  // The separator keeps name "a1" frame 2 apart from name "a" frame 12. Scales are rounded to
  // steps of 1/4096, so 1.5 becomes 6144 and tiny floating-point differences still share a key.
  return info.name + '\x1f' + std::to_string(frame) + '\x1f' + std::to_string(std::lround(scale * 4096));
}

const Tex& SpritePictures::get(const SpriteInfo& info, int frame, double target_scale, double magnification) {
  const double scale = drawing::raster_scale(target_scale, magnification);
  const std::string k = key(info, frame, scale);
  if (const Tex* t = cache_.get(k)) return *t;
  // A finer picture serves as well (shown at most 16% smaller): the share picture, drawn at scale 1 in
  // a window a little larger than the screen, reuses the screen's pictures.
  const double screen = drawing::raster_scale(screen_scale_, magnification);
  if (screen > scale && screen <= scale * 1.19)
    if (const Tex* t = cache_.get(key(info, frame, screen))) return *t;
  // A quarter of a doubling is a factor of about 1.189: for scale 1 (4096 in the key) this looks
  // for 4871.
  if (const Tex* t = cache_.get(key(info, frame, scale * std::exp2(0.25)))) return *t;

  const int w = std::max(1, info.width), h = std::max(1, info.height);
  int pw = 0, ph = 0;
  drawing::raster_size_at(info.width, info.height, scale, max_side_, pw, ph);
  Tex out;
  if (info.svg) {
    SDL_Surface* surface = warmer_.take(k);
    if (!surface) surface = rasterise(svg_at_size(info.svg(frame), pw, ph, w, h));
    if (surface) {
      out.texture = painter_.picture(surface);
      out.w = surface->w;
      out.h = surface->h;
      SDL_FreeSurface(surface);
    }
  }
  if (!out.texture) SDL_Log("vulknogg: the picture of sprite %s frame %d could not be drawn", info.name.c_str(), frame);
  // The reference points into the cache, so a later get that evicts this entry, or a drop, ends
  // it.
  return cache_.put(k, out);
}

// A failure is not remembered, so the next call tries again.
Picture* SpritePictures::placeholder() {
  if (placeholder_) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
  // The pitch is in bytes and may include padding, so the second row is found through it and not
  // assumed to start at pixel 2.
  const int row = s->pitch / 4;
  px[0] = magenta, px[1] = black, px[row] = black, px[row + 1] = magenta;
  placeholder_ = painter_.picture(s, true);
  SDL_FreeSurface(s);
  return placeholder_;
}

void SpritePictures::warm_up(double scale) {
  if (warmed_) return;
  warmed_ = true;
  const double raster = drawing::raster_scale(scale, 1);
  std::vector<std::pair<std::string, std::string>> jobs;
  for (const auto& [name, info] : assets_.sprites()) {
    int pw = 0, ph = 0;
    drawing::raster_size_at(info.width, info.height, raster, max_side_, pw, ph);
    // 400 by 250 is exactly the limit and is warmed; 400 by 249 is left to get.
    if (!info.svg || static_cast<long>(pw) * ph < kWarmMinPixels) continue;
    for (int f = 0; f < std::max(1, info.frames); ++f) {
      const std::string k = key(info, f, raster);
      // The resized texts are built here, so the thread works on its own strings and touches
      // neither the assets nor the cache.
      if (!cache_.get(k)) jobs.emplace_back(k, svg_at_size(info.svg(f), pw, ph, info.width, info.height));
    }
  }
  warmer_.start(std::move(jobs));
}

void SpritePictures::drop() {
  warmer_.stop();
  warmed_ = false;
  cache_.clear();
}

}  // namespace vk
