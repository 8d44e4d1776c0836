#include "platform/raster_cover.h"

#include <algorithm>

namespace vk::raster {

OpaqueRuns opaque_runs(const Image& img) {
  OpaqueRuns out;
  out.first.reserve(static_cast<std::size_t>(img.h) + 1);
  out.inked.reserve(static_cast<std::size_t>(img.h));
  for (int y = 0; y < img.h; ++y) {
    out.first.push_back(static_cast<std::uint32_t>(out.runs.size()));
    const std::uint32_t* row = img.row(y);
    int a = 0, b = img.w;
    while (a < b && row[a] == 0) ++a;
    while (b > a && row[b - 1] == 0) --b;
    out.inked.push_back(Span{a, b});
    for (int x = 0; x < img.w;) {
      if (row[x] >> 24 != 255) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < img.w && row[x] >> 24 == 255) ++x;
      out.runs.push_back(Span{start, x});
    }
  }
  out.first.push_back(static_cast<std::uint32_t>(out.runs.size()));
  return out;
}

void paint(Image& dst, const Paint& p, const Visible* visible) {
  switch (p.kind) {
    case Paint::fill:
      fill(dst, p.clip, p.r[0], p.r[1], p.r[2], p.r[3], p.argb, p.mode, visible);
      break;
    case Paint::copy:
      // An opaque picture, unfaded, laid over anything replaces it: copied, not blended.
      draw(dst, p.clip, *p.src, p.at, p.mod,
           p.mode == Mode::over && p.src_opaque && p.mod.a == 255 ? Mode::copy : p.mode, visible);
      break;
    case Paint::quad:
      quad(dst, p.clip, p.xs, p.ys, p.argb, p.mode, visible);
      break;
  }
}

// ---- the cover ----------------------------------------------------------------------------------

void Cover::reset(int h) {
  if (static_cast<int>(rows_.size()) < h) rows_.resize(static_cast<std::size_t>(h));
  for (int y = lo_; y < hi_; ++y) rows_[static_cast<std::size_t>(y)].clear();
  lo_ = hi_ = 0;
}

void Cover::add(int y, int x0, int x1) {
  if (x1 <= x0) return;
  if (lo_ == hi_)
    lo_ = y, hi_ = y + 1;
  else
    lo_ = std::min(lo_, y), hi_ = std::max(hi_, y + 1);
  std::vector<Span>& row = rows_[static_cast<std::size_t>(y)];
  // The first span that ends at or after x0 (it may touch or overlap the new one).
  auto it = std::find_if(row.begin(), row.end(), [x0](const Span& s) { return s.x1 >= x0; });
  if (it == row.end() || it->x0 > x1) {
    row.insert(it, Span{x0, x1});
    return;
  }
  // Merge every span the new one touches into the first of them.
  it->x0 = std::min(it->x0, x0);
  auto last = it;
  while (last + 1 != row.end() && (last + 1)->x0 <= x1) ++last;
  it->x1 = std::max({it->x1, last->x1, x1});
  row.erase(it + 1, last + 1);
}

void Cover::uncovered(int y, int x0, int x1, std::vector<Span>& out) const {
  if (x1 <= x0) return;
  if (y < lo_ || y >= hi_) {
    out.push_back(Span{x0, x1});
    return;
  }
  int at = x0;
  for (const Span& s : rows_[static_cast<std::size_t>(y)]) {
    if (s.x1 <= at) continue;
    if (s.x0 >= x1) break;
    if (s.x0 > at) out.push_back(Span{at, s.x0});
    at = std::max(at, s.x1);
    if (at >= x1) return;
  }
  if (at < x1) out.push_back(Span{at, x1});
}

// ---- lists --------------------------------------------------------------------------------------

bool ListPainter::map_columns(const Image& dst, const Paint& p) {
  if (p.kind != Paint::copy || p.mod.a == 0 || !straight(p.at)) return false;
  box_ = draw_box(dst, p.clip, *p.src, p.at);
  if (box_.empty()) return false;
  straight_columns(*p.src, p.at, box_, cols_);
  unit_ = cols_.back() - cols_.front() == box_.x1 - box_.x0 - 1 && !p.at.flip_x;
  if (unit_) return true;
  // For each source column u, the first column i of the box past it: cols[i] >= u, or mirrored
  // (the table falling) cols[i] < u. Each span's columns are then two look-ups.
  const int w = p.src->w, n = static_cast<int>(cols_.size());
  past_.resize(static_cast<std::size_t>(w) + 1);
  int i = 0;
  for (int u = 0; u <= w; ++u) {
    if (!p.at.flip_x)
      while (i < n && cols_[static_cast<std::size_t>(i)] < u) ++i;
    else
      while (i < n && cols_[static_cast<std::size_t>(i)] >= w - u) ++i;
    past_[static_cast<std::size_t>(!p.at.flip_x ? u : w - u)] = i;
  }
  return true;
}

