// The hero in every skin. One template (skin_bot.svg) draws the bot in layers: what hangs behind it, feet,
// ears, antenna, body, body markings, belt, visor, face, eyes and what sits in front. A skin picks the
// colours and fills the layers that make it its own character. Each skin has a main picture (4 facings),
// a rotating picture (the victory sweep), a general picture (front view) and a trail picture (two pieces
// that alternate, from skin_trail.svg).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/digits.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

enum class Eyes { round, calm, angry, happy, hollow, slit, lashes, glow };

struct Skin {
  const char* main = nullptr;  // nullptr: no picture of this role
  const char* rotating = nullptr;
  const char* general = nullptr;
  const char* trail = nullptr;
  Rgb body, outline, accent, visor, eye, belt;
  Eyes eyes = Eyes::round;
  // Layers; an empty ears or feet layer means the plain ones in the accent colour.
  std::string behind, feet, ears, pattern, face, front;
  bool antenna = true;
  bool no_ears = false, no_feet = false, no_belt = false, no_visor = false;
  std::string body_shape;  // empty: the plain rounded body
  double body_opacity = 1;
  bool floating = false;  // a smaller, fainter shadow
  // The trail piece of a frame, drawn around (0, 0) within about 18 px.
  std::function<std::string(int frame)> trail_piece;
};

constexpr Rgb kNoStroke{-1, 0, 0};

std::string path(const std::string& d, Rgb fill, Rgb stroke = kNoStroke, double width = 0, double opacity = 1) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\"";
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  if (stroke.r >= 0)
    s += " stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) + "\" stroke-linejoin=\"round\"";
  return s + "/>";
}

std::string line(const std::string& d, Rgb stroke, double width, double opacity = 1) {
  std::string s = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) +
                  "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  if (opacity < 1) s += " stroke-opacity=\"" + num(opacity) + "\"";
  return s + "/>";
}

std::string ellipse(double cx, double cy, double rx, double ry, Rgb fill, double opacity = 1) {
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

// The same shapes on the other side of the bot.
std::string mirrored(const std::string& content) { return content + group("matrix(-1 0 0 1 100 0)", content); }

// The plain body: a rounded square 68 wide (16 to 84) and 66 high (19 to 85) with corners of 28.
constexpr double kBodyLeft = 16, kBodyTop = 19, kBodyBottom = 85, kCorner = 28;

// Where the body's left edge is at height y.
double body_left(double y) {
  const double top_centre = kBodyTop + kCorner, bottom_centre = kBodyBottom - kCorner;
  double dy = 0;
  if (y < top_centre) dy = top_centre - y;
  if (y > bottom_centre) dy = y - bottom_centre;
  dy = std::min(dy, kCorner);
  return kBodyLeft + kCorner - std::sqrt(kCorner * kCorner - dy * dy);
}

// A band across the body between two heights, following its rounded sides.
std::string band(double y0, double y1, Rgb fill, double opacity = 1) {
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

// The left or right half of a band.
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
    const double a = i * pi / 3 + pi / 2;
    d += "M" + num(cx + r * std::cos(a)) + " " + num(cy + r * std::sin(a)) + " L" + num(cx - r * std::cos(a)) + " " +
         num(cy - r * std::sin(a)) + " ";
  }
  for (int i = 0; i < 6; ++i) {
    const double a = i * pi / 3 + pi / 2;
    const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
    for (int side = -1; side <= 1; side += 2) {
      const double b = a + side * pi / 4;
      d += "M" + num(bx) + " " + num(by) + " L" + num(bx + r * 0.35 * std::cos(b)) + " " +
           num(by + r * 0.35 * std::sin(b)) + " ";
    }
  }
  return line(d, colour, width);
}

std::string heart(double cx, double cy, double s, Rgb fill) {
  auto p = [&](double x, double y) { return num(cx + x * s) + " " + num(cy + y * s); };
  return path("M" + p(0, 0.9) + " C" + p(-1.3, 0) + " " + p(-0.9, -1.1) + " " + p(0, -0.45) + " C" + p(0.9, -1.1) +
                  " " + p(1.3, 0) + " " + p(0, 0.9) + " Z",
              fill);
}

std::string diamond(double cx, double cy, double w, double h, Rgb fill) {
  return path("M" + num(cx) + " " + num(cy - h) + " L" + num(cx + w) + " " + num(cy) + " L" + num(cx) + " " +
                  num(cy + h) + " L" + num(cx - w) + " " + num(cy) + " Z",
              fill);
}

std::string flame(double cx, double base, double w, double h, Rgb fill) {
  auto p = [&](double x, double y) { return num(cx + x * w) + " " + num(base - y * h); };
  return path("M" + p(0, 1) + " Q" + p(0.35, 0.6) + " " + p(0.5, 0.35) + " Q" + p(0.55, 0) + " " + p(0, 0) + " Q" +
                  p(-0.55, 0) + " " + p(-0.5, 0.35) + " Q" + p(-0.35, 0.6) + " " + p(0, 1) + " Z",
              fill);
}

// --- Eyes --------------------------------------------------------------------------------------------

struct Facing {
  double visor_x, visor_y, eye_left, eye_right, eye_y, eye_h;
};

// 0 down, 1 left, 2 up, 3 right: the visor and eyes slide toward where the bot goes.
Facing facing(int frame) {
  switch (frame) {
    case 1:
      return {18, 36, 26, 47, 44, 15};
    case 2:
      return {23, 31, 34, 57, 36, 12};
    case 3:
      return {28, 36, 44, 65, 44, 15};
    default:
      return {23, 36, 34, 57, 45, 15};
  }
}

