// The canvas on an SDL renderer: the game's screen (w by h screen units) is fitted into the output,
// centred with black bars, and every picture is rasterised at the size it is shown, so the game stays
// sharp on a phone's high-DPI screen as on a small desktop window.
//
// The pixels are put down by a painter (platform/sdl/painter.h): the renderer's, or our own in memory
// or in a window's surface. Each frame is drawn into a texture of the output's size (or the window's
// surface itself), which is then presented (in a window) and kept, so that a screenshot can be taken
// once the frame is over. Each camera pass is drawn into a
// texture of its port's size, cleared to the frame's background, and then copied to the screen (or to
// its surface) turned by the camera's angle. Surfaces are textures in room pixels at scale 1.
#pragma once

#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/canvas.h"
#include "platform/svg_size.h"

struct SDL_Renderer;

namespace vk {
class Painter;
}

namespace vk {

class SdlCanvas : public Canvas {
 public:
  // Draws with `renderer`, which it does not own and which must outlive it.
  SdlCanvas(SDL_Renderer* renderer, const AssetRegistry& assets);
  // Draws with its own painter; without a renderer, call set_output before the first frame.
  SdlCanvas(std::unique_ptr<Painter> painter, const AssetRegistry& assets);
  // Draws into memory with the processor, `pixel_w` by `pixel_h`: headless runs, screenshots, tests.
  static std::unique_ptr<SdlCanvas> in_memory(int pixel_w, int pixel_h, const AssetRegistry& assets);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // The output's size in real pixels; call again whenever it changes (window resized).
  void set_output(int pixel_w, int pixel_h);
  // Present each finished frame (only a canvas on a window should).
  void set_present(bool present);
  // Held, a finished frame is made ready at the frame's end but shown only by present_held(), so that a
  // window's presents can keep time with their slots whatever each frame's work took.
  void hold_presents(bool hold);
  // False when there was nothing new to present.
  bool present_held();
  // The window lost what it showed (uncovered, textures lost): the next frame is drawn and shown whole.
  void show_again();
  // Skips every draw aimed at the screen (headless frames nobody looks at); surfaces still draw.
  void set_discard_screen(bool discard) override;
  // Output pixels per screen unit for the current screen size.
  double scale() const;
  // Maps an output pixel to screen units; false when it lies outside the screen (on the bars).
  bool screen_to_units(int px, int py, double& ux, double& uy) const;
  // Saves the last finished frame (the screen without the bars, in output pixels). False when there
  // is none (nothing drawn yet, or it was discarded) or the file could not be written.
  bool save_screen_png(const std::string& path) override;
  std::vector<FailedWrite> take_failed_writes() override;

  // The defaults repeat Canvas's, so that calls through an SdlCanvas read the same.
  void sprite(const std::string& name, int frame, double x, double y, double xscale = 1, double yscale = 1,
              double angle = 0, Color color = kWhite, double alpha = 1, Blend blend = Blend::normal) override;
  void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                        Color color = kWhite, double alpha = 1) override;
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline = false) override;
  void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override;
  void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
            Color color, double alpha, double xscale = 1, double yscale = 1, double angle = 0) override;
  void text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     const TextGradient& gradient, double alpha, double xscale = 1, double yscale = 1) override;
  double text_width(const std::string& font, const std::string& s) override;
  double text_height(const std::string& font, const std::string& s) override;

  int surface_create(int w, int h) override;
  bool surface_exists(int id) const override;
  void surface_free(int id) override;
  void surface_set_target(int id) override;
  void surface_reset_target() override;
  void draw_surface(int id, double x, double y, double alpha = 1) override;
  bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) override;

  void begin_frame(int w, int h, Color background) override;
  void end_frame() override;
  void begin_camera(int index, const Camera& camera) override;
  void end_camera() override;
  int current_camera() const override;
  void flush_textures() override;
  bool layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) override;
  void layer_end() override;

 private:
  // Text in one colour, or with a gradient (then the colour is white).
  void draw_text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                 Color color, const TextGradient* gradient, double alpha, double xscale, double yscale, double angle);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vk
