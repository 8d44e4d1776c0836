#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vk::raster {

namespace {

using u32 = std::uint32_t;

// c * f / 255, rounded, for c and f in 0..255.
inline u32 mul255(u32 c, u32 f) {
  const u32 t = c * f + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels of a pixel times f / 255, rounded (two channels at a time): exact, so that paint
// over an opaque pixel leaves it opaque.
inline u32 scale(u32 p, u32 f) {
  u32 rb = (p & 0x00FF00FFu) * f + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  u32 ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// Source over destination, both premultiplied: the source's alpha says how much of the destination
// is left.
inline u32 over(u32 s, u32 d) {
  const u32 sa = s >> 24;
  if (sa == 255) return s;
  if (s == 0) return d;
  return s + scale(d, 255 - sa);
}

// Adds the source's colour (already weighed by its alpha) to the destination's, keeping its alpha.
inline u32 add(u32 s, u32 d) {
  u32 out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const u32 c = ((s >> shift) & 255) + ((d >> shift) & 255);
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

template <Mode M>
inline void put(u32& d, u32 s) {
  if constexpr (M == Mode::copy)
    d = s;
  else if constexpr (M == Mode::over)
    d = over(s, d);
  else
    d = add(s, d);
}

// A tint and fade applied to premultiplied pixels: colour channels by their tint and the fade, alpha by
// the fade.
// Each factor is at most the fade's, so a channel never outgrows its alpha.
struct Tint {
  u32 kr, kg, kb, ka;
#ifdef __SSE2__
  __m128i k;  // the factors in the lanes of two pixels' channels, as memory holds them (B, G, R, A)
#endif
  explicit Tint(Modulate m) : kr(mul255(m.r, m.a)), kg(mul255(m.g, m.a)), kb(mul255(m.b, m.a)), ka(m.a) {
#ifdef __SSE2__
    const auto h = [](u32 v) { return static_cast<short>(v); };
    k = _mm_set_epi16(h(ka), h(kr), h(kg), h(kb), h(ka), h(kr), h(kg), h(kb));
#endif
  }
  u32 operator()(u32 p) const {
    if (p == 0) return 0;
    return (mul255(p >> 24, ka) << 24) | (mul255((p >> 16) & 255, kr) << 16) | (mul255((p >> 8) & 255, kg) << 8) |
           mul255(p & 255, kb);
  }
};
struct NoTint {
  u32 operator()(u32 p) const { return p; }
};

#ifdef __SSE2__
// a * b / 255 rounded in each 16-bit lane, the same sum as mul255.
inline __m128i mul255x(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Each of two pixels' alpha in all four of its lanes.
inline __m128i alphas(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
#endif

// Puts n source pixels (tinted) on n target pixels. Four at a time where the processor can, with
// exactly the arithmetic of one at a time, so that where a span starts never changes a pixel.
thread_local std::uint64_t g_painted = 0;

// Source pixels read in a row, or gathered through a column table (a scaled copy) without an
// intermediate row.
struct Straight {
  const u32* s;
  u32 at(int i) const { return s[i]; }
#ifdef __SSE2__
  __m128i four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)); }
#endif
};
struct Gathered {
  const u32* s;
  const int* cols;
  u32 at(int i) const { return s[cols[i]]; }
#ifdef __SSE2__
  __m128i four(int i) const {
    return _mm_set_epi32(static_cast<int>(s[cols[i + 3]]), static_cast<int>(s[cols[i + 2]]),
                         static_cast<int>(s[cols[i + 1]]), static_cast<int>(s[cols[i]]));
  }
#endif
};
// A turned row's source pixels read where they lie, without an intermediate row: pixel i of the span
// shows the source at (fu + fua * i, fv + fva * i) in 16.16 fixed point, every one inside the source,
// its column read from fx + sx * column (mirrored: from the right) and its row likewise.
template <bool Mirrored>
struct Stepped {
  const u32* s;
  long long w, fu, fua, fv, fva, fx, sx, fy, sy;
  u32 get(long long u, long long v) const {
    if constexpr (Mirrored)
      return s[(fy + sy * (v >> 16)) * w + fx + sx * (u >> 16)];
    else
      return s[(v >> 16) * w + (u >> 16)];
  }
  u32 at(int i) const { return get(fu + fua * i, fv + fva * i); }
#ifdef __SSE2__
  [[gnu::always_inline]] __m128i four(int i) const {
    const long long u = fu + fua * i, v = fv + fva * i;
    const auto px = [&](long long k) { return static_cast<int>(get(u + fua * k, v + fva * k)); };
    return _mm_set_epi32(px(3), px(2), px(1), px(0));
  }
#endif
};

#ifdef __SSE2__
// Four source pixels (tinted) laid on the four target pixels at dp: what those four become.
template <Mode M, class T>
inline __m128i blend4(__m128i S, const u32* dp, const T& tint, bool opaque_fade) {
  const __m128i zero = _mm_setzero_si128();
  // Opaque paint laid over anything is the paint (the blend below would give the same).
  bool opaque = false;
  if constexpr (M == Mode::over) {
    opaque = opaque_fade && _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(S, _mm_set1_epi32(0x00FFFFFF)),
                                                             _mm_set1_epi32(-1))) == 0xFFFF;
    if constexpr (!std::is_same_v<T, Tint>) {
      if (opaque) return S;
    }
  }
  __m128i slo = _mm_unpacklo_epi8(S, zero), shi = _mm_unpackhi_epi8(S, zero);
  if constexpr (std::is_same_v<T, Tint>) {
    slo = mul255x(slo, tint.k);
    shi = mul255x(shi, tint.k);
  }
  if (opaque || M == Mode::copy) return _mm_packus_epi16(slo, shi);
  const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
  if constexpr (M == Mode::over) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i lo = _mm_add_epi16(slo, mul255x(_mm_unpacklo_epi8(D, zero), _mm_sub_epi16(full, alphas(slo))));
    const __m128i hi = _mm_add_epi16(shi, mul255x(_mm_unpackhi_epi8(D, zero), _mm_sub_epi16(full, alphas(shi))));
    return _mm_packus_epi16(lo, hi);
  } else {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i sum = _mm_adds_epu8(_mm_packus_epi16(slo, shi), D);
    return _mm_or_si128(_mm_andnot_si128(alpha, sum), _mm_and_si128(alpha, D));
  }
}
inline bool all_clear(__m128i S) { return _mm_movemask_epi8(_mm_cmpeq_epi32(S, _mm_setzero_si128())) == 0xFFFF; }
#endif

