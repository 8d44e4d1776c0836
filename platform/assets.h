// The asset registry: every sprite, font and sound the game names, loaded once at start-up.
//
// Sprites are SVG text. One template file may serve many sprites and frames: the sprite table names a
// template and, per frame, the values that replace `{{name}}` placeholders in it. The registry hands the
// finished SVG text of a frame to the drawing backend, which rasterises it at the size it needs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vk {

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 100, height = 100;      // room pixels at scale 1
  double origin_x = 0, origin_y = 0;  // the point drawn at the instance's position
  // Builds the SVG text of one frame.
  std::function<std::string(int frame)> svg;
};

struct FontInfo {
  std::string name;
  std::string family;  // a fontconfig pattern, e.g. "DejaVu Sans:bold"
  int size_px = 24;    // glyph size in room pixels
};

// A sound recipe: a list of voices mixed together. Each voice sweeps a tone or noise with an envelope.
struct SoundVoice {
  enum class Wave { sine, square, triangle, saw, noise };
  Wave wave = Wave::sine;
  double start_s = 0;     // when the voice begins
  double length_s = 0.1;  // how long it sounds
  double freq_from = 440, freq_to = 440;
  double volume = 0.5;
  double attack_s = 0.005, release_s = 0.05;
};

struct SoundInfo {
  std::string name;
  std::vector<SoundVoice> voices;
  double length_s() const;
};

class AssetRegistry {
 public:
  void add_sprite(SpriteInfo info);
  void add_font(FontInfo info);
  void add_sound(SoundInfo info);

  const SpriteInfo* sprite(const std::string& name) const;
  const FontInfo* font(const std::string& name) const;
  const SoundInfo* sound(const std::string& name) const;
  int sprite_frames(const std::string& name) const;

  const std::map<std::string, SpriteInfo>& sprites() const { return sprites_; }
  const std::map<std::string, SoundInfo>& sounds() const { return sounds_; }
  const std::map<std::string, FontInfo>& fonts() const { return fonts_; }

  // Names that were asked for and had no asset; tests fail on any.
  const std::vector<std::string>& missing() const { return missing_; }
  void note_missing(const std::string& name) const;

  // Reads a template file from the asset folder (assets/sprites/NAME.svg), cached. One that is not a
  // regular file, cannot be read or is larger than kMaxTemplateBytes reads as empty (its pictures draw
  // as missing), and the reason, naming the file, goes to stderr and template_errors().
  const std::string& template_text(const std::string& file) const;
  static constexpr std::size_t kMaxTemplateBytes = 4u << 20;
  const std::vector<std::string>& template_errors() const { return template_errors_; }
  // Replaces every {{key}} in text with its value.
  static std::string fill(std::string text, const std::map<std::string, std::string>& values);
  // The asset folder: $VULKNOGG_ASSETS when set; else share/games/vulknogg beside the program's games/
  // folder when it holds the pictures (an installed game, wherever it was put); else the checkout's
  // assets/.
  static std::string asset_dir();
  // The same choice from its three inputs (empty when absent).
  static std::string choose_asset_dir(const std::string& env, const std::string& program_dir,
                                      const std::string& built_in);

 private:
  std::map<std::string, SpriteInfo> sprites_;
  std::map<std::string, FontInfo> fonts_;
  std::map<std::string, SoundInfo> sounds_;
  mutable std::vector<std::string> missing_;
  mutable std::map<std::string, std::string> templates_;
  mutable std::vector<std::string> template_errors_;
};

}  // namespace vk
