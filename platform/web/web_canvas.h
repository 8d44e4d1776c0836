// The canvas on a browser's 2D canvas element. The game's screen (w by h screen units) is fitted into
// the element's device pixels, centred with bars; sprites are the registry's SVG pictures handed to the
// browser as images and rasterised at the size they are shown (so they are sharp at any pixel ratio),
// kept per size and tint. Camera ports on the screen are drawn in place, clipped and turned by the
// camera's angle; a camera on a surface draws into an off-screen canvas of its port's size that is then
// copied. Kept layers and surfaces are off-screen canvases. The page's script (vulknogg_pre.js) does the browser's side
// of every call.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/canvas.h"

namespace vk {

class WebCanvas : public Canvas {
 public:
  explicit WebCanvas(const AssetRegistry& assets);

  // Hands every sprite frame's picture to the page, which decodes them before the game starts.
  void register_pictures();
  // The element's size in device pixels; call again whenever it changes (rotation, address bar).
  void set_output(int pixel_w, int pixel_h);
  // Frames run in a batch to catch up draw nothing but the last one.
  void set_batch_discard(bool discard) { batch_discard_ = discard; }
  void set_discard_screen(bool discard) override { discard_ = discard; }
  // Maps a device pixel of the element to screen units; false on the bars.
  bool screen_to_units(double px, double py, double& ux, double& uy) const;
  void units_to_screen(double ux, double uy, double& px, double& py) const {
    px = ux * scale_ + ox_;
    py = uy * scale_ + oy_;
  }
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
  bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) override;

  void begin_frame(int w, int h, Color background) override;
  void end_frame() override;
  void begin_camera(int index, const Camera& camera) override;
  void end_camera() override;
  int current_camera() const override { return camera_index_; }
  void flush_textures() override;
  bool layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) override;
  void layer_end() override;

 private:
  // Where draws go: the page's target number (0 the screen, -1 the camera pass, >0 a surface) and the
  // map from room coordinates to its pixels, px = x * sx + tx.
  // cw by ch: the target's pixels, outside which a draw is dropped before it reaches the page (0: not
  // known).
  struct Target {
    int id = 0;
    bool skip = true;
    double sx = 1, sy = 1, tx = 0, ty = 0;
    double cw = 0, ch = 0;
    double raster() const { return sx > sy ? sx : sy; }
    // Whether pixels x0..x1, y0..y1 miss the target entirely.
    bool misses(double x0, double y0, double x1, double y1) const {
      return cw > 0 && (x1 <= 0 || y1 <= 0 || x0 >= cw || y0 >= ch);
    }
  };
  // A draw on the screen outside any camera: the screen no longer holds only the background.
  void touch() {
    if (cur_.id == 0 && !port_) screen_touched_ = true;
  }
  void layout();
  int picture(const SpriteInfo& info, int frame) const;
  void draw_picture(int picture, double raster, double room_w, double room_h, double box_ox, double box_oy, double x,
                    double y, double xscale, double yscale, double angle, Color color, double alpha, Blend blend);
  int font_px(const std::string& font) const;

  const AssetRegistry& assets_;
  std::map<std::pair<std::string, int>, int> pictures_;
  int out_w_ = 0, out_h_ = 0;
  int scr_w_ = 700, scr_h_ = 1280;
  double scale_ = 1, ox_ = 0, oy_ = 0;
  Color background_ = kBlack;
  bool discard_ = false, batch_discard_ = false;
  bool in_frame_ = false, frame_drawn_ = false, last_frame_kept_ = false;
  Target cur_;
  std::vector<Target> saved_;
  bool in_camera_ = false;
  int camera_index_ = 0;
  Camera camera_;
  Target camera_return_;
  std::size_t camera_saved_depth_ = 0;
  bool pass_ = false, port_ = false;
  // The screen's rectangles painted since the frame began (ports), and whether anything else was.
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> painted_;
  bool screen_touched_ = false;
  double pass_x_ = 0, pass_y_ = 0, pass_w_ = 0, pass_h_ = 0;
  // Kept layers by slot: what they keep and the pixel grid they were drawn on; the one being drawn.
  struct Layer {
    std::string key;
    double sx = 1, sy = 1, fx = 0, fy = 0;
    int w = 0, h = 0;
    long used = 0;
  };
  std::vector<Layer> layers_;
  int drawing_layer_ = -1;
  int layer_x_ = 0, layer_y_ = 0;
  long layer_clock_ = 0;
  Target layer_return_;
  std::map<int, std::pair<int, int>> surfaces_;
  int next_surface_ = 1;
};

}  // namespace vk
