// A canvas that remembers the sprites, rectangles and texts drawn on it, with their arguments, so a test
// can ask what a drawing pass put where. Text is measured like the null canvas (20 px per character).
#pragma once

#include <string>
#include <vector>

#include "platform/null_canvas.h"

namespace vk::testing {

// Stands in for a real canvas by appending the sprite, rectangle and text calls it receives to
// three public lists, in drawing order. A test hands it to an object's on_draw and then reads the
// lists directly or through the lookups, which scan from the first call to the last. Whatever is
// not overridden here falls through to NullCanvas, and arguments left unnamed in the overrides are
// not kept.
class RecordingCanvas : public NullCanvas {
 public:
  // For a stretched sprite xscale and yscale hold the width and height in pixels, not factors.
  struct SpriteCall {
    std::string name;
    int frame;
    double x, y, xscale, yscale, alpha;
  };
  struct RectCall {
    double x1, y1, x2, y2;
    Color color;
    double alpha;
  };
  struct TextCall {
    std::string font, s;
    double x, y;
    HAlign halign;
    VAlign valign;
    Color color;
    double alpha, xscale, yscale;
  };

  void sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale, double,
              Color, double alpha, Blend) override {
    sprites.push_back({name, frame, x, y, xscale, yscale, alpha});
  }
  void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h, Color,
                        double alpha) override {
    sprites.push_back({name, frame, x, y, w, h, alpha});
  }
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool) override {
    rects.push_back({x1, y1, x2, y2, color, alpha});
  }
  void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
            Color color, double alpha, double xscale, double yscale, double) override {
    texts.push_back({font, s, x, y, halign, valign, color, alpha, xscale, yscale});
  }

  // Needed between two drawing passes on one canvas, since the lists otherwise keep growing.
  void clear() {
    sprites.clear();
    rects.clear();
    texts.clear();
  }
  // Returns copies, so the result outlives a later clear.
  std::vector<SpriteCall> sprites_named(const std::string& name) const {
    std::vector<SpriteCall> out;
    for (const auto& s : sprites)
      if (s.name == name) out.push_back(s);
    return out;
  }
  std::vector<RectCall> rects_coloured(Color c) const {
    std::vector<RectCall> out;
    for (const auto& r : rects)
      if (r.color == c) out.push_back(r);
    return out;
  }
  // Gives the first match, or null if that font was not used. The pointer looks into texts, so
  // another text call or a clear can invalidate it.
  const TextCall* text_in(const std::string& font) const {
    for (const auto& t : texts)
      if (t.font == font) return &t;
    return nullptr;
  }

  std::vector<SpriteCall> sprites;
  std::vector<RectCall> rects;
  std::vector<TextCall> texts;
};

}  // namespace vk::testing
