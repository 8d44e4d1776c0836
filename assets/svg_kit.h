// Small helpers shared by the sprite tables: colours, numbers, reusable shapes and the glue that
// turns a template file plus per-frame values into a sprite.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/assets.h"

namespace vk::art {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The house palette: text-like marks and the six scheme colours.
inline constexpr Rgb ink{79, 79, 79};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb scheme_red{254, 118, 118};
inline constexpr Rgb scheme_orange{239, 131, 68};
inline constexpr Rgb scheme_yellow{255, 204, 0};
inline constexpr Rgb scheme_green{76, 217, 100};
inline constexpr Rgb scheme_blue{52, 170, 220};
inline constexpr Rgb scheme_purple{197, 148, 249};
inline constexpr Rgb tile_grey{234, 234, 237};
inline constexpr Rgb ruby_red{226, 38, 74};
inline constexpr Rgb gold{255, 200, 40};

std::string hex(Rgb c);
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, white, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, black, t); }
// A short decimal for SVG attributes ("12.5", "3", "-0.25").
std::string num(double v);

using Values = std::map<std::string, std::string>;

// The content between the root <svg ...> and </svg> of a finished frame, to nest one picture in another.
std::string inner(const std::string& svg);
// A nested picture wrapped in a group with a transform and an opacity.
std::string nest(const std::string& svg, const std::string& transform, double opacity = 1);

// Registers a sprite whose frames come from one template file filled with per-frame values.
// The template is read when a frame is first built, not at registration.
void add_templated(AssetRegistry& r, const std::string& name, int frames, int w, int h, double ox, double oy,
                   const std::string& file, std::function<Values(int frame)> values);
// Registers a sprite with a free-form frame builder.
void add_built(AssetRegistry& r, const std::string& name, int frames, int w, int h, double ox, double oy,
               std::function<std::string(int frame)> build);
// Fills a template file of the registry.
std::string from_template(const AssetRegistry& r, const std::string& file, const Values& values);

// Shapes several sprites share.
std::string sparkle(double cx, double cy, double radius, Rgb fill, double opacity = 1);  // 4-point
std::string star(double cx, double cy, double outer, double inner_r, int points, Rgb fill, double opacity = 1,
                 double angle_deg = -90);
std::string circle(double cx, double cy, double radius, Rgb fill, double opacity = 1);
std::string rounded_rect(double x, double y, double w, double h, double rx, Rgb fill, double opacity = 1);

// The values of card.svg: a card w by h with a soft shadow, a light edge, `pad` of margin, corners
// of radius `rx`, its face colour and a decoration drawn on top.
Values card(int w, int h, int pad, int rx, Rgb face = white, const std::string& decor = "");

}  // namespace vk::art
