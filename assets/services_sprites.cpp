// Pictures of the game's own achievements and leaderboards: the panels' card, the medals and rows of
// the achievements, the page arrows, and their small marks.
#include <string>

#include "assets/buttons.h"
#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

// A glyph of glyphs.h scaled from its 120 px box to `size`, centred on (cx, cy).
std::string glyph_at(const std::string& name, double cx, double cy, double size, Rgb colour, Rgb hole = white) {
  return "<g transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" + num(size / 120) +
         ") translate(-60 -60)\">" + glyph(name, colour, hole) + "</g>";
}

const Rgb kAccents[] = {scheme_orange, scheme_blue, scheme_green, scheme_purple, scheme_red, scheme_yellow};

// A medal in a soft disc: 0 locked (grey, with a padlock), 1 to 6 unlocked in the accent colours.
std::string medal(int frame) {
  if (frame == 0)
    return svg(72, 72, circle(36, 36, 34, {236, 236, 240}) + glyph_at("lock", 36, 37, 62, {186, 186, 192}, {236, 236, 240}));
  const Rgb c = kAccents[(frame - 1) % 6];
  const Rgb disc = lighter(c, 0.8);
  return svg(72, 72, circle(36, 38, 34, darker(disc, 0.06)) + circle(36, 36, 34, disc) + glyph_at("medal", 36, 32, 92, c, disc));
}

// The strip behind one achievement: 0 locked (grey, flat), 1 to 6 unlocked (bright, edged in the colour
// of its medal).
std::string row(int frame) {
  if (frame == 0) return svg(540, 116, rounded_rect(2, 2, 536, 112, 26, {243, 243, 246}));
  return svg(540, 116,
             rounded_rect(2, 5, 536, 109, 26, black, 0.05) + rounded_rect(2, 2, 536, 110, 26, {252, 252, 253}) +
                 "<rect x=\"3\" y=\"3\" width=\"534\" height=\"108\" rx=\"25\" fill=\"none\" stroke=\"" +
                 hex(lighter(kAccents[(frame - 1) % 6], 0.5)) + "\" stroke-width=\"2\"/>");
}

// A rounded key or tab of `w` by `h`: 0 up, 1 pressed (a shade darker and lower).
std::string key_face(int w, int h, double rx, Rgb face, int frame) {
  const bool down = frame == 1;
  const Rgb f = down ? darker(face, 0.08) : face;
  const double lift = down ? 3 : 0;
  return svg(w, h, rounded_rect(1, 4, w - 2, h - 5, rx, darker(face, 0.22), 0.9) +
                       rounded_rect(1, 1 + lift, w - 2, h - 5, rx, f));
}

// A small round "watch" mark, a play triangle in a disc.
std::string watch_mark(int frame) {
  const Rgb c = frame == 1 ? darker(scheme_green, 0.12) : scheme_green;
  return svg(40, 40, circle(20, 20, 18, c) + glyph_at("play", 21, 20, 38, white, c));
}

}  // namespace

void register_services_sprites(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // The card of both panels, drawn from its top-left corner (stretched to the panel's size).
  add_templated(r, "services_panel", 1, 600, 1110, 0, 0, "card.svg",
                [](int) { return card(600, 1110, 12, 40, white, ""); });
  // The row of the six accent colours under a panel's title, on its middle.
  add_built(r, "services_chips", 1, 180, 10, 90, 5, [](int) {
    std::string chips;
    for (int i = 0; i < 6; ++i) chips += rounded_rect(3 + i * 30, 1, 24, 8, 4, kAccents[(i + 4) % 6]);
    return svg(180, 10, chips);
  });
  add_built(r, "achievement_medal", 7, 72, 72, 36, 36, [](int f) { return medal(f); });
  add_built(r, "achievement_row", 7, 540, 116, 0, 0, [](int f) { return row(f); });
  // The page arrows: 0 up, 1 pressed, 2 disabled (no page that way).
  add_built(r, "services_page_prev", 3, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_blue, "left", white, press_of(f)); });
  add_built(r, "services_page_next", 3, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_blue, "right", white, press_of(f)); });

  // The leaderboards' tabs: 0 up, 1 pressed, 2 the board shown.
  add_built(r, "board_tab", 3, 128, 60, 64, 30, [](int f) {
    return f == 2 ? key_face(128, 60, 24, scheme_blue, 0) : key_face(128, 60, 24, {238, 238, 242}, f);
  });
  // A line of a board: 0 plain, 1 pressed, 2 the player's own.
  add_built(r, "board_entry_row", 3, 540, 48, 0, 0, [](int f) {
    const Rgb face = f == 2 ? lighter(scheme_orange, 0.82) : f == 1 ? Rgb{232, 232, 236} : Rgb{246, 246, 248};
    return svg(540, 48, rounded_rect(1, 1, 538, 46, 18, face));
  });
  add_built(r, "watch_mark", 2, 40, 40, 20, 20, [](int f) { return watch_mark(f); });
  add_built(r, "board_name_button", 2, 420, 84, 210, 42,
            [reg](int f) { return pill_button(*reg, 420, 84, scheme_blue, press_of(f)); });

  // The banner of an unlocked achievement: a white card with a gold edge, drawn from its top-left corner.
  add_built(r, "achievement_banner", 1, 480, 112, 0, 0, [](int) {
    return svg(480, 112, rounded_rect(4, 8, 472, 100, 30, black, 0.12) + rounded_rect(4, 4, 472, 100, 30, white) +
                             "<rect x=\"6\" y=\"6\" width=\"468\" height=\"96\" rx=\"28\" fill=\"none\" stroke=\"" +
                             hex(gold) + "\" stroke-width=\"4\"/>");
  });

  // Watching a run: the REPLAY pill (its word is the game's text), the speed switch and BACK.
  add_built(r, "replay_marker", 1, 190, 60, 95, 30, [](int) {
    return svg(190, 60, rounded_rect(0, 0, 190, 60, 30, scheme_red) + circle(32, 30, 11, white));
  });
  add_built(r, "watch_speed", 2, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_blue, "", white, press_of(f)); });
  add_built(r, "watch_back", 2, 96, 96, 48, 48,
            [reg](int f) { return round_button(*reg, 96, scheme_orange, "cross", white, press_of(f)); });

  // The name entry: its field and its keys.
  add_built(r, "name_field", 1, 540, 80, 0, 0, [](int) {
    return svg(540, 80, rounded_rect(1, 1, 538, 78, 24, {244, 244, 247}) +
                            "<rect x=\"2\" y=\"2\" width=\"536\" height=\"76\" rx=\"23\" fill=\"none\" stroke=\"" +
                            hex(lighter(scheme_blue, 0.45)) + "\" stroke-width=\"3\"/>");
  });
  add_built(r, "name_key", 2, 56, 62, 28, 31, [](int f) { return key_face(56, 62, 12, {250, 250, 252}, f); });
  add_built(r, "name_key_ok", 2, 170, 62, 85, 31, [](int f) { return key_face(170, 62, 18, scheme_green, f); });
  add_built(r, "name_key_cancel", 2, 170, 62, 85, 31, [](int f) { return key_face(170, 62, 18, {176, 176, 184}, f); });
}

}  // namespace vk::art
