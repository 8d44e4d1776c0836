// The rules that turn each row of the skin table (skin_table.cpp) into its pictures: a main picture
// (4 facings), a rotating picture (the victory sweep), a general picture (front view) and a trail picture
// (two pieces that alternate, from skin_trail.svg). Every picture but the trail's fills skin_bot.svg.
#include <string>

#include "assets/skin_art.h"
#include "assets/sprite_groups.h"

namespace vk::art {

namespace {

// --- Eyes --------------------------------------------------------------------------------------------

struct Facing {
  // Both eye values are the left edge of an eye 9 wide: 34 and 57 cover 34 to 43 and 57 to 66,
  // even about x = 50.
  double visor_x, visor_y, eye_left, eye_right, eye_y, eye_h;
};

// 0 down, 1 left, 2 up, 3 right: the visor and eyes slide toward where the bot goes.
Facing facing(int frame) {
  // Left and right are mirror images: eyes spanning 26 to 56 become 44 to 74. Other frame numbers
  // fall to the front view, which the general and spinning pictures ask for with 0.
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

// Draws one eye from the top-left corner (x, y) of a box 9 wide and h high. The radius is half the
// width, so the ends are full half circles. The flag left tells the lopsided styles which side
// faces the middle.
std::string one_eye(Eyes style, double x, double y, double h, bool left, Rgb eye, Rgb visor) {
  const double w = 9, r = 4.5;
  switch (style) {
    case Eyes::calm: {
      // Resting lids: only the lower half shows, with a soft lash line above.
      const double top = y + h * 0.45;
      // With y = 45 and h = 15 the flat lid is at 51.75 and the round bottom starts at 55.5. A
      // height under about 8.2 would put the lid below that start and fold the shape.
      return path("M" + num(x) + " " + num(top) + " L" + num(x + w) + " " + num(top) + " L" + num(x + w) + " " +
                      num(y + h - r) + " A" + num(r) + " " + num(r) + " 0 0 1 " + num(x) + " " + num(y + h - r) + " Z",
                  eye) +
             line("M" + num(x - 1.5) + " " + num(top - 1) + " L" + num(x + w + 1.5) + " " + num(top - 1), eye, 1.8);
    }
    case Eyes::angry: {
      // The inner top corner drops, a frown.
      const double inner_x = left ? x + w : x, outer_x = left ? x : x + w;
      // The right eye is traced the other way round, so its arc needs the opposite sweep flag;
      // with the same flag its bottom would curve upward.
      return path("M" + num(outer_x) + " " + num(y) + " L" + num(inner_x) + " " + num(y + h * 0.42) + " L" +
                      num(inner_x) + " " + num(y + h - r) + " A" + num(r) + " " + num(r) + " 0 0 " +
                      (left ? "1 " : "0 ") + num(outer_x) + " " + num(y + h - r) + " Z",
                  eye);
    }
    case Eyes::happy:
      // A curve reaches only halfway to its control point, so the arch peaks near 0.385 h, not
      // 0.05 h.
      return line("M" + num(x - 0.5) + " " + num(y + h * 0.72) + " Q" + num(x + w / 2) + " " + num(y + h * 0.05) + " " +
                      num(x + w + 0.5) + " " + num(y + h * 0.72),
                  eye, 4);
    case Eyes::hollow:
      // Larger than the usual box: 12.4 wide, and 18.6 high when h is 15.
      return ellipse(x + w / 2, y + h / 2, 6.2, h * 0.62, eye);
    case Eyes::slit: {
      // Narrow glowing slits that tilt down toward the middle.
      const double inner_x = left ? x + w + 2 : x - 2, outer_x = left ? x - 2 : x + w + 2;
      const double mid = y + h * 0.4;
      // For y = 45 and h = 15 the outer end spans 48 to 53 and the inner one 51 to 55, each 2 px
      // outside the box.
      return path("M" + num(outer_x) + " " + num(mid - 3) + " L" + num(inner_x) + " " + num(mid) + " L" + num(inner_x) +
                      " " + num(mid + 4) + " L" + num(outer_x) + " " + num(mid + 2) + " Z",
                  eye);
    }
    case Eyes::lashes: {
      // Lashes grow from the outer top corner, and dir turns them away from the middle.
      const double ox = left ? x : x + w, dir = left ? -1 : 1;
      return rounded_rect(x, y, w, h, r, eye) +
             line("M" + num(ox) + " " + num(y + 3) + " L" + num(ox + dir * 4) + " " + num(y - 1) + " M" +
                      num(ox - dir * 1.5) + " " + num(y + 0.5) + " L" + num(ox + dir * 1) + " " + num(y - 3.5),
                  eye, 1.8);
    }
    case Eyes::glow:
      // The faint halo reaches 3 px past the eye on all sides and comes first, so the solid eye
      // lies on top.
      return ellipse(x + w / 2, y + h / 2, w / 2 + 3, h / 2 + 3, eye, 0.3) + rounded_rect(x, y, w, h, r, eye);
    case Eyes::round:
      break;
  }
  (void)visor;
  // The round style leaves the switch and ends here, as would a style with no case of its own.
  return rounded_rect(x, y, w, h, r, eye);
}

std::string eyes_of(const Skin& s, const Facing& f) {
  return one_eye(s.eyes, f.eye_left, f.eye_y, f.eye_h, true, s.eye, s.visor) +
         one_eye(s.eyes, f.eye_right, f.eye_y, f.eye_h, false, s.eye, s.visor);
}

// Squeezed shut in the spin: > <.
std::string spin_eyes(const Skin& s) {
  // These points are fixed to the front view's eye positions, so they fit only values made for
  // frame 0.
  return line("M34 46 L42 51 L34 56", s.eye, 3.5) + line("M66 46 L58 51 L66 56", s.eye, 3.5);
}

// --- Filling the templates ---------------------------------------------------------------------------

Values skin_values(const Skin& s, int frame) {
  // The facing moves just the visor, its shine, the face and the eyes; the other layers are the
  // same in all four frames.
  const Facing f = facing(frame);
  // A missing layer becomes an empty string, while a missing colour becomes "none", which SVG
  // reads as no paint. The no_ flags win over a skin's own ears or feet. Face offsets are measured
  // from the front visor at (23, 36), so facing left gives (-5, 0) and facing up (0, -5).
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
  // Start from the complete front view, then replace entries; the order matters, since skin_values
  // fills pose, eyes and behind itself.
  Values v = skin_values(s, 0);
  // SVG applies the list from right to left: the bot shrinks to 90% about its centre, then tilts
  // 30 degrees counterclockwise.
  v["pose"] = "rotate(-30 50 50) translate(50 50) scale(0.9) translate(-50 -50)";
  v["eyes"] = spin_eyes(s);
  const Rgb swirl = s.no_visor ? s.outline : s.accent;
  // The swirl is put before the skin's own layer, so wings or a cape there would cover it.
  v["behind"] = line("M6 50 A44 44 0 0 1 50 6 M94 50 A44 44 0 0 1 50 94", swirl, 5, 0.7) + s.behind;
  return v;
}

void add_skin(AssetRegistry& r, const Skin& s) {
  // The lambdas capture this copy by value, so none of them refers to the table, which is gone
  // once registration ends.
  const Skin skin = s;
  if (s.main)
    add_templated(r, s.main, 4, 100, 100, 0, 0, "skin_bot.svg", [skin](int f) { return skin_values(skin, f); });
  if (s.general)
    add_templated(r, s.general, 1, 100, 100, 50, 50, "skin_bot.svg", [skin](int) { return skin_values(skin, 0); });
  if (s.rotating)
    add_templated(r, s.rotating, 1, 100, 100, 50, 50, "skin_bot.svg", [skin](int) { return spinning_values(skin); });
  // A name alone is not enough: without a trail_piece function no trail picture is registered, and
  // the lambda can call it unchecked.
  if (s.trail && s.trail_piece) {
    add_templated(r, s.trail, 2, 100, 100, 0, 0, "skin_trail.svg", [skin](int f) {
      return Values{
          {"x", f == 0 ? "47" : "53"}, {"y", f == 0 ? "52" : "48"}, {"size", "1.3"}, {"piece", skin.trail_piece(f)}};
    });
  }
}

}  // namespace

void register_skin_sprites(AssetRegistry& r) {
  // The loop keeps the returned table alive until its last row is done.
  for (const Skin& s : skin_table()) add_skin(r, s);
}

}  // namespace vk::art
