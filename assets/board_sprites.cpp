// Everything drawn on the board's cells: tiles, pits, the bump, bombs, targets, blasts and markers.
#include <cmath>
#include <string>

#include "assets/digits.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

// Positions are in the picture's own 100 by 100 units. has_fuse decides when a spark appears: a
// fused bomb carries one whenever its countdown is shown, the others only at zero.
struct BombLook {
  const char* file;
  Rgb body, body_light, body_dark;
  double mark_x, mark_y;  // centre of the countdown on the body
  double spark_x, spark_y;
  bool has_fuse;
};

// The looks are function statics, so the returned reference stays valid. The default case means a
// kind without a case of its own is drawn as the pobomb.
const BombLook& look_of(BombKind kind) {
  static const BombLook pobomb{"pobomb.svg", {58, 62, 64}, {128, 134, 136}, {40, 43, 45}, 48, 58, 80, 15, true};
  static const BombLook limonka{"limonka.svg", {40, 120, 30}, {126, 206, 86}, {28, 86, 20}, 50, 59, 73, 40, false};
  static const BombLook empress{"empress.svg", {128, 10, 34}, {226, 62, 84}, {80, 6, 20}, 50, 63, 50, 27, false};
  switch (kind) {
    case BombKind::limonka:
      return limonka;
    case BombKind::empress:
      return empress;
    default:
      return pobomb;
  }
}

// A white stroked mark with a soft shadow under it, so it reads on any body colour.
std::string stroked_mark(const std::string& d, Rgb shadow, double width) {
  // A bomb drawn without its mark passes an empty path, which must add no elements at all.
  if (d.empty()) return "";
  // Starts by closing the quote of the d attribute and ends inside the opened stroke-width quote,
  // so it only fits between path data and a number.
  const std::string common = "\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"";
  // The shadow comes first so that the white stroke covers it. At width 6 it is 8 wide and 1.6
  // lower: under a level stroke it shows 2.6 below and nothing above.
  return "<g transform=\"translate(0 1.6)\"><path d=\"" + d + common + num(width + 2) + "\" stroke=\"" + hex(shadow) +
         "\" stroke-opacity=\"0.6\"/></g><path d=\"" + d + common + num(width) + "\" stroke=\"#ffffff\"/>";
}

// Largest layer first, since later shapes cover earlier ones. The angles -90 and -54 differ by 36
// degrees, half the step between five points, so the orange points fall between the yellow ones.
std::string fuse_spark(double x, double y, double size) {
  return star(x, y, size, size * 0.45, 5, scheme_yellow, 1, -90) +
         star(x, y, size * 0.55, size * 0.25, 5, scheme_orange, 1, -54) + circle(x, y, size * 0.18, white);
}

}  // namespace

// Without the mark, countdown has no effect: no digits, spark or glow, and the body keeps its
// plain colours. The growing and defused bombs are drawn that way, passing 1. Only a marked bomb
// at zero is lit.
std::string bomb_picture(const AssetRegistry& r, BombKind kind, int countdown, bool with_mark) {
  const BombLook& look = look_of(kind);
  const bool lit = with_mark && countdown == 0;
  Values v;
  v["body"] = hex(lit ? mix(look.body, Rgb{222, 70, 42}, 0.75) : look.body);
  v["body_light"] = hex(lit ? mix(look.body_light, scheme_yellow, 0.6) : look.body_light);
  v["body_dark"] = hex(look.body_dark);
  v["gem"] = hex(scheme_green);
  v["glow"] = lit ? circle(50, 56, 47, scheme_orange, 0.35) + circle(50, 56, 40, scheme_yellow, 0.4) : "";
  std::string spark;
  // A fused bomb's spark grows from 8 to 13 at zero. The next line serves the fuseless kinds, so
  // at most one of the two sets the spark; it sits 8 above their spark point, at y 32 for limonka
  // and 19 for empress.
  if (with_mark && look.has_fuse) spark = fuse_spark(look.spark_x, look.spark_y, lit ? 13 : 8);
  if (lit && !look.has_fuse) spark = fuse_spark(look.spark_x, look.spark_y - 8, 12);
  v["spark"] = spark;
  std::string mark;
  if (with_mark) {
    // Two digits need more width, so they are drawn lower in height: 23 from 10 upwards, 27 below.
    // At zero an exclamation mark replaces the digit.
    const double h = countdown >= 10 ? 23 : 27;
    mark = lit ? exclamation_path(look.mark_x, look.mark_y, 28) : number_path(countdown, look.mark_x, look.mark_y, h);
  }
  v["mark"] = stroked_mark(mark, look.body_dark, 6);
  return from_template(r, look.file, v);
}