template <Mode M, class T, class Src>
void blend_from(u32* d, const Src& src, int n, const T& tint) {
  g_painted += static_cast<std::uint64_t>(std::max(0, n));
  int i = 0;
#ifdef __SSE2__
  bool opaque_fade = true;  // the tint keeps an opaque pixel opaque
  if constexpr (std::is_same_v<T, Tint>) opaque_fade = tint.ka == 255;
  // A span that does not end on a whole four ends with the four pixels before its end, worked out
  // before anything of the span is painted: a pixel painted twice then gets the same value twice.
  const bool tail = n >= 4 && n % 4 != 0;
  __m128i last = _mm_setzero_si128();
  bool last_shows = false;
  if (tail) {
    const __m128i S = src.four(n - 4);
    last_shows = M == Mode::copy || !all_clear(S);
    if (last_shows) last = blend4<M>(S, d + n - 4, tint, opaque_fade);
  }
  for (; i + 4 <= n; i += 4) {
    const __m128i S = src.four(i);
    if constexpr (M != Mode::copy)
      if (all_clear(S)) continue;  // all transparent
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), blend4<M>(S, d + i, tint, opaque_fade));
  }
  if (tail) {
    if (last_shows) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), last);
    return;
  }
#endif
  for (; i < n; ++i) put<M>(d[i], tint(src.at(i)));
}

template <Mode M, class T>
void blend_span(u32* d, const u32* s, int n, const T& tint) {
  if constexpr (M == Mode::copy && std::is_same_v<T, NoTint>) {
    if (n <= 0) return;
    g_painted += static_cast<std::uint64_t>(n);
    std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(u32));
  } else {
    blend_from<M>(d, Straight{s}, n, tint);
  }
}