std::string one_eye(Eyes style, double x, double y, double h, bool left, Rgb eye, Rgb visor) {
  const double w = 9, r = 4.5;
  switch (style) {
    case Eyes::calm: {
      // Resting lids: only the lower half shows, with a soft lash line above.
      const double top = y + h * 0.45;
      return path("M" + num(x) + " " + num(top) + " L" + num(x + w) + " " + num(top) + " L" + num(x + w) + " " +
                      num(y + h - r) + " A" + num(r) + " " + num(r) + " 0 0 1 " + num(x) + " " + num(y + h - r) + " Z",
                  eye) +
             line("M" + num(x - 1.5) + " " + num(top - 1) + " L" + num(x + w + 1.5) + " " + num(top - 1), eye, 1.8);
    }
    case Eyes::angry: {
      // The inner top corner drops, a frown.
      const double inner_x = left ? x + w : x, outer_x = left ? x : x + w;
      return path("M" + num(outer_x) + " " + num(y) + " L" + num(inner_x) + " " + num(y + h * 0.42) + " L" +
                      num(inner_x) + " " + num(y + h - r) + " A" + num(r) + " " + num(r) + " 0 0 " +
                      (left ? "1 " : "0 ") + num(outer_x) + " " + num(y + h - r) + " Z",
                  eye);
    }
    case Eyes::happy:
      return line("M" + num(x - 0.5) + " " + num(y + h * 0.72) + " Q" + num(x + w / 2) + " " + num(y + h * 0.05) + " " +
                      num(x + w + 0.5) + " " + num(y + h * 0.72),
                  eye, 4);
    case Eyes::hollow:
      return ellipse(x + w / 2, y + h / 2, 6.2, h * 0.62, eye);
    case Eyes::slit: {
      // Narrow glowing slits that tilt down toward the middle.
      const double inner_x = left ? x + w + 2 : x - 2, outer_x = left ? x - 2 : x + w + 2;
      const double mid = y + h * 0.4;
      return path("M" + num(outer_x) + " " + num(mid - 3) + " L" + num(inner_x) + " " + num(mid) + " L" + num(inner_x) +
                      " " + num(mid + 4) + " L" + num(outer_x) + " " + num(mid + 2) + " Z",
                  eye);
    }
    case Eyes::lashes: {
      const double ox = left ? x : x + w, dir = left ? -1 : 1;
      return rounded_rect(x, y, w, h, r, eye) +
             line("M" + num(ox) + " " + num(y + 3) + " L" + num(ox + dir * 4) + " " + num(y - 1) + " M" +
                      num(ox - dir * 1.5) + " " + num(y + 0.5) + " L" + num(ox + dir * 1) + " " + num(y - 3.5),
                  eye, 1.8);
    }
    case Eyes::glow:
      return ellipse(x + w / 2, y + h / 2, w / 2 + 3, h / 2 + 3, eye, 0.3) + rounded_rect(x, y, w, h, r, eye);
    case Eyes::round:
      break;
  }
  (void)visor;
  return rounded_rect(x, y, w, h, r, eye);
}

std::string eyes_of(const Skin& s, const Facing& f) {
  return one_eye(s.eyes, f.eye_left, f.eye_y, f.eye_h, true, s.eye, s.visor) +
         one_eye(s.eyes, f.eye_right, f.eye_y, f.eye_h, false, s.eye, s.visor);
}

// Squeezed shut in the spin: > <.
std::string spin_eyes(const Skin& s) {
  return line("M34 46 L42 51 L34 56", s.eye, 3.5) + line("M66 46 L58 51 L66 56", s.eye, 3.5);
}

// --- The plain parts ---------------------------------------------------------------------------------

std::string plain_feet(Rgb c) { return rounded_rect(29, 77, 15, 12, 6, c) + rounded_rect(56, 77, 15, 12, 6, c); }
std::string plain_ears(Rgb c) { return rounded_rect(5, 43, 11, 23, 5.5, c) + rounded_rect(84, 43, 11, 23, 5.5, c); }
std::string plain_antenna(Rgb stick, Rgb tip) { return line("M50 21 L50 11", stick, 4) + circle(50, 9, 5.5, tip); }
std::string plain_body(Rgb fill, Rgb outline, double opacity) {
  std::string s = "<rect x=\"16\" y=\"19\" width=\"68\" height=\"66\" rx=\"28\" fill=\"" + hex(fill) + "\"";
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  return s + " stroke=\"" + hex(outline) + "\" stroke-width=\"2.5\"/>";
}

// --- The sixteen skins -------------------------------------------------------------------------------

Skin usual_nogg() {
  Skin s;
  s.main = "alvulk_down";
  s.rotating = "alvulk_rotating";
  s.general = "al_vulk_general";
  s.trail = "alternative_trail";
  s.body = {252, 252, 252};
  s.outline = {200, 200, 208};
  s.accent = scheme_orange;
  s.visor = {62, 64, 74};
  s.eye = {180, 238, 255};
  s.belt = {255, 190, 140};
  // A soft white puff: the plain bot's (and the ghost's) trail.
  s.trail_piece = [](int f) {
    const Rgb edge{206, 208, 222};
    if (f == 0)
      return circle(-6, 3, 9, edge) + circle(6, 2, 10, edge) + circle(0, -6, 9, edge) + circle(-6, 3, 7.5, white) +
             circle(6, 2, 8.5, white) + circle(0, -6, 7.5, white);
    return circle(-5, 5, 7, edge) + circle(7, -6, 6, edge) + circle(-5, 5, 5.5, white) + circle(7, -6, 4.5, white);
  };
  return s;
}

