// The hero in every skin. One template (nogg.svg) draws the bot; a skin picks its colours and adds a
// small accessory behind or in front of it. Each skin has a main picture (4 facings), a rotating
// picture (the victory sweep), a general picture (front view) and a trail picture (2 alternating blobs).
#include <string>
#include <vector>

#include "assets/digits.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

struct Skin {
  const char* main;  // nullptr: no picture of this role
  const char* rotating;
  const char* general;
  const char* trail;
  Rgb body, outline, accent, visor, eye, belt, trail_colour;
  std::string behind, pattern, front;
  double opacity = 1;
  bool antenna = true;
  bool no_belt = false;
};

std::string path(const std::string& d, Rgb fill, Rgb stroke = {-1, 0, 0}, double width = 0, double opacity = 1) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\"";
  if (opacity < 1) s += " fill-opacity=\"" + num(opacity) + "\"";
  if (stroke.r >= 0)
    s += " stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) + "\" stroke-linejoin=\"round\"";
  return s + "/>";
}

std::string line(const std::string& d, Rgb stroke, double width) {
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(stroke) + "\" stroke-width=\"" + num(width) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

std::vector<Skin> skins() {
  std::vector<Skin> list;
  const Rgb pale_outline{205, 205, 212};

  Skin usual{"alvulk_down",
             "alvulk_rotating",
             "al_vulk_general",
             "alternative_trail",
             {252, 252, 252},
             pale_outline,
             scheme_orange,
             {62, 64, 74},
             {180, 238, 255},
             {255, 190, 140},
             {245, 160, 110},
             "",
             "",
             ""};
  list.push_back(usual);

  Skin trophy{"trophynogg_main",
              "trophynogg_rotating",
              "trophynogg_general",
              "trophynogg_trail",
              {255, 222, 60},
              {214, 160, 0},
              {236, 168, 0},
              {92, 62, 12},
              {255, 250, 220},
              {236, 168, 0},
              {255, 222, 0},
              "",
              "",
              ""};
  trophy.front =
      path("M30 25 L27 5 L39 15 L50 2 L61 15 L73 5 L70 25 Q50 29 30 25 Z", {255, 210, 50}, {200, 140, 0}, 2) +
      circle(27, 5, 3, {255, 245, 190}) + circle(50, 2.5, 3.5, {255, 245, 190}) + circle(73, 5, 3, {255, 245, 190}) +
      circle(50, 20, 3.5, {230, 40, 70});
  trophy.antenna = false;
  list.push_back(trophy);

  Skin borshch{"funkynogg_main",
               nullptr,
               "funkynogg_general",
               "funkynogg_trail",
               {244, 120, 210},
               {200, 60, 160},
               {239, 67, 204},
               {90, 20, 70},
               {255, 230, 250},
               {255, 255, 255},
               {239, 67, 204},
               "",
               "",
               ""};
  borshch.front = path("M32 23 Q33 12 43 14 Q50 5 57 13 Q67 12 68 23 Q50 27 32 23 Z", white, {240, 200, 230}, 1.5) +
                  line("M52 12 L57 2 M55 6 L61 5 M54 8 L49 3", {58, 154, 44}, 2.5);
  borshch.antenna = false;
  list.push_back(borshch);

  Skin pocket{"troopernogg_main",
              "troopernogg_rotating",
              "troopernogg_general",
              "troopernogg_trail",
              {255, 29, 30},
              {190, 10, 20},
              {60, 60, 60},
              {50, 50, 56},
              {255, 255, 255},
              {0, 0, 0},
              {255, 29, 30},
              "",
              "",
              ""};
  pocket.pattern = path("M18.3 68 A28 28 0 0 0 44 85 L56 85 A28 28 0 0 0 81.7 68 Z", white) +
                   rounded_rect(17.5, 65.5, 65, 5, 2, {40, 40, 40});
  pocket.front = "<circle cx=\"50\" cy=\"68\" r=\"6.5\" fill=\"#ffffff\" stroke=\"#282828\" stroke-width=\"3\"/>";
  pocket.no_belt = true;
  list.push_back(pocket);

  Skin blue{"supernogg_main",
            "supernogg_rotating",
            "supernogg_general",
            "supernogg_trail",
            {88, 128, 210},
            {50, 80, 160},
            {44, 72, 150},
            {24, 34, 70},
            {255, 230, 90},
            {44, 72, 150},
            {64, 102, 187},
            "",
            "",
            ""};
  blue.front = path("M17 40 Q17 11 50 11 Q83 11 83 40 Q50 31 17 40 Z", {228, 234, 246}, {140, 160, 200}, 2) +
               line("M50 12.5 L50 31", {255, 204, 0}, 6);
  blue.antenna = false;
  list.push_back(blue);

  Skin ghost{"noirnogg_main",
             "noirnogg_rotating",
             "noirnogg_general",
             nullptr,
             {250, 250, 255},
             {190, 196, 215},
             {235, 238, 250},
             {70, 74, 96},
             {255, 255, 255},
             {235, 238, 250},
             {255, 255, 255},
             "",
             "",
             ""};
  ghost.pattern =
      path("M17 66 L17 86 Q23 95 29 86 Q35 95 41 86 Q47 95 53 86 Q59 95 65 86 Q71 95 77 86 Q83 95 83 86 L83 66 Z",
           {250, 250, 255});
  ghost.opacity = 0.6;
  ghost.no_belt = true;
  list.push_back(ghost);

  Skin orc{"orcnogg_main",
           "orcnogg_rotating",
           "orcnogg_general",
           "orcnogg_trail",
           {100, 164, 70},
           {48, 110, 36},
           {58, 134, 44},
           {40, 44, 30},
           {255, 214, 60},
           {120, 84, 50},
           {58, 134, 44},
           "",
           "",
           ""};
  orc.behind = path("M25 31 Q9 23 11 5 Q21 18 35 22 Z", {240, 232, 206}, {190, 176, 140}, 1.5) +
               path("M75 31 Q91 23 89 5 Q79 18 65 22 Z", {240, 232, 206}, {190, 176, 140}, 1.5);
  orc.front = path("M34 75 L37.5 65 L41 75 Z M59 75 L62.5 65 L66 75 Z", {255, 250, 232}, {190, 176, 140}, 1);
  list.push_back(orc);

  Skin fire{"fierynogg_main",
            "fierynogg_rotating",
            "fierynogg_general",
            "fierynogg_trail",
            {246, 150, 84},
            {210, 100, 40},
            {230, 90, 30},
            {80, 30, 10},
            {255, 240, 150},
            {255, 204, 0},
            {239, 130, 67},
            "",
            "",
            ""};
  fire.behind =
      path("M22 38 Q14 18 27 5 Q29 17 37 20 Q35 7 49 -1 Q52 13 60 18 Q63 7 72 5 Q85 20 78 38 Z", {255, 140, 50}) +
      path("M31 38 Q27 25 35 16 Q37 24 43 26 Q43 16 51 9 Q54 20 60 24 Q63 18 67 15 Q74 26 69 38 Z", scheme_yellow);
  fire.antenna = false;
  list.push_back(fire);

  Skin dark{"darknogg_main",
            "darknogg_rotating",
            "darknogg_general",
            "darknogg_trail",
            {66, 70, 84},
            {30, 32, 40},
            {140, 30, 44},
            {16, 16, 20},
            {255, 60, 60},
            {140, 30, 44},
            {61, 64, 77},
            "",
            "",
            ""};
  dark.front = path("M33 22 L37 9 L43 20 Z M57 20 L63 9 L67 22 Z", {66, 70, 84}, {30, 32, 40}, 2);
  list.push_back(dark);

  Skin helga{"helganogg_main",
             "helganogg_rotating",
             "helganogg_general",
             "helganogg_trail",
             {255, 176, 192},
             {230, 110, 140},
             {255, 122, 148},
             {90, 30, 50},
             {255, 255, 255},
             {255, 122, 148},
             {255, 122, 148},
             "",
             "",
             ""};
  {
    const Rgb hair{247, 226, 57}, hair_edge{210, 180, 30}, bow{255, 90, 130};
    std::string braids;
    for (int side = 0; side < 2; ++side) {
      auto x = [side](double v) { return side == 0 ? v : 100 - v; };
      braids += "<g fill=\"" + hex(hair) + "\" stroke=\"" + hex(hair_edge) + "\" stroke-width=\"1.5\">" +
                "<circle cx=\"" + num(x(13)) + "\" cy=\"66\" r=\"7\"/><circle cx=\"" + num(x(9)) +
                "\" cy=\"76\" r=\"6\"/><circle cx=\"" + num(x(7)) + "\" cy=\"85\" r=\"5\"/></g>" +
                circle(x(7), 91, 3.5, bow);
    }
    helga.behind = braids;
    helga.front = path("M21 36 Q23 17 50 16 Q77 17 79 36 Q66 27 50 29 Q34 27 21 36 Z", hair, hair_edge, 1.5);
  }
  helga.antenna = false;
  list.push_back(helga);

  Skin icy{"icynogg_main",
           "icynogg_rotating",
           "icynogg_general",
           "icynogg_trail",
           {218, 250, 255},
           {110, 200, 225},
           {60, 206, 236},
           {20, 66, 104},
           {1, 255, 255},
           {150, 230, 245},
           {1, 220, 235},
           "",
           "",
           ""};
  icy.front =
      path("M29 26 L33 8 L40 23 Z M43 21 L50 1 L57 21 Z M60 23 L67 8 L71 26 Z", {196, 246, 255}, {80, 180, 215}, 1.5);
  icy.antenna = false;
  list.push_back(icy);

  Skin jester{"jester_main",
              "jester_rotating",
              "jester_general",
              "jester_trail",
              {242, 232, 252},
              {170, 140, 210},
              {105, 54, 167},
              {50, 24, 80},
              {255, 230, 120},
              {105, 54, 167},
              {105, 54, 167},
              "",
              "",
              ""};
  jester.front = path("M24 27 Q10 10 3 19 Q16 17 30 23 Z", scheme_yellow, {200, 150, 0}, 1.5) +
                 path("M76 27 Q90 10 97 19 Q84 17 70 23 Z", {105, 54, 167}, {70, 30, 120}, 1.5) +
                 circle(4, 19, 4, scheme_yellow) + circle(96, 19, 4, scheme_yellow) +
                 path("M18 37 Q20 17 50 16 L50 33 Q30 32 18 37 Z", {105, 54, 167}) +
                 path("M50 16 Q80 17 82 37 Q70 32 50 33 Z", scheme_yellow);
  jester.antenna = false;
  list.push_back(jester);

  Skin harley{"harleynogg_main",
              "harleynogg_rotating",
              "harleynogg_general",
              "harleynogg_trail",
              {250, 250, 250},
              {200, 200, 206},
              {237, 0, 0},
              {30, 30, 34},
              {140, 220, 255},
              {20, 20, 20},
              {237, 0, 0},
              "",
              "",
              ""};
  harley.behind =
      path("M24 28 Q4 18 3 40 Q10 32 21 38 Z", {237, 0, 0}) + path("M76 28 Q96 18 97 40 Q90 32 79 38 Z", {28, 28, 32});
  harley.pattern =
      path("M35 26 L39 20 L43 26 L39 32 Z", {237, 0, 0}) + path("M57 26 L61 20 L65 26 L61 32 Z", {28, 28, 32});
  list.push_back(harley);

  Skin priestess{"melnogg_main",
                 "melnogg_rotating",
                 "melnogg_general",
                 "melnogg_trail",
                 {150, 24, 40},
                 {90, 0, 14},
                 {255, 196, 60},
                 {40, 0, 6},
                 {255, 214, 90},
                 {255, 196, 60},
                 {101, 0, 7},
                 "",
                 "",
                 ""};
  priestess.behind = path("M12 62 Q8 20 50 0 Q92 20 88 62 Z", {80, 4, 16});
  priestess.front = line("M22 33 Q50 25 78 33", {255, 196, 60}, 3.5) + circle(50, 28, 4.5, {255, 67, 67}) +
                    circle(50, 28, 2, {255, 220, 220});
  priestess.antenna = false;
  list.push_back(priestess);

  Skin freddy{"freddynogg_main",
              "freddynogg_rotating",
              "freddynogg_general",
              "freddy_trail",
              {209, 0, 0},
              {130, 0, 0},
              {58, 134, 44},
              {40, 28, 18},
              {255, 220, 80},
              {58, 134, 44},
              {209, 0, 0},
              "",
              "",
              ""};
  freddy.pattern = rounded_rect(16.5, 48, 67, 6, 2, {58, 134, 44}) + rounded_rect(17.5, 59, 65, 6, 3, {58, 134, 44});
  freddy.front = path("M30 24 Q30 6 50 6 Q70 6 70 24 Z", {120, 84, 50}) + rounded_rect(30, 17, 40, 5, 1, {60, 40, 24}) +
                 "<ellipse cx=\"50\" cy=\"25\" rx=\"35\" ry=\"5\" fill=\"#7a5430\"/>";
  freddy.antenna = false;
  list.push_back(freddy);

  Skin iron{"ironnogg_main",
            "ironnogg_rotating",
            "ironnogg_general",
            "ironnogg_trail",
            {196, 30, 38},
            {120, 10, 20},
            {246, 222, 88},
            {236, 196, 64},
            {210, 250, 255},
            {246, 222, 88},
            {246, 222, 88},
            "",
            "",
            ""};
  iron.front = circle(50, 73.5, 5.5, {150, 240, 255}) + circle(50, 73.5, 2.5, white);
  iron.antenna = false;
  list.push_back(iron);
  return list;
}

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

Values skin_values(const Skin& s, int frame) {
  const Facing f = facing(frame);
  return {{"pose", ""},
          {"opacity", num(s.opacity)},
          {"behind", s.behind},
          {"pattern", s.pattern},
          {"front", s.front},
          {"shadow", s.opacity < 1 ? "0.06" : "0.12"},
          {"accent", hex(s.accent)},
          {"trim", hex(darker(s.accent, 0.25))},
          {"antenna", s.antenna ? "1" : "0"},
          {"ear_left", "5"},
          {"ear_right", "84"},
          {"body", hex(s.body)},
          {"outline", hex(s.outline)},
          {"belt", s.no_belt ? "none" : hex(s.belt)},
          {"visor", hex(s.visor)},
          {"visor_x", num(f.visor_x)},
          {"visor_y", num(f.visor_y)},
          {"eye", hex(s.eye)},
          {"eye_left", num(f.eye_left)},
          {"eye_right", num(f.eye_right)},
          {"eye_y", num(f.eye_y)},
          {"eye_h", num(f.eye_h)},
          {"eye_rx", "4.5"},
          {"shine_x", num(f.visor_x + 13)},
          {"shine_y", num(f.visor_y + 6)}};
}

// Curled in a spin: tilted, eyes squeezed shut, swirl lines around it.
Values spinning_values(const Skin& s) {
  Values v = skin_values(s, 0);
  v["pose"] = "rotate(-30 50 50) translate(50 50) scale(0.9) translate(-50 -50)";
  v["eye_h"] = "4";
  v["eye_rx"] = "2";
  v["eye_y"] = "51";
  const std::string swirl = "<path d=\"M6 50 A44 44 0 0 1 50 6 M94 50 A44 44 0 0 1 50 94\" fill=\"none\" stroke=\"" +
                            hex(s.accent) + "\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-opacity=\"0.7\"/>";
  v["behind"] = swirl + s.behind;
  return v;
}

void add_skin(AssetRegistry& r, const Skin& s) {
  const Skin skin = s;
  if (s.main) add_templated(r, s.main, 4, 100, 100, 0, 0, "nogg.svg", [skin](int f) { return skin_values(skin, f); });
  if (s.general)
    add_templated(r, s.general, 1, 100, 100, 50, 50, "nogg.svg", [skin](int) { return skin_values(skin, 0); });
  if (s.rotating)
    add_templated(r, s.rotating, 1, 100, 100, 50, 50, "nogg.svg", [skin](int) { return spinning_values(skin); });
  if (s.trail) {
    add_templated(r, s.trail, 2, 100, 100, 0, 0, "nogg_trail.svg", [skin](int f) {
      return Values{{"x", f == 0 ? "45" : "55"},
                    {"y", f == 0 ? "53" : "47"},
                    {"colour", hex(skin.trail_colour)},
                    {"core", hex(lighter(skin.trail_colour, 0.3))},
                    {"extra", ""}};
    });
  }
}

}  // namespace

void register_skin_sprites(AssetRegistry& r) {
  for (const Skin& s : skins()) add_skin(r, s);

  // The "Random" choice in the shop: a grey bot with a question mark on its visor.
  Skin mystery{nullptr,
               nullptr,
               nullptr,
               nullptr,
               {214, 214, 220},
               {170, 170, 180},
               {180, 180, 190},
               {120, 120, 130},
               {120, 120, 130},
               {180, 180, 190},
               {0, 0, 0},
               "",
               "",
               ""};
  mystery.front = "<path d=\"" + question_path(50, 52, 22) +
                  "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"5.5\" stroke-linecap=\"round\" "
                  "stroke-linejoin=\"round\"/>";
  add_templated(r, "random_vulk", 1, 100, 100, 50, 50, "nogg.svg", [mystery](int) { return skin_values(mystery, 0); });
}

}  // namespace vk::art