// A row's worth of gathered source pixels.
std::vector<u32>& row_buffer(int n) {
  thread_local std::vector<u32> buf;
  if (buf.size() < static_cast<std::size_t>(n)) buf.resize(static_cast<std::size_t>(n));
  return buf;
}

// The first whole pixel whose centre is at or after `edge`.
inline int first_centre(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

// Calls f(lo, hi) for each part of the pixels a <= x < b of row y that `v` lets a drawing paint.
template <class F>
inline void each_visible(const Visible* v, int y, int a, int b, F&& f) {
  if (a >= b) return;
  if (!v) {
    f(a, b);
    return;
  }
  if (y < v->y0 || y >= v->y1) return;
  const std::uint32_t end = v->first[y - v->y0 + 1];
  for (std::uint32_t i = v->first[y - v->y0]; i < end; ++i) {
    const int lo = std::max(a, v->spans[i].x0), hi = std::min(b, v->spans[i].x1);
    if (lo < hi) f(lo, hi);
  }
}

// The rows y0 <= y < y1 that `v` lets a drawing reach.
inline void visible_rows(const Visible* v, int& y0, int& y1) {
  if (v) y0 = std::max(y0, v->y0), y1 = std::min(y1, v->y1);
}

// Asks for the target's pixels x0 <= x < x1 of rows y0 <= y < y1 to be brought into the cache, ahead
// of the painting that reads them: a drawing's rows lie far apart in memory, and waiting on each in turn
// costs more than painting them.
constexpr int kAhead = 8;  // rows of a tall drawing asked for ahead of the one painted
inline void want_row(const Image& dst, int y, int x0, int x1) {
  if (y >= dst.h || x1 <= x0) return;
  const u32* p = dst.row(y);
  for (int x = x0; x < x1; x += 16) __builtin_prefetch(p + x, 1);
  __builtin_prefetch(p + x1 - 1, 1);
}
inline void want_rows(const Image& dst, int y0, int y1, int x0, int x1) {
  for (int y = y0; y < std::min(y1, y0 + kAhead); ++y) want_row(dst, y, x0, x1);
}
// The same for the pixels a copy reads: x0 <= x < x1 of a source row.
inline void want_source(const u32* row, int x0, int x1) {
  for (int x = x0; x < x1; x += 16) __builtin_prefetch(row + x, 0);
  __builtin_prefetch(row + x1 - 1, 0);
}

// Runs of a scaled copy's columns at least this long on average are read straight from the source.
constexpr int kRunsFrom = 8;

// Axis-aligned copies: a column table maps target columns to source columns, one source row a target row.
template <Mode M, class T>
void draw_straight(Image& dst, const Clip& c, const Image& src, const Placement& at, T tint, const Visible* vis) {
  const Clip box = draw_box(dst, c, src, at);
  if (box.empty()) return;
  const int x0 = box.x0, x1 = box.x1;
  int y0 = box.y0, y1 = box.y1;
  visible_rows(vis, y0, y1);
  thread_local std::vector<int> cols;
  straight_columns(src, at, box, cols);
  const bool unit = cols.back() - cols.front() == x1 - x0 - 1 && !at.flip_x;
  // Scaled by nearly one, the table steps by one but for a column repeated or skipped now and then:
  // the runs between (ends[] past each) are read straight from the source row.
  thread_local std::vector<int> ends;
  ends.clear();
  if (!unit && !at.flip_x) {
    for (int i = 1; i < x1 - x0; ++i)
      if (cols[static_cast<std::size_t>(i)] != cols[static_cast<std::size_t>(i) - 1] + 1) ends.push_back(i);
    ends.push_back(x1 - x0);
  }
  const bool in_runs = !ends.empty() && (x1 - x0) >= kRunsFrom * static_cast<int>(ends.size());
  const StraightRows rows(src, at);
  want_rows(dst, y0, y1, x0, x1);
  const int u0 = std::min(cols.front(), cols.back()), u1 = std::max(cols.front(), cols.back()) + 1;
  for (int y = y0; y < std::min(y1, y0 + kAhead); ++y) want_source(src.row(rows(y)), u0, u1);
  for (int y = y0; y < y1; ++y) {
    if (y + kAhead < y1) {
      want_row(dst, y + kAhead, x0, x1);
      want_source(src.row(rows(y + kAhead)), u0, u1);
    }
    const u32* s = src.row(rows(y));
    u32* d = dst.row(y);
    each_visible(vis, y, x0, x1, [&](int lo, int hi) {
      const int n = hi - lo;
      if (unit) {
        blend_span<M>(d + lo, s + cols.front() + (lo - x0), n, tint);
      } else if (in_runs) {
        auto end = std::upper_bound(ends.begin(), ends.end(), lo - x0);
        for (int i = lo - x0; i < hi - x0; ++end) {
          const int stop = std::min(*end, hi - x0);
          blend_span<M>(d + x0 + i, s + cols[static_cast<std::size_t>(i)], stop - i, tint);
          i = stop;
        }
      } else {
        blend_from<M>(d + lo, Gathered{s, cols.data() + (lo - x0)}, n, tint);
      }
    });
  }
}

// std::llround, without the call: the whole number nearest x, halves away from zero (x - its whole part
// is exact, so this is exact too).
inline long long round_away(double x) {
  const auto t = static_cast<long long>(x);
  const double f = x - static_cast<double>(t);
  return f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t;
}

// The source pixels a turned copy reads for target row y, asked for ahead (every 16th of the row).
inline void want_turned_source(const Turned& map, const Image& src, int y) {
  const double yc = y + 0.5;
  const u32* base = src.data();
  for (int x = map.xa; x < map.xb; x += 16) {
    const double xc = x + 0.5;
    const auto u = static_cast<int>(std::clamp(map.ua * xc + map.ub * yc + map.uc, 0.0, map.sw - 1));
    const auto v = static_cast<int>(std::clamp(map.va * xc + map.vb * yc + map.vc, 0.0, map.sh - 1));
    __builtin_prefetch(base + static_cast<std::ptrdiff_t>(v) * src.w + u, 0);
  }
}

// Rows shorter than this are gathered pixel by pixel: the runs' set-up would cost more than it saves.
constexpr int kLongRun = 32;

// Pixels lo <= x < hi of a turned row whose source positions (16.16 fixed point, fu + fua * (x - lo) and
// likewise v) all lie inside the source, and whose columns step by at most one: the runs where the
// source row stays and the column steps by exactly one are blended straight from the source.
template <Mode M, class T>
void turned_runs(u32* row, const u32* base, int src_w, int lo, int hi, long long fu, long long fua, long long fv,
                 long long fva, const T& tint) {
  for (int x = lo; x < hi;) {
    const long long iu = fu >> 16, iv = fv >> 16;
    long long n = hi - x;
    if (fva > 0)
      n = std::min(n, ((((iv + 1) << 16) - fv - 1) / fva) + 1);
    else if (fva < 0)
      n = std::min(n, (fv - (iv << 16)) / -fva + 1);
    if (fua < 65536) n = std::min(n, (fu & 0xFFFF) / (65536 - fua) + 1);
    blend_span<M>(row + x, base + iv * src_w + iu, static_cast<int>(n), tint);
    x += static_cast<int>(n);
    fu += fua * n;
    fv += fva * n;
  }
}

// Turned copies: each target pixel's centre mapped back into the source, row by row, over the span of
// the row where it falls inside the source (raster::Turned).
template <Mode M, class T>
void draw_turned(Image& dst, const Clip& c, const Image& src, const Placement& at, T tint, const Visible* vis) {
  const Turned map(dst, c, src, at);
  int y0 = map.y0, y1 = map.y1;
  if (y1 <= y0 || map.xb <= map.xa) return;
  visible_rows(vis, y0, y1);
  const long long umax = src.w - 1, vmax = src.h - 1;
  const u32* base = src.data();
  const long long fua = round_away(map.ua * 65536), fva = round_away(map.va * 65536);
  // Mirrored, column iu of the source is read from umax - iu (and rows likewise).
  const long long fx = at.flip_x ? umax : 0, sx = at.flip_x ? -1 : 1, fy = at.flip_y ? vmax : 0, sy = at.flip_y ? -1 : 1;
  want_rows(dst, y0, y1, map.xa, map.xb);
  const bool wide = map.xb - map.xa >= 64;  // a wide copy's source rows are asked for ahead too
  for (int y = y0; y < y1; ++y) {
    if (y + kAhead < y1) {
      want_row(dst, y + kAhead, map.xa, map.xb);
      if (wide) want_turned_source(map, src, y + kAhead);
    }
    const Span span = map.row(y);
    if (span.x1 <= span.x0) continue;
    // Source positions in 16.16 fixed point, from each pixel's own position (so that a clipped copy
    // lands the same), stepped exactly in whole numbers.
    const double yc = y + 0.5;
    const double u0 = map.ua * 0.5 + map.ub * yc + map.uc, v0 = map.va * 0.5 + map.vb * yc + map.vc;
    const long long fu0 = round_away(u0 * 65536), fv0 = round_away(v0 * 65536);
    u32* row = dst.row(y);
    each_visible(vis, y, span.x0, span.x1, [&](int lo, int hi) {
      const long long fu = fu0 + fua * lo, fv = fv0 + fva * lo;
      const long long fu_end = fu + fua * (hi - 1 - lo), fv_end = fv + fva * (hi - 1 - lo);
      // Not mirrored, every source position inside the source, columns stepping by one (or now and then
      // staying): runs of pixels from one source row, copied straight from it.
      if (hi - lo >= kLongRun && !at.flip_x && !at.flip_y && fua > 0 && fua <= 65536 && std::min(fu, fu_end) >= 0 &&
          (std::max(fu, fu_end) >> 16) <= umax && std::min(fv, fv_end) >= 0 && (std::max(fv, fv_end) >> 16) <= vmax) {
        turned_runs<M>(row, base, src.w, lo, hi, fu, fua, fv, fva, tint);
        return;
      }
      if (std::min(fu, fu_end) >= 0 && (std::max(fu, fu_end) >> 16) <= umax && std::min(fv, fv_end) >= 0 &&
          (std::max(fv, fv_end) >> 16) <= vmax) {
        // Every position inside the source (the row's ends are, and it is a straight line): read where
        // they lie, no clamps.
        if (at.flip_x || at.flip_y)
          blend_from<M>(row + lo, Stepped<true>{base, src.w, fu, fua, fv, fva, fx, sx, fy, sy}, hi - lo, tint);
        else
          blend_from<M>(row + lo, Stepped<false>{base, src.w, fu, fua, fv, fva, 0, 1, 0, 1}, hi - lo, tint);
        return;
      }
      u32* g = row_buffer(hi - lo).data();
      long long u = fu, v = fv;
      for (int x = lo; x < hi; ++x, u += fua, v += fva) {
        long long iu = std::clamp(u >> 16, 0LL, umax), iv = std::clamp(v >> 16, 0LL, vmax);
        if (at.flip_x) iu = umax - iu;
        if (at.flip_y) iv = vmax - iv;
        g[x - lo] = base[iv * src.w + iu];
      }
      blend_span<M>(row + lo, g, hi - lo, tint);
    });
  }
}

template <Mode M, class T>
void draw_with(Image& dst, const Clip& c, const Image& src, const Placement& at, T tint, const Visible* vis) {
  if (straight(at))
    draw_straight<M>(dst, c, src, at, tint, vis);
  else
    draw_turned<M>(dst, c, src, at, tint, vis);
}

// Translucent paint of one colour: a short row of it, blended along the span.
template <Mode M>
void fill_blended(u32* d, int n, u32 argb) {
#ifdef __SSE2__
  if constexpr (M == Mode::over) {
    // The blend of blend_span with the paint's channels and what it leaves of the target worked out
    // once: the same arithmetic, four pixels at a time.
    if (argb == 0) return;
    g_painted += static_cast<std::uint64_t>(std::max(0, n));
    const __m128i zero = _mm_setzero_si128();
    const __m128i S = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), zero);
    const __m128i left = _mm_sub_epi16(_mm_set1_epi16(255), alphas(S));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      auto* dp = reinterpret_cast<__m128i*>(d + i);
      const __m128i D = _mm_loadu_si128(dp);
      const __m128i lo = _mm_add_epi16(S, mul255x(_mm_unpacklo_epi8(D, zero), left));
      const __m128i hi = _mm_add_epi16(S, mul255x(_mm_unpackhi_epi8(D, zero), left));
      _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) put<M>(d[i], argb);
    return;
  }