Skin trophy_nogg() {
  Skin s;
  s.main = "trophynogg_main";
  s.rotating = "trophynogg_rotating";
  s.general = "trophynogg_general";
  s.trail = "trophynogg_trail";
  s.body = {255, 214, 40};
  s.outline = {206, 148, 0};
  s.accent = {236, 170, 0};
  s.visor = {104, 66, 8};
  s.eye = {255, 244, 200};
  s.eyes = Eyes::happy;
  s.antenna = false;
  s.no_belt = true;
  // Cup handles for ears and a plinth with a name plate for feet.
  s.ears = mirrored(line("M18 36 Q2 34 3 49 Q4 63 18 62", {206, 148, 0}, 8.5) +
                    line("M18 36 Q2 34 3 49 Q4 63 18 62", {255, 200, 30}, 4.5));
  s.feet = path("M40 80 L60 80 L57 88 L43 88 Z", {226, 158, 0}) + rounded_rect(28, 86, 44, 9, 3.5, {122, 78, 28}) +
           rounded_rect(41, 88, 18, 4.5, 1.5, {255, 214, 40});
  s.pattern = line("M23 44 Q24 28 38 23", {255, 246, 190}, 4, 0.8) + star(50, 77, 7, 3, 5, {255, 250, 225});
  s.front = path("M30 25 L27 5 L39 15 L50 2 L61 15 L73 5 L70 25 Q50 29 30 25 Z", {255, 210, 50}, {200, 140, 0}, 2) +
            circle(27, 5, 3, {255, 245, 190}) + circle(50, 2.5, 3.5, {255, 245, 190}) +
            circle(73, 5, 3, {255, 245, 190}) + circle(50, 20, 3.5, ruby_red) + sparkle(87, 14, 7, white) +
            sparkle(12, 22, 4.5, white) + sparkle(86, 76, 4, white);
  s.trail_piece = [](int f) {
    if (f == 0)
      return circle(0, 0, 12, {214, 156, 0}) + circle(0, 0, 9.5, {255, 214, 40}) +
             star(0, 0.5, 6, 2.6, 5, {255, 246, 200});
    return sparkle(-5, -3, 11, {255, 200, 30}) + sparkle(8, 8, 6, {255, 226, 120});
  };
  return s;
}

Skin borshch_nogg() {
  Skin s;
  s.main = "funkynogg_main";
  s.general = "funkynogg_general";
  s.trail = "funkynogg_trail";  // its rotating picture is the shared ironnogg_rotating
  s.body = {244, 104, 198};
  s.outline = {196, 46, 150};
  s.accent = {232, 80, 180};
  s.visor = {104, 18, 72};
  s.eye = {255, 232, 248};
  s.antenna = false;
  s.no_belt = true;
  const Rgb bowl{252, 252, 255}, bowl_edge{196, 200, 216}, dill{58, 150, 44}, cucumber{150, 214, 110};
  // A spoon stands in the soup.
  s.behind = line("M76 60 L90 16", {176, 182, 196}, 4.5) + ellipse(91, 12, 5.5, 8, {196, 202, 214});
  // The lower half is the bowl, banded yellow, green and red.
  s.feet = rounded_rect(36, 86, 28, 6, 3, bowl_edge);
  s.pattern = path("M11 64 L89 64 Q87 91 50 91 Q13 91 11 64 Z", bowl, bowl_edge, 2) +
              rounded_rect(9, 61, 82, 7, 3.5, bowl, 1) +
              path("M9 64.5 a3.5 3.5 0 0 1 3.5 -3.5 L87.5 61 a3.5 3.5 0 0 1 3.5 3.5", bowl, bowl_edge, 1.5) +
              rounded_rect(18, 73, 64, 3, 1.5, {253, 185, 19}) + rounded_rect(19.5, 76, 61, 3, 1.5, {0, 130, 80}) +
              rounded_rect(22, 79, 56, 3, 1.5, {200, 40, 50}) +
              // Dill and cucumber float on top.
              line("M22 36 l4 -3 M24 34.5 l0 -4 M24 34.5 l-3.5 -1.5", dill, 1.8) +
              line("M75 38 l4 -3 M77 36.5 l0 -4 M77 36.5 l-3.5 -1.5", dill, 1.8) +
              rounded_rect(70, 24, 7, 7, 2, cucumber) + rounded_rect(24, 26, 6, 6, 2, cucumber);
  // Half a boiled egg and a sprig of dill on the head; an ice cube keeps it cold.
  s.front = ellipse(50, 20, 15, 9.5, white) + circle(50, 20.5, 6, {255, 196, 30}) +
            line("M61 13 L67 3 M64 8 L70 7 M65 6 L61 1", dill, 2.5) + rounded_rect(13, 55, 12, 12, 3, {200, 240, 255}) +
            line("M16 58 L19 58", white, 2);
  s.trail_piece = [dill](int f) {
    const Rgb pink{239, 67, 204};
    if (f == 0)
      return path("M0 -13 Q9 -2 9 4 A9 9 0 0 1 -9 4 Q-9 -2 0 -13 Z", pink) + circle(-2.5, 3, 2.5, {255, 180, 236}) +
             line("M9 -10 l3 -3 M10 -11 l0 -4", dill, 1.6);
    return path("M-6 -9 Q0 -2 0 2 A6 6 0 0 1 -12 2 Q-12 -2 -6 -9 Z", pink) +
           path("M7 -1 Q12 5 12 8 A5 5 0 0 1 2 8 Q2 5 7 -1 Z", pink) + rounded_rect(3, -14, 6, 6, 1.5, {150, 214, 110});
  };
  return s;
}

Skin pocket_nogg() {
  Skin s;
  s.main = "troopernogg_main";
  s.rotating = "troopernogg_rotating";
  s.general = "troopernogg_general";
  s.trail = "troopernogg_trail";
  s.body = {255, 29, 30};
  s.outline = {186, 10, 20};
  s.accent = {56, 56, 60};
  s.visor = {46, 46, 52};
  s.eye = white;
  s.no_belt = true;
  // The catching ball: white lower half, black band, a button in front.
  s.pattern = band(68, 85, white) + band(65, 71, {36, 36, 40}) + line("M30 28 Q36 23 44 22", {255, 140, 140}, 4);
  s.front = "<circle cx=\"50\" cy=\"68\" r=\"7\" fill=\"#ffffff\" stroke=\"#242428\" stroke-width=\"3.5\"/>" +
            circle(50, 68, 2.5, {220, 220, 226});
  s.trail_piece = [](int f) {
    std::string ball = path("M-10 0 A10 10 0 0 1 10 0 Z", {255, 29, 30}) + path("M-10 0 A10 10 0 0 0 10 0 Z", white) +
                       line("M-10 0 L10 0", {36, 36, 40}, 2.5) + ring(0, 0, 10, {36, 36, 40}, 1.5) +
                       "<circle cx=\"0\" cy=\"0\" r=\"3.2\" fill=\"#ffffff\" stroke=\"#242428\" stroke-width=\"2\"/>";
    return f == 0 ? ball : group("rotate(40) scale(0.75)", ball);
  };
  return s;
}