Span ListPainter::columns_of(const Paint& p, Span source) const {
  const int n = box_.x1 - box_.x0;
  int lo, hi;  // the columns i of the box whose source column lies in the span
  if (unit_) {
    lo = std::clamp(source.x0 - cols_.front(), 0, n), hi = std::clamp(source.x1 - cols_.front(), 0, n);
  } else {
    const int w = p.src->w;
    const auto past = [&](int u) { return past_[static_cast<std::size_t>(std::clamp(u, 0, w))]; };
    lo = !p.at.flip_x ? past(source.x0) : past(source.x1);
    hi = !p.at.flip_x ? past(source.x1) : past(source.x0);
  }
  return Span{box_.x0 + lo, box_.x0 + hi};
}

void ListPainter::reach_of(const Image& dst, const Paint& p, Reach& r) {
  Clip box;
  // A straight copy laid over or added reaches only the inked part of each source row.
  mapped_ = p.kind == Paint::copy && p.runs && p.mode != Mode::copy && map_columns(dst, p);
  const bool inked = mapped_;
  switch (p.kind) {
    case Paint::fill:
      box = fill_box(dst, p.clip, p.r[0], p.r[1], p.r[2], p.r[3]);
      break;
    case Paint::copy:
      box = p.mod.a == 0 ? Clip{} : draw_box(dst, p.clip, *p.src, p.at);
      break;
    case Paint::quad:
      box = quad_rows(dst, p.clip, p.ys);
      break;
  }
  r.y0 = box.y0, r.y1 = box.y1, r.x0 = box.x0, r.x1 = box.x1, r.at = first_.size();
  if (box.empty()) {
    r.none = true;
    return;
  }
  bool all = !inked;
  const std::size_t spans_before = spans_.size();
  const StraightRows rows = p.kind == Paint::copy ? StraightRows(*p.src, p.at) : StraightRows(dst, Placement{0, 0, 1, 1});
  for (int y = box.y0; y < box.y1; ++y) {
    first_.push_back(static_cast<std::uint32_t>(spans_.size()));
    int x0 = box.x0, x1 = box.x1;
    if (p.kind == Paint::quad) {
      const Span s = quad_span(dst, p.clip, p.xs, p.ys, y);
      x0 = s.x0, x1 = s.x1;
    } else if (inked) {
      const Span s = columns_of(p, p.runs->inked[static_cast<std::size_t>(rows(y))]);
      x0 = s.x0, x1 = s.x1;
    }
    const std::size_t before = spans_.size();
    cover_.uncovered(y, x0, x1, spans_);
    all = all && (x1 <= x0 || (spans_.size() == before + 1 && spans_.back().x0 == x0 && spans_.back().x1 == x1));
  }
  first_.push_back(static_cast<std::uint32_t>(spans_.size()));
  r.none = spans_.size() == spans_before;
  r.all = all;
}

// Called right after reach_of for the same drawing (a copy's column table is still the one it made).
void ListPainter::hide_under(const Image& dst, const Paint& p) {
  switch (p.kind) {
    case Paint::fill: {
      if (!(p.mode == Mode::copy || (p.mode == Mode::over && p.argb >> 24 == 255))) return;
      const Clip b = fill_box(dst, p.clip, p.r[0], p.r[1], p.r[2], p.r[3]);
      if (b.x1 <= b.x0) return;
      for (int y = b.y0; y < b.y1; ++y) cover_.add(y, b.x0, b.x1);
      return;
    }
    case Paint::quad: {
      if (p.mode == Mode::add || (p.argb >> 24 != 255 && p.mode != Mode::copy)) return;
      const Clip rows = quad_rows(dst, p.clip, p.ys);
      for (int y = rows.y0; y < rows.y1; ++y) {
        const Span s = quad_span(dst, p.clip, p.xs, p.ys, y);
        cover_.add(y, s.x0, s.x1);
      }
      return;
    }
    case Paint::copy:
      break;
  }
  // Copies: one replacing what is there, or lying opaque pixels over it.
  if (p.mode == Mode::add || p.mod.a == 0) return;
  if (!straight(p.at)) {
    if (p.mode == Mode::over && !(p.src_opaque && p.mod.a == 255)) return;
    const Turned turned(dst, p.clip, *p.src, p.at);
    for (int y = turned.y0; y < turned.y1; ++y) {
      const Span s = turned.row(y);
      cover_.add(y, s.x0, s.x1);
    }
    return;
  }
  if (p.mode == Mode::over && (p.mod.a != 255 || !p.runs)) return;
  if (p.mode == Mode::copy) {
    const Clip b = draw_box(dst, p.clip, *p.src, p.at);
    for (int y = b.y0; y < b.y1; ++y) cover_.add(y, b.x0, b.x1);
    return;
  }
  if (!mapped_ && !map_columns(dst, p)) return;
  const StraightRows rows(*p.src, p.at);
  for (int y = box_.y0; y < box_.y1; ++y) {
    const int v = rows(y);
    const std::uint32_t end = p.runs->first[static_cast<std::size_t>(v) + 1];
    for (std::uint32_t i = p.runs->first[static_cast<std::size_t>(v)]; i < end; ++i) {
      const Span s = columns_of(p, p.runs->runs[i]);
      cover_.add(y, s.x0, s.x1);
    }
  }
}

