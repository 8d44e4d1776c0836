// The canvas on a browser's 2D canvas element. The game's screen (w by h screen units) is fitted into
// the element's device pixels, centred with bars; sprites are the registry's SVG pictures handed to the
// browser as images and rasterised at the size they are shown (so they are sharp at any pixel ratio),
// kept per size and tint. Camera ports on the screen are drawn in place, clipped and turned by the
// camera's angle; a camera on a surface draws into an off-screen canvas of its port's size that is then
// copied. Kept layers and surfaces are off-screen canvases. Where things go is decided by the drawing
// rules every canvas shares (platform/drawing.h, platform/kept_layers.h); the page's drawing script
// (platform/web/page/drawing.js) paints it, through the calls of platform/web/bridge.h.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/canvas.h"
#include "platform/drawing.h"
#include "platform/kept_layers.h"
#include "platform/target_stack.h"

namespace vk {

class WebCanvas : public Canvas {
 public:
  explicit WebCanvas(const AssetRegistry& assets);

  // Numbers every sprite frame's picture. The page asks for a picture's SVG text the first time it
  // draws it (the pictures of its first frame before it shows it) and for the rest while the game plays.
  void register_pictures();
  int picture_count() const { return static_cast<int>(by_id_.size()); }
  // Picture `id` as SVG text at its own size, w by h; "" past the last.
  const std::string& picture_svg(int id, int& w, int& h);
  // The element's size in device pixels; call again whenever it changes (rotation, address bar).
  void set_output(int pixel_w, int pixel_h);
  // Frames run in a batch to catch up draw nothing but the last one.
  void set_batch_discard(bool discard) { batch_discard_ = discard; }
  void set_discard_screen(bool discard) override { discard_ = discard; }
  // Maps a device pixel of the element to screen units; false on the bars.
  bool screen_to_units(double px, double py, double& ux, double& uy) const { return box_.to_units(px, py, ux, uy); }
  void units_to_screen(double ux, double uy, double& px, double& py) const { box_.to_pixels(ux, uy, px, py); }
  bool save_screen_png(const std::string& path) override;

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
  // Written once the page has encoded it (the page's encoder runs while it has time to spare).
  bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) override;
  std::vector<FailedWrite> take_failed_writes() override;

  void begin_frame(int w, int h, Color background) override;
  void end_frame() override;
  void begin_camera(int index, const Camera& camera) override;
  void end_camera() override;
  int current_camera() const override { return camera_index_; }
  void flush_textures() override;
  bool layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) override;
  void layer_end() override;

 private:
  // Where draws go: the page's target number (0 the screen, -1 the camera pass, >0 a surface) and how
  // room coordinates land on its pixels. cw by ch: the target's pixels, outside which a draw is dropped
  // before it reaches the page (0: not known).
  struct Target {
    int id = 0;
    bool skip = true;
    drawing::Mapping map;
    double cw = 0, ch = 0;
    // Whether pixels x0..x1, y0..y1 miss the target entirely.
    bool misses(double x0, double y0, double x1, double y1) const {
      return cw > 0 && (x1 <= 0 || y1 <= 0 || x0 >= cw || y0 >= ch);
    }
  };
  // A draw on the screen outside any camera: the screen no longer holds only the background.
  void touch() {
    if (cur_.id == 0 && !port_) painted_.touch();
  }
  int picture(const SpriteInfo& info, int frame) const;
  void draw_sprite(const drawing::SpriteDraw& d, double x, double y);
  void fill(const drawing::FRect& r, Color color, double alpha);
  int font_px(const std::string& font) const;

  const AssetRegistry& assets_;
  std::map<std::pair<std::string, int>, int> pictures_;
  std::vector<std::pair<const SpriteInfo*, int>> by_id_;  // each picture's sprite and frame
  std::string svg_;
  drawing::Letterbox box_ = drawing::fit_screen(0, 0, 700, 1280);
  Color background_ = kBlack;
  bool discard_ = false, batch_discard_ = false;
  bool in_frame_ = false, frame_drawn_ = false, last_frame_kept_ = false;
  Target cur_;
  drawing::TargetStack<Target> saved_;
  bool in_camera_ = false;
  int camera_index_ = 0;
  Camera camera_;
  bool pass_ = false, port_ = false;
  drawing::Port pass_port_;
  drawing::PaintedScreen painted_;
  // Kept layers by slot (the page's target kLayerBase - slot); the one being drawn and where it goes.
  drawing::KeptLayers layers_;
  int drawing_layer_ = -1;
  int layer_x_ = 0, layer_y_ = 0;
  Target layer_return_;
  std::map<int, std::pair<int, int>> surfaces_;
  int next_surface_ = 1;
};

}  // namespace vk