Skin blue_nogg() {
  Skin s;
  s.main = "supernogg_main";
  s.rotating = "supernogg_rotating";
  s.general = "supernogg_general";
  s.trail = "supernogg_trail";
  s.body = {92, 140, 224};
  s.outline = {48, 84, 166};
  s.accent = {56, 92, 176};
  s.visor = {26, 38, 84};
  s.eye = {196, 232, 255};
  s.eyes = Eyes::calm;
  s.belt = {150, 190, 245};
  // A calm hero: a soft cape, a quiet smile, a cloud on the chest.
  const Rgb cape{40, 64, 146};
  s.behind = path("M22 44 Q10 70 6 93 Q20 86 30 92 Q40 86 50 93 Q60 86 70 92 Q80 86 94 93 Q90 70 78 44 Z", cape);
  s.face = line("M45 62 Q50 65.5 55 62", s.eye, 2.2);
  s.pattern = line("M28 29 Q34 24 42 23", {170, 200, 250}, 4);
  s.front = circle(45, 73.5, 3.4, white) + circle(50, 72, 4.2, white) + circle(55, 73.8, 3.2, white) +
            rounded_rect(42, 73, 16, 4.3, 2, white);
  s.antenna = true;
  s.trail_piece = [](int f) {
    const Rgb blue{64, 102, 187}, light{150, 186, 240};
    if (f == 0)
      return circle(-6, 3, 8, light) + circle(5, 3, 8.5, light) + circle(0, -4, 8, light) + circle(-1, 2, 5, blue, 0.5);
    return circle(-4, 4, 7, light) + ring(8, -7, 4.5, blue, 2) + circle(-4, 4, 3, white, 0.7);
  };
  return s;
}

Skin ghost_nogg() {
  Skin s;
  s.main = "noirnogg_main";
  s.rotating = "noirnogg_rotating";
  s.general = "noirnogg_general";
  s.trail = nullptr;  // it leaves the shared alternative_trail
  s.body = {250, 250, 255};
  s.outline = {168, 176, 212};
  s.accent = {214, 218, 240};
  s.visor = {0, 0, 0};
  s.eye = {58, 62, 92};
  s.eyes = Eyes::hollow;
  s.no_ears = s.no_feet = s.no_belt = s.no_visor = true;
  s.floating = true;
  s.body_opacity = 0.62;
  // A sheet with a rippled hem and two little waving arms; it floats, so it has no feet.
  s.body_shape = path(
      "M16 50 Q16 16 50 16 Q84 16 84 50 L84 82 Q78 93 72.7 84 Q67.3 93 61.3 84 Q55.7 93 50 84 Q44.3 93 38.7 84 "
      "Q32.7 93 27.3 84 Q22 93 16 82 Z",
      s.body, s.outline, 2.2, s.body_opacity);
  s.ears = path("M17 54 Q6 50 5 60 Q11 57 17 63 Z", s.body, s.outline, 1.6, 0.62) +
           path("M83 54 Q94 50 95 60 Q89 57 83 63 Z", s.body, s.outline, 1.6, 0.62);
  s.no_ears = false;
  s.face = ellipse(50, 64, 4.5, 5.5, {58, 62, 92}) + ellipse(29, 60, 4, 2.5, {255, 170, 200}, 0.5) +
           ellipse(71, 60, 4, 2.5, {255, 170, 200}, 0.5);
  s.antenna = true;
  return s;
}

Skin orc_nogg() {
  Skin s;
  s.main = "orcnogg_main";
  s.rotating = "orcnogg_rotating";
  s.general = "orcnogg_general";
  s.trail = "orcnogg_trail";
  s.body = {108, 172, 74};
  s.outline = {50, 108, 36};
  s.accent = {88, 150, 58};
  s.visor = {36, 42, 26};
  s.eye = {255, 204, 0};
  s.eyes = Eyes::angry;
  s.belt = {122, 84, 50};
  s.antenna = false;
  const Rgb ivory{248, 240, 214}, ivory_edge{180, 166, 128}, hair{44, 44, 40};
  // Long pointed ears, a black crest, tusks over the lip and a scar: rarrrrh.
  s.ears = mirrored(path("M19 42 L0 28 L5 52 Q8 63 19 63 Z", {96, 160, 64}, {50, 108, 36}, 2) +
                    path("M15 45 L5 35 L8 52 Q10 58 15 58 Z", {74, 130, 50}));
  s.feet = rounded_rect(28, 77, 17, 12, 5, {104, 70, 40}) + rounded_rect(55, 77, 17, 12, 5, {104, 70, 40});
  s.behind = path("M38 24 L40 7 L45 15 L50 1 L55 15 L60 7 L62 24 Z", hair);
  s.pattern = line("M66 24 L75 34 M68 31 L73 26", {50, 108, 36}, 2.2);
  s.front = rounded_rect(45, 70.5, 10, 6, 2, ivory);
  s.face = path("M21 40 Q36 33 48 41 L52 41 Q64 33 79 40 L79 35 Q50 27 21 35 Z", {80, 136, 54});
  s.face += path("M33 74 L36.5 60 L41 74 Z", ivory, ivory_edge, 1.2) +
            path("M59 74 L63.5 60 L67 74 Z", ivory, ivory_edge, 1.2);
  s.trail_piece = [](int f) {
    const Rgb slime{96, 170, 60}, dark{58, 120, 40};
    const std::string splat = path(
                                  "M-9 -4 Q-12 -13 -3 -10 Q2 -15 6 -9 Q14 -9 11 -1 Q15 7 6 8 Q2 14 -4 9 Q-13 10 -11 2 "
                                  "Q-15 -1 -9 -4 Z",
                                  slime, dark, 1.5) +
                              circle(-2, -2, 3, {150, 214, 110}) + circle(13, -12, 2.5, slime) +
                              circle(-13, 11, 2, slime);
    return f == 0 ? splat : group("rotate(140) scale(0.8)", splat);
  };
  return s;
}

