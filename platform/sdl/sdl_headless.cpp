/*
 * Builds a pixel surface of at least 1x1 and a software renderer drawing into it; the renderer is
 * destroyed first because it uses the surface.
 */
#include "platform/sdl/sdl_headless.h"

#include <SDL.h>

#include <algorithm>

namespace vk {

HeadlessTarget::HeadlessTarget(int pixel_w, int pixel_h) : w_(std::max(1, pixel_w)), h_(std::max(1, pixel_h)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

HeadlessTarget::~HeadlessTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace vk