#endif
  constexpr int kChunk = 64;
  u32 paint[kChunk];
  std::fill(paint, paint + kChunk, argb);
  for (int i = 0; i < n; i += kChunk) blend_span<M>(d + i, paint, std::min(kChunk, n - i), NoTint{});
}

template <Mode M>
void fill_span(u32* d, int n, u32 argb) {
  if constexpr (M == Mode::copy) {
    g_painted += static_cast<std::uint64_t>(n);
    std::fill(d, d + n, argb);
  } else if (M == Mode::over && argb >> 24 == 255) {
    fill_span<Mode::copy>(d, n, argb);  // opaque paint over anything is the paint
  } else {
    fill_blended<M>(d, n, argb);
  }
}

void span_fill(u32* d, int n, u32 argb, Mode mode) {
  if (n <= 0) return;
  if (mode == Mode::copy)
    fill_span<Mode::copy>(d, n, argb);
  else if (mode == Mode::over)
    fill_span<Mode::over>(d, n, argb);
  else
    fill_span<Mode::add>(d, n, argb);
}

}  // namespace

Image::Image(int width, int height, std::uint32_t fill)
    : w(std::max(0, width)),
      h(std::max(0, height)),
      px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

Image Image::view(std::uint32_t* pixels, int width, int height) {
  Image img;
  img.w = std::max(0, width), img.h = std::max(0, height);
  img.view_ = pixels;
  return img;
}

