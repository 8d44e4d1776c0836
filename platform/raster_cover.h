// Painting a list of raster.h's drawings as one, leaving out what later paint hides. Each drawing's
// pixels that a later opaque drawing of the list covers are never painted: walked from the last to the
// first, the list keeps row by row the spans covered so far, and each drawing paints only outside them.
// The result is pixel for pixel that of painting the list in order: a covered pixel's value before the
// opaque paint does not show through it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace vk::raster {

// What each row of a picture holds: its opaque pixels (alpha 255) as runs of source columns, and the
// span from its first to its last pixel that is not wholly transparent (a copy laid over or added
// changes nothing outside it).
struct OpaqueRuns {
  std::vector<std::uint32_t> first;  // h + 1 indices into runs
  std::vector<Span> runs;
  std::vector<Span> inked;  // h spans
};
OpaqueRuns opaque_runs(const Image& img);

// One drawing of raster.h: a fill, a copy of a picture or a quad, as raster::fill, draw and quad take.
struct Paint {
  enum Kind { fill, copy, quad } kind = fill;
  Clip clip;
  Mode mode = Mode::over;
  std::uint32_t argb = 0;         // fill, quad
  float r[4]{};                   // fill: x, y, w, h
  const Image* src = nullptr;     // copy
  const OpaqueRuns* runs = nullptr;  // copy: the source's opaque pixels, if known
  bool src_opaque = false;           // copy: every pixel of the source is opaque
  Placement at;
  Modulate mod;
  float xs[4]{}, ys[4]{};  // quad
};

// Paints one drawing, only where `visible` lets it (everywhere when null).
void paint(Image& dst, const Paint& p, const Visible* visible = nullptr);

// Rows of spans covered so far, for the walk from the last drawing back.
class Cover {
 public:
  void reset(int h);
  void add(int y, int x0, int x1);
  // Appends the parts of x0 <= x < x1 of row y not covered to `out`.
  void uncovered(int y, int x0, int x1, std::vector<Span>& out) const;
  // Whether every pixel of a w by h target is covered.
  bool complete(int w, int h) const;

 private:
  std::vector<std::vector<Span>> rows_;
  int lo_ = 0, hi_ = 0;  // the rows that hold any span
};

// Paints lists; keeps its scratch memory from one list to the next (one per thread).
class ListPainter {
 public:
  // Paints the list onto dst, which is wholly opaque before it when `opaque`; whether it is after.
  bool paint(Image& dst, const std::vector<const Paint*>& list, bool opaque);

 private:
  // Where a drawing may paint: rows y0..y1 from first[at]; none at all, or everywhere it covers.
  struct Reach {
    int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
    std::size_t at = 0;
    bool none = false, all = false;
  };
  void reach_of(const Image& dst, const Paint& p, Reach& r);
  void hide_under(const Image& dst, const Paint& p);
  // For a straight copy: its box and column table, and the box's columns showing a source span.
  bool map_columns(const Image& dst, const Paint& p);
  Span columns_of(const Paint& p, Span source) const;
  Clip box_;
  std::vector<int> past_;  // source column -> the first box column past it (raster_cover.cpp)
  bool unit_ = false, mapped_ = false;  // mapped_: box_ and cols_ are the last reach_of's drawing's
  Cover cover_;
  std::vector<std::uint32_t> first_;
  std::vector<Span> spans_;
  std::vector<Reach> reach_;
  std::vector<int> cols_;
};

}  // namespace vk::raster
