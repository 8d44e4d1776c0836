// What the SDL canvas needs of whatever puts its pixels down: pictures (from SDL surfaces, or drawable
// targets), and the handful of operations it draws with. Two painters serve it: one on an SDL_Renderer
// (a window, with the graphics card), and one of our own that draws with the processor into memory
// (headless runs, screenshots, tests, benchmarks) or into a window's surface (a window without a
// graphics card), several times faster than SDL's software renderer and than GL drawn by the processor.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/geometry.h"
#include "platform/raster.h"

namespace vk {

// A painter's picture; each painter makes and reads only its own.
struct Picture {
  int w = 0, h = 0;
  // The same number while it looks the same, and a new one whenever its pixels change: the painter that
  // redraws changes counts a copy of it as the same operation as last frame's only while it is the same
  // (it keeps the number itself for every picture made and drawn through it).
  std::uint64_t look = 0;
  virtual ~Picture() = default;
};

// How paint meets what is there: replaces it, lies over it, or adds its light.
using PaintMode = raster::Mode;

// Pixels read from a picture, made when taken: possibly on another thread, possibly never (then
// nothing is drawn for them).
class LaterPixels {
 public:
  virtual ~LaterPixels() = default;
  // The straight-alpha pixels as a 32-bit surface the caller frees; called at most once.
  virtual SDL_Surface* take() = 0;
};

// Frames (frame_begin to frame_end) rest on three rules, which the painter that redraws changes
// depends on and holds where it can:
//  - every frame starts with an opaque fill of the whole frame (clear with alpha 255), so that nothing of
//    the frame before shows through; a frame that does not is drawn whole and not remembered;
//  - Picture::look changes whenever a picture's pixels change;
//  - drawing into the frame's picture outside frame_begin and frame_end makes the next frame be drawn
//    whole (the tiles kept from the last frame no longer say what its pixels are).
class Painter {
 public:
  virtual ~Painter() = default;
  virtual int max_side() const = 0;
  // From straight-alpha pixels of any format; null when it cannot be made. `nearest`: magnified, it
  // keeps its pixels square (the placeholder's checks).
  virtual Picture* picture(SDL_Surface* pixels, bool nearest = false) = 0;
  // The picture of the screen itself, w by h, when this painter draws frames straight onto it (show()
  // then only hands it over); null when it does not or cannot, and frames go to a target.
  virtual Picture* screen(int /*w*/, int /*h*/) { return nullptr; }
  // A picture to draw into, transparent to begin with. `later`: it is mostly read back (a surface saved
  // as a file), so its drawing may wait until its pixels are wanted.
  virtual Picture* target(int w, int h, bool later = false) = 0;
  virtual void destroy(Picture* p) { delete p; }

  // A frame drawn into `frame` starts and ends (see the rules above); what is drawn on it in between
  // may be put down at frame_end, and only where it differs from the last frame.
  virtual void frame_begin(Picture* /*frame*/) {}
  virtual void frame_end() {}
  // Whether the last frame's pixels differ from the one before it.
  virtual bool frame_changed() const { return true; }
  // The frame's pixels can no longer be trusted (its texture was lost): the next frame is drawn whole.
  virtual void forget_frame() {}

  // Draws go to `target` (null: nowhere), inside `clip` when one is given.
  virtual void bind(Picture* target, const SDL_Rect* clip) = 0;
  // The whole bound target, whatever the clip.
  virtual void clear(Color c, Uint8 alpha) = 0;
  virtual void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) = 0;
  // A picture stretched over `dst`, mirrored, then turned `angle_cw` degrees clockwise about `centre`
  // (relative to dst), tinted and faded.
  virtual void copy(Picture* p, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y,
                    Color tint, Uint8 alpha, PaintMode mode) = 0;
  virtual void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) = 0;
  // The straight-alpha pixels of a region of a picture, as a 32-bit surface the caller frees.
  virtual SDL_Surface* read(Picture* p, const SDL_Rect& area) = 0;
  // The same pixels, as they are now, to be taken later; the picture may change meanwhile. Null when
  // they cannot be read.
  virtual std::unique_ptr<LaterPixels> read_later(Picture* p, const SDL_Rect& area);
  // Puts a finished frame (null: nothing but black) on the screen's back buffer, doing the work now;
  // flip() then shows it. A painter drawing into memory keeps the frame where it is.
  virtual void show(Picture* frame) = 0;
  virtual void flip() {}
};

std::unique_ptr<Painter> renderer_painter(SDL_Renderer* renderer);
// `hide_covered`: what a later opaque operation covers is left unpainted (the same pixels, sooner);
// without it every operation is painted as it comes (the plain path, for comparison).
std::unique_ptr<Painter> memory_painter(bool hide_covered = true);
// The memory painter on a window without a renderer: frames are drawn straight into the window's
// surface (SDL_GetWindowSurface) and the parts that changed shown (SDL_UpdateWindowSurfaceRects).
std::unique_ptr<Painter> window_surface_painter(SDL_Window* window);
// Keeps each frame's drawing as a list, and at the frame's end redraws only the regions where the list
// differs from the last frame's (nothing at all on a frame that looks like the last).
std::unique_ptr<Painter> redrawing_changes(std::unique_ptr<Painter> painter);

}  // namespace vk
