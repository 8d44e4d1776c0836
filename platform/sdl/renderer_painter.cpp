// The painter of a window: SDL_Renderer textures and calls.
#include <algorithm>
#include <utility>

#include "platform/sdl/painter.h"

namespace vk {

namespace {

// Owns its texture. SDL_DestroyRenderer frees a renderer's textures too, so pictures have to be
// destroyed before their renderer.
struct TexturePicture : Picture {
  SDL_Texture* texture = nullptr;
  TexturePicture(SDL_Texture* t, int width, int height) : texture(t) { w = width, h = height; }
  ~TexturePicture() override { SDL_DestroyTexture(texture); }
};

// The cast is unchecked and rests on the rule that a painter is handed only pictures it made. Null
// passes through as null, which SDL_SetRenderTarget takes to mean the window.
SDL_Texture* texture_of(Picture* p) { return p ? static_cast<TexturePicture*>(p)->texture : nullptr; }

SDL_BlendMode blend_of(PaintMode mode) {
  return mode == PaintMode::copy  ? SDL_BLENDMODE_NONE
         : mode == PaintMode::add ? SDL_BLENDMODE_ADD
                                  : SDL_BLENDMODE_BLEND;
}

// Hands each operation to SDL as it comes and remembers nothing of earlier frames, so the base
// class's empty frame_begin and frame_end serve. Colour, blend mode and texture tint are state
// that lasts inside SDL, so each drawing method sets what it depends on rather than counting on
// the call before. The renderer is borrowed and must outlive the painter.
class RendererPainter : public Painter {
 public:
  explicit RendererPainter(SDL_Renderer* r) : renderer_(r) {
    SDL_RendererInfo info;
    // The smaller limit holds for either direction: 16384 by 8192 gives 8192. A limit of 0 means
    // the renderer names none, and the default stays.
    if (r && SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
      max_side_ = std::min(info.max_texture_width, info.max_texture_height);
  }

  int max_side() const override { return max_side_; }

  Picture* picture(SDL_Surface* pixels, bool nearest) override {
    SDL_Texture* t = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (!t) return nullptr;
    if (nearest) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // The texture holds its own copy of the pixels; the surface stays the caller's to free.
    return new TexturePicture(t, pixels->w, pixels->h);
  }

  Picture* target(int w, int h, bool /*later*/) override {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // A new target texture has undefined contents, so it is cleared to transparent here. Clearing
    // works only on the bound target, hence the switch and the return to the one bound before.
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, was);
    return new TexturePicture(t, w, h);
  }

  void bind(Picture* target, const SDL_Rect* clip) override {
    SDL_SetRenderTarget(renderer_, texture_of(target));
    // Set after the target, because SDL changes the clip along with the target.
    SDL_RenderSetClipRect(renderer_, target ? clip : nullptr);
  }

  void clear(Color c, Uint8 alpha) override {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
    // SDL_RenderClear ignores the clip and does not blend, so the whole target takes this colour
    // and alpha as they are.
    SDL_RenderClear(renderer_);
  }

  void fill(const SDL_FRect& r, Color c, Uint8 alpha, PaintMode mode) override {
    // An opaque fill blends to its own colour: written straight, it is many times faster.
    SDL_SetRenderDrawBlendMode(renderer_,
                               mode == PaintMode::over && alpha == 255 ? SDL_BLENDMODE_NONE : blend_of(mode));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha);
    SDL_RenderFillRectF(renderer_, &r);
  }

  void copy(Picture* p, const SDL_FRect& dst, double angle_cw, SDL_FPoint centre, bool flip_x, bool flip_y, Color tint,
            Uint8 alpha, PaintMode mode) override {
    SDL_Texture* t = texture_of(p);
    if (!t) return;
    // Tint, fade and blend mode stay on the texture after a draw. Without setting all three each
    // time, a picture once drawn at alpha 128 would still be half faded at its next plain copy.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, blend_of(mode));
    const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
    if (angle_cw == 0 && flip == 0)
      SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle_cw, &centre, static_cast<SDL_RendererFlip>(flip));
  }

  void quad(const SDL_FPoint corners[4], Color c, Uint8 alpha) override {
    const SDL_Color col{c.r, c.g, c.b, alpha};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], col, {0, 0}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. The corners must run in order
    // around the outline; for a convex shape the halves then meet without overlapping, so a
    // translucent quad is not blended twice.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
  }

  SDL_Surface* read(Picture* p, const SDL_Rect& area) override {
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    // SDL_RenderReadPixels reads the bound target, so `p` is bound for the read and the earlier
    // target put back afterwards, also when the read fails. A picture made by target() can be
    // bound this way; one from picture() cannot.
    SDL_SetRenderTarget(renderer_, texture_of(p));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    SDL_SetRenderTarget(renderer_, was);
    return s;
  }

  void show(Picture* frame) override {
    // The frame itself may still be bound; the window must be the target before anything is copied
    // to it, and a clip left from drawing would cut the copy.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Texture* t = texture_of(frame);
    // A frame as large as the output covers all of it: clearing first would only paint it twice.
    if (!t || frame->w != w || frame->h != h) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    if (t) {
      // The frame replaces what is there, whatever its alpha. With no rectangles given it is
      // stretched over the whole output, so a 1280 by 720 frame fills a 1920 by 1080 window.
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    }
    // SDL may batch its commands until the present; flushing sends them on now, so that the work
    // falls in show() and not in flip().
    SDL_RenderFlush(renderer_);
  }

  void flip() override { SDL_RenderPresent(renderer_); }

 private:
  SDL_Renderer* renderer_;
  // Stands when the renderer does not tell its limits.
  int max_side_ = 16384;
};

}  // namespace

namespace {
// Pixels read at once, handed over when taken.
class ReadPixels : public LaterPixels {
 public:
  explicit ReadPixels(SDL_Surface* s) : s_(s) {}
  ~ReadPixels() override {
    if (s_) SDL_FreeSurface(s_);
  }
  // Ownership passes to the caller and null is left behind, so the destructor frees only a surface
  // that was never taken.
  SDL_Surface* take() override { return std::exchange(s_, nullptr); }

 private:
  SDL_Surface* s_;
};
}  // namespace

// The default for painters with no way to put reading off: the pixels are copied now, so later
// drawing on the picture cannot alter them. A failed read gives null rather than an object holding
// nothing.
std::unique_ptr<LaterPixels> Painter::read_later(Picture* p, const SDL_Rect& area) {
  SDL_Surface* s = read(p, area);
  return s ? std::make_unique<ReadPixels>(s) : nullptr;
}

std::unique_ptr<Painter> renderer_painter(SDL_Renderer* renderer) {
  return std::make_unique<RendererPainter>(renderer);
}

}  // namespace vk
