// The play screen's chrome: the top bar, HUD icons and marks, rubies, the stunt box, the pause and
// cart buttons, and the plain white particle shapes that the code tints.
#include <string>

#include "assets/buttons.h"
#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

// A glyph scaled to fill a square icon of `size`, `fill` being the share of the side it spans.
Values icon(const std::string& name, int size, Rgb colour, Rgb hole = white, double fill = 0.9) {
  const double half = size / 2.0;
  return {{"size", std::to_string(size)},
          {"fit",
           "translate(" + num(half) + " " + num(half) + ") scale(" + num(size * fill / 62.0) + ") translate(-60 -60)"},
          {"shape", glyph(name, colour, hole)}};
}

// A plain white particle shape in a 64 by 64 icon.
Values particle(const std::string& shape) { return {{"size", "64"}, {"fit", ""}, {"shape", shape}}; }

struct RubyColours {
  Rgb base, light, mid, dark, edge;
};

Values ruby_values(int size, bool grey, const std::string& extra = "") {
  const RubyColours red{ruby_red, {255, 120, 140}, {245, 70, 100}, {170, 16, 50}, {140, 10, 40}};
  const RubyColours dull{{190, 190, 196}, {226, 226, 230}, {206, 206, 212}, {150, 150, 158}, {130, 130, 138}};
  const RubyColours& c = grey ? dull : red;
  return {{"size", std::to_string(size)},
          {"scale", num(size / 48.0)},
          {"base", hex(c.base)},
          {"light", hex(c.light)},
          {"mid", hex(c.mid)},
          {"dark", hex(c.dark)},
          {"edge", hex(c.edge)},
          {"extra", extra}};
}

void add_icons(AssetRegistry& r) {
  // Frame 0 best score, 1 explosions left in the stage, 2 clock.
  add_templated(r, "chalice", 3, 48, 48, 24, 24, "icon.svg", [](int frame) {
    if (frame == 1) return icon("burst", 48, scheme_orange);
    if (frame == 2) return icon("clock", 48, scheme_blue);
    return icon("cup", 48, {246, 184, 0});
  });
  add_templated(r, "test_sprite", 1, 36, 36, 18, 18, "icon.svg", [](int) { return icon("cup", 36, {246, 184, 0}); });
  add_templated(r, "chalice_end_sprite", 1, 80, 80, 40, 40, "icon.svg", [](int) {
    return icon("cup", 80, {246, 184, 0});
  });

  // Frame 0 the shop's ruby, 1 the same greyed (too few rubies), 2 the HUD ruby with a glint.
  add_templated(r, "ruby_sprite", 3, 48, 48, 24, 24, "ruby.svg", [](int frame) {
    return ruby_values(48, frame == 1, frame == 2 ? sparkle(40, 10, 6, white, 0.9) : "");
  });
  add_templated(r, "ruby_particle_sprite", 1, 40, 40, 20, 20, "ruby.svg", [](int) { return ruby_values(40, false); });

  struct Mark {
    const char* name;
    Rgb fill;
    const char* shine;
  };
  for (const Mark& m : {Mark{"rectangler", {200, 200, 205}, "0.35"}, Mark{"green_rectangler", scheme_green, "0.4"},
                        Mark{"red_rectangler", {214, 36, 62}, "0.35"}}) {
    const Mark mark = m;
    // Marks stand in a row from x = 40 along the bar: origin at the left edge, halfway down.
    add_templated(r, m.name, 1, 44, 16, 0, 8, "mark.svg", [mark](int) {
      return Values{{"fill", hex(mark.fill)}, {"shine", mark.shine}};
    });
  }
}

void add_bars(AssetRegistry& r) {
  // The play screen's top bar, drawn from y = -45 and stretched to the view's width; it reaches down
  // to just above the board and holds the score, the indicator and the progress bar.
  add_templated(r, "upper_bar", 1, 700, 340, 0, 0, "bar.svg", [](int) {
    return Values{{"rx", "30"},        {"accent", hex(scheme_orange)}, {"accent_x", "290"}, {"accent_y", "322"},
                  {"accent_w", "120"}, {"accent_opacity", "0.8"}};
  });
  // The phone variant is stretched to any width, so no rounded corners and a full-width accent line.
  add_templated(r, "alternative_upper2", 1, 700, 340, 0, 0, "bar.svg", [](int) {
    return Values{{"rx", "0"},         {"accent", hex(scheme_orange)}, {"accent_x", "0"}, {"accent_y", "328"},
                  {"accent_w", "700"}, {"accent_opacity", "0.35"}};
  });
  add_templated(r, "stunt_box", 1, 600, 80, 300, 40, "card.svg", [](int) {
    return Values{
        {"w", "600"},
        {"h", "80"},
        {"pad", "4"},
        {"shadow_y", "7"},
        {"shadow_y2", "9"},
        {"inner_w", "592"},
        {"inner_h", "68"},
        {"rx", "34"},
        {"face", "#ffffff"},
        {"edge", hex(lighter(scheme_orange, 0.4))},
        {"edge_width", "3"},
        {"decor", rounded_rect(18, 26, 10, 24, 5, scheme_orange) + rounded_rect(572, 26, 10, 24, 5, scheme_orange)}};
  });
}

void add_buttons(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  add_built(r, "pause_button_sprite", 2, 110, 110, 55, 55,
            [reg](int frame) { return square_button(*reg, 110, white, "pause", ink, press_of(frame)); });
  // Frame 1 is drawn over frame 0 to call attention to the shop.
  add_built(r, "cart_sprite", 2, 90, 90, 45, 45, [reg](int frame) {
    return frame == 1 ? round_button(*reg, 90, scheme_orange, "cart", white, Press::up)
                      : round_button(*reg, 90, white, "cart", ink, Press::up);
  });
}

// Shown over the hero when the clock runs out; the little lines say it is ringing.
void add_clock(AssetRegistry& r) {
  add_templated(r, "clock_over_spr", 1, 100, 100, 50, 50, "alarm_clock.svg", [](int) {
    const std::string ringing =
        "<path d=\"M6 44 L1 42 M8 56 L2 58 M94 44 L99 42 M92 56 L98 58\" fill=\"none\" stroke=\"" + hex(scheme_red) +
        "\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>";
    return Values{{"ink", hex(ink)},
                  {"case", hex(scheme_red)},
                  {"bell", hex(scheme_yellow)},
                  {"bell_edge", hex(darker(scheme_yellow, 0.2))},
                  {"shake", ringing}};
  });
}

void add_particles(AssetRegistry& r) {
  // White, so the particle code can tint them.
  add_templated(r, "pt_square", 1, 64, 64, 32, 32, "icon.svg",
                [](int) { return particle(rounded_rect(4, 4, 56, 56, 6, white)); });
  add_templated(r, "pt_spark", 1, 64, 64, 32, 32, "icon.svg", [](int) { return particle(sparkle(32, 32, 30, white)); });
  add_templated(r, "pt_star", 1, 64, 64, 32, 32, "icon.svg",
                [](int) { return particle(star(32, 34, 30, 13, 5, white)); });
}

}  // namespace

void register_hud_sprites(AssetRegistry& r) {
  add_icons(r);
  add_bars(r);
  add_buttons(r);
  add_clock(r);
  add_particles(r);
}

}  // namespace vk::art
