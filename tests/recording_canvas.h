// A canvas that remembers what it was asked to draw, with the arguments, so a test can ask what a
// drawing pass put where. Text is measured like the null canvas (20 px per character). Draws into a
// surface are kept apart from draws on the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/null_canvas.h"

namespace vk::testing {

class RecordingCanvas : public NullCanvas {
 public:
  struct SpriteCall {
    std::string name;
    int frame;
    double x, y, xscale, yscale, alpha;  // a stretched sprite keeps its width and height as its scales
    Color color;
    // "name#frame", the short form the assertions compare.
    std::string tag() const { return name + "#" + std::to_string(frame); }
  };
  struct RectCall {
    double x1, y1, x2, y2;
    Color color;
    double alpha;
  };
  struct LineCall {
    double x1, y1, x2, y2, width;
    Color color;
  };
  struct TextCall {
    std::string font, s;
    double x, y;
    HAlign halign;
    VAlign valign;
    Color color;
    double alpha, xscale, yscale;
    const TextGradient* gradient() const { return has_gradient ? &colours : nullptr; }
    bool has_gradient = false;
    TextGradient colours{};
  };

  // With `every_surface`, any surface number counts as existing, so drawing into one can be watched.
  bool every_surface = false;
  bool surface_exists(int id) const override { return every_surface || NullCanvas::surface_exists(id); }
  void surface_set_target(int id) override {
    target = id;
    targets.push_back(id);
  }
  void surface_reset_target() override { target = 0; }

  void sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale, double, Color color,
              double alpha, Blend) override {
    (target ? sprites_into_surface : sprites).push_back({name, frame, x, y, xscale, yscale, alpha, color});
    if (!target) order.push_back("sprite " + name);
  }
  void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h, Color color,
                        double alpha) override {
    sprites.push_back({name, frame, x, y, w, h, alpha, color});
    order.push_back("sprite " + name);
  }
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool) override {
    rects.push_back({x1, y1, x2, y2, color, alpha});
  }
  void line(double x1, double y1, double x2, double y2, double width, Color color, double) override {
    lines.push_back({x1, y1, x2, y2, width, color});
  }
  void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
            Color color, double alpha, double xscale, double yscale, double) override {
    texts.push_back({font, s, x, y, halign, valign, color, alpha, xscale, yscale});
    if (!target) order.push_back("text " + s);
  }
  void text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     const TextGradient& gradient, double alpha, double xscale, double yscale) override {
    text(font, s, x, y, halign, valign, gradient.top_left, alpha, xscale, yscale, 0);
    texts.back().has_gradient = true;
    texts.back().colours = gradient;
  }

  void begin_camera(int index, const Camera& camera) override {
    NullCanvas::begin_camera(index, camera);
    cameras.push_back(camera);
  }

  void clear() {
    cameras.clear();
    sprites.clear();
    sprites_into_surface.clear();
    rects.clear();
    lines.clear();
    texts.clear();
    order.clear();
  }
  // Where the last screen call named `entry` ("sprite NAME" or "text WORDS") came in the drawing
  // order, or -1 when there was none.
  int last_drawn(const std::string& entry) const {
    for (std::size_t i = order.size(); i-- > 0;)
      if (order[i] == entry) return static_cast<int>(i);
    return -1;
  }
  std::vector<SpriteCall> sprites_named(const std::string& name) const {
    std::vector<SpriteCall> out;
    for (const auto& s : sprites)
      if (s.name == name) out.push_back(s);
    return out;
  }
  // The screen's sprites as "name#frame", in drawing order.
  std::vector<std::string> sprite_tags() const { return tags(sprites); }
  std::vector<std::string> surface_sprite_tags() const { return tags(sprites_into_surface); }
  bool has_sprite(const std::string& name_and_frame) const {
    for (const auto& s : sprites)
      if (s.tag() == name_and_frame) return true;
    return false;
  }
  std::vector<RectCall> rects_coloured(Color c) const {
    std::vector<RectCall> out;
    for (const auto& r : rects)
      if (r.color == c) out.push_back(r);
    return out;
  }
  const TextCall* text_in(const std::string& font) const {
    for (const auto& t : texts)
      if (t.font == font) return &t;
    return nullptr;
  }
  const TextCall* find_text(const std::string& s) const {
    for (const auto& t : texts)
      if (t.s == s) return &t;
    return nullptr;
  }
  bool has_text(const std::string& s) const { return find_text(s) != nullptr; }

  std::vector<Camera> cameras;  // every camera pass begun, as the canvas was given it
  std::vector<SpriteCall> sprites, sprites_into_surface;
  std::vector<RectCall> rects;
  std::vector<LineCall> lines;
  std::vector<TextCall> texts;
  std::vector<std::string> order;  // the screen's sprites and texts, in drawing order
  int target = 0;
  std::vector<int> targets;

 private:
  static std::vector<std::string> tags(const std::vector<SpriteCall>& calls) {
    std::vector<std::string> out;
    for (const auto& s : calls) out.push_back(s.tag());
    return out;
  }
};

}  // namespace vk::testing
