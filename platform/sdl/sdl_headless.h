// Drawing without a window: a software renderer on a plain pixel surface. Used by --headless runs and by
// tests; needs no video subsystem, so it works on machines without a display.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace vk {

class HeadlessTarget {
 public:
  HeadlessTarget(int pixel_w, int pixel_h);
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vk
