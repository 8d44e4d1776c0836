/*
 * Builds SVG path data for numbers, some capital letters and two punctuation marks, as centrelines
 * to be stroked rather than outlines to be filled. Digits start as point lists in a unit square,
 * which are scaled into a box and set side by side to form a centred number. Marks and letters are
 * written directly as path commands. Nothing here keeps state, and the boxes leave the stroke's
 * own width out of account.
 */
#include "assets/digits.h"

#include <string>
#include <vector>

#include "assets/svg_kit.h"

namespace vk::art {

namespace {

struct Pt {
  double x, y;  // in digit units: x 0..1 across the width, y 0..1 down the height
};
using Stroke = std::vector<Pt>;

// Corners of the skeleton.
constexpr Pt tl{0, 0}, tr{1, 0}, ml{0, 0.5}, mr{1, 0.5}, bl{0, 1}, br{1, 1};

// Each digit as one or two continuous strokes, so the round joins soften its corners.
std::vector<Stroke> strokes_of(int digit) {
  switch (digit) {
    case 0:
      // Ending on the starting corner closes the outline without a Z; the two round caps meet
      // there and fill the corner.
      return {{tl, tr, br, bl, tl}};
    case 1:
      return {{{0.15, 0.2}, {0.6, 0}, {0.6, 1}}};
    case 2:
      return {{tl, tr, mr, ml, bl, br}};
    case 3:
      // The middle bar is a separate stroke, since one continuous line would have to run back over
      // itself. Starting at 0.3 keeps it shorter than the outer bars.
      return {{tl, tr, br, bl}, {{0.3, 0.5}, mr}};
    case 4:
      return {{tl, ml, mr}, {tr, br}};
    case 5:
      return {{tr, tl, ml, mr, br, bl}};
    case 6:
      return {{tr, tl, bl, br, mr, ml}};
    case 7:
      return {{tl, tr, {0.35, 1}}};
    case 8:
      return {{tl, tr, br, bl, tl}, {ml, mr}};
    case 9:
      return {{mr, ml, tl, tr, br, bl}};
    default:
      return {};
  }
}

// Moves to the first point, then draws lines to the others. With x = 10 and w = 58, the corner tr
// lands at x = 68.
std::string stroke_path(const Stroke& s, double x, double y, double w, double h) {
  std::string d;
  for (std::size_t i = 0; i < s.size(); ++i) {
    d += (i == 0 ? "M" : " L") + num(x + s[i].x * w) + " " + num(y + s[i].y * h);
  }
  return d;
}

// Space between neighbouring digits. number_width and number_path must both use it, or the number
// drifts off centre.
double gap(double h) { return h * 0.32; }

}  // namespace

double digit_width(double h) { return h * 0.58; }

std::string digit_path(int digit, double x, double y, double h) {
  std::string d;
  for (const auto& s : strokes_of(digit)) {
    if (!d.empty()) d += ' ';
    d += stroke_path(s, x, y, digit_width(h), h);
  }
  return d;
}

// There is one gap fewer than digits: 120 at h = 100 takes 3 * 58 + 2 * 32 = 238. A negative value
// counts as 0, and number_path clamps the same way so that width and drawing agree.
double number_width(int value, double h) {
  const std::string text = std::to_string(value < 0 ? 0 : value);
  const double n = static_cast<double>(text.size());
  return n * digit_width(h) + (n - 1) * gap(h);
}

std::string number_path(int value, double cx, double cy, double h) {
  const std::string text = std::to_string(value < 0 ? 0 : value);
  double x = cx - number_width(value, h) / 2;
  const double y = cy - h / 2;
  std::string d;
  for (char c : text) {
    if (!d.empty()) d += ' ';
    d += digit_path(c - '0', x, y, h);
    x += digit_width(h) + gap(h);
  }
  return d;
}

std::string exclamation_path(double cx, double cy, double h) {
  const double top = cy - h / 2;
  // A zero-length segment with a round cap makes the dot.
  return "M" + num(cx) + " " + num(top) + " L" + num(cx) + " " + num(top + h * 0.62) + " M" + num(cx) + " " +
         num(top + h) + " L" + num(cx) + " " + num(top + h - h * 0.06);
}

// The hook is three quadratic curves, w to each side of cx, followed by a straight stem down to
// 0.64 h. The dot is a separate segment 0.06 h long at the foot.
std::string question_path(double cx, double cy, double h) {
  const double top = cy - h / 2, w = h * 0.34;
  return "M" + num(cx - w) + " " + num(top + h * 0.22) + " Q" + num(cx - w) + " " + num(top) + " " + num(cx) + " " +
         num(top) + " Q" + num(cx + w) + " " + num(top) + " " + num(cx + w) + " " + num(top + h * 0.22) + " Q" +
         num(cx + w) + " " + num(top + h * 0.4) + " " + num(cx) + " " + num(top + h * 0.48) + " L" + num(cx) + " " +
         num(top + h * 0.64) + " M" + num(cx) + " " + num(top + h) + " L" + num(cx) + " " + num(top + h - h * 0.06);
}

double letter_width(char letter, double h) { return (letter == 'O' || letter == 'G' ? 0.8 : 0.68) * h; }

std::string letter_path(char letter, double x, double y, double h) {
  const double w = letter_width(letter, h);
  auto p = [&](double u, double v) { return num(x + u * w) + " " + num(y + v * h); };
  switch (letter) {
    case 'V':
      return "M" + p(0, 0) + " L" + p(0.5, 1) + " L" + p(1, 0);
    case 'U':
      return "M" + p(0, 0) + " L" + p(0, 0.6) + " Q" + p(0, 1) + " " + p(0.5, 1) + " Q" + p(1, 1) + " " + p(1, 0.6) +
             " L" + p(1, 0);
    case 'L':
      return "M" + p(0, 0) + " L" + p(0, 1) + " L" + p(0.95, 1);
    case 'K':
      return "M" + p(0, 0) + " L" + p(0, 1) + " M" + p(0.95, 0) + " L" + p(0.05, 0.58) + " M" + p(0.32, 0.42) + " L" +
             p(1, 1);
    case 'N':
      return "M" + p(0, 1) + " L" + p(0, 0) + " L" + p(1, 1) + " L" + p(1, 0);
    case 'O': {
      const std::string rx = num(w / 2), ry = num(h / 2);
      // Two half ellipses, because SVG draws nothing for a single arc whose ends coincide.
      return "M" + p(0.5, 0) + " A" + rx + " " + ry + " 0 1 1 " + p(0.5, 1) + " A" + rx + " " + ry + " 0 1 1 " +
             p(0.5, 0) + " Z";
    }
    case 'G': {
      // An open ring from the upper right, round the left, ending in a bar pointing inward.
      const std::string rx = num(w / 2), ry = num(h / 2);
      return "M" + p(0.93, 0.25) + " A" + rx + " " + ry + " 0 1 0 " + p(1, 0.56) + " L" + p(0.55, 0.56);
    }
    default:
      return "";
  }
}

}  // namespace vk::art