Image::Image(const Image& other) : w(other.w), h(other.h), px(other.data(), other.data() + other.size()) {}

Image& Image::operator=(const Image& other) {
  if (this != &other) {
    std::vector<std::uint32_t> copy(other.data(), other.data() + other.size());
    w = other.w, h = other.h, px = std::move(copy), view_ = nullptr;
  }
  return *this;
}

Clip whole(const Image& img) { return Clip{0, 0, img.w, img.h}; }
Clip meet(const Clip& a, const Clip& b) {
  return Clip{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const auto m = [a](u32 c) { return (c * a + 127) / 255; };
  return (u32{a} << 24) | (m(r) << 16) | (m(g) << 8) | m(b);
}

std::uint32_t unpremultiply_translucent(std::uint32_t p) {
  const u32 a = p >> 24;
  const auto d = [a](u32 c) { return std::min(255u, (c * 255 + a / 2) / a); };
  return (a << 24) | (d((p >> 16) & 255) << 16) | (d((p >> 8) & 255) << 8) | d(p & 255);
}

void clear(Image& dst, std::uint32_t argb) {
  g_painted += dst.size();
  std::fill(dst.data(), dst.data() + dst.size(), argb);
}

std::uint64_t pixels_painted() { return g_painted; }

void want(const Image& dst, const Clip& box) {
  const Clip b = meet(box, whole(dst));
  if (!b.empty()) want_rows(dst, b.y0, b.y1, b.x0, b.x1);
}

Clip fill_box(const Image& dst, const Clip& clip, float x, float y, float w, float h) {
  const Clip c = meet(clip, whole(dst));
  return Clip{std::max(c.x0, first_centre(x)), std::max(c.y0, first_centre(y)), std::min(c.x1, first_centre(x + w)),
              std::min(c.y1, first_centre(y + h))};
}

void fill(Image& dst, const Clip& clip, float x, float y, float w, float h, std::uint32_t argb, Mode mode,
          const Visible* visible) {
  const Clip b = fill_box(dst, clip, x, y, w, h);
  if (b.empty()) return;
  int y0 = b.y0, y1 = b.y1;
  visible_rows(visible, y0, y1);
  for (int row = y0; row < y1; ++row) {
    u32* d = dst.row(row);
    each_visible(visible, row, b.x0, b.x1, [&](int lo, int hi) { span_fill(d + lo, hi - lo, argb, mode); });
  }
}

namespace {

// The cosine and sine of a turn of `angle_cw` degrees. A list's copies are each turned twice (once to
// find what they reach, once to paint), so the last few hundred angles are kept: the same angle gives
// the same two numbers.
void turn_of(double angle_cw, double& cs, double& sn) {
  struct Kept {
    double angle = 0, cs = 1, sn = 0;
  };
  thread_local Kept kept[256];
  std::uint64_t bits;
  std::memcpy(&bits, &angle_cw, sizeof bits);
  Kept& k = kept[(bits * 0x9E3779B97F4A7C15ull) >> 56];
  if (std::memcmp(&k.angle, &angle_cw, sizeof angle_cw) != 0) {
    const double th = angle_cw * 3.14159265358979323846 / 180;
    k = Kept{angle_cw, std::cos(th), std::sin(th)};
  }
  cs = k.cs, sn = k.sn;
}

// covered_box with the turn's cosine and sine already worked out.
void turned_box(const Placement& at, double cs, double sn, double box[4]) {
  const double cx = at.dst_x + at.centre_x, cy = at.dst_y + at.centre_y;
  box[0] = box[1] = 1e300, box[2] = box[3] = -1e300;
  for (int i = 0; i < 4; ++i) {
    const double px = at.dst_x + ((i & 1) ? at.dst_w : 0) - cx, py = at.dst_y + ((i & 2) ? at.dst_h : 0) - cy;
    const double qx = cx + cs * px - sn * py, qy = cy + sn * px + cs * py;
    box[0] = std::min(box[0], qx), box[1] = std::min(box[1], qy);
    box[2] = std::max(box[2], qx), box[3] = std::max(box[3], qy);
  }
}

}  // namespace

Turned::Turned(const Image& dst, const Clip& clip, const Image& src, const Placement& at) {
  const Clip c = meet(clip, whole(dst));
  double cs, sn;
  turn_of(at.angle_cw, cs, sn);
  const double cx = at.dst_x + at.centre_x, cy = at.dst_y + at.centre_y;
  // Corners on the target, for the rows to visit.
  double box[4];
  turned_box(at, cs, sn, box);
  y0 = std::max(c.y0, first_centre(box[1])), y1 = std::min(c.y1, first_centre(box[3]));
  xa = std::max(c.x0, first_centre(box[0])), xb = std::min(c.x1, first_centre(box[2]));
  const double kx = src.w / static_cast<double>(at.dst_w), ky = src.h / static_cast<double>(at.dst_h);
  ua = cs * kx, ub = sn * kx, va = -sn * ky, vb = cs * ky;
  uc = (cx - at.dst_x) * kx - (cs * cx + sn * cy) * kx;
  vc = (cy - at.dst_y) * ky - (-sn * cx + cs * cy) * ky;
  sw = src.w, sh = src.h;
}

Span Turned::row(int y) const {
  // The part of a row where a linear coordinate c0 + k * x stays inside [0, limit).
  const auto span = [](double c0, double k, double limit, double& lo, double& hi) {
    if (std::fabs(k) < 1e-12) {
      if (c0 < 0 || c0 >= limit) lo = 1, hi = 0;
      return;
    }
#ifdef __SSE2__
    // Both quotients in one division (each rounded as on its own).
    const __m128d q = _mm_div_pd(_mm_set_pd(limit - c0, 0 - c0), _mm_set1_pd(k));
    double a = _mm_cvtsd_f64(q), b = _mm_cvtsd_f64(_mm_unpackhi_pd(q, q));
#else
    double a = (0 - c0) / k, b = (limit - c0) / k;
#endif
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a), hi = std::min(hi, b);
  };
  const double yc = y + 0.5;
  // Offsets of the pixel centres: x + 0.5.
  const double u0 = ua * 0.5 + ub * yc + uc, v0 = va * 0.5 + vb * yc + vc;
  double lo = xa, hi = xb;
  span(u0, ua, sw, lo, hi);
  span(v0, va, sh, lo, hi);
  return Span{std::max(xa, static_cast<int>(std::ceil(lo))), std::min(xb, static_cast<int>(std::ceil(hi)))};
}

