// Kept layers (Canvas::layer_begin): a canvas draws a layer once into a picture of its own and copies
// that picture while the layer's key stays the same. Here is the rule of when such a copy is exactly
// the drawing it keeps, and which of a few slots keeps what; the canvas keeps the pictures, slot by slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing.h"

namespace vk::drawing {

// How a canvas copies a kept layer's picture onto its target: in place of what is there, or laid over
// it (composed as its draws were, the picture's untouched pixels leaving the target's as they are).
enum class LayerCopy { in_place, over };

// A layer over a rectangle of room pixels, placed on its target.
struct LayerPlace {
  double left = 0, top = 0, right = 0, bottom = 0;  // its edges in pixels
  int x = 0, y = 0, w = 0, h = 0;                   // the whole pixels that hold it
  // The grid its drawing lands on: the scales and the fractions of a pixel in the translation.
  double sx = 1, sy = 1, fx = 0, fy = 0;
  // Whether it may be kept: opaque, at most max_side pixels a side, and, copied in place, on whole
  // pixels at a whole scale. Its picture is drawn on the target's own grid (moved by whole pixels);
  // copied in place, it then covers every pixel it is copied over, and laid over, the pixels its edges
  // miss stay untouched: either way a copy is exactly the drawing it keeps. Otherwise it is simply drawn.
  bool keep = false;
};
LayerPlace layer_place(const Mapping& m, double x, double y, double w, double h, bool opaque, int max_side,
                       LayerCopy copy = LayerCopy::in_place);

// Which of a few slots keeps which layer, and on what grid.
class KeptLayers {
 public:
  explicit KeptLayers(std::size_t slots) : capacity_(slots) {}
  // The slot that keeps `key` drawn at `place` (on its grid, at its size), or -1.
  int find(const std::string& key, const LayerPlace& place);
  // The slot to draw `key` into now, which from then on keeps it at `place`: the slot that kept the
  // same key, else one drawn at other scales (of no use at these), else a free one, else the one used
  // least recently. Its picture must be place.w by place.h and cleared before the layer is drawn.
  int claim(const std::string& key, const LayerPlace& place);
  // The slot keeps nothing (its picture could not be made).
  void forget(int slot);
  void clear() { slots_.clear(); }
  std::size_t capacity() const { return capacity_; }

 private:
  struct Slot {
    std::string key;
    double sx = 1, sy = 1, fx = 0, fy = 0;
    int w = 0, h = 0;
    std::uint64_t used = 0;
    bool keeps = false;
  };
  std::vector<Slot> slots_;
  std::size_t capacity_;
  std::uint64_t clock_ = 0;
};

}  // namespace vk::drawing