Skin fire_nogg() {
  Skin s;
  s.main = "fierynogg_main";
  s.rotating = "fierynogg_rotating";
  s.general = "fierynogg_general";
  s.trail = "fierynogg_trail";
  s.body = {246, 140, 70};
  s.outline = {206, 88, 34};
  s.accent = {226, 78, 30};
  s.visor = {82, 24, 8};
  s.eye = {255, 230, 110};
  s.eyes = Eyes::glow;
  s.belt = scheme_yellow;
  s.antenna = false;
  const Rgb outer{255, 120, 40}, inner = scheme_yellow;
  // Flames for hair, and it walks in fire.
  s.behind = path("M22 38 Q14 18 27 5 Q29 17 37 20 Q35 7 49 -1 Q52 13 60 18 Q63 7 72 5 Q85 20 78 38 Z", outer) +
             path("M31 38 Q27 25 35 16 Q37 24 43 26 Q43 16 51 9 Q54 20 60 24 Q63 18 67 15 Q74 26 69 38 Z", inner);
  s.feet = plain_feet(s.accent) + flame(30, 92, 14, 18, outer) + flame(40, 92, 12, 15, outer) +
           flame(60, 92, 12, 15, outer) + flame(70, 92, 14, 18, outer) + flame(31, 91, 7, 10, inner) +
           flame(69, 91, 7, 10, inner);
  s.pattern = line("M28 30 Q34 24 42 23", {255, 200, 150}, 4);
  s.front = flame(50, 84, 9, 10, {230, 60, 20}) + flame(50, 83, 4.5, 5.5, inner);
  s.trail_piece = [outer, inner](int f) {
    if (f == 0) return flame(0, 12, 18, 26, outer) + flame(0, 11, 9, 14, inner);
    return flame(-5, 10, 12, 18, outer) + flame(7, 12, 9, 13, outer) + flame(-5, 9, 6, 9, inner);
  };
  return s;
}

Skin dark_nogg() {
  Skin s;
  s.main = "darknogg_main";
  s.rotating = "darknogg_rotating";
  s.general = "darknogg_general";
  s.trail = "darknogg_trail";
  s.body = {62, 66, 80};
  s.outline = {24, 26, 34};
  s.accent = {150, 28, 44};
  s.visor = {14, 14, 18};
  s.eye = {255, 54, 54};
  s.eyes = Eyes::angry;
  s.belt = {150, 28, 44};
  s.antenna = false;
  // The villain's high collar and cape, two horns and a jagged grin.
  s.behind = path("M20 54 Q8 80 8 94 L92 94 Q92 80 80 54 Z", {34, 36, 46}) +
             mirrored(path("M22 56 L2 14 L32 34 Z", {130, 20, 36}, {70, 10, 20}, 2));
  s.front = path("M31 24 L34 6 L43 19 Z M57 19 L66 6 L69 24 Z", {62, 66, 80}, {24, 26, 34}, 2.2);
  s.face = line("M39 62 L43 65 L47 62 L50 65 L53 62 L57 65 L61 62", {255, 54, 54}, 1.8);
  s.pattern = line("M28 30 Q34 25 42 24", {100, 104, 122}, 3.5);
  s.trail_piece = [](int f) {
    const Rgb smoke{70, 72, 88};
    if (f == 0)
      return circle(-5, 3, 9, smoke, 0.85) + circle(6, 1, 8, smoke, 0.85) + circle(0, -7, 7, smoke, 0.85) +
             circle(3, -1, 2.5, {255, 54, 54});
    return circle(-4, 4, 7, smoke, 0.85) + circle(7, -6, 5, smoke, 0.85) + circle(-4, 4, 2, {255, 54, 54});
  };
  return s;
}

Skin helga_nogg() {
  Skin s;
  s.main = "helganogg_main";
  s.rotating = "helganogg_rotating";
  s.general = "helganogg_general";
  s.trail = "helganogg_trail";
  s.body = {255, 180, 198};
  s.outline = {226, 112, 142};
  s.accent = {255, 122, 148};
  s.visor = {94, 32, 54};
  s.eye = white;
  s.eyes = Eyes::lashes;
  s.belt = {255, 122, 148};
  s.antenna = false;
  const Rgb hair{247, 230, 57}, hair_edge{206, 176, 28}, steel{196, 202, 216}, steel_edge{120, 128, 148},
      horn{255, 250, 236};
  // Two blonde braids under a horned helmet.
  s.behind = mirrored("<g fill=\"" + hex(hair) + "\" stroke=\"" + hex(hair_edge) +
                      "\" stroke-width=\"1.5\"><circle cx=\"14\" cy=\"64\" r=\"7\"/><circle cx=\"10\" cy=\"74\" "
                      "r=\"6.5\"/><circle cx=\"8\" cy=\"84\" r=\"5.5\"/></g>" +
                      circle(8, 91, 3.8, {255, 96, 136}));
  s.face = circle(30, 62, 3.5, {255, 122, 148}, 0.8) + circle(70, 62, 3.5, {255, 122, 148}, 0.8);
  s.front = mirrored(path("M24 27 Q7 22 9 4 Q15 16 30 19 Z", horn, {200, 190, 160}, 1.5)) +
            path("M19 37 Q19 12 50 12 Q81 12 81 37 Q50 28 19 37 Z", steel, steel_edge, 2) +
            path("M21 34 Q50 26 79 34 L80 38.5 Q50 30 20 38.5 Z", hair, hair_edge, 1) +
            line("M50 13 L50 30", steel_edge, 3) + circle(30, 29, 1.6, steel_edge) + circle(70, 29, 1.6, steel_edge);
  s.trail_piece = [hair](int f) {
    if (f == 0) return heart(0, 0, 13, {255, 122, 148});
    std::string petals;
    for (int i = 0; i < 5; ++i) {
      const double a = (i * 72 - 90) * 3.14159265358979 / 180;
      petals += circle(7 * std::cos(a), 7 * std::sin(a), 5.5, hair);
    }
    return petals + circle(0, 0, 4.5, {255, 122, 148});
  };
  return s;
}

