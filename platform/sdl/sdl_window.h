// The game's window on a desktop (or a phone): portrait, sized to the usable display area, with a
// renderer, the clipboard, and the conversion of mouse, touch and key events into the game's input.
// Also the start-up and shut-down of the SDL libraries, shared with headless runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/world.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vk {

class SdlCanvas;

// Starts SDL (with video only when a window is wanted), SDL_image and SDL_ttf. On failure `error` is
// one sentence saying what did not start.
bool sdl_init_libraries(bool with_video, std::string& error);
void sdl_quit_libraries();

class SdlWindow : public WindowShell {
 public:
  // `aspect` is the width over the height of the game's screen (700 / 1280 for the usual view). Check
  // ok() afterwards; `error` says why when it is false.
  SdlWindow(double aspect, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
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

 private:
  bool to_room(double window_x, double window_y, const SdlCanvas& canvas, double view_x, double view_y, double& x,
               double& y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool mouse_held_ = false;
  bool finger_held_ = false;
  std::int64_t finger_id_ = 0;
  bool resized_ = false;
  bool focused_ = true;
};

}  // namespace vk
