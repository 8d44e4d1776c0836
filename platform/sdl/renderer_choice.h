// How the window draws: with the graphics card through GL (SDL's renderer), or with the processor
// straight into the window's surface (the memory painter). GL drawn by the processor (Mesa's llvmpipe
// or softpipe, or no accelerated driver at all) is many times slower and heavier than our own painter,
// so the window uses GL only where a graphics card draws it.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace vk {

enum class RendererWish { automatic, gl, software };

// "gl", "software" or "" (automatic) as a wish; false for anything else.
bool parse_renderer(const std::string& text, RendererWish& wish);

struct RendererChoice {
  bool gl = false;
  std::string why;  // one short clause, e.g. "the X server offers no direct rendering"
};

// Before any renderer is made, from what SDL and the system tell: a wish other than automatic (from
// --renderer, else the VULKNOGG_RENDERER setting) decides; else Mesa told to draw with the processor
// (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER), no GL renderer in SDL, an X server without direct rendering
// (DRI2 or DRI3), or no graphics device (/dev/dri/renderD*) choose the processor; else GL.
RendererChoice choose_renderer(SDL_Window* window, RendererWish wish);
// After making a GL renderer chosen automatically: the GL implementation's own name for itself, when
// it says it is the processor's (llvmpipe, softpipe, swrast) or SDL fell back to its software renderer;
// empty when a graphics card draws.
std::string processor_gl(SDL_Renderer* renderer);

}  // namespace vk
