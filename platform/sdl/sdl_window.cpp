#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_canvas.h"

namespace vk {

bool sdl_init_libraries(bool with_video, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(with_video ? SDL_INIT_VIDEO : 0) != 0) {
    error = std::string("SDL could not start (") + SDL_GetError() + ").";
    return false;
  }
  if (with_video) {
    // Without a display SDL falls back to drivers that show nothing; a player would see a game that
    // runs without a window. Only an explicit choice of such a driver is taken as meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(chosen && SDL_strcmp(chosen, driver) == 0)) {
      error = "No display was found to open the game's window on.";
      SDL_Quit();
      return false;
    }
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("SDL_image could not start its PNG support (") + IMG_GetError() + ").";
    SDL_Quit();
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf could not start (") + TTF_GetError() + ").";
    IMG_Quit();
    SDL_Quit();
    return false;
  }
  return true;
}

void sdl_quit_libraries() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
#ifndef __EMSCRIPTEN__
  // Font look-ups keep fontconfig's caches; hand them back so leak checks see only our own memory.
  FcFini();
#endif
}

SdlWindow::SdlWindow(double aspect, std::string& error) {
  if (!(aspect > 0)) aspect = 700.0 / 1280.0;
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
      area = {0, 0, mode.w, mode.h};
    else
      area = {0, 0, 1280, 1024};
  }
  // Portrait: as tall as most of the usable area, as wide as the game's screen wants, never wider
  // than the area.
  double h = area.h * 0.9;
  double w = h * aspect;
  if (w > area.w * 0.9) {
    w = area.w * 0.9;
    h = w / aspect;
  }
  const int wi = std::max(1, static_cast<int>(std::lround(w)));
  const int hi = std::max(1, static_cast<int>(std::lround(h)));
  window_ = SDL_CreateWindow("VULKNOGG", area.x + (area.w - wi) / 2, area.y + (area.h - hi) / 2, wi, hi,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("the window could not be created (") + SDL_GetError() + ").";
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1,
                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) error = std::string("no renderer could draw in the window (") + SDL_GetError() + ").";
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::drawable_size(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void SdlWindow::set_clipboard_text(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlWindow::open_url(const std::string& url) { SDL_OpenURL(url.c_str()); }

void SdlWindow::show_message(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "VULKNOGG", text.c_str(), window_);
}

bool SdlWindow::take_resized() {
  const bool r = resized_;
  resized_ = false;
  return r;
}

// Mouse and touch positions are in window points; the canvas maps drawable pixels, which are more
// on high-DPI screens.
bool SdlWindow::to_room(double window_x, double window_y, const SdlCanvas& canvas, double view_x, double view_y,
                        double& x, double& y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  drawable_size(dw, dh);
  const double px = ww > 0 ? window_x * dw / ww : window_x;
  const double py = wh > 0 ? window_y * dh / wh : window_y;
  double ux = 0, uy = 0;
  const bool inside =
      canvas.screen_to_units(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), ux, uy);
  x = ux + view_x;
  y = uy + view_y;
  return inside;
}

namespace {

bool direction_key(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      key = Key::up;
      return true;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      key = Key::down;
      return true;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      key = Key::left;
      return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      key = Key::right;
      return true;
    default:
      return false;
  }
}

// Keys that act as they go down: the moves, Enter and Space (which press the focused button) and P.
// Alt+Enter belongs to the window.
bool press_key(const SDL_Keysym& sym, Key& key) {
  if (direction_key(sym.scancode, key)) return true;
  switch (sym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (sym.mod & KMOD_ALT) return false;
      key = Key::enter;
      return true;
    case SDLK_SPACE:
      key = Key::space;
      return true;
    case SDLK_p:
      key = Key::p;
      return true;
    default:
      return false;
  }
}

bool release_key(SDL_Keycode sym, Key& key) {
  switch (sym) {
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      key = Key::back;
      return true;
    case SDLK_ESCAPE:
      key = Key::escape;
      return true;
    default:
      return false;
  }
}

InputEvent finger_event(InputEvent::Type type, double x, double y) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

bool SdlWindow::poll(std::vector<InputEvent>& out, const SdlCanvas& canvas, double view_x, double view_y) {
  bool open = true;
  SDL_Event ev;
  double x = 0, y = 0;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            break;
          // Minimising also takes the focus; the game hears of each change once.
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (focused_) out.push_back(finger_event(InputEvent::Type::focus_lost, 0, 0));
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            if (!focused_) out.push_back(finger_event(InputEvent::Type::focus_gained, 0, 0));
            focused_ = true;
            break;
          default:
            break;
        }
        break;
      // Touch also arrives as synthetic mouse events; the finger events below handle it once.
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || finger_held_) break;
        // A press on the black bars beside the screen is no touch of the game.
        if (to_room(ev.button.x, ev.button.y, canvas, view_x, view_y, x, y)) {
          mouse_held_ = true;
          out.push_back(finger_event(InputEvent::Type::press, x, y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouse_held_) break;
        to_room(ev.motion.x, ev.motion.y, canvas, view_x, view_y, x, y);
        out.push_back(finger_event(InputEvent::Type::move, x, y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouse_held_) break;
        mouse_held_ = false;
        to_room(ev.button.x, ev.button.y, canvas, view_x, view_y, x, y);
        out.push_back(finger_event(InputEvent::Type::release, x, y));
        break;
      // One finger plays; others are ignored. Touches made up from the mouse are already handled.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const bool inside = to_room(ev.tfinger.x * ww, ev.tfinger.y * wh, canvas, view_x, view_y, x, y);
        const auto id = static_cast<std::int64_t>(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN) {
          if (finger_held_ || mouse_held_ || !inside) break;
          finger_held_ = true;
          finger_id_ = id;
          out.push_back(finger_event(InputEvent::Type::press, x, y));
        } else if (finger_held_ && id == finger_id_) {
          const bool up = ev.type == SDL_FINGERUP;
          if (up) finger_held_ = false;
          out.push_back(finger_event(up ? InputEvent::Type::release : InputEvent::Type::move, x, y));
        }
        break;
      }
      case SDL_KEYDOWN: {
        Key key;
        if (ev.key.repeat == 0 && press_key(ev.key.keysym, key)) {
          InputEvent e;
          e.type = InputEvent::Type::key;
          e.key = key;
          out.push_back(e);
        }
        break;
      }
      case SDL_KEYUP: {
        Key key;
        if (release_key(ev.key.keysym.sym, key)) {
          InputEvent e;
          e.type = InputEvent::Type::key;
          e.key = key;
          out.push_back(e);
        }
        break;
      }
      default:
        break;
    }
  }
  return open;
}

}  // namespace vk
