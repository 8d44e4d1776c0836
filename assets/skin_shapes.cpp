// The shapes the skins are drawn with, and the bot's plain parts.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/skin_art.h"

namespace vk::art {

namespace {

// The plain body: a rounded square 68 wide (16 to 84) and 66 high (19 to 85) with corners of 28.
constexpr double kBodyLeft = 16, kBodyTop = 19, kBodyBottom = 85, kCorner = 28;

// Where the body's left edge is at height y.
double body_left(double y) {
  // The corner circles are centred at heights 47 and 57, so between them dy stays 0 and the edge
  // is the straight side at 16.
  const double top_centre = kBodyTop + kCorner, bottom_centre = kBodyBottom - kCorner;
  double dy = 0;
  if (y < top_centre) dy = top_centre - y;
  if (y > bottom_centre) dy = y - bottom_centre;
  // Above 19 or below 85 the root would get a negative number and give NaN. The clamp holds such
  // heights at 44, where the rounding ends.
  dy = std::min(dy, kCorner);
  // At y = 33, dy is 14 and the edge lies at 44 - sqrt(784 - 196), about 19.75.
  return kBodyLeft + kCorner - std::sqrt(kCorner * kCorner - dy * dy);
}

}  // namespace

std::string path(const std::string& d, Rgb fill, Rgb stroke, double width, double opacity) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\"";
  // Only the fill fades; a stroke on the same path stays solid.
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  // A negative red marks kNoStroke, and then width has no effect.
  if (stroke.r >= 0)
    s += " stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) + "\" stroke-linejoin=\"round\"";
  return s + "/>";
}

std::string line(const std::string& d, Rgb stroke, double width, double opacity) {
  // SVG fills a path black by default, so an open line needs fill "none".
  std::string s = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) +
                  "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  if (opacity < 1) s += " stroke-opacity=\"" + num(opacity) + "\"";
  return s + "/>";
}

std::string ellipse(double cx, double cy, double rx, double ry, Rgb fill, double opacity) {
  std::string s = "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
                  "\" fill=\"" + hex(fill) + "\"";
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  return s + "/>";
}

std::string ring(double cx, double cy, double r, Rgb stroke, double width) {
  return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"none\" stroke=\"" +
         hex(stroke) + "\" stroke-width=\"" + num(width) + "\"/>";
}

std::string group(const std::string& transform, const std::string& content) {
  return "<g transform=\"" + transform + "\">" + content + "</g>";
}

// The matrix sends x to 100 - x, so a shape at 20 gets a twin at 80. The original is kept, so
// content needs to hold one side only.
std::string mirrored(const std::string& content) { return content + group("matrix(-1 0 0 1 100 0)", content); }

// Seven points go down the left edge and seven come back up the right, which keeps the outline
// from crossing itself. The sides are short straight pieces, so a tall band follows the corners
// more roughly.
std::string band(double y0, double y1, Rgb fill, double opacity) {
  std::string d;
  const int steps = 6;
  for (int i = 0; i <= steps; ++i) {
    const double y = y0 + (y1 - y0) * i / steps;
    d += (i == 0 ? "M" : " L") + num(body_left(y)) + " " + num(y);
  }
  for (int i = steps; i >= 0; --i) {
    const double y = y0 + (y1 - y0) * i / steps;
    d += " L" + num(100 - body_left(y)) + " " + num(y);
  }
  return path(d + " Z", fill, kNoStroke, 0, opacity);
}

// Runs from the middle line at y0 out to the body's edge, down along it and back to x = 50 at y1,
// so two halves with the same heights meet without overlap.
std::string half_band(double y0, double y1, bool left, Rgb fill) {
  std::string d = "M50 " + num(y0);
  const int steps = 6;
  for (int i = 0; i <= steps; ++i) {
    const double y = y0 + (y1 - y0) * i / steps;
    const double x = left ? body_left(y) : 100 - body_left(y);
    d += " L" + num(x) + " " + num(y);
  }
  return path(d + " L50 " + num(y1) + " Z", fill);
}

