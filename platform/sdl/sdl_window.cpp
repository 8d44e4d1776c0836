#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/assets.h"
#include "platform/ini_file.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_keys.h"

namespace vk {

bool sdl_init_libraries(bool with_video, std::string& error) {
#ifdef __GLIBC__
  // Pictures and frames of a few megabytes come and go with every room. glibc would raise its mmap
  // threshold past them after the first is freed and serve the next from the heap, where the holes
  // they leave keep the memory resident: each one is kept to a mapping of its own, handed back whole.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(with_video ? SDL_INIT_VIDEO : 0) != 0) {
    error = std::string("SDL could not start (") + SDL_GetError() + ").";
    return false;
  }
  // Game controllers are welcome but not needed: a system without them still plays.
  if (with_video) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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

namespace {

constexpr const char* kWindowSection = "window";

// A whole number of the settings file within [lo, hi], or false.
bool read_whole(const IniFile& f, const char* key, int lo, int hi, int& out) {
  const double v = f.read_real(kWindowSection, key, std::nan(""));
  if (!(v >= lo && v <= hi) || v != std::floor(v)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

WindowPlace read_window_place(const std::string& path) {
  WindowPlace p;
  const IniFile f(path);
  constexpr int kFar = 1000000, kMost = 100000, kBorder = 1000;
  p.known = read_whole(f, "x", -kFar, kFar, p.x) && read_whole(f, "y", -kFar, kFar, p.y) &&
            read_whole(f, "w", 64, kMost, p.w) && read_whole(f, "h", 64, kMost, p.h) &&
            read_whole(f, "display", 0, 255, p.display);
  if (!p.known) p = WindowPlace{};
  int full = 0;
  p.fullscreen = read_whole(f, "fullscreen", 0, 1, full) && full == 1;
  FrameBorders b;
  if (p.known && read_whole(f, "frame_top", 0, kBorder, b.top) && read_whole(f, "frame_left", 0, kBorder, b.left) &&
      read_whole(f, "frame_bottom", 0, kBorder, b.bottom) && read_whole(f, "frame_right", 0, kBorder, b.right))
    p.frame = b;
  return p;
}

namespace {

struct KeepReason : SaveWatcher {
  std::string reason;
  void save_failed(const std::string&, const std::string& why) override { reason = why; }
};

}  // namespace

bool write_window_place(const std::string& path, const WindowPlace& place, std::string* reason) {
  KeepReason watcher;
  IniFile f(path, &watcher, false, [](const std::string& section, const std::string&) { return section == kWindowSection; });
  f.write_real(kWindowSection, "x", place.x);
  f.write_real(kWindowSection, "y", place.y);
  f.write_real(kWindowSection, "w", place.w);
  f.write_real(kWindowSection, "h", place.h);
  f.write_real(kWindowSection, "display", place.display);
  f.write_real(kWindowSection, "fullscreen", place.fullscreen ? 1 : 0);
  f.write_real(kWindowSection, "frame_top", place.frame.top);
  f.write_real(kWindowSection, "frame_left", place.frame.left);
  f.write_real(kWindowSection, "frame_bottom", place.frame.bottom);
  f.write_real(kWindowSection, "frame_right", place.frame.right);
  const bool ok = f.close();
  if (!ok && reason) *reason = watcher.reason;
  return ok;
}

Rect place_window(const WindowPlace& place, const std::vector<Rect>& displays, int fallback_w, int fallback_h) {
  // A display that is gone: the remembered size, on the first display.
  const bool on_its_display = place.known && place.display >= 0 && place.display < static_cast<int>(displays.size());
  const Rect d = on_its_display     ? displays[static_cast<std::size_t>(place.display)]
                 : displays.empty() ? Rect{0, 0, 1280, 1024}
                                    : displays.front();
  const FrameBorders& f = place.frame;
  const int frame_w = f.left + f.right, frame_h = f.top + f.bottom;
  // No smaller than the least, but the display's room for it (with its frame) comes first.
  auto fit = [](int v, int least, int room) { return std::max(1, std::min(std::max(v, least), room)); };
  const int w = fit(place.known ? place.w : fallback_w, kWindowMinW, d.w - frame_w);
  const int h = fit(place.known ? place.h : fallback_h, kWindowMinH, d.h - frame_h);
  const int outer_w = w + frame_w, outer_h = h + frame_h;
  const Rect centred{d.x + (d.w - outer_w) / 2, d.y + (d.h - outer_h) / 2, w, h};
  if (!on_its_display) return centred;
  // Enough of it on the display to have been seen there: it slides fully onto it. Otherwise it is lost
  // and comes back to the middle.
  constexpr int kGrip = 64;
  const int across = std::min(place.x + outer_w, d.x + d.w) - std::max(place.x, d.x);
  const int down = std::min(place.y + outer_h, d.y + d.h) - std::max(place.y, d.y);
  if (across < kGrip || down < kGrip) return centred;
  auto within = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
  return {within(place.x, d.x, d.x + d.w - outer_w), within(place.y, d.y, d.y + d.h - outer_h), w, h};
}

bool StickSwipe::update(int x, int y, Key& key) {
  const int ax = std::abs(x), ay = std::abs(y);
  if (!armed_) {
    if (ax < kDeadZone && ay < kDeadZone) armed_ = true;
    return false;
  }
  if (std::max(ax, ay) < kPush) return false;
  key = ax > ay ? (x > 0 ? Key::right : Key::left) : (y > 0 ? Key::down : Key::up);
  armed_ = false;
  return true;
}

SdlWindow::SdlWindow(double aspect, std::string& error, const std::string& settings_file, bool fullscreen,
                     bool save_place, RendererWish renderer)
    : settings_file_(settings_file), save_place_(save_place) {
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
  std::vector<Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(i, &b) != 0 || b.w <= 0 || b.h <= 0) b = i == 0 ? area : SDL_Rect{0, 0, 0, 0};
    displays.push_back({b.x, b.y, b.w, b.h});
  }
  displays_ = displays;
  const WindowPlace remembered = settings_file_.empty() ? WindowPlace{} : read_window_place(settings_file_);
  assumed_frame_ = remembered.frame;
  const Rect r = place_window(remembered, displays, wi, hi);
  const char* driver = SDL_GetCurrentVideoDriver();
  place_is_frame_ = driver && SDL_strcmp(driver, "x11") == 0;
  // Elsewhere SDL places the drawing area, inside the frame.
  const int at_x = place_is_frame_ ? r.x : r.x + assumed_frame_.left;
  const int at_y = place_is_frame_ ? r.y : r.y + assumed_frame_.top;
  window_ = SDL_CreateWindow("VULKNOGG", at_x, at_y, r.w, r.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("the window could not be created (") + SDL_GetError() + ").";
    return;
  }
  make_renderer(renderer);
  if (!ok()) {
    error = std::string("no renderer could draw in the window (") + SDL_GetError() + ").";
    return;
  }
  // After the renderer, which may make the system's window anew and with it lose its size hints.
  SDL_SetWindowMinimumSize(window_, kWindowMinW, kWindowMinH);
  set_icon();
  remember_place();
  if (fullscreen || remembered.fullscreen) set_fullscreen(true);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_pad(i);
}

// GL only where a graphics card draws it: a GL that turns out to be the processor's is given up for
// the window's surface (unless GL was asked for by name).
void SdlWindow::make_renderer(RendererWish wish) {
  choice_ = choose_renderer(window_, wish);
  // SDL would show a window's surface through a renderer of its own (GL, where it has one): the surface
  // is wanted as the system's own, drawn by nobody but us.
  if (!choice_.gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!choice_.gl) return;
  renderer_ = SDL_CreateRenderer(window_, -1,
                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_ || wish == RendererWish::gl) return;
  const std::string processor = processor_gl(renderer_);
  if (processor.empty()) return;
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  choice_ = {false, "GL is drawn by the processor (" + processor + ")"};
}

std::string SdlWindow::renderer_description() const {
  if (!renderer_) return "the processor, into the window's surface (" + choice_.why + ")";
  SDL_RendererInfo info;
  const std::string name = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "GL";
  return "SDL's " + name + " renderer (" + choice_.why + ")";
}

std::unique_ptr<SdlCanvas> window_canvas(SdlWindow& window, const AssetRegistry& assets) {
  auto canvas = window.renderer() ? std::make_unique<SdlCanvas>(window.renderer(), assets)
                                  : std::make_unique<SdlCanvas>(window_surface_painter(window.window()), assets);
  int w = 0, h = 0;
  window.drawable_size(w, h);
  canvas->set_output(w, h);
  canvas->set_present(true);
  return canvas;
}

SdlWindow::~SdlWindow() {
  if (window_ && !settings_file_.empty() && save_place_) {
    remember_place();
    WindowPlace p = windowed_;
    p.fullscreen = fullscreen_;
    std::string reason;
    if (!write_window_place(settings_file_, p, &reason))
      std::cerr << "vulknogg: the window's place cannot be saved to " << settings_file_ << ": " << reason << "\n";
  }
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::drawable_size(int& w, int& h) const {
  w = h = 0;
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else if (window_)
    SDL_GetWindowSizeInPixels(window_, &w, &h);
}

void SdlWindow::set_clipboard_text(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlWindow::open_url(const std::string& url) { SDL_OpenURL(url.c_str()); }

void SdlWindow::show_message(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "VULKNOGG", text.c_str(), window_);
}

// The program's icon, beside its pictures; a window without one still plays.
void SdlWindow::set_icon() {
  SDL_Surface* icon = IMG_Load((AssetRegistry::asset_dir() + "/vulknogg.svg").c_str());
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

FrameBorders SdlWindow::frame_borders() const {
  FrameBorders b;
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

// SDL tells the drawing area's corner; the place kept is the frame's, which is where a new window goes.
void SdlWindow::remember_place() {
  if (!window_ || fullscreen_) return;
  windowed_.known = true;
  windowed_.frame = frame_borders();
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.x -= windowed_.frame.left;
  windowed_.y -= windowed_.frame.top;
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  windowed_.w = std::max(windowed_.w, kWindowMinW);
  windowed_.h = std::max(windowed_.h, kWindowMinH);
  windowed_.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
}

void SdlWindow::check_frame() {
  if (frame_checked_ || fullscreen_ || !window_) return;
  const FrameBorders b = frame_borders();
  if (b == FrameBorders{}) return;  // not told yet, or no window manager (which adds none)
  frame_checked_ = true;
  if (b == assumed_frame_) return;
  remember_place();
  const Rect r = place_window(windowed_, displays_, windowed_.w, windowed_.h);
  if (r.w != windowed_.w || r.h != windowed_.h) SDL_SetWindowSize(window_, r.w, r.h);
  // SDL_SetWindowPosition places the drawing area, inside the frame.
  if (r.x != windowed_.x || r.y != windowed_.y) SDL_SetWindowPosition(window_, r.x + b.left, r.y + b.top);
  remember_place();
}

void SdlWindow::set_fullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  remember_place();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  resized_ = true;
}

void SdlWindow::open_pad(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // already open: give back the second hold
    return;
  }
  pads_[id] = pad;
}

bool SdlWindow::take_exposed() {
  const bool e = exposed_;
  exposed_ = false;
  return e;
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

// Keys that type a character into a text field: everything but the arrows, Enter, Escape and the
// function keys.
bool types_text(const SDL_Keysym& sym) {
  switch (sym.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
      return false;
    default:
      return sym.sym >= SDLK_SPACE && sym.sym < SDLK_DELETE;
  }
}

InputEvent named_input(std::string name, bool up) {
  InputEvent e;
  e.type = InputEvent::Type::key;
  e.input = std::move(name);
  e.up = up;
  return e;
}

InputEvent finger_event(InputEvent::Type type, double x, double y) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

void SdlWindow::set_text_mode(bool on) {
  if (on == text_mode_) return;
  text_mode_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

std::string SdlWindow::take_text() {
  std::string out;
  out.swap(typed_);
  return out;
}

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
        check_frame();
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            remember_place();
            break;
          case SDL_WINDOWEVENT_MOVED:
            remember_place();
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
            exposed_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            exposed_ = true;
            break;
          default:
            break;
        }
        break;
      // Touch also arrives as synthetic mouse events; the finger events below handle it once.
      case SDL_RENDER_TARGETS_RESET:  // the kept frame's texture lost what it held
      case SDL_RENDER_DEVICE_RESET:
        exposed_ = true;
        break;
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
      case SDL_TEXTINPUT:
        if (text_mode_) typed_ += ev.text.text;
        break;
      // Keys go to the game by name; its bindings say what they do. Alt+Enter belongs to the window, and
      // a phone's Back key is always Back. While a text field is open, what types (letters, Backspace)
      // goes to it and not to the game.
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = ev.key.keysym.sym;
        const bool alt_enter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
        if (text_mode_ && sym == SDLK_BACKSPACE) {
          typed_ += '\b';
          break;
        }
        if (text_mode_ && types_text(ev.key.keysym)) break;  // the letter comes as text
        if (ev.key.repeat != 0) break;
        if (alt_enter)
          set_fullscreen(!fullscreen_);
        else if (std::string name = sdl_key_name(ev.key.keysym.scancode); !name.empty())
          out.push_back(named_input(std::move(name), false));
        break;
      }
      case SDL_KEYUP: {
        if (text_mode_ && (ev.key.keysym.sym == SDLK_BACKSPACE || types_text(ev.key.keysym))) break;
        if (ev.key.keysym.sym == SDLK_AC_BACK) {
          InputEvent e;
          e.type = InputEvent::Type::key;
          e.key = Key::back;
          out.push_back(e);
        } else if (std::string name = sdl_key_name(ev.key.keysym.scancode); !name.empty()) {
          out.push_back(named_input(std::move(name), true));
        }
        break;
      }
      // Controllers come and go while the game runs; the one used last drives.
      case SDL_CONTROLLERDEVICEADDED:
        open_pad(ev.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = pads_.find(ev.cdevice.which);
        if (it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
          sticks_.erase(ev.cdevice.which);
        }
        if (driving_pad_ == ev.cdevice.which) driving_pad_ = -1;
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN: {
        if (!pads_.count(ev.cbutton.which)) break;
        std::string name = sdl_pad_button_name(ev.cbutton.button);
        if (name.empty()) break;
        driving_pad_ = ev.cbutton.which;
        out.push_back(named_input(std::move(name), false));
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        if (!pads_.count(ev.caxis.which) ||
            (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY))
          break;
        Key key;
        if (!sticks_[ev.caxis.which].move_axis(ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, ev.caxis.value, key)) break;
        driving_pad_ = ev.caxis.which;
        InputEvent e;
        e.type = InputEvent::Type::key;
        e.key = key;
        out.push_back(e);
        break;
      }
      default:
        break;
    }
  }
  return open;
}

}  // namespace vk