Skin icy_nogg() {
  Skin s;
  s.main = "icynogg_main";
  s.rotating = "icynogg_rotating";
  s.general = "icynogg_general";
  s.trail = "icynogg_trail";
  s.body = {214, 248, 255};
  s.outline = {104, 192, 222};
  s.accent = {96, 206, 236};
  s.visor = {20, 66, 108};
  s.eye = {1, 255, 255};
  s.eyes = Eyes::glow;
  s.no_belt = true;
  s.antenna = false;
  const Rgb ice{196, 244, 255}, ice_edge{80, 178, 214};
  // A crown of ice, frosted facets, icicles under the visor and a snowflake on the chest.
  s.feet = rounded_rect(28, 77, 17, 12, 3.5, {150, 226, 246}) + rounded_rect(55, 77, 17, 12, 3.5, {150, 226, 246});
  s.ears = rounded_rect(4, 42, 12, 24, 3.5, s.accent) + rounded_rect(84, 42, 12, 24, 3.5, s.accent);
  s.pattern = path("M21 44 L29 27 L35 31 L26 48 Z", white, kNoStroke, 0, 0.75) +
              path("M72 26 L78 30 L76 35 Z", white, kNoStroke, 0, 0.75) + snowflake(50, 77, 6.5, {60, 170, 210}, 2);
  s.face = path("M31 68 L34 76 L37 68 Z M45 68 L48.5 79 L52 68 Z M62 68 L65 75 L68 68 Z", ice, ice_edge, 1.2);
  s.front = path("M27 27 L31 8 L39 22 Z M42 22 L50 0 L58 22 Z M61 22 L69 8 L73 27 Z", ice, ice_edge, 1.6) +
            line("M49 6 L47 15", white, 1.8);
  s.trail_piece = [ice_edge](int f) {
    if (f == 0) return snowflake(0, 0, 13, {1, 200, 230}, 3);
    return path("M0 -14 L7 -2 L3 13 L-4 12 L-7 -1 Z", {196, 244, 255}, ice_edge, 1.5) +
           line("M-1 -8 L-3 4", white, 1.8);
  };
  return s;
}

Skin jester_nogg() {
  Skin s;
  s.main = "jester_main";
  s.rotating = "jester_rotating";
  s.general = "jester_general";
  s.trail = "jester_trail";
  s.body = {240, 230, 252};
  s.outline = {168, 138, 210};
  s.accent = {105, 54, 167};
  s.visor = {50, 24, 82};
  s.eye = {255, 230, 120};
  s.no_belt = true;
  s.antenna = false;
  const Rgb purple{105, 54, 167}, yellow = scheme_yellow, green{76, 200, 90};
  // A two-coloured cap with bells, a ruff with bells, painted diamonds and a round red nose.
  s.pattern = path("M18 70 L26 80 L34 70 L42 80 L50 70 L58 80 L66 70 L74 80 L82 70 L82 67 L18 67 Z", white,
                   {168, 138, 210}, 1.5) +
              circle(26, 80, 2.5, yellow) + circle(42, 80, 2.5, green) + circle(58, 80, 2.5, yellow) +
              circle(74, 80, 2.5, green);
  s.face = diamond(38.5, 40, 2.5, 3.5, {197, 148, 249}) + diamond(61.5, 40, 2.5, 3.5, {197, 148, 249}) +
           circle(50, 61, 4, {240, 50, 60}) + circle(48.8, 59.8, 1.2, white);
  s.front = path("M26 28 Q10 8 2 20 Q16 17 32 24 Z", yellow, {200, 150, 0}, 1.5) +
            path("M74 28 Q90 8 98 20 Q84 17 68 24 Z", purple, {70, 30, 120}, 1.5) +
            path("M44 18 Q48 2 58 4 Q54 10 56 18 Z", green, {40, 140, 60}, 1.5) + circle(4, 20, 4, yellow) +
            circle(96, 20, 4, yellow) + circle(58, 4.5, 3.2, yellow) +
            path("M18 37 Q20 16 50 15 L50 32 Q30 31 18 37 Z", purple) +
            path("M50 15 Q80 16 82 37 Q70 31 50 32 Z", yellow);
  s.trail_piece = [purple, yellow, green](int f) {
    if (f == 0)
      return diamond(-6, -4, 5, 7, purple) + circle(7, -6, 4, yellow) + rounded_rect(0, 4, 9, 4, 2, green) +
             circle(-8, 9, 2.5, {254, 118, 118});
    return diamond(6, 5, 5, 7, yellow) + circle(-7, 6, 4, purple) + rounded_rect(-8, -10, 9, 4, 2, green) +
           circle(8, -9, 2.5, scheme_blue);
  };
  return s;
}