std::string snowflake(double cx, double cy, double r, Rgb colour, double width) {
  std::string d;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < 3; ++i) {
    // Each stroke is a full diameter, so three of them, 60 degrees apart, make six arms.
    const double a = i * pi / 3 + pi / 2;
    d += "M" + num(cx + r * std::cos(a)) + " " + num(cy + r * std::sin(a)) + " L" + num(cx - r * std::cos(a)) + " " +
         num(cy - r * std::sin(a)) + " ";
  }
  for (int i = 0; i < 6; ++i) {
    const double a = i * pi / 3 + pi / 2;
    const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
    // The step of 2 skips 0, giving two barbs per arm at 45 degrees to it. They start at 0.6 r and
    // end about 0.85 r along the arm, short of its tip.
    for (int side = -1; side <= 1; side += 2) {
      const double b = a + side * pi / 4;
      d += "M" + num(bx) + " " + num(by) + " L" + num(bx + r * 0.35 * std::cos(b)) + " " +
           num(by + r * 0.35 * std::sin(b)) + " ";
    }
  }
  return line(d, colour, width);
}

// Here s is a scale, not a width: with s = 10 the point is 9 below cy and the notch 4.5 above it.
std::string heart(double cx, double cy, double s, Rgb fill) {
  auto p = [&](double x, double y) { return num(cx + x * s) + " " + num(cy + y * s); };
  return path("M" + p(0, 0.9) + " C" + p(-1.3, 0) + " " + p(-0.9, -1.1) + " " + p(0, -0.45) + " C" + p(0.9, -1.1) +
                  " " + p(1.3, 0) + " " + p(0, 0.9) + " Z",
              fill);
}

// Both w and h are half sizes: 5 and 8 give a diamond 10 wide and 16 high.
std::string diamond(double cx, double cy, double w, double h, Rgb fill) {
  return path("M" + num(cx) + " " + num(cy - h) + " L" + num(cx + w) + " " + num(cy) + " L" + num(cx) + " " +
                  num(cy + h) + " L" + num(cx - w) + " " + num(cy) + " Z",
              fill);
}

std::string flame(double cx, double base, double w, double h, Rgb fill) {
  // Heights count upward from base, against SVG's downward y: base 20 and h 16 put the tip at 4.
  auto p = [&](double x, double y) { return num(cx + x * w) + " " + num(base - y * h); };
  return path("M" + p(0, 1) + " Q" + p(0.35, 0.6) + " " + p(0.5, 0.35) + " Q" + p(0.55, 0) + " " + p(0, 0) + " Q" +
                  p(-0.55, 0) + " " + p(-0.5, 0.35) + " Q" + p(-0.35, 0.6) + " " + p(0, 1) + " Z",
              fill);
}

// The feet end at 89, four below the body, and mirror each other about x = 50.
std::string plain_feet(Rgb c) { return rounded_rect(29, 77, 15, 12, 6, c) + rounded_rect(56, 77, 15, 12, 6, c); }
std::string plain_ears(Rgb c) { return rounded_rect(5, 43, 11, 23, 5.5, c) + rounded_rect(84, 43, 11, 23, 5.5, c); }
// The stick starts at 21, two below the body's top edge, so no gap shows between them.
std::string plain_antenna(Rgb stick, Rgb tip) { return line("M50 21 L50 11", stick, 4) + circle(50, 9, 5.5, tip); }
std::string plain_body(Rgb fill, Rgb outline, double opacity) {
  // These numbers repeat the body constants that body_left uses; change them together or bands
  // will no longer follow the sides.
  std::string s = "<rect x=\"16\" y=\"19\" width=\"68\" height=\"66\" rx=\"28\" fill=\"" + hex(fill) + "\"";
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  return s + " stroke=\"" + hex(outline) + "\" stroke-width=\"2.5\"/>";
}

}  // namespace vk::art