void covered_box(const Placement& at, double box[4]) {
  double cs, sn;
  turn_of(at.angle_cw, cs, sn);
  turned_box(at, cs, sn, box);
}

bool straight(const Placement& at) { return std::fmod(at.angle_cw, 360.0) == 0; }

Clip draw_box(const Image& dst, const Clip& clip, const Image& src, const Placement& at) {
  const Clip c = meet(clip, whole(dst));
  if (c.empty() || src.w <= 0 || src.h <= 0 || !(at.dst_w > 0) || !(at.dst_h > 0)) return Clip{};
  if (straight(at))
    return Clip{std::max(c.x0, first_centre(at.dst_x)), std::max(c.y0, first_centre(at.dst_y)),
                std::min(c.x1, first_centre(at.dst_x + at.dst_w)), std::min(c.y1, first_centre(at.dst_y + at.dst_h))};
  double box[4];
  covered_box(at, box);
  return Clip{std::max(c.x0, first_centre(box[0])), std::max(c.y0, first_centre(box[1])),
              std::min(c.x1, first_centre(box[2])), std::min(c.y1, first_centre(box[3]))};
}

void straight_columns(const Image& src, const Placement& at, const Clip& box, std::vector<int>& cols) {
  const double kx = src.w / static_cast<double>(at.dst_w);
  cols.resize(static_cast<std::size_t>(std::max(0, box.x1 - box.x0)));
  for (int x = box.x0; x < box.x1; ++x) {
    int u = static_cast<int>((x + 0.5 - at.dst_x) * kx);
    u = std::clamp(u, 0, src.w - 1);
    cols[static_cast<std::size_t>(x - box.x0)] = at.flip_x ? src.w - 1 - u : u;
  }
}