Skin harley_nogg() {
  Skin s;
  s.main = "harleynogg_main";
  s.rotating = "harleynogg_rotating";
  s.general = "harleynogg_general";
  s.trail = "harleynogg_trail";
  s.body = {252, 252, 252};
  s.outline = {196, 196, 204};
  s.accent = {30, 30, 34};
  s.visor = {30, 30, 36};
  s.eye = {140, 220, 255};
  s.eyes = Eyes::lashes;
  s.no_belt = true;
  s.antenna = false;
  const Rgb red{237, 0, 0}, black{28, 28, 32};
  // Red and black: the pigtails, the suit, the ears, diamonds on the brow and a heart on the cheek.
  s.ears = rounded_rect(5, 43, 11, 23, 5.5, red) + rounded_rect(84, 43, 11, 23, 5.5, black);
  s.feet = rounded_rect(29, 77, 15, 12, 6, red) + rounded_rect(56, 77, 15, 12, 6, black);
  s.behind = path("M26 30 Q2 14 2 44 Q6 36 14 38 Q8 30 20 36 Z", red) + circle(24, 31, 3.5, black) +
             path("M74 30 Q98 14 98 44 Q94 36 86 38 Q92 30 80 36 Z", black) + circle(76, 31, 3.5, red);
  s.pattern = half_band(67, 85, true, red) + half_band(67, 85, false, black) + diamond(37, 27, 3.5, 5, red) +
              diamond(63, 27, 3.5, 5, black) + diamond(41, 76, 3, 4.5, black) + diamond(59, 76, 3, 4.5, red);
  s.face = heart(70, 64, 3.2, red);
  s.trail_piece = [red, black](int f) { return diamond(0, 0, 9, 13, f == 0 ? red : black); };
  return s;
}

Skin priestess_nogg() {
  Skin s;
  s.main = "melnogg_main";
  s.rotating = "melnogg_rotating";
  s.general = "melnogg_general";
  s.trail = "melnogg_trail";
  s.body = {150, 24, 40};
  s.outline = {90, 0, 14};
  s.accent = {110, 10, 26};
  s.visor = {40, 0, 6};
  s.eye = {255, 150, 70};
  s.eyes = Eyes::glow;
  s.no_belt = true;
  s.no_ears = true;
  s.antenna = false;
  const Rgb gold{255, 196, 60}, hood{84, 4, 18};
  // A deep hood, a gold circlet with a ruby, a robe with gold trim and a ruby at the throat.
  s.behind = path("M10 66 Q6 22 50 0 Q94 22 90 66 Q92 84 84 92 L16 92 Q8 84 10 66 Z", hood);
  s.feet = rounded_rect(24, 80, 52, 10, 5, {110, 10, 26});
  s.pattern = line("M34 69 L50 84 L66 69", gold, 3) + line("M26 28 Q50 18 74 28", {190, 50, 66}, 2);
  s.front = line("M22 33 Q50 25 78 33", gold, 3.5) + circle(50, 28.5, 5, {236, 1, 17}) +
            circle(48.5, 27, 1.8, {255, 200, 200}) + diamond(50, 72, 3.5, 5, {236, 1, 17});
  s.trail_piece = [gold](int f) {
    const Rgb ember{150, 0, 12};
    if (f == 0) return flame(0, 12, 14, 24, ember) + flame(0, 10, 7, 11, {236, 60, 30}) + circle(8, -10, 2, gold);
    return flame(0, 10, 10, 17, ember) + flame(0, 8, 5, 8, {236, 60, 30}) + circle(-8, -6, 1.8, gold) +
           circle(9, 2, 1.5, gold);
  };
  return s;
}

Skin freddy_nogg() {
  Skin s;
  s.main = "freddynogg_main";
  s.rotating = "freddynogg_rotating";
  s.general = "freddynogg_general";
  s.trail = "freddy_trail";
  s.body = {204, 12, 12};
  s.outline = {128, 0, 0};
  s.accent = {204, 12, 12};
  s.visor = {44, 30, 20};
  s.eye = {255, 220, 80};
  s.no_belt = true;
  s.antenna = false;
  const Rgb green{58, 134, 44}, hat{122, 86, 50}, hat_dark{80, 54, 30}, leather{140, 92, 46}, blade{214, 220, 230};
  // A striped sweater, a battered brown hat and a glove with four blades.
  s.ears = rounded_rect(5, 43, 11, 23, 5.5, s.accent) + rounded_rect(83, 44, 13, 21, 5, leather) +
           line("M86 44 L86 26 M89 44 L91 24 M92 45 L96 27 M94 48 L99 33", blade, 2.2);
  s.feet = rounded_rect(29, 77, 15, 12, 6, {70, 50, 34}) + rounded_rect(56, 77, 15, 12, 6, {70, 50, 34});
  s.pattern = band(26, 31, green) + band(34, 39, green) + band(68.5, 73.5, green) + band(77, 82, green);
  s.face = line("M43 63 Q50 66 58 61", {255, 220, 80}, 1.8);
  s.front = path("M29 24 Q29 5 50 5 Q71 5 71 24 Z", hat) + path("M40 7 Q50 12 60 7", hat_dark) +
            line("M40 8 Q50 13 60 8", hat_dark, 2) + rounded_rect(29, 17, 42, 5, 1.5, hat_dark) +
            ellipse(50, 25, 37, 5.5, hat);
  s.trail_piece = [green](int f) {
    const Rgb c = f == 0 ? Rgb{209, 0, 0} : green;
    return line("M-10 -12 Q-6 0 -9 12 M-3 -13 Q1 0 -2 13 M4 -12 Q8 0 5 12 M11 -10 Q14 0 12 10", c, 3);
  };
  return s;
}

