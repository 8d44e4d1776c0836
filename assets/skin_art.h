// The hero's skins as data. One template (skin_bot.svg) draws the bot in layers: what hangs behind it, feet,
// ears, antenna, body, body markings, belt, visor, face, eyes and what sits in front. A skin is one row of
// the table in skin_table.cpp: its colours and the layers that make it its own character; skin_sprites.cpp
// turns every row into its pictures by the same rules.
#pragma once

#include <string>
#include <vector>

#include "assets/svg_kit.h"

namespace vk::art {

enum class Eyes { round, calm, angry, happy, hollow, slit, lashes, glow };

struct Skin {
  const char* main = nullptr;  // nullptr: no picture of this role
  const char* rotating = nullptr;
  const char* general = nullptr;
  const char* trail = nullptr;
  Rgb body{}, outline{}, accent{}, visor{}, eye{}, belt{};
  Eyes eyes = Eyes::round;
  // Layers; an empty ears or feet layer means the plain ones in the accent colour.
  std::string behind{}, feet{}, ears{}, pattern{}, face{}, front{};
  bool antenna = true;
  bool no_ears = false, no_feet = false, no_belt = false, no_visor = false;
  std::string body_shape{};  // empty: the plain rounded body
  double body_opacity = 1;
  bool floating = false;  // a smaller, fainter shadow
  // The trail piece of a frame, drawn around (0, 0) within about 18 px; null: no trail picture of its own.
  std::string (*trail_piece)(int frame) = nullptr;
};

// Every skin, in catalogue order, and last the "Random" choice of the shop.
std::vector<Skin> skin_table();

// --- Shapes the skins are drawn with (skin_shapes.cpp) -------------------------------------------------

inline constexpr Rgb kNoStroke{-1, 0, 0};

std::string path(const std::string& d, Rgb fill, Rgb stroke = kNoStroke, double width = 0, double opacity = 1);
std::string line(const std::string& d, Rgb stroke, double width, double opacity = 1);
std::string ellipse(double cx, double cy, double rx, double ry, Rgb fill, double opacity = 1);
std::string ring(double cx, double cy, double r, Rgb stroke, double width);
std::string group(const std::string& transform, const std::string& content);
// The same shapes on the other side of the bot.
std::string mirrored(const std::string& content);
// A band across the body between two heights, following its rounded sides.
std::string band(double y0, double y1, Rgb fill, double opacity = 1);
// The left or right half of a band.
std::string half_band(double y0, double y1, bool left, Rgb fill);
std::string snowflake(double cx, double cy, double r, Rgb colour, double width);
std::string heart(double cx, double cy, double s, Rgb fill);
std::string diamond(double cx, double cy, double w, double h, Rgb fill);
std::string flame(double cx, double base, double w, double h, Rgb fill);

// The plain parts, which a skin keeps unless it fills their layer.
std::string plain_feet(Rgb c);
std::string plain_ears(Rgb c);
std::string plain_antenna(Rgb stick, Rgb tip);
std::string plain_body(Rgb fill, Rgb outline, double opacity);

}  // namespace vk::art
