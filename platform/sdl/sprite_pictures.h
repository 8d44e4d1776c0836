// The sprites' pictures of the SDL canvas: each sprite frame rasterised from its SVG at its raster
// scale (drawing::raster_scale) when first drawn at it, and kept while it is used; the largest rasterised ahead
// (platform/sdl/warmer.h) once the first frame is up; a checked placeholder for what has no picture.
#pragma once

#include <cstddef>
#include <string>

#include "platform/assets.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/warmer.h"

namespace vk {

class SpritePictures {
 public:
  SpritePictures(Painter& painter, const AssetRegistry& assets);
  ~SpritePictures();
  SpritePictures(const SpritePictures&) = delete;
  SpritePictures& operator=(const SpritePictures&) = delete;

  // Frame `frame` (one the sprite has), shown `magnification` times its box on a target of
  // `target_scale` pixels per room pixel, rasterised at drawing::raster_scale; its picture is null when
  // it could not be drawn.
  const Tex& get(const SpriteInfo& info, int frame, double target_scale, double magnification);
  // The screen's scale, whose pictures a surface drawn at scale 1 may borrow (the share picture).
  void set_screen_scale(double scale) { screen_scale_ = scale; }
  // A magenta and black checker, kept square when magnified; null when it cannot be made.
  Picture* placeholder();
  // Once, after the first frame: rasterises the largest pictures at `scale` ahead, on a thread.
  void warm_up(double scale);
  // Forgets every picture rasterised for the output's old size (the placeholder stays).
  void drop();

 private:
  static std::string key(const SpriteInfo& info, int frame, double scale);
  Painter& painter_;
  const AssetRegistry& assets_;
  int max_side_;
  TextureLru cache_;
  Warmer warmer_;
  bool warmed_ = false;
  double screen_scale_ = 1;
  Picture* placeholder_ = nullptr;
};

}  // namespace vk