Skin iron_nogg() {
  Skin s;
  s.main = "ironnogg_main";
  s.rotating = "ironnogg_rotating";
  s.general = "ironnogg_general";
  s.trail = "ironnogg_trail";
  s.body = {200, 30, 38};
  s.outline = {120, 10, 20};
  s.accent = {246, 222, 88};
  s.visor = {240, 200, 66};
  s.eye = {236, 252, 255};
  s.eyes = Eyes::slit;
  s.no_belt = true;
  s.antenna = false;
  const Rgb gold{246, 222, 88}, gold_dark{196, 150, 30};
  // A red armour with a gold face plate, gold joints and a glowing chest light.
  s.feet = rounded_rect(29, 77, 15, 12, 5, gold) + rounded_rect(56, 77, 15, 12, 5, gold);
  s.ears = rounded_rect(5, 43, 11, 23, 4, {170, 20, 30}) + rounded_rect(84, 43, 11, 23, 4, {170, 20, 30}) +
           rounded_rect(7, 50, 7, 9, 2, gold) + rounded_rect(86, 50, 7, 9, 2, gold);
  s.pattern = line("M50 20 L50 33", {150, 16, 26}, 2) + line("M28 29 Q34 24 42 23", {240, 100, 100}, 3.5);
  s.face = line("M40 60 L46 60 M54 60 L60 60", gold_dark, 2) + line("M36 48 L36 64 M64 48 L64 64", gold_dark, 1.5);
  s.front = circle(50, 76, 6.5, {110, 200, 240}) + circle(50, 76, 4.5, {190, 245, 255}) + circle(50, 76, 2, white);
  s.trail_piece = [gold](int f) {
    if (f == 0)
      return circle(0, 0, 13, {255, 160, 40}, 0.55) + circle(0, 0, 8.5, gold) + circle(0, 0, 4.5, {255, 252, 220});
    return ring(0, 0, 10, gold, 3) + circle(0, 0, 4, {190, 245, 255});
  };
  return s;
}

std::vector<Skin> skins() {
  return {trophy_nogg(), borshch_nogg(),   pocket_nogg(), blue_nogg(),  ghost_nogg(), orc_nogg(),
          fire_nogg(),   dark_nogg(),      usual_nogg(),  helga_nogg(), icy_nogg(),   jester_nogg(),
          harley_nogg(), priestess_nogg(), freddy_nogg(), iron_nogg()};
}

// --- Filling the templates ---------------------------------------------------------------------------

Values skin_values(const Skin& s, int frame) {
  const Facing f = facing(frame);
  return {{"pose", ""},
          {"behind", s.behind},
          {"shadow", s.floating ? "0.06" : "0.12"},
          {"shadow_rx", s.floating ? "17" : "25"},
          {"feet", s.no_feet        ? ""
                   : s.feet.empty() ? plain_feet(s.accent)
                                    : s.feet},
          {"ears", s.no_ears        ? ""
                   : s.ears.empty() ? plain_ears(s.accent)
                                    : s.ears},
          {"antenna", s.antenna ? plain_antenna(darker(s.accent, 0.25), s.accent) : ""},
          {"body", s.body_shape.empty() ? plain_body(s.body, s.outline, s.body_opacity) : s.body_shape},
          {"pattern", s.pattern},
          {"belt", s.no_belt ? "none" : hex(s.belt)},
          {"visor", s.no_visor ? "none" : hex(s.visor)},
          {"visor_x", num(f.visor_x)},
          {"visor_y", num(f.visor_y)},
          {"shine", s.no_visor ? "0" : "0.22"},
          {"shine_x", num(f.visor_x + 13)},
          {"shine_y", num(f.visor_y + 6)},
          {"face_dx", num(f.visor_x - 23)},
          {"face_dy", num(f.visor_y - 36)},
          {"face", s.face},
          {"eyes", eyes_of(s, f)},
          {"front", s.front}};
}

// Curled in a spin: tilted, eyes squeezed shut, swirl lines around it.
Values spinning_values(const Skin& s) {
  Values v = skin_values(s, 0);
  v["pose"] = "rotate(-30 50 50) translate(50 50) scale(0.9) translate(-50 -50)";
  v["eyes"] = spin_eyes(s);
  const Rgb swirl = s.no_visor ? s.outline : s.accent;
  v["behind"] = line("M6 50 A44 44 0 0 1 50 6 M94 50 A44 44 0 0 1 50 94", swirl, 5, 0.7) + s.behind;
  return v;
}

void add_skin(AssetRegistry& r, const Skin& s) {
  const Skin skin = s;
  if (s.main)
    add_templated(r, s.main, 4, 100, 100, 0, 0, "skin_bot.svg", [skin](int f) { return skin_values(skin, f); });
  if (s.general)
    add_templated(r, s.general, 1, 100, 100, 50, 50, "skin_bot.svg", [skin](int) { return skin_values(skin, 0); });
  if (s.rotating)
    add_templated(r, s.rotating, 1, 100, 100, 50, 50, "skin_bot.svg", [skin](int) { return spinning_values(skin); });
  if (s.trail && s.trail_piece) {
    add_templated(r, s.trail, 2, 100, 100, 0, 0, "skin_trail.svg", [skin](int f) {
      return Values{
          {"x", f == 0 ? "47" : "53"}, {"y", f == 0 ? "52" : "48"}, {"size", "1.3"}, {"piece", skin.trail_piece(f)}};
    });
  }
}

}  // namespace

void register_skin_sprites(AssetRegistry& r) {
  for (const Skin& s : skins()) add_skin(r, s);

  // The "Random" choice in the shop: a grey bot with a question mark on its visor.
  Skin mystery;
  mystery.body = {214, 214, 220};
  mystery.outline = {170, 170, 180};
  mystery.accent = {180, 180, 190};
  mystery.visor = {120, 120, 130};
  mystery.eye = {120, 120, 130};
  mystery.belt = {180, 180, 190};
  mystery.front = "<path d=\"" + question_path(50, 52, 22) +
                  "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"5.5\" stroke-linecap=\"round\" "
                  "stroke-linejoin=\"round\"/>";
  add_templated(r, "random_vulk", 1, 100, 100, 50, 50, "skin_bot.svg",
                [mystery](int) { return skin_values(mystery, 0); });
}

}  // namespace vk::art