void draw(Image& dst, const Clip& clip, const Image& src, const Placement& at, Modulate mod, Mode mode,
          const Visible* vis) {
  const Clip c = meet(clip, whole(dst));
  if (c.empty() || src.w <= 0 || src.h <= 0 || !(at.dst_w > 0) || !(at.dst_h > 0) || mod.a == 0) return;
  const bool tinted = !mod.none();
  switch (mode) {
    case Mode::copy:
      return tinted ? draw_with<Mode::copy>(dst, c, src, at, Tint(mod), vis)
                    : draw_with<Mode::copy>(dst, c, src, at, NoTint{}, vis);
    case Mode::over:
      return tinted ? draw_with<Mode::over>(dst, c, src, at, Tint(mod), vis)
                    : draw_with<Mode::over>(dst, c, src, at, NoTint{}, vis);
    case Mode::add:
      return tinted ? draw_with<Mode::add>(dst, c, src, at, Tint(mod), vis)
                    : draw_with<Mode::add>(dst, c, src, at, NoTint{}, vis);
  }
}

Clip quad_rows(const Image& dst, const Clip& clip, const float ys[4]) {
  const Clip c = meet(clip, whole(dst));
  const float top = std::min({ys[0], ys[1], ys[2], ys[3]}), bottom = std::max({ys[0], ys[1], ys[2], ys[3]});
  return Clip{c.x0, std::max(c.y0, first_centre(top)), c.x1, std::min(c.y1, first_centre(bottom))};
}