namespace {

// Each kind gets two pictures: one with a frame for each countdown value, and a single unmarked
// one whose origin is its centre.
void add_bombs(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  struct Entry {
    const char* name;
    const char* growing;
    BombKind kind;
    // The highest countdown plus one, as frame 0 is the lit bomb: 11 frames cover 0 to 10, 16
    // cover 0 to 15.
    int frames;
  };
  for (const Entry& e : {Entry{"bobomb_sprite", "growing_bomb", BombKind::pobomb, 11},
                         Entry{"lemonka_sprite", "growing_lemonka", BombKind::limonka, 11},
                         Entry{"empress_sprite", "growing_empress", BombKind::empress, 16}}) {
    // Copied so that the lambdas hold their own value and do not refer to the loop's temporary
    // entry.
    const BombKind kind = e.kind;
    // The frame shown is the countdown itself.
    add_built(r, e.name, e.frames, 100, 100, 0, 0,
              [reg, kind](int frame) { return bomb_picture(*reg, kind, frame, true); });
    add_built(r, e.growing, 1, 100, 100, 50, 50, [reg, kind](int) { return bomb_picture(*reg, kind, 1, false); });
  }
}

void add_targets(AssetRegistry& r) {
  struct Entry {
    const char* name;
    Rgb colour;
  };
  for (const Entry& e : {Entry{"B_target", ink}, Entry{"L_target", {46, 160, 52}}, Entry{"E_target", {196, 24, 58}}}) {
    const Rgb colour = e.colour;
    // Frames 1-5 play while the target turns into its bomb: a tighter, brighter ring each frame.
    add_templated(r, e.name, 6, 100, 100, 50, 50, "target.svg", [colour](int frame) {
      // From frame 0 to frame 5 the radius goes from 34 to 23, the fill opacity from 0.12 to 0.32
      // and the ring's width from 6 to 7.5.
      const double radius = 34 - 2.2 * frame;
      const double t = 0.1 * frame;
      std::string ticks;
      // Four ticks a quarter turn apart cross the ring, 9 units to each side. At frame 0 the first
      // runs from x 75 to x 93 at y 50.
      for (int side = 0; side < 4; ++side) {
        const double a = side * 3.14159265358979 / 2;
        const double cx = std::cos(a), cy = std::sin(a);
        const double from = radius - 9, to = radius + 9;
        // The trailing space lets the four segments join into one path string.
        ticks += "M" + num(50 + cx * from) + " " + num(50 + cy * from) + " L" + num(50 + cx * to) + " " +
                 num(50 + cy * to) + " ";
      }
      return Values{{"r", num(radius)},
                    {"r_inner", num(radius * 0.55)},
                    {"colour", hex(lighter(colour, t))},
                    {"fill_opacity", num(0.12 + 0.04 * frame)},
                    {"width", num(6 + 0.3 * frame)},
                    {"ticks", ticks}};
    });
  }
}

void add_defuse(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  struct Entry {
    const char* name;
    BombKind kind;
    int frames;
    Rgb accent;
    int sparkles;
  };
  for (const Entry& e : {Entry{"dbomb", BombKind::pobomb, 12, {150, 156, 158}, 8},
                         Entry{"dlemonka", BombKind::limonka, 12, scheme_green, 8},
                         Entry{"dempress", BombKind::empress, 20, {226, 62, 84}, 12}}) {
    // The lambda needs the whole entry, its frame count included, so it captures a copy that
    // outlives the loop's list.
    const Entry entry = e;
    add_built(r, e.name, e.frames, 100, 100, 0, 0, [reg, entry](int frame) {
      // Dividing by the count, not the count less one, keeps t below 1: it ends at 11/12 or 19/20.
      const double t = static_cast<double>(frame) / entry.frames;  // the last frame keeps a faint glint
      const double pi = 3.14159265358979;
      // The bomb puffs up a little, then shrinks away while its sparkles fly out.
      const double scale = t < 0.2 ? 1 + t * 0.5 : std::max(0.0, 1.1 - (t - 0.2) * 1.35);
      std::string bomb;
      if (scale > 0.02) {
        // Transforms apply from right to left: the bomb's centre (50, 56) moves to the origin, is
        // scaled there and moves back, so it shrinks in place. The opacity needs its clamp, as 1 -
        // 1.1t is already negative at t = 11/12.
        bomb = nest(bomb_picture(*reg, entry.kind, 1, false),
                    "translate(50 56) scale(" + num(scale) + ") translate(-50 -56)", std::max(0.0, 1 - t * 1.1));
      }
      std::string sparkles;
      for (int i = 0; i < entry.sparkles; ++i) {
        const double a = (360.0 * i / entry.sparkles + 20) * pi / 180;
        // The square root makes the sparkles leave fast and slow down: 8 from the centre at t 0,
        // 27 at t 0.25, about 44 at the end.
        const double dist = 8 + 38 * std::sqrt(t);
        // The size swells and fades along half a sine wave. The min holds the angle at pi from t
        // 0.8 on, so the sine never turns negative; the sparkles then fall under 0.5 and are
        // skipped.
        const double size = (i % 2 ? 6 : 9) * std::sin(pi * std::min(1.0, t * 1.15 + 0.08));
        if (size < 0.5) continue;
        const Rgb colour = i % 2 ? scheme_yellow : entry.accent;
        sparkles += sparkle(50 + std::cos(a) * dist, 56 + std::sin(a) * dist, size, colour, 1 - t * 0.5);
      }
      // The central glint outlasts the flying sparkles. On the last of 12 frames it still has a
      // size of about 4.6, at an opacity near 0.07.
      sparkles += sparkle(50, 56, 16 * std::sin(pi * t) + 0.5, white, 0.8 * (1 - t));
      return from_template(*reg, "defuse.svg",
                           {{"ring_r", num(18 + 30 * t)},
                            {"ring", hex(lighter(entry.accent, 0.3))},
                            {"ring_width", num(std::max(0.5, 7 * (1 - t)))},
                            {"ring_opacity", num(0.8 * (1 - t))},
                            {"bomb", bomb},
                            {"sparkles", sparkles}});
    });
  }
}

// A ragged ring of tongues around the core, so a blast reads as fire rather than a tile.
std::string flame(Rgb colour, double turn_deg) {
  // The disc's radius of 31 just covers the star's inner radius of 30, which closes the notches
  // and leaves only the tips of the nine tongues standing out.
  return "<g transform=\"rotate(" + num(turn_deg) + " 50 50)\">" + star(50, 50, 42, 30, 9, colour) +
         "<circle cx=\"50\" cy=\"50\" r=\"31\" fill=\"" + hex(colour) + "\"/></g>";
}

void add_blasts(AssetRegistry& r) {
  struct Entry {
    const char* wave;
    const char* epicentre;
    Rgb outer, mid, smoke, core;
  };
  for (const Entry& e :
       {Entry{"exp_plain", "epi_plain", scheme_orange, {255, 176, 64}, {110, 116, 118}, scheme_yellow},
        Entry{"exp_lim_3", "epi_lim_2", {62, 170, 50}, {130, 220, 80}, {48, 106, 15}, {220, 250, 120}},
        Entry{"exp_emp_3", "epi_emp_2", {176, 20, 44}, {236, 64, 72}, {85, 10, 10}, {255, 150, 130}}}) {
    const Entry entry = e;
    add_templated(r, e.wave, 1, 100, 100, 50, 50, "blast.svg", [entry](int) {
      return Values{{"outer", hex(entry.outer)},
                    {"flame", flame(entry.mid, 0)},
                    {"smoke", hex(entry.smoke)},
                    {"core", hex(entry.core)},
                    {"core_r", "16"},
                    {"extra", ""}};
    });
    // The epicentre is the same blast with a white-hot core and a burst on top; it stands on the
    // bomb's cell, so it is placed by the cell corner.
    add_templated(r, e.epicentre, 1, 100, 100, 0, 0, "blast.svg", [entry](int) {
      // The burst's points reach 34, past the core's 26, and its inner radius of 16 leaves a thin
      // edge around the white disc of 14.
      const std::string burst =
          star(50, 50, 34, 16, 8, lighter(entry.core, 0.3), 0.9, -90) + circle(50, 50, 14, white, 0.95);
      return Values{{"outer", hex(lighter(entry.outer, 0.1))},
                    {"flame", flame(lighter(entry.mid, 0.25), 11)},
                    {"smoke", hex(entry.smoke)},
                    {"core", hex(entry.core)},
                    {"core_r", "26"},
                    {"extra", burst}};
    });
  }
}

void add_markers(AssetRegistry& r) {
  struct Entry {
    const char* name;
    Rgb tint, edge;
    bool hollow;
  };
  for (const Entry& e : {Entry{"bomb_marker_sprite", {250, 112, 92}, {226, 78, 56}, false},
                         Entry{"dis_marker_empty", {250, 112, 92}, {226, 78, 56}, true},
                         Entry{"lemonka_special_marker", scheme_green, {34, 150, 56}, false}}) {
    const Entry entry = e;
    add_templated(r, e.name, 1, 100, 100, 0, 0, "marker.svg", [entry](int) {
      // The hollow one keeps the bomb under it readable: only a frame and a corner badge.
      const double bx = entry.hollow ? 82 : 50, by = entry.hollow ? 18 : 50, br = entry.hollow ? 10 : 15;
      // The mark scales with the badge: size 18 and stroke 5.4 on the solid marker's radius of 15,
      // size 12 and stroke 3.6 on the hollow one's 10.
      return Values{{"tint", hex(entry.tint)},     {"fill_opacity", entry.hollow ? "0.08" : "0.45"},
                    {"edge", hex(entry.edge)},     {"edge_width", entry.hollow ? "7" : "4"},
                    {"badge_x", num(bx)},          {"badge_y", num(by)},
                    {"badge_r", num(br)},          {"mark", exclamation_path(bx, by, br * 1.2)},
                    {"mark_width", num(br * 0.36)}};
    });
  }
}

void add_board(AssetRegistry& r) {
  add_templated(r, "alternative_grid", 1, 100, 100, 0, 0, "tile.svg", [](int) { return Values{}; });
  add_templated(r, "x_wall_sprite", 1, 80, 80, 40, 40, "bump.svg", [](int) { return Values{}; });
  // The tile breaks into four pieces that fall into a widening hole, which then settles to a faint pit.
  add_templated(r, "alternative_grid_vd", 8, 100, 100, 0, 0, "pit.svg", [](int frame) {
    // Eight frames run t from 0 to 1 inclusive, so the 7.0 must follow the frame count; its
    // decimal point also avoids integer division.
    const double t = frame / 7.0;
    // The hole grows from 30 to 86 and is at full size from frame 5, where t * 1.6 passes 1.
    const double hole = 30 + 56 * std::min(1.0, t * 1.6);
    // The hole's opacity rises from 0.3 to 0.9 at t 0.6, where both formulas meet, then sinks to
    // 0.42. The pieces have faded out by frame 6.
    Values v{{"hole_x", num(50 - hole / 2)},
             {"hole_y", num(50 - hole / 2)},
             {"hole_size", num(hole)},
             {"hole_rx", num(hole * 0.2)},
             {"hole_opacity", num(t < 0.6 ? 0.3 + t : 0.9 - (t - 0.6) * 1.2)},
             {"piece_opacity", num(std::max(0.0, 1 - t * 1.25))}};
    const double centres[4][2] = {{26, 26}, {74, 26}, {26, 74}, {74, 74}};
    for (int i = 0; i < 4; ++i) {
      const double s = std::max(0.05, 1 - t * 0.9);
      const double push = 6 * t;
      const double cx = centres[i][0], cy = centres[i][1];
      // Pieces drift outwards evenly while the squared term pulls them down ever faster. At t 1 an
      // upper piece ends 4 below its start, a lower one 16.
      const double dx = (cx < 50 ? -push : push), dy = (cy < 50 ? -push : push) + 10 * t * t;
      v["piece" + std::to_string(i)] = "translate(" + num(cx + dx) + " " + num(cy + dy) + ") rotate(" +
                                       num((i % 2 ? 1 : -1) * 25 * t) + ") scale(" + num(s) + ") translate(" +
                                       num(-cx) + " " + num(-cy) + ")";
    }
    std::string debris;
    // The test on t sits in the loop condition, so frames 0 and 7 get no debris at all.
    for (int i = 0; i < 6 && t > 0.1 && t < 0.9; ++i) {
      // Steps of 1.05 radians, about 60 degrees, spread the six chips around the full circle.
      const double a = i * 1.05 + 0.4;
      debris += rounded_rect(50 + std::cos(a) * (12 + 30 * t) - 3, 50 + std::sin(a) * (12 + 30 * t) - 3, 6, 6, 2,
                             {200, 200, 206}, 1 - t);
    }
    v["debris"] = debris;
    return v;
  });
}

}  // namespace

// The lambdas of the bomb and defuse pictures hold this registry's address, so it must stay in
// place for as long as they can be called.
void register_board_sprites(AssetRegistry& r) {
  add_board(r);
  add_bombs(r);
  add_targets(r);
  add_defuse(r);
  add_blasts(r);
  add_markers(r);
}

}  // namespace vk::art
