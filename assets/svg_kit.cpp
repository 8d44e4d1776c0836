/*
 * Builds SVG markup as plain strings and hands sprites to the registry as functions that produce a
 * frame on request. Shape helpers return single elements, with coordinates formatted by num and
 * colours by hex, so callers can concatenate them into a picture. A templated sprite is a built
 * sprite whose function fills a template, so both kinds reach the registry through add_built.
 * Finished pictures are combined by nest, which strips the outer svg element with inner and wraps
 * the rest in a group.
 */
#include "assets/svg_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vk::art {

// Clamping keeps each channel to two hex digits, so the seven characters and the terminator
// exactly fill the buffer.
std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255),
                std::clamp(c.b, 0, 255));
  return buf;
}

// Nothing limits t to 0..1 here; beyond it the channels extrapolate and are clamped only in hex.
// Mixing 239 towards 255 at 0.78 gives 251.48, rounded to 251.
Rgb mix(Rgb a, Rgb b, double t) {
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

std::string num(double v) {
  // Catches tiny negatives too, which would otherwise print as "-0.000" and be trimmed to "-0".
  if (std::fabs(v) < 0.0005) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  // The format guarantees a decimal point, which stops the trimming: 100 goes from "100.000" to
  // "100." to "100", keeping its own zeros.
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Text without an svg tag counts as a bare fragment and comes back whole; a root that lacks its
// end yields an empty string.
std::string inner(const std::string& svg) {
  const auto open = svg.find("<svg");
  if (open == std::string::npos) return svg;
  const auto body = svg.find('>', open);
  // Searching from the back finds the root's closing tag even when the picture contains nested svg
  // elements.
  const auto close = svg.rfind("</svg>");
  if (body == std::string::npos || close == std::string::npos || close < body) return "";
  return svg.substr(body + 1, close - body - 1);
}

std::string nest(const std::string& svg, const std::string& transform, double opacity) {
  std::string g = "<g";
  if (!transform.empty()) g += " transform=\"" + transform + "\"";
  if (opacity < 1) g += " opacity=\"" + num(opacity) + "\"";
  return g + ">" + inner(svg) + "</g>";
}

std::string from_template(const AssetRegistry& r, const std::string& file, const Values& values) {
  return AssetRegistry::fill(r.template_text(file), values);
}

void add_templated(AssetRegistry& r, const std::string& name, int frames, int w, int h, double ox, double oy,
                   const std::string& file, std::function<Values(int)> values) {
  // The stored function keeps this pointer, so the registry must outlive its sprites and stay at
  // the same address.
  const AssetRegistry* reg = &r;
  add_built(r, name, frames, w, h, ox, oy,
            [reg, file, values = std::move(values)](int frame) { return from_template(*reg, file, values(frame)); });
}

void add_built(AssetRegistry& r, const std::string& name, int frames, int w, int h, double ox, double oy,
               std::function<std::string(int)> build) {
  SpriteInfo info;
  info.name = name;
  info.frames = frames;
  info.width = w;
  info.height = h;
  info.origin_x = ox;
  info.origin_y = oy;
  info.svg = std::move(build);
  r.add_sprite(std::move(info));
}

namespace {
std::string opacity_attr(double opacity) {
  return opacity < 1 ? " fill-opacity=\"" + num(std::max(0.0, opacity)) + "\"" : "";
}
}  // namespace

std::string star(double cx, double cy, double outer, double inner_r, int points, Rgb fill, double opacity,
                 double angle_deg) {
  std::string pts;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between the two radii at steps of 180/points degrees: five points from
    // -90 put an outer tip straight up, then an inner corner at -54.
    const double a = (angle_deg + 180.0 * i / points) * pi / 180;
    const double rr = i % 2 == 0 ? outer : inner_r;
    if (!pts.empty()) pts += ' ';
    pts += num(cx + rr * std::cos(a)) + "," + num(cy + rr * std::sin(a));
  }
  return "<polygon points=\"" + pts + "\" fill=\"" + hex(fill) + "\"" + opacity_attr(opacity) + "/>";
}

std::string sparkle(double cx, double cy, double radius, Rgb fill, double opacity) {
  // Four curved points: each edge bows inward through a control point near the centre.
  const double k = radius * 0.18;
  auto p = [](double x, double y) { return num(x) + " " + num(y); };
  std::string d = "M" + p(cx, cy - radius) + " Q" + p(cx + k, cy - k) + " " + p(cx + radius, cy) + " Q" +
                  p(cx + k, cy + k) + " " + p(cx, cy + radius) + " Q" + p(cx - k, cy + k) + " " + p(cx - radius, cy) +
                  " Q" + p(cx - k, cy - k) + " " + p(cx, cy - radius) + " Z";
  return "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\"" + opacity_attr(opacity) + "/>";
}

std::string circle(double cx, double cy, double radius, Rgb fill, double opacity) {
  return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(radius) + "\" fill=\"" + hex(fill) + "\"" +
         opacity_attr(opacity) + "/>";
}

std::string rounded_rect(double x, double y, double w, double h, double rx, Rgb fill, double opacity) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" rx=\"" +
         num(rx) + "\" fill=\"" + hex(fill) + "\"" + opacity_attr(opacity) + "/>";
}

// The 8 taken from inner_h leaves room for the lower shadow offset: with h 200 and pad 10, 18 +
// 172 ends at 190, still pad above the bottom.
Values card(int w, int h, int pad, int rx, Rgb face, const std::string& decor) {
  return {{"w", std::to_string(w)},
          {"h", std::to_string(h)},
          {"pad", std::to_string(pad)},
          {"shadow_y", std::to_string(pad + 4)},
          {"shadow_y2", std::to_string(pad + 8)},
          {"inner_w", std::to_string(w - 2 * pad)},
          {"inner_h", std::to_string(h - 2 * pad - 8)},
          {"rx", std::to_string(rx)},
          {"face", hex(face)},
          {"edge", "#e6e6ea"},
          {"edge_width", "2"},
          {"decor", decor}};
}

}  // namespace vk::art
