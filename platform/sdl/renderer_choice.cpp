/*
 * Picks between GL and the processor in two stages. Before a renderer exists, choose_renderer goes
 * through its tests in order and returns at the first one that settles the matter, with a clause
 * saying why; reaching the end means GL. Once a GL renderer is made, processor_gl asks it what
 * really draws, which catches a processor's GL that the first stage could not foresee. Both stages
 * share one list of name fragments.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vk {

namespace {

// The comparison is exact: unset, empty, "0" and "false" mean no, and any other text, "FALSE"
// included, means yes.
bool said_yes(const char* v) { return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0; }

// Looks for a fragment anywhere in the text, case-sensitively, since a GL implementation may put
// versions and other details around its name.
bool names_processor(const std::string& s) {
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (s.find(word) != std::string::npos) return true;
  return false;
}

bool sdl_has_gl() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    // The six-letter prefix takes in "opengles2" as well as "opengl".
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) return true;
  }
  return false;
}

// Whether the window's X server offers direct rendering, asked through the libX11 that SDL loaded.
// Unknown (true) when it cannot be asked.
bool x11_direct_rendering(SDL_Window* window) {
  SDL_SysWMinfo wm;
  // SDL reads this version to know the layout of the struct it fills, so it must be set before the
  // call.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return true;
  // RTLD_NOLOAD yields a handle only if the library is already in the process; that handle still
  // counts as a reference, which dlclose gives back.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using Query = int (*)(void*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int op = 0, event = 0, error = 0;
    void* display = wm.info.x11.display;
    direct = query(display, "DRI3", &op, &event, &error) || query(display, "DRI2", &op, &event, &error);
  }
  dlclose(x11);
  return direct;
}

bool graphics_device() {
  std::error_code ec;
  // With an error code given, a folder that cannot be opened yields an empty walk, and so false.
  // "renderD128" counts, "card0" does not.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

// On false, `wish` keeps the value it had.
bool parse_renderer(const std::string& text, RendererWish& wish) {
  if (text.empty())
    wish = RendererWish::automatic;
  else if (text == "gl")
    wish = RendererWish::gl;
  else if (text == "software")
    wish = RendererWish::software;
  else
    return false;
  return true;
}

RendererChoice choose_renderer(SDL_Window* window, RendererWish wish) {
  if (wish == RendererWish::automatic) {
    RendererWish setting = RendererWish::automatic;
    // An empty or unrecognised setting is passed over without a word, and the tests below decide.
    if (const char* v = std::getenv("VULKNOGG_RENDERER"); v && parse_renderer(v, setting) &&
                                                         setting != RendererWish::automatic)
      return {setting == RendererWish::gl, std::string("VULKNOGG_RENDERER is ") + v};
  } else {
    return {wish == RendererWish::gl, wish == RendererWish::gl ? "--renderer gl" : "--renderer software"};
  }
  if (said_yes(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) return {false, "LIBGL_ALWAYS_SOFTWARE has GL drawn by the processor"};
  if (const char* g = std::getenv("GALLIUM_DRIVER"); g && names_processor(g))
    return {false, std::string("GALLIUM_DRIVER is ") + g};
  if (!sdl_has_gl()) return {false, "SDL has no GL renderer"};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0 && !x11_direct_rendering(window))
    return {false, "the X server offers no direct rendering (DRI2 or DRI3)"};
  if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0 ||
                 std::strcmp(driver, "kmsdrm") == 0) &&
      !graphics_device())
    return {false, "there is no graphics device (/dev/dri/renderD*)"};
  return {true, "a graphics device draws GL"};
}

std::string processor_gl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::strcmp(info.name, "software") == 0) return "SDL's software renderer";
  if (std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString answers for the GL context current on this thread; a null answer is reported as
  // empty, like a graphics card.
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return {};
  const std::string s(reinterpret_cast<const char*>(name));
  return names_processor(s) ? s : std::string{};
}

}  // namespace vk