namespace {

// Whether a drawing replaces pixels with paint that may not be opaque.
bool replaces_translucent(const Paint& p) {
  if (p.mode != Mode::copy) return false;
  if (p.kind == Paint::copy) return !(p.src_opaque && p.mod.a == 255);
  return p.argb >> 24 != 255;
}

// Whether a drawing lays opaque paint over every pixel of the target.
bool covers_all_opaque(const Image& dst, const Paint& p) {
  if (p.kind != Paint::fill || p.argb >> 24 != 255 || p.mode == Mode::add) return false;
  const Clip b = fill_box(dst, p.clip, p.r[0], p.r[1], p.r[2], p.r[3]);
  return b.x0 == 0 && b.y0 == 0 && b.x1 == dst.w && b.y1 == dst.h;
}

}  // namespace

bool Cover::complete(int w, int h) const {
  if (lo_ != 0 || hi_ < h) return false;
  for (int y = 0; y < h; ++y) {
    const std::vector<Span>& row = rows_[static_cast<std::size_t>(y)];
    if (row.size() != 1 || row.front().x0 > 0 || row.front().x1 < w) return false;
  }
  return true;
}

bool ListPainter::paint(Image& dst, const std::vector<const Paint*>& list, bool opaque) {
  if (list.empty()) return opaque;
  if (list.size() == 1) {
    const Paint& p = *list.front();
    raster::paint(dst, p);
    return covers_all_opaque(dst, p) || (opaque && !replaces_translucent(p));
  }
  cover_.reset(dst.h);
  first_.clear();
  spans_.clear();
  reach_.assign(list.size(), Reach{});
  // A pixel is opaque after the list when the last drawing to replace it painted it opaque, or none
  // replaced it and it was opaque before.
  bool translucent_shows = false;
  for (std::size_t i = list.size(); i-- > 0;) {
    reach_of(dst, *list[i], reach_[i]);
    translucent_shows = translucent_shows || (!reach_[i].none && replaces_translucent(*list[i]));
    hide_under(dst, *list[i]);
  }
  // The next drawing that paints anything, its first rows and where it may paint in them brought into
  // the cache while this one paints (they were written in the walk back, far from here).
  std::size_t next = 0;
  const auto ahead = [&](std::size_t from) {
    next = from;
    while (next < list.size() && reach_[next].none) ++next;
    if (next >= list.size()) return;
    const Reach& r = reach_[next];
    want(dst, Clip{r.x0, r.y0, r.x1, r.y1});
    if (r.all) return;
    const std::size_t rows = static_cast<std::size_t>(r.y1 - r.y0);
    for (std::size_t i = 0; i <= rows; i += 16) __builtin_prefetch(first_.data() + r.at + i);
    const std::uint32_t s0 = first_[r.at], s1 = first_[r.at + rows];
    for (std::uint32_t i = s0; i < s1; i += 8) __builtin_prefetch(spans_.data() + i);
  };
  ahead(0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Reach& r = reach_[i];
    if (r.none) continue;
    // The next drawing's first rows are brought into the cache while this one paints.
    if (next <= i) ahead(i + 1);
    const Visible v{r.y0, r.y1, first_.data() + r.at, spans_.data()};
    raster::paint(dst, *list[i], r.all ? nullptr : &v);
  }
  return !translucent_shows && (opaque || cover_.complete(dst.w, dst.h));
}

}  // namespace vk::raster
