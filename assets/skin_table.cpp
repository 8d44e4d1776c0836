// The table of skins: one row per character, in catalogue order. The rules that turn a row into its
// pictures are in skin_sprites.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "assets/digits.h"
#include "assets/skin_art.h"

namespace vk::art {

namespace {

// Colours a skin uses in more than one of its layers.
namespace borshch {
// Dill is shared by the sprigs in .pattern, the stalk in .front and the sprig on the first trail
// drop. The small square in the second trail frame writes {150, 214, 110} out by hand, which is
// the same value as cucumber, so a new cucumber colour has to be entered there too.
constexpr Rgb bowl{252, 252, 255}, bowl_edge{196, 200, 216}, dill{58, 150, 44}, cucumber{150, 214, 110};
}
namespace ghost {
// The sheet in .body_shape and the two arms in .ears take both colours, so the arms look cut from
// the same cloth. For the same reason the row gives 0.62 three times over, for each arm and for
// the sheet, and again as .body_opacity; change them together or the arms will stand out.
constexpr Rgb body{250, 250, 255}, outline{168, 176, 212};
}
namespace orc {
// The two tusks in .face and the small block between them in .front share ivory, so they read as
// one set of teeth. The tusks are drawn with ivory_edge round them, while the block is given no
// edge colour.
constexpr Rgb ivory{248, 240, 214}, ivory_edge{180, 166, 128}, hair{44, 44, 40};
}
namespace fire {
// Flames come in pairs, a larger one in outer and a smaller one in inner, and the outer must be
// written first because SVG paints later shapes over earlier ones. accent colours both .accent and
// the plain feet under the flames, so the feet keep matching the rest of the bot.
constexpr Rgb accent{226, 78, 30}, outer{255, 120, 40}, inner = scheme_yellow;
}
namespace helga {
// The hair colours reach the braids through hex(), because that part of the row is raw SVG text
// and needs the colour as a string. The fringe under the helmet and the petals of the second trail
// frame use the same hair value, so one edit here recolours all of them.
constexpr Rgb hair{247, 230, 57}, hair_edge{206, 176, 28}, steel{196, 202, 216}, steel_edge{120, 128, 148},
    horn{255, 250, 236};
}
namespace icy {
// Accent is used for .accent and for both ears. The ice shard in the second trail frame takes
// ice_edge from here but writes its fill out as {196, 244, 255}, the same value as ice, so a
// change to ice has to be repeated there.
constexpr Rgb accent{96, 206, 236}, ice{196, 244, 255}, ice_edge{80, 178, 214};
}
namespace jester {
// The cap is split at x = 50, purple on the left and yellow on the right, and its two side horns
// take the opposite colours. The row's .accent repeats the purple as plain numbers, {105, 54,
// 167}, and does not follow a change made here.
constexpr Rgb purple{105, 54, 167}, yellow = scheme_yellow, green{76, 200, 90};
}
namespace harley {
// Red and black swap sides from layer to layer: the left foot, ear and half of the suit are red,
// while the lower left diamond is black so that it shows on that red half. Swap both sides
// together, or a diamond vanishes into its background.
constexpr Rgb red{237, 0, 0}, black{28, 28, 32};
}
namespace priestess {
// Gold ties the circlet, the robe's trim and the sparks of the trail together. The hood is painted
// in .behind with a shape reaching from y = 0 to y = 92, so it frames the body on both sides.
constexpr Rgb gold{255, 196, 60}, hood{84, 4, 18};
}
namespace freddy {
// The accent has the same numbers as the row's .body, {204, 12, 12}, so the plain left ear matches
// the sweater; the body does not read this constant, and both must change together. Green serves
// the four stripes and the second trail frame. The right ear is the leather glove, with its blades
// drawn as four strokes in one line.
constexpr Rgb accent{204, 12, 12}, green{58, 134, 44}, hat{122, 86, 50}, hat_dark{80, 54, 30}, leather{140, 92, 46},
    blade{214, 220, 230};
}
namespace iron {
// The gold equals the row's .accent, {246, 222, 88}, which is written there as numbers. gold_dark
// is for the seams drawn over the face plate, where the lighter gold would hardly show against the
// visor's {240, 200, 66}.
constexpr Rgb gold{246, 222, 88}, gold_dark{196, 150, 30};
}

}  // namespace

// Each call builds the whole table afresh, joining the SVG strings of all the rows, so a caller
// that needs it repeatedly should keep the result. The rows use designated initialisers: the
// fields must be written in the order Skin declares them, and a field that is left out keeps the
// default Skin gives it. Picture names can't be derived from one another (freddynogg_main goes
// with freddy_trail), so each is spelled out. A row names a .trail exactly when it also has a
// .trail_piece.
std::vector<Skin> skin_table() {
  // Layers are drawn around the middle line x = 50, so a shape from x to x + w has its twin at 100
  // - x - w: a foot at 29 that is 15 wide pairs with one at 56. Shapes passed to mirrored() are
  // written for the left half alone; where the sides differ in colour, both are written out.
  // Within a layer the order of the + terms is the painting order. A .trail_piece is drawn around
  // (0, 0) instead, and its argument picks the picture: 0 gives the first and any other number the
  // second.
  return {
      // Trophy Nogg: cup handles for ears, a plinth with a name plate for feet, a crown.
      {.main = "trophynogg_main",
       .rotating = "trophynogg_rotating",
       .general = "trophynogg_general",
       .trail = "trophynogg_trail",
       .body = {255, 214, 40},
       .outline = {206, 148, 0},
       .accent = {236, 170, 0},
       .visor = {104, 66, 8},
       .eye = {255, 244, 200},
       .eyes = Eyes::happy,
       .feet = path("M40 80 L60 80 L57 88 L43 88 Z", {226, 158, 0}) + rounded_rect(28, 86, 44, 9, 3.5, {122, 78, 28}) +
               rounded_rect(41, 88, 18, 4.5, 1.5, {255, 214, 40}),
       .ears = mirrored(line("M18 36 Q2 34 3 49 Q4 63 18 62", {206, 148, 0}, 8.5) +
                        line("M18 36 Q2 34 3 49 Q4 63 18 62", {255, 200, 30}, 4.5)),
       .pattern = line("M23 44 Q24 28 38 23", {255, 246, 190}, 4, 0.8) + star(50, 77, 7, 3, 5, {255, 250, 225}),
       .front = path("M30 25 L27 5 L39 15 L50 2 L61 15 L73 5 L70 25 Q50 29 30 25 Z", {255, 210, 50}, {200, 140, 0}, 2) +
                circle(27, 5, 3, {255, 245, 190}) + circle(50, 2.5, 3.5, {255, 245, 190}) +
                circle(73, 5, 3, {255, 245, 190}) + circle(50, 20, 3.5, ruby_red) + sparkle(87, 14, 7, white) +
                sparkle(12, 22, 4.5, white) + sparkle(86, 76, 4, white),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // The first frame is a coin. The dark disc of radius 12 is painted first and the
             // bright one of 9.5 over it, which leaves a rim 2.5 wide; in the other order the dark
             // disc would hide the face of the coin.
             if (f == 0)
               return circle(0, 0, 12, {214, 156, 0}) + circle(0, 0, 9.5, {255, 214, 40}) +
                      star(0, 0.5, 6, 2.6, 5, {255, 246, 200});
             // The sparkles differ in size and lie on opposite sides of the centre, so the second
             // frame doesn't look like a smaller coin.
             return sparkle(-5, -3, 11, {255, 200, 30}) + sparkle(8, 8, 6, {255, 226, 120});
           }},
      // Borshch Nogg: the lower half is a bowl banded yellow, green and red, with a spoon standing in the
      // soup, dill and cucumber floating on top, half a boiled egg on the head and an ice cube to keep it
      // cold. Its rotating picture is the shared ironnogg_rotating.
      {.main = "funkynogg_main",
       .general = "funkynogg_general",
       .trail = "funkynogg_trail",
       .body = {244, 104, 198},
       .outline = {196, 46, 150},
       .accent = {232, 80, 180},
       .visor = {104, 18, 72},
       .eye = {255, 232, 248},
       .behind = line("M76 60 L90 16", {176, 182, 196}, 4.5) + ellipse(91, 12, 5.5, 8, {196, 202, 214}),
       .feet = rounded_rect(36, 86, 28, 6, 3, borshch::bowl_edge),
       .pattern = path("M11 64 L89 64 Q87 91 50 91 Q13 91 11 64 Z", borshch::bowl, borshch::bowl_edge, 2) +
                  rounded_rect(9, 61, 82, 7, 3.5, borshch::bowl, 1) +
                  path("M9 64.5 a3.5 3.5 0 0 1 3.5 -3.5 L87.5 61 a3.5 3.5 0 0 1 3.5 3.5", borshch::bowl,
                       borshch::bowl_edge, 1.5) +
                  rounded_rect(18, 73, 64, 3, 1.5, {253, 185, 19}) + rounded_rect(19.5, 76, 61, 3, 1.5, {0, 130, 80}) +
                  rounded_rect(22, 79, 56, 3, 1.5, {200, 40, 50}) +
                  line("M22 36 l4 -3 M24 34.5 l0 -4 M24 34.5 l-3.5 -1.5", borshch::dill, 1.8) +
                  line("M75 38 l4 -3 M77 36.5 l0 -4 M77 36.5 l-3.5 -1.5", borshch::dill, 1.8) +
                  rounded_rect(70, 24, 7, 7, 2, borshch::cucumber) + rounded_rect(24, 26, 6, 6, 2, borshch::cucumber),
       .front = ellipse(50, 20, 15, 9.5, white) + circle(50, 20.5, 6, {255, 196, 30}) +
                line("M61 13 L67 3 M64 8 L70 7 M65 6 L61 1", borshch::dill, 2.5) +
                rounded_rect(13, 55, 12, 12, 3, {200, 240, 255}) + line("M16 58 L19 58", white, 2),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // This pink is stronger than the row's body colour {244, 104, 198} and is kept local
             // because both frames need it. The lambda captures nothing, so what it uses must be a
             // parameter, a local or a namespace constant.
             const Rgb pink{239, 67, 204};
             // One large drop with its tip at y = -13. The arc joins (9, 4) to (-9, 4) with radius
             // 9, exactly half their distance, so it is a half circle whose lowest point is y = 13
             // and the drop is centred in height. The last arc flag, 1, sends it round the bottom;
             // with 0 it would bend up into the drop.
             if (f == 0)
               return path("M0 -13 Q9 -2 9 4 A9 9 0 0 1 -9 4 Q-9 -2 0 -13 Z", pink) +
                      circle(-2.5, 3, 2.5, {255, 180, 236}) + line("M9 -10 l3 -3 M10 -11 l0 -4", borshch::dill, 1.6);
             // Two smaller drops made the same way, with half circles of radius 6 and 5, so each
             // radius must stay half the distance between its end points: from x = 0 to -12 is 12,
             // and from 12 to 2 is 10. The square above them stands for a piece of the soup's
             // cucumber.
             return path("M-6 -9 Q0 -2 0 2 A6 6 0 0 1 -12 2 Q-12 -2 -6 -9 Z", pink) +
                    path("M7 -1 Q12 5 12 8 A5 5 0 0 1 2 8 Q2 5 7 -1 Z", pink) +
                    rounded_rect(3, -14, 6, 6, 1.5, {150, 214, 110});
           }},
      // Pocket Nogg: the catching ball, a white lower half, a black band and a button in front.
      {.main = "troopernogg_main",
       .rotating = "troopernogg_rotating",
       .general = "troopernogg_general",
       .trail = "troopernogg_trail",
       .body = {255, 29, 30},
       .outline = {186, 10, 20},
       .accent = {56, 56, 60},
       .visor = {46, 46, 52},
       .eye = white,
       .pattern = band(68, 85, white) + band(65, 71, {36, 36, 40}) + line("M30 28 Q36 23 44 22", {255, 140, 140}, 4),
       .front = "<circle cx=\"50\" cy=\"68\" r=\"7\" fill=\"#ffffff\" stroke=\"#242428\" stroke-width=\"3.5\"/>" +
                circle(50, 68, 2.5, {220, 220, 226}),
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // The two halves share their end points and radius and differ in the arc's last flag:
             // 1 goes over the top for the red half, 0 under the bottom for the white one. The
             // dark line then hides the seam, the ring closes the edge and the button comes last
             // so that it sits on the line. The button is raw SVG text because it carries a fill
             // and a stroke in one element.
             std::string ball =
                 path("M-10 0 A10 10 0 0 1 10 0 Z", {255, 29, 30}) + path("M-10 0 A10 10 0 0 0 10 0 Z", white) +
                 line("M-10 0 L10 0", {36, 36, 40}, 2.5) + ring(0, 0, 10, {36, 36, 40}, 1.5) +
                 "<circle cx=\"0\" cy=\"0\" r=\"3.2\" fill=\"#ffffff\" stroke=\"#242428\" stroke-width=\"2\"/>";
             // Both frames share one drawing. SVG turns and scales around the origin, so the ball
             // has to be centred on (0, 0) or it would also shift sideways. At 0.75 the radius of
             // 10 becomes 7.5, and the outlines get thinner in the same proportion.
             return f == 0 ? ball : group("rotate(40) scale(0.75)", ball);
           }},
      // Blue Nogg: a calm hero with a soft cape, a quiet smile and a cloud on the chest.
      {.main = "supernogg_main",
       .rotating = "supernogg_rotating",
       .general = "supernogg_general",
       .trail = "supernogg_trail",
       .body = {92, 140, 224},
       .outline = {48, 84, 166},
       .accent = {56, 92, 176},
       .visor = {26, 38, 84},
       .eye = {196, 232, 255},
       .belt = {150, 190, 245},
       .eyes = Eyes::calm,
       .behind =
           path("M22 44 Q10 70 6 93 Q20 86 30 92 Q40 86 50 93 Q60 86 70 92 Q80 86 94 93 Q90 70 78 44 Z", {40, 64, 146}),
       .pattern = line("M28 29 Q34 24 42 23", {170, 200, 250}, 4),
       .face = line("M45 62 Q50 65.5 55 62", {196, 232, 255}, 2.2),
       .front = circle(45, 73.5, 3.4, white) + circle(50, 72, 4.2, white) + circle(55, 73.8, 3.2, white) +
                rounded_rect(42, 73, 16, 4.3, 2, white),
       .trail_piece =
           [](int f) {
             // Both shades are local to the trail: light makes the cloud and blue the tint and the
             // ring. Neither is the body's {92, 140, 224}, so recolouring the body leaves the
             // trail as it is.
             const Rgb blue{64, 102, 187}, light{150, 186, 240};
             // Three light discs overlap into one cloud without visible joins, because they share
             // one solid colour. The blue disc is half transparent and comes last, so it tints the
             // middle of the cloud; placed first, it would be hidden.
             if (f == 0)
               return circle(-6, 3, 8, light) + circle(5, 3, 8.5, light) + circle(0, -4, 8, light) +
                      circle(-1, 2, 5, blue, 0.5);
             // The puff and the ring stay apart: their centres are 12 and 11 units away from each
             // other, about 16.3 in a straight line, against radii of 7 and 4.5. The white disc
             // shares the puff's centre and must follow it to be seen.
             return circle(-4, 4, 7, light) + ring(8, -7, 4.5, blue, 2) + circle(-4, 4, 3, white, 0.7);
           }},
      // Ghost Nogg: a sheet with a rippled hem and two little waving arms. It floats, so it has no feet,
      // and it leaves the shared alternative_trail.
      {.main = "noirnogg_main",
       .rotating = "noirnogg_rotating",
       .general = "noirnogg_general",
       .body = ghost::body,
       .outline = ghost::outline,
       .accent = {214, 218, 240},
       .visor = {0, 0, 0},
       .eye = {58, 62, 92},
       .eyes = Eyes::hollow,
       .ears = path("M17 54 Q6 50 5 60 Q11 57 17 63 Z", ghost::body, ghost::outline, 1.6, 0.62) +
               path("M83 54 Q94 50 95 60 Q89 57 83 63 Z", ghost::body, ghost::outline, 1.6, 0.62),
       .face = ellipse(50, 64, 4.5, 5.5, {58, 62, 92}) + ellipse(29, 60, 4, 2.5, {255, 170, 200}, 0.5) +
               ellipse(71, 60, 4, 2.5, {255, 170, 200}, 0.5),
       .no_feet = true,
       .no_belt = true,
       .no_visor = true,
       .body_shape = path("M16 50 Q16 16 50 16 Q84 16 84 50 L84 82 Q78 93 72.7 84 Q67.3 93 61.3 84 Q55.7 93 50 84 "
                          "Q44.3 93 38.7 84 Q32.7 93 27.3 84 Q22 93 16 82 Z",
                          ghost::body, ghost::outline, 2.2, 0.62),
       .body_opacity = 0.62,
       .floating = true},
      // Orc Nogg: long pointed ears, a black crest, tusks over the lip and a scar: rarrrrh.
      {.main = "orcnogg_main",
       .rotating = "orcnogg_rotating",
       .general = "orcnogg_general",
       .trail = "orcnogg_trail",
       .body = {108, 172, 74},
       .outline = {50, 108, 36},
       .accent = {88, 150, 58},
       .visor = {36, 42, 26},
       .eye = {255, 204, 0},
       .belt = {122, 84, 50},
       .eyes = Eyes::angry,
       .behind = path("M38 24 L40 7 L45 15 L50 1 L55 15 L60 7 L62 24 Z", orc::hair),
       .feet = rounded_rect(28, 77, 17, 12, 5, {104, 70, 40}) + rounded_rect(55, 77, 17, 12, 5, {104, 70, 40}),
       .ears = mirrored(path("M19 42 L0 28 L5 52 Q8 63 19 63 Z", {96, 160, 64}, {50, 108, 36}, 2) +
                        path("M15 45 L5 35 L8 52 Q10 58 15 58 Z", {74, 130, 50})),
       .pattern = line("M66 24 L75 34 M68 31 L73 26", {50, 108, 36}, 2.2),
       .face = path("M21 40 Q36 33 48 41 L52 41 Q64 33 79 40 L79 35 Q50 27 21 35 Z", {80, 136, 54}) +
               path("M33 74 L36.5 60 L41 74 Z", orc::ivory, orc::ivory_edge, 1.2) +
               path("M59 74 L63.5 60 L67 74 Z", orc::ivory, orc::ivory_edge, 1.2),
       .front = rounded_rect(45, 70.5, 10, 6, 2, orc::ivory),
       .antenna = false,
       .trail_piece =
           [](int f) {
             // Slime fills the blob and both loose drops, and dark is its outline. They are local
             // to the trail and a little darker than the skin's own body and outline shades would
             // suggest, so the row's colours can change without them.
             const Rgb slime{96, 170, 60}, dark{58, 120, 40};
             // The blob is one closed path, and its text is split over two string literals that
             // the compiler joins. The space at the end of the first literal matters: without it,
             // -13 and 10 would run together into -1310 and bend the blob out of shape. The pale
             // spot and the two loose drops are added after it, the drops at opposite corners.
             const std::string splat = path(
                                           "M-9 -4 Q-12 -13 -3 -10 Q2 -15 6 -9 Q14 -9 11 -1 Q15 7 6 8 Q2 14 -4 9 Q-13 "
                                           "10 -11 2 Q-15 -1 -9 -4 Z",
                                           slime, dark, 1.5) +
                                       circle(-2, -2, 3, {150, 214, 110}) + circle(13, -12, 2.5, slime) +
                                       circle(-13, 11, 2, slime);
             // Turning the finished splat makes the second frame look like a different one, since
             // its drops are off centre. The drop at (13, -12) turns by 140 degrees and shrinks by
             // 0.8 to about (-1.8, 14), from the upper right to the bottom.
             return f == 0 ? splat : group("rotate(140) scale(0.8)", splat);
           }},
      // Fiery Nogg: flames for hair, and it walks in fire.
      {.main = "fierynogg_main",
       .rotating = "fierynogg_rotating",
       .general = "fierynogg_general",
       .trail = "fierynogg_trail",
       .body = {246, 140, 70},
       .outline = {206, 88, 34},
       .accent = fire::accent,
       .visor = {82, 24, 8},
       .eye = {255, 230, 110},
       .belt = scheme_yellow,
       .eyes = Eyes::glow,
       .behind =
           path("M22 38 Q14 18 27 5 Q29 17 37 20 Q35 7 49 -1 Q52 13 60 18 Q63 7 72 5 Q85 20 78 38 Z", fire::outer) +
           path("M31 38 Q27 25 35 16 Q37 24 43 26 Q43 16 51 9 Q54 20 60 24 Q63 18 67 15 Q74 26 69 38 Z", fire::inner),
       .feet = plain_feet(fire::accent) + flame(30, 92, 14, 18, fire::outer) + flame(40, 92, 12, 15, fire::outer) +
               flame(60, 92, 12, 15, fire::outer) + flame(70, 92, 14, 18, fire::outer) +
               flame(31, 91, 7, 10, fire::inner) + flame(69, 91, 7, 10, fire::inner),
       .pattern = line("M28 30 Q34 24 42 23", {255, 200, 150}, 4),
       .front = flame(50, 84, 9, 10, {230, 60, 20}) + flame(50, 83, 4.5, 5.5, fire::inner),
       .antenna = false,
       .trail_piece =
           [](int f) {
             // The yellow flame is about half the size of the orange one (9 and 14 against 18 and
             // 26) and is painted second, so the orange shows around it as the cooler edge.
             if (f == 0) return flame(0, 12, 18, 26, fire::outer) + flame(0, 11, 9, 14, fire::inner);
             // Two separate flames of different size, and just the larger has a yellow heart, at
             // half its size (6 and 9 against 12 and 18). The heart comes after both orange shapes
             // so that neither can cover it.
             return flame(-5, 10, 12, 18, fire::outer) + flame(7, 12, 9, 13, fire::outer) +
                    flame(-5, 9, 6, 9, fire::inner);
           }},
      // Dark Nogg: the villain's high collar and cape, two horns and a jagged grin.
      {.main = "darknogg_main",
       .rotating = "darknogg_rotating",
       .general = "darknogg_general",
       .trail = "darknogg_trail",
       .body = {62, 66, 80},
       .outline = {24, 26, 34},
       .accent = {150, 28, 44},
       .visor = {14, 14, 18},
       .eye = {255, 54, 54},
       .belt = {150, 28, 44},
       .eyes = Eyes::angry,
       .behind = path("M20 54 Q8 80 8 94 L92 94 Q92 80 80 54 Z", {34, 36, 46}) +
                 mirrored(path("M22 56 L2 14 L32 34 Z", {130, 20, 36}, {70, 10, 20}, 2)),
       .pattern = line("M28 30 Q34 25 42 24", {100, 104, 122}, 3.5),
       .face = line("M39 62 L43 65 L47 62 L50 65 L53 62 L57 65 L61 62", {255, 54, 54}, 1.8),
       .front = path("M31 24 L34 6 L43 19 Z M57 19 L66 6 L69 24 Z", {62, 66, 80}, {24, 26, 34}, 2.2),
       .antenna = false,
       .trail_piece =
           [](int f) {
             // The smoke is a little lighter than the body's {62, 66, 80}, and both frames use it
             // at 0.85 opacity.
             const Rgb smoke{70, 72, 88};
             // The discs are slightly transparent, so the places where they overlap come out
             // denser: two layers at 0.85 cover 1 - 0.15 * 0.15, nearly 0.98, which gives the
             // smoke some depth. The red spark follows them at full strength; painted earlier, it
             // would be dulled by the smoke.
             if (f == 0)
               return circle(-5, 3, 9, smoke, 0.85) + circle(6, 1, 8, smoke, 0.85) + circle(0, -7, 7, smoke, 0.85) +
                      circle(3, -1, 2.5, {255, 54, 54});
             // The spark shares the centre (-4, 4) with the larger puff, so the two have to be
             // moved together.
             return circle(-4, 4, 7, smoke, 0.85) + circle(7, -6, 5, smoke, 0.85) + circle(-4, 4, 2, {255, 54, 54});
           }},
      // The Usual Nogg: the plain bot, which leaves a soft white puff (the ghost's trail too).
      {.main = "alvulk_down",
       .rotating = "alvulk_rotating",
       .general = "al_vulk_general",
       .trail = "alternative_trail",
       .body = {252, 252, 252},
       .outline = {200, 200, 208},
       .accent = scheme_orange,
       .visor = {62, 64, 74},
       .eye = {180, 238, 255},
       .belt = {255, 190, 140},
       .trail_piece =
           [](int f) {
             // A soft grey that serves as the rim of the puffs; without it a white trail would
             // disappear against a light background.
             const Rgb edge{206, 208, 222};
             // Each white disc has the centre of a grey one and a radius 1.5 smaller (9 and 7.5,
             // 10 and 8.5), which leaves a thin rim. All the grey discs must come before all the
             // white ones: the puffs overlap, and a grey disc painted later would draw a line
             // through its neighbour instead of leaving one cloud with a single outline.
             if (f == 0)
               return circle(-6, 3, 9, edge) + circle(6, 2, 10, edge) + circle(0, -6, 9, edge) +
                      circle(-6, 3, 7.5, white) + circle(6, 2, 8.5, white) + circle(0, -6, 7.5, white);
             // These two puffs don't touch, as their centres are about 16.3 apart and their radii
             // add up to 13, so each keeps its own full rim. The white discs are again 1.5 smaller
             // than the grey ones.
             return circle(-5, 5, 7, edge) + circle(7, -6, 6, edge) + circle(-5, 5, 5.5, white) +
                    circle(7, -6, 4.5, white);
           }},
      // Helga Nogg: two blonde braids under a horned helmet.
      {.main = "helganogg_main",
       .rotating = "helganogg_rotating",
       .general = "helganogg_general",
       .trail = "helganogg_trail",
       .body = {255, 180, 198},
       .outline = {226, 112, 142},
       .accent = {255, 122, 148},
       .visor = {94, 32, 54},
       .eye = white,
       .belt = {255, 122, 148},
       .eyes = Eyes::lashes,
       .behind = mirrored("<g fill=\"" + hex(helga::hair) + "\" stroke=\"" + hex(helga::hair_edge) +
                          "\" stroke-width=\"1.5\"><circle cx=\"14\" cy=\"64\" r=\"7\"/><circle cx=\"10\" cy=\"74\" "
                          "r=\"6.5\"/><circle cx=\"8\" cy=\"84\" r=\"5.5\"/></g>" +
                          circle(8, 91, 3.8, {255, 96, 136})),
       .face = circle(30, 62, 3.5, {255, 122, 148}, 0.8) + circle(70, 62, 3.5, {255, 122, 148}, 0.8),
       .front = mirrored(path("M24 27 Q7 22 9 4 Q15 16 30 19 Z", helga::horn, {200, 190, 160}, 1.5)) +
                path("M19 37 Q19 12 50 12 Q81 12 81 37 Q50 28 19 37 Z", helga::steel, helga::steel_edge, 2) +
                path("M21 34 Q50 26 79 34 L80 38.5 Q50 30 20 38.5 Z", helga::hair, helga::hair_edge, 1) +
                line("M50 13 L50 30", helga::steel_edge, 3) + circle(30, 29, 1.6, helga::steel_edge) +
                circle(70, 29, 1.6, helga::steel_edge),
       .antenna = false,
       .trail_piece =
           [](int f) {
             // The first frame is a heart in the accent pink and returns at once; the rest of the
             // lambda builds the flower of the second frame.
             if (f == 0) return heart(0, 0, 13, {255, 122, 148});
             // Starts empty and collects one circle per petal, so the centre can be added after
             // all of them.
             std::string petals;
             // Five petals go with the step of 72 degrees below, since 5 * 72 = 360. A different
             // number of petals needs a step of 360 divided by that number, or the ring will not
             // close evenly.
             for (int i = 0; i < 5; ++i) {
               // The angle is turned into radians for cos and sin. Since y grows downwards in SVG,
               // -90 degrees points up: petal 0 lands at (0, -7) and petal 1, at -18 degrees, near
               // (6.7, -2.2), so the petals go clockwise from the top.
               const double a = (i * 72 - 90) * 3.14159265358979 / 180;
               // Neighbouring petals have centres about 8.2 apart and radii of 5.5, so they
               // overlap and leave no gaps in the ring. The flower reaches 7 + 5.5 = 12.5 from the
               // centre, close to the size given to the heart, which keeps the frames alike in
               // size.
               petals += circle(7 * std::cos(a), 7 * std::sin(a), 5.5, helga::hair);
             }
             // The pink centre is painted last. The petals leave a hole about 2 units wide from
             // the middle outwards, and the radius of 4.5 covers it with room to spare.
             return petals + circle(0, 0, 4.5, {255, 122, 148});
           }},
      // Icy Nogg: a crown of ice, frosted facets, icicles under the visor and a snowflake on the chest.
      {.main = "icynogg_main",
       .rotating = "icynogg_rotating",
       .general = "icynogg_general",
       .trail = "icynogg_trail",
       .body = {214, 248, 255},
       .outline = {104, 192, 222},
       .accent = icy::accent,
       .visor = {20, 66, 108},
       .eye = {1, 255, 255},
       .eyes = Eyes::glow,
       .feet = rounded_rect(28, 77, 17, 12, 3.5, {150, 226, 246}) + rounded_rect(55, 77, 17, 12, 3.5, {150, 226, 246}),
       .ears = rounded_rect(4, 42, 12, 24, 3.5, icy::accent) + rounded_rect(84, 42, 12, 24, 3.5, icy::accent),
       .pattern = path("M21 44 L29 27 L35 31 L26 48 Z", white, kNoStroke, 0, 0.75) +
                  path("M72 26 L78 30 L76 35 Z", white, kNoStroke, 0, 0.75) + snowflake(50, 77, 6.5, {60, 170, 210}, 2),
       .face =
           path("M31 68 L34 76 L37 68 Z M45 68 L48.5 79 L52 68 Z M62 68 L65 75 L68 68 Z", icy::ice, icy::ice_edge, 1.2),
       .front =
           path("M27 27 L31 8 L39 22 Z M42 22 L50 0 L58 22 Z M61 22 L69 8 L73 27 Z", icy::ice, icy::ice_edge, 1.6) +
           line("M49 6 L47 15", white, 1.8),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // The same helper draws the snowflake on the chest, there at 6.5 with a stroke of 2;
             // here the size is doubled to 13 and the stroke raised to 3 so that it still looks
             // sturdy on its own.
             if (f == 0) return snowflake(0, 0, 13, {1, 200, 230}, 3);
             // A shard with five straight, uneven sides, closed by Z. The white streak runs from
             // (-1, -8) to (-3, 4), inside the outline, and must follow the fill to be visible.
             return path("M0 -14 L7 -2 L3 13 L-4 12 L-7 -1 Z", {196, 244, 255}, icy::ice_edge, 1.5) +
                    line("M-1 -8 L-3 4", white, 1.8);
           }},
      // The Jester: a two-coloured cap with bells, a ruff with bells, painted diamonds and a round red nose.
      {.main = "jester_main",
       .rotating = "jester_rotating",
       .general = "jester_general",
       .trail = "jester_trail",
       .body = {240, 230, 252},
       .outline = {168, 138, 210},
       .accent = {105, 54, 167},
       .visor = {50, 24, 82},
       .eye = {255, 230, 120},
       .pattern = path("M18 70 L26 80 L34 70 L42 80 L50 70 L58 80 L66 70 L74 80 L82 70 L82 67 L18 67 Z", white,
                       {168, 138, 210}, 1.5) +
                  circle(26, 80, 2.5, jester::yellow) + circle(42, 80, 2.5, jester::green) +
                  circle(58, 80, 2.5, jester::yellow) + circle(74, 80, 2.5, jester::green),
       .face = diamond(38.5, 40, 2.5, 3.5, {197, 148, 249}) + diamond(61.5, 40, 2.5, 3.5, {197, 148, 249}) +
               circle(50, 61, 4, {240, 50, 60}) + circle(48.8, 59.8, 1.2, white),
       .front = path("M26 28 Q10 8 2 20 Q16 17 32 24 Z", jester::yellow, {200, 150, 0}, 1.5) +
                path("M74 28 Q90 8 98 20 Q84 17 68 24 Z", jester::purple, {70, 30, 120}, 1.5) +
                path("M44 18 Q48 2 58 4 Q54 10 56 18 Z", jester::green, {40, 140, 60}, 1.5) +
                circle(4, 20, 4, jester::yellow) + circle(96, 20, 4, jester::yellow) +
                circle(58, 4.5, 3.2, jester::yellow) +
                path("M18 37 Q20 16 50 15 L50 32 Q30 31 18 37 Z", jester::purple) +
                path("M50 15 Q80 16 82 37 Q70 31 50 32 Z", jester::yellow),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // Confetti with one piece in each quarter around the centre, so nothing overlaps and
             // the order of the terms makes no difference to the picture.
             if (f == 0)
               return diamond(-6, -4, 5, 7, jester::purple) + circle(7, -6, 4, jester::yellow) +
                      rounded_rect(0, 4, 9, 4, 2, jester::green) + circle(-8, 9, 2.5, {254, 118, 118});
             // The same four kinds of piece change places: the diamond goes from upper left to
             // lower right and the bar from lower right to upper left. The diamond and the larger
             // disc also trade purple and yellow, so alternating the frames looks like confetti
             // tumbling. The bar stays green.
             return diamond(6, 5, 5, 7, jester::yellow) + circle(-7, 6, 4, jester::purple) +
                    rounded_rect(-8, -10, 9, 4, 2, jester::green) + circle(8, -9, 2.5, scheme_blue);
           }},
      // Harley Nogg: red and black, the pigtails, the suit, the ears, diamonds on the brow and a heart on the
      // cheek.
      {.main = "harleynogg_main",
       .rotating = "harleynogg_rotating",
       .general = "harleynogg_general",
       .trail = "harleynogg_trail",
       .body = {252, 252, 252},
       .outline = {196, 196, 204},
       .accent = {30, 30, 34},
       .visor = {30, 30, 36},
       .eye = {140, 220, 255},
       .eyes = Eyes::lashes,
       .behind = path("M26 30 Q2 14 2 44 Q6 36 14 38 Q8 30 20 36 Z", harley::red) + circle(24, 31, 3.5, harley::black) +
                 path("M74 30 Q98 14 98 44 Q94 36 86 38 Q92 30 80 36 Z", harley::black) +
                 circle(76, 31, 3.5, harley::red),
       .feet = rounded_rect(29, 77, 15, 12, 6, harley::red) + rounded_rect(56, 77, 15, 12, 6, harley::black),
       .ears = rounded_rect(5, 43, 11, 23, 5.5, harley::red) + rounded_rect(84, 43, 11, 23, 5.5, harley::black),
       .pattern = half_band(67, 85, true, harley::red) + half_band(67, 85, false, harley::black) +
                  diamond(37, 27, 3.5, 5, harley::red) + diamond(63, 27, 3.5, 5, harley::black) +
                  diamond(41, 76, 3, 4.5, harley::black) + diamond(59, 76, 3, 4.5, harley::red),
       .face = heart(70, 64, 3.2, harley::red),
       .antenna = false,
       .no_belt = true,
       .trail_piece = [](int f) { return diamond(0, 0, 9, 13, f == 0 ? harley::red : harley::black); }},
      // The Priestess (the melting skin): a deep hood, a gold circlet with a ruby, a robe with gold trim and a
      // ruby at the throat.
      {.main = "melnogg_main",
       .rotating = "melnogg_rotating",
       .general = "melnogg_general",
       .trail = "melnogg_trail",
       .body = {150, 24, 40},
       .outline = {90, 0, 14},
       .accent = {110, 10, 26},
       .visor = {40, 0, 6},
       .eye = {255, 150, 70},
       .eyes = Eyes::glow,
       .behind = path("M10 66 Q6 22 50 0 Q94 22 90 66 Q92 84 84 92 L16 92 Q8 84 10 66 Z", priestess::hood),
       .feet = rounded_rect(24, 80, 52, 10, 5, {110, 10, 26}),
       .pattern = line("M34 69 L50 84 L66 69", priestess::gold, 3) + line("M26 28 Q50 18 74 28", {190, 50, 66}, 2),
       .front = line("M22 33 Q50 25 78 33", priestess::gold, 3.5) + circle(50, 28.5, 5, {236, 1, 17}) +
                circle(48.5, 27, 1.8, {255, 200, 200}) + diamond(50, 72, 3.5, 5, {236, 1, 17}),
       .antenna = false,
       .no_ears = true,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // The dark outer colour of the flames in both frames; the brighter heart is written
             // out in each of them.
             const Rgb ember{150, 0, 12};
             // The bright flame is about half the size of the dark one (7 and 11 against 14 and
             // 24) and follows it, so a dark edge remains. The gold spark sits off to the upper
             // right, clear of the middle.
             if (f == 0)
               return flame(0, 12, 14, 24, ember) + flame(0, 10, 7, 11, {236, 60, 30}) +
                      circle(8, -10, 2, priestess::gold);
             // A smaller flame built the same way, with two sparks on opposite sides where the
             // first frame has one, so the flame seems to shrink and scatter.
             return flame(0, 10, 10, 17, ember) + flame(0, 8, 5, 8, {236, 60, 30}) +
                    circle(-8, -6, 1.8, priestess::gold) + circle(9, 2, 1.5, priestess::gold);
           }},
      // Freddy Nogg: a striped sweater, a battered brown hat and a glove with four blades.
      {.main = "freddynogg_main",
       .rotating = "freddynogg_rotating",
       .general = "freddynogg_general",
       .trail = "freddy_trail",
       .body = {204, 12, 12},
       .outline = {128, 0, 0},
       .accent = freddy::accent,
       .visor = {44, 30, 20},
       .eye = {255, 220, 80},
       .feet = rounded_rect(29, 77, 15, 12, 6, {70, 50, 34}) + rounded_rect(56, 77, 15, 12, 6, {70, 50, 34}),
       .ears = rounded_rect(5, 43, 11, 23, 5.5, freddy::accent) + rounded_rect(83, 44, 13, 21, 5, freddy::leather) +
               line("M86 44 L86 26 M89 44 L91 24 M92 45 L96 27 M94 48 L99 33", freddy::blade, 2.2),
       .pattern = band(26, 31, freddy::green) + band(34, 39, freddy::green) + band(68.5, 73.5, freddy::green) +
                  band(77, 82, freddy::green),
       .face = line("M43 63 Q50 66 58 61", {255, 220, 80}, 1.8),
       .front = path("M29 24 Q29 5 50 5 Q71 5 71 24 Z", freddy::hat) + path("M40 7 Q50 12 60 7", freddy::hat_dark) +
                line("M40 8 Q50 13 60 8", freddy::hat_dark, 2) + rounded_rect(29, 17, 42, 5, 1.5, freddy::hat_dark) +
                ellipse(50, 25, 37, 5.5, freddy::hat),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // Rgb has to be named on the red, because a bare braced list is not allowed as an
             // operand of ?:. The red differs slightly from freddy::accent, so a change to that
             // constant leaves the trail alone.
             const Rgb c = f == 0 ? Rgb{209, 0, 0} : freddy::green;
             // Four claw marks in one path: each M lifts the pen and starts a new stroke, so they
             // share one colour and one width of 3. The strokes start 7 units apart (x = -10, -3,
             // 4, 11) and the frames differ in colour alone.
             return line("M-10 -12 Q-6 0 -9 12 M-3 -13 Q1 0 -2 13 M4 -12 Q8 0 5 12 M11 -10 Q14 0 12 10", c, 3);
           }},
      // Iron Nogg: a red armour with a gold face plate, gold joints and a glowing chest light.
      {.main = "ironnogg_main",
       .rotating = "ironnogg_rotating",
       .general = "ironnogg_general",
       .trail = "ironnogg_trail",
       .body = {200, 30, 38},
       .outline = {120, 10, 20},
       .accent = {246, 222, 88},
       .visor = {240, 200, 66},
       .eye = {236, 252, 255},
       .eyes = Eyes::slit,
       .feet = rounded_rect(29, 77, 15, 12, 5, iron::gold) + rounded_rect(56, 77, 15, 12, 5, iron::gold),
       .ears = rounded_rect(5, 43, 11, 23, 4, {170, 20, 30}) + rounded_rect(84, 43, 11, 23, 4, {170, 20, 30}) +
               rounded_rect(7, 50, 7, 9, 2, iron::gold) + rounded_rect(86, 50, 7, 9, 2, iron::gold),
       .pattern = line("M50 20 L50 33", {150, 16, 26}, 2) + line("M28 29 Q34 24 42 23", {240, 100, 100}, 3.5),
       .face = line("M40 60 L46 60 M54 60 L60 60", iron::gold_dark, 2) +
               line("M36 48 L36 64 M64 48 L64 64", iron::gold_dark, 1.5),
       .front = circle(50, 76, 6.5, {110, 200, 240}) + circle(50, 76, 4.5, {190, 245, 255}) + circle(50, 76, 2, white),
       .antenna = false,
       .no_belt = true,
       .trail_piece =
           [](int f) {
             // The glow is built from the outside in: a half transparent halo of 13, a gold disc
             // of 8.5 and a pale core of 4.5. Any other order would let a larger disc hide a
             // smaller one.
             if (f == 0)
               return circle(0, 0, 13, {255, 160, 40}, 0.55) + circle(0, 0, 8.5, iron::gold) +
                      circle(0, 0, 4.5, {255, 252, 220});
             // The second frame is an open ring, with nothing painted between it and the small
             // disc, so the background shows through. The disc has the pale blue {190, 245, 255}
             // of the chest light, and the two values are kept equal by hand.
             return ring(0, 0, 10, iron::gold, 3) + circle(0, 0, 4, {190, 245, 255});
           }},
      // The "Random" choice of the shop: a grey bot with a question mark on its visor; a shop picture only.
      {.general = "random_vulk",
       .body = {214, 214, 220},
       .outline = {170, 170, 180},
       .accent = {180, 180, 190},
       .visor = {120, 120, 130},
       .eye = {120, 120, 130},
       .belt = {180, 180, 190},
       .front = "<path d=\"" + question_path(50, 52, 22) +
                "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"5.5\" stroke-linecap=\"round\" "
                "stroke-linejoin=\"round\"/>"},
  };
}

}  // namespace vk::art
