// The game's window on a desktop (or a phone): portrait, sized to the usable display area, drawn
// through a GL renderer or with the processor into its surface (platform/sdl/renderer_choice.h), the
// clipboard, and the conversion of mouse, touch and key events into the game's input.
// Also the start-up and shut-down of the SDL libraries, shared with headless runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/services.h"
#include "platform/world.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace vk {

class SdlCanvas;

// Starts SDL (with video only when a window is wanted), SDL_image and SDL_ttf. On failure `error` is
// one sentence saying what did not start.
bool sdl_init_libraries(bool with_video, std::string& error);
void sdl_quit_libraries();

// The smallest drawing area the window may have: the game letterboxes into any shape, but below this
// its buttons and texts are too small to use.
constexpr int kWindowMinW = 220, kWindowMinH = 400;

// What the window manager adds around the drawing area (title bar and edges), in pixels.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const FrameBorders&) const = default;
};

// The window's place between runs, kept in a settings file of its own (window.ini) in the save
// folder: x, y where the window was put (the frame's top-left corner, where the window manager takes
// a new window's place to be), w, h its drawing area, and the frame's borders last seen around it. A
// missing or damaged file, or a value out of range, reads as "no place": the window then opens
// centred on the first display. Missing borders read as none.
struct WindowPlace {
  bool known = false;  // x, y, w, h and display were read
  int x = 0, y = 0, w = 0, h = 0;
  int display = 0;
  bool fullscreen = false;
  FrameBorders frame;
};
WindowPlace read_window_place(const std::string& path);
// False, with the reason, when the file cannot be written.
bool write_window_place(const std::string& path, const WindowPlace& place, std::string* reason = nullptr);
// Where the window opens: x, y its frame's corner, w, h its drawing area, so that the whole window,
// frame and all, lies on the display it was on (the first one when that is gone), its drawing area no
// smaller than the least and no larger than the display leaves room for. A place still well on its
// display slides fully onto it; one that is lost (hardly on the display at all), or no place, is
// centred, at `fallback`'s size when none was remembered. `displays` are the usable areas.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};
Rect place_window(const WindowPlace& place, const std::vector<Rect>& displays, int fallback_w, int fallback_h);

// A game controller's stick as one swipe per push: a push past the threshold gives its direction
// once, and the stick must come back into the dead zone before it gives another.
class StickSwipe {
 public:
  static constexpr int kPush = 20000, kDeadZone = 8000;
  // The axes' new values; true with `key` set when this is a new push.
  bool update(int x, int y, Key& key);
  // One axis moved (events tell of one at a time); the other keeps its last value.
  bool move_axis(bool horizontal, int value, Key& key) {
    (horizontal ? x_ : y_) = value;
    return update(x_, y_, key);
  }

 private:
  bool armed_ = true;
  int x_ = 0, y_ = 0;
};

class SdlWindow : public WindowShell {
 public:
  // `aspect` is the width over the height of the game's screen (700 / 1280 for the usual view). The
  // window opens where `settings_file` remembers (if given) and in fullscreen when asked or
  // remembered; it writes its place back there when it closes. Check ok() afterwards; `error` says why
  // when it is false.
  // `save_place` false: the place is read but never written (another copy of the game holds the save
  // folder). A place that cannot be written is said on stderr.
  // It draws with GL or straight into its surface as choose_renderer() decides from `renderer`.
  SdlWindow(double aspect, std::string& error, const std::string& settings_file = "", bool fullscreen = false,
            bool save_place = true, RendererWish renderer = RendererWish::automatic);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr || (window_ && !choice_.gl); }
  SDL_Window* window() const { return window_; }
  // Null when the window draws into its surface.
  SDL_Renderer* renderer() const { return renderer_; }
  // How it draws and why (for the player: "GL (a graphics device draws GL)").
  const RendererChoice& renderer_choice() const { return choice_; }
  std::string renderer_description() const;
  // The output size in real pixels (larger than the window's size in points on high-DPI screens).
  void drawable_size(int& w, int& h) const;
  void set_clipboard_text(const std::string& text) override;
  // The desktop's browser (SDL starts it without a shell); the address was checked by the services.
  void open_url(const std::string& url) override;
  // A message box over the window; it holds the game until the player closes it.
  void show_message(const std::string& text) override;

  // Pumps the window's events and appends the game's input to `out`, in room coordinates of the view
  // whose left edge is `view_x`. Returns false once the window was closed.
  bool poll(std::vector<InputEvent>& out, const SdlCanvas& canvas, double view_x, double view_y = 0);
  // True once after the window changed size; the app then hands the new drawable size to the canvas.
  bool take_resized();
  // True once after the window's picture was uncovered or its textures were lost; the app then has
  // the canvas show the whole frame again (it presents only frames that changed).
  bool take_exposed();
  // Borderless fullscreen on the window's current display, or back to the window.
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // While a text field of the game is open, letters, digits and Space are text rather than the keys they
  // stand for, and Backspace erases rather than goes back; take_text() hands over what was typed since
  // the last call, each erase as a backspace character ('\b').
  void set_text_mode(bool on);
  std::string take_text();
  // The controllers open now, and the one used last (-1 before any).
  int pads_open() const { return static_cast<int>(pads_.size()); }
  std::int32_t driving_pad() const { return driving_pad_; }

 private:
  bool to_room(double window_x, double window_y, const SdlCanvas& canvas, double view_x, double view_y, double& x,
               double& y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RendererChoice choice_;
  void make_renderer(RendererWish wish);
  // On X11 a new window's place is its frame's corner, while SDL reports the drawing area's; the place
  // is kept as the frame's there, so that it comes back where it was.
  bool place_is_frame_ = false;
  FrameBorders assumed_frame_;  // the borders the window was placed for
  bool frame_checked_ = false;  // the real borders have been seen once
  bool mouse_held_ = false;
  bool finger_held_ = false;
  std::int64_t finger_id_ = 0;
  bool resized_ = false;
  bool exposed_ = false;
  bool focused_ = true;
  bool fullscreen_ = false;
  bool text_mode_ = false;
  std::string typed_;
  std::string settings_file_;
  bool save_place_ = true;
  WindowPlace windowed_;  // the last place and size outside fullscreen
  std::map<std::int32_t, _SDL_GameController*> pads_;
  std::map<std::int32_t, StickSwipe> sticks_;
  std::int32_t driving_pad_ = -1;

  void open_pad(int device_index);
  FrameBorders frame_borders() const;
  void remember_place();
  // Once the window manager has told its borders: if they are not the ones it was placed for, the
  // window is placed again so that the whole of it stays on its display.
  void check_frame();
  void set_icon();
  std::vector<Rect> displays_;  // the usable areas, as at opening
};

// The canvas that draws in the window: on its renderer, or with the processor into its surface.
std::unique_ptr<SdlCanvas> window_canvas(SdlWindow& window, const AssetRegistry& assets);

}  // namespace vk
