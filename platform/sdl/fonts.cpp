/*
 * Turns registry font names into open SDL_ttf fonts, and lines of text into cached pictures and
 * measurements. A name leads to a fontconfig pattern, the pattern to a file, and the file with a
 * pixel size to one shared open font. Measuring follows that path at the registry's own size,
 * while drawing takes a font the caller has already obtained. Dropping empties the pictures and
 * open fonts but keeps the file lookups and widths, so reopening at a new size does not ask
 * fontconfig again.
 */
#include "platform/sdl/fonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/drawing.h"

namespace vk {

namespace {

constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackFamily = "DejaVu Sans:bold";
constexpr int kFallbackFontPx = 24;
constexpr std::size_t kTextCacheSize = 300;
// 8u << 20 is 8,388,608 bytes; the line cache is given this limit along with the entry count.
constexpr std::size_t kTextCacheBytes = 8u << 20;
constexpr std::size_t kWidthCacheSize = 4096;

}  // namespace

// The painter and registry are held by reference, so both must outlive this object.
Fonts::Fonts(Painter& painter, const AssetRegistry& assets)
    : painter_(painter), assets_(assets), lines_(painter, kTextCacheSize, kTextCacheBytes) {}

Fonts::~Fonts() {
  lines_.clear();
  close();
}

void Fonts::close() {
  // Once SDL_ttf has shut down its fonts went with it; closing one then would crash.
  if (TTF_WasInit())
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  // Cleared even when nothing was closed, so no pointer to a dead font stays in the map.
  fonts_.clear();
}

// Pointers obtained earlier from font() dangle after this and must be fetched again.
void Fonts::drop() {
  lines_.clear();
  close();
}

int Fonts::size_px(const std::string& name) const {
  auto it = assets_.fonts().find(name);
  return it == assets_.fonts().end() ? kFallbackFontPx : it->second.size_px;
}

// The fallback path is remembered too, so a failed lookup is not repeated. The returned reference
// stays good as other families are added, because std::map never moves its entries.
const std::string& Fonts::file_of(const std::string& family) {
  auto it = files_.find(family);
  if (it != files_.end()) return it->second;
  std::string file = kFallbackFontFile;
#ifndef __EMSCRIPTEN__
  if (FcInit()) {
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()))) {
      // Both substitutions must come before FcFontMatch, which expects a pattern already completed
      // by the configuration's rules and the defaults.
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* found = nullptr;
        // `found` points into `match`, so the path is copied out before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch && found)
          file = reinterpret_cast<const char*>(found);
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
  }
#endif
  return files_[family] = file;
}

TTF_Font* Fonts::font(const std::string& name, int px) {
  const FontInfo* info = assets_.font(name);
  const std::string family = info ? info->family : kFallbackFamily;
  if (!TTF_WasInit()) return nullptr;
  px = std::clamp(px, 1, 2048);
  const std::string& file = file_of(family);
  // Keyed by file, not name, so two names that resolve to the same file share one font at a given
  // size. A fallback opened below is stored under the requested file's key.
  const std::string key = file + '@' + std::to_string(px);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f && file != kFallbackFontFile) f = TTF_OpenFont(kFallbackFontFile, px);
  if (f) fonts_[key] = f;  // a failure is tried again: it is rare and cheap to report
  return f;
}

namespace {

// A copy of white text whose pixels keep their coverage and take the gradient's colour at their place.
SDL_Surface* with_gradient(SDL_Surface* white, const TextGradient& g) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return nullptr;
  if (SDL_LockSurface(s) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  const auto mix = [](int a, int b, double t) { return static_cast<Uint32>(std::lround(a + (b - a) * t)); };
  // Dividing by size minus one makes the last column and row reach exactly 1; the floor of 1
  // avoids dividing by zero on a one-pixel side.
  const double w = std::max(1, s->w - 1), h = std::max(1, s->h - 1);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    const double v = y / h;
    for (int x = 0; x < s->w; ++x) {
      const double u = x / w;
      // Blends along the top edge first, then down towards the single bottom colour. With reds of
      // 0 left, 200 right and 0 bottom, the centre gets 100, then 50.
      const int r = static_cast<int>(mix(g.top_left.r, g.top_right.r, u)),
                gr = static_cast<int>(mix(g.top_left.g, g.top_right.g, u)),
                b = static_cast<int>(mix(g.top_left.b, g.top_right.b, u));
      row[x] =
          (row[x] & 0xff000000u) | mix(r, g.bottom.r, v) << 16 | mix(gr, g.bottom.g, v) << 8 | mix(b, g.bottom.b, v);
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

}  // namespace

// `f` itself is not in the key, so `font_key` must differ for every face and size or the wrong
// picture comes back.
const Tex& Fonts::line(TTF_Font* f, const std::string& font_key, const std::string& text,
                       const TextGradient* gradient) {
  std::string key = font_key + '\x1f' + text;
  if (gradient)
    for (const Color& c : {gradient->top_left, gradient->top_right, gradient->bottom})
      key += '\x1e' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
  if (const Tex* t = lines_.get(key)) return *t;
  Tex out;
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
    SDL_Surface* tinted = gradient ? with_gradient(s, *gradient) : nullptr;
    // If the gradient copy fails, the white text is shown instead.
    SDL_Surface* shown = tinted ? tinted : s;
    out.texture = painter_.picture(shown);
    out.w = shown->w;
    out.h = shown->h;
    if (tinted) SDL_FreeSurface(tinted);
    SDL_FreeSurface(s);
  }
  // A line that failed to render is stored as an empty picture, so it is not retried while it
  // stays cached.
  return lines_.put(key, out);
}

double Fonts::width(const std::string& name, const std::string& s) {
  if (s.empty()) return 0;
  // The game measures the same few texts every frame; shaping them each time cost more than drawing.
  std::string key = name + '\x1f' + s;
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  // A full cache is emptied whole, which bounds it without tracking use.
  if (widths_.size() >= kWidthCacheSize) widths_.clear();
  const int px = size_px(name);
  TTF_Font* f = font(name, px);
  const double widest = drawing::widest_line(s, [&](const std::string& line) {
    int w = 0, h = 0;
    // The guess counts bytes, not characters: 10 bytes at 24 px give 144.
    if (!f)
      w = static_cast<int>(std::lround(0.6 * px * static_cast<double>(line.size())));  // a guess beats zero
    else
      TTF_SizeUTF8(f, line.c_str(), &w, &h);
    return static_cast<double>(w);
  });
  if (f) widths_.emplace(std::move(key), widest);  // a guess is not kept
  return widest;
}

double Fonts::height(const std::string& name, const std::string& s) {
  const int px = size_px(name);
  TTF_Font* f = font(name, px);
  const std::size_t lines = drawing::split_lines(s).size();
  // Three lines at 24 px come to 86.4.
  if (!f) return static_cast<double>(lines) * 1.2 * px;
  return drawing::block_height(lines, TTF_FontLineSkip(f), TTF_FontHeight(f));
}

}  // namespace vk
