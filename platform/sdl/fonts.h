// The SDL canvas's text: the registry's fonts found through fontconfig and opened with SDL_ttf at each
// pixel size drawn, lines of text rasterised white (a colour mod tints them) and kept, and the widths
// the game measures kept too.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/canvas.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/texture_cache.h"

namespace vk {

class Fonts {
 public:
  Fonts(Painter& painter, const AssetRegistry& assets);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The size of a registry font in room pixels (a default one for a name it does not have).
  int size_px(const std::string& name) const;
  // The font of a registry name at a pixel size; the fallback face when the name or its file is missing;
  // null when SDL_ttf is not running.
  TTF_Font* font(const std::string& name, int px);
  // One line of text in `f` (named `font_key` in the cache), white, or baked in `gradient`'s colours when
  // one is given; null picture when it cannot be drawn.
  const Tex& line(TTF_Font* f, const std::string& font_key, const std::string& text,
                  const TextGradient* gradient = nullptr);
  // The widest line of a text at scale 1, and a block's height (a guess without a font).
  double width(const std::string& name, const std::string& s);
  double height(const std::string& name, const std::string& s);
  // Forgets the fonts and lines opened and drawn for the output's old size (widths stay: they are at
  // scale 1).
  void drop();
  // Once a frame (`frame` counts them): lines not drawn for a while are let go.
  void frame_done(std::uint64_t frame) {
    lines_.set_now(frame);
    lines_.drop_unused(kUnusedLineFrames);
  }
  static constexpr std::uint64_t kUnusedLineFrames = 600;  // 20 seconds at 30 frames a second

 private:
  const std::string& file_of(const std::string& family);
  void close();
  Painter& painter_;
  const AssetRegistry& assets_;
  TextureLru lines_;
  std::map<std::string, TTF_Font*> fonts_;          // by file and pixel size
  std::map<std::string, std::string> files_;        // by fontconfig pattern
  std::unordered_map<std::string, double> widths_;  // measured texts by font and text
};

}  // namespace vk
