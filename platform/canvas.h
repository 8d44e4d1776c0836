// Everything the game draws goes through a Canvas: sprites by name and frame, rectangles, lines, text,
// and render surfaces. Coordinates are room pixels of the camera being drawn; the backend maps them to
// the display (or to a surface) and keeps pictures sharp at any display size.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vk {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };
enum class Blend { normal, additive };

// A camera shows a region of the room (its view) in a region of the screen (its port), turned by its
// angle about the port's centre and shifted by its offset. A camera with a surface draws into that
// surface instead of the screen. Ports are in screen units, which are room pixels of the current view.
struct Camera {
  bool visible = false;
  double view_x = 0, view_y = 0, view_w = 0, view_h = 0;
  double port_x = 0, port_y = 0, port_w = 0, port_h = 0;
  double angle = 0;
  double offset_x = 0, offset_y = 0;
  int surface = 0;  // 0: the screen
};

// The colours of a gradient over a line of text's box: along its top edge from left to right, and along
// its bottom edge.
struct TextGradient {
  Color top_left, top_right, bottom;
};

// A picture that a canvas writing in the background could not write, and why.
struct FailedWrite {
  std::string path, reason;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Draws frame `frame` of sprite `name` with its origin at (x, y). The angle is in degrees,
  // counter-clockwise. A name with no asset draws a visible placeholder.
  virtual void sprite(const std::string& name, int frame, double x, double y, double xscale = 1, double yscale = 1,
                      double angle = 0, Color color = kWhite, double alpha = 1, Blend blend = Blend::normal) = 0;
  // Draws a stretched sprite so that it covers the rectangle from (x, y), w by h, ignoring its origin.
  virtual void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h,
                                Color color = kWhite, double alpha = 1) = 0;
  // A filled (or outlined, one pixel) rectangle covering x1..x2, y1..y2.
  virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline = false) = 0;
  virtual void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) = 0;
  // Text in one of the named fonts of the asset registry. Scales stretch about (x, y).
  virtual void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                    Color color, double alpha, double xscale = 1, double yscale = 1, double angle = 0) = 0;
  // The same, coloured by a gradient over each line's box. A canvas that paints nothing may leave it
  // to text(), which is given the top-left colour.
  virtual void text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign,
                             VAlign valign, const TextGradient& gradient, double alpha, double xscale = 1,
                             double yscale = 1) {
    text(font, s, x, y, halign, valign, gradient.top_left, alpha, xscale, yscale);
  }
  virtual double text_width(const std::string& font, const std::string& s) = 0;
  virtual double text_height(const std::string& font, const std::string& s) = 0;

  // Render surfaces, addressed by a number that stays valid until freed; 0 is never a surface.
  virtual int surface_create(int w, int h) = 0;
  virtual bool surface_exists(int id) const = 0;
  virtual void surface_free(int id) = 0;
  // Draws into the surface (room pixels, no view) until surface_reset_target().
  virtual void surface_set_target(int id) = 0;
  virtual void surface_reset_target() = 0;
  virtual void draw_surface(int id, double x, double y, double alpha = 1) = 0;
  // Saves the region of a surface as a PNG file. Returns false when it could not be written. A canvas
  // that writes in the background says later, through take_failed_writes(), which files failed.
  virtual bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) = 0;
  virtual std::vector<FailedWrite> take_failed_writes() { return {}; }

  // A frame: the screen is w by h screen units, cleared to `background`.
  virtual void begin_frame(int w, int h, Color background) = 0;
  virtual void end_frame() = 0;
  // One camera's pass; every draw call in between is in that camera's room coordinates.
  virtual void begin_camera(int index, const Camera& camera) = 0;
  virtual void end_camera() = 0;
  // The number of the camera whose pass is being drawn.
  virtual int current_camera() const = 0;
  // Forgets cached pictures (the engine's "flush texture memory").
  virtual void flush_textures() {}
  // A layer of drawing inside x, y, w, h (room units) that looks the same whenever `key` is the same;
  // `opaque`: it covers its whole rectangle with opaque paint. True: the canvas drew the layer it
  // kept (or draws nothing at the moment), and the caller draws nothing; the layer's drawing must
  // therefore change nothing but pixels. False: the caller draws the layer now and then calls
  // layer_end(). A canvas that keeps nothing always answers false.
  virtual bool layer_begin(const std::string& /*key*/, double /*x*/, double /*y*/, double /*w*/, double /*h*/,
                           bool /*opaque*/) {
    return false;
  }
  virtual void layer_end() {}

  // The whole screen of a frame. A canvas that keeps no screen (tests, benchmarks) skips both.
  // Skips every draw aimed at the screen (headless frames nobody looks at); surfaces still draw.
  virtual void set_discard_screen(bool /*discard*/) {}
  // Saves the last finished frame as a PNG file. False when there is none or it cannot be written.
  virtual bool save_screen_png(const std::string& /*path*/) { return false; }
};

}  // namespace vk