Span quad_span(const Image& dst, const Clip& clip, const float xs[4], const float ys[4], int y) {
  const Clip c = meet(clip, whole(dst));
  const double yc = y + 0.5;
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < 4; ++i) {
    const double ax = xs[i], ay = ys[i], bx = xs[(i + 1) % 4], by = ys[(i + 1) % 4];
    if ((yc < ay) == (yc < by)) continue;  // the edge does not cross this row's centre line
    const double x = ax + (yc - ay) * (bx - ax) / (by - ay);
    lo = std::min(lo, x), hi = std::max(hi, x);
  }
  if (hi < lo) return Span{};
  return Span{std::max(c.x0, first_centre(lo)), std::min(c.x1, first_centre(hi))};
}

void quad(Image& dst, const Clip& clip, const float xs[4], const float ys[4], std::uint32_t argb, Mode mode,
          const Visible* visible) {
  const Clip rows = quad_rows(dst, clip, ys);
  int y0 = rows.y0, y1 = rows.y1;
  visible_rows(visible, y0, y1);
  for (int y = y0; y < y1; ++y) {
    const Span s = quad_span(dst, clip, xs, ys, y);
    u32* d = dst.row(y);
    each_visible(visible, y, s.x0, s.x1, [&](int lo, int hi) { span_fill(d + lo, hi - lo, argb, mode); });
  }
}

}  // namespace vk::raster
