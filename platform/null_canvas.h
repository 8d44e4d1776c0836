// A canvas that draws nothing: for tests and for frames nobody will look at. Text is measured with a
// fixed advance per character so that layout code still gets sensible widths.
#pragma once

#include <set>

#include "platform/canvas.h"

namespace vk {

class NullCanvas : public Canvas {
 public:
  void sprite(const std::string&, int, double, double, double, double, double, Color, double, Blend) override {}
  void sprite_stretched(const std::string&, int, double, double, double, double, Color, double) override {}
  void rect(double, double, double, double, Color, double, bool) override {}
  void line(double, double, double, double, double, Color, double) override {}
  void text(const std::string&, const std::string&, double, double, HAlign, VAlign, Color, double, double, double,
            double) override {}
  double text_width(const std::string&, const std::string& s) override { return 20.0 * static_cast<double>(s.size()); }
  double text_height(const std::string&, const std::string&) override { return 36; }
  int surface_create(int, int) override {
    surfaces_.insert(next_);
    return next_++;
  }
  bool surface_exists(int id) const override { return surfaces_.count(id) != 0; }
  void surface_free(int id) override { surfaces_.erase(id); }
  void surface_set_target(int) override {}
  void surface_reset_target() override {}
  void draw_surface(int, double, double, double) override {}
  bool surface_save_png(int id, int, int, int, int, const std::string&) override { return surface_exists(id); }
  void begin_frame(int, int, Color) override {}
  void end_frame() override {}
  void begin_camera(int index, const Camera&) override { camera_ = index; }
  void end_camera() override {}
  int current_camera() const override { return camera_; }

 private:
  std::set<int> surfaces_;
  int next_ = 1;
  int camera_ = 0;
};

}  // namespace vk
