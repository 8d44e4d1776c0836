// Pictures of the screens around a run: results, menu, messages, shop, extras and the tutorial.
#include <cmath>
#include <string>

#include "assets/artwork.h"
#include "assets/buttons.h"
#include "assets/digits.h"
#include "assets/glyphs.h"
#include "assets/sprite_groups.h"
#include "assets/svg_kit.h"

namespace vk::art {

namespace {

constexpr double pi = 3.14159265358979;
const std::string kTitleWord = "VULKNOGG";

double title_width() {
  double total = 0;
  for (char c : kTitleWord) total += letter_width(c, kTitleHeight) + kTitleGap;
  return total - kTitleGap;
}

// Path data of a rounded rectangle, for cut-outs with fill-rule evenodd.
std::string rounded_path(double x, double y, double w, double h, double r) {
  auto p = [](double a, double b) { return num(a) + " " + num(b); };
  const std::string arc = " A" + num(r) + " " + num(r) + " 0 0 1 ";
  return "M" + p(x + r, y) + " L" + p(x + w - r, y) + arc + p(x + w, y + r) + " L" + p(x + w, y + h - r) + arc +
         p(x + w - r, y + h) + " L" + p(x + r, y + h) + arc + p(x, y + h - r) + " L" + p(x, y + r) + arc + p(x + r, y) +
         " Z";
}

std::string rays(double cx, double cy, double radius, int count, Rgb colour, double opacity) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    const double a0 = (i * 2.0 / count) * pi, a1 = a0 + pi / count;
    s += "<polygon points=\"" + num(cx) + "," + num(cy) + " " + num(cx + radius * std::cos(a0)) + "," +
         num(cy + radius * std::sin(a0)) + " " + num(cx + radius * std::cos(a1)) + "," +
         num(cy + radius * std::sin(a1)) + "\" fill=\"" + hex(colour) + "\" fill-opacity=\"" + num(opacity) + "\"/>";
  }
  return s;
}

void add_panels(AssetRegistry& r) {
  add_templated(r, "replay_panel", 1, 700, 900, 0, 0, "card.svg", [](int) {
    return card(700, 900, 14, 44, white, rounded_rect(250, 30, 200, 8, 4, lighter(scheme_orange, 0.2), 0.9));
  });
  add_templated(r, "message_box_sprite", 1, 700, 400, 0, 0, "card.svg", [](int) { return card(700, 400, 12, 40); });
  // The mission strip and the victory bar are stretched across the view, so they are plain bands.
  add_templated(r, "sprite41", 1, 700, 150, 0, 0, "strip.svg", [](int) {
    return Values{{"accent", hex(scheme_orange)}};
  });
  // The box that holds the cart: a 116 px card with a margin of 17 px all round.
  add_templated(r, "shop_box", 1, 150, 150, 0, 0, "card.svg", [](int) { return card(150, 150, 17, 28); });
  add_templated(r, "pause_just_in_case", 1, 700, 212, 0, 0, "bottom_bar.svg", [](int) { return Values{}; });
  // Drawn stretched by about 38 x 20 from x = -70 into share pictures, so only about x 2 to 20 of its
  // 40 units lands on a phone-wide picture: a dark band, an orange stripe and the scheme colours as
  // chips toward the right of that visible part.
  add_templated(r, "just_for_snapshots", 1, 40, 4, 0, 0, "stamp.svg", [](int) {
    const Rgb chips[] = {scheme_red, scheme_orange, scheme_yellow, scheme_green, scheme_blue, scheme_purple};
    std::string s;
    for (int i = 0; i < 6; ++i) s += rounded_rect(13 + i, 1, 0.8, 1.4, 0, chips[i]);
    return Values{{"chips", s}};
  });
}

void add_result_buttons(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  add_built(r, "spr_replay", 2, 420, 120, 210, 60,
            [reg](int f) { return pill_button(*reg, 420, 120, scheme_orange, press_of(f)); });
  struct Round {
    const char* name;
    int frames, size;
    Rgb face;
    const char* glyph;
    Rgb glyph_colour;
  };
  for (const Round& b : {Round{"spr_share", 3, 120, scheme_blue, "share", white},
                         Round{"spr_leaders", 3, 120, scheme_green, "podium", white},
                         Round{"spr_home", 3, 120, scheme_orange, "home", white},
                         Round{"leaders_sprite", 2, 120, scheme_blue, "podium", white},
                         Round{"achievements_sprite", 2, 120, scheme_orange, "medal", white},
                         Round{"xtras_sprite", 2, 120, scheme_green, "plus", white},
                         Round{"about_120_untapped", 2, 120, scheme_blue, "info", white},
                         Round{"help_120_untapped", 2, 120, scheme_green, "question", white},
                         Round{"spr_xtras_combat", 2, 150, scheme_red, "swords", white},
                         Round{"spr_xtras_help", 2, 150, scheme_green, "question", white},
                         Round{"spr_xtras_authors", 2, 150, scheme_blue, "people", white},
                         Round{"left_button", 1, 100, scheme_orange, "left", white},
                         Round{"right_button", 1, 100, scheme_orange, "right", white}}) {
    const Round button = b;
    add_built(r, b.name, b.frames, b.size, b.size, b.size / 2.0, b.size / 2.0, [reg, button](int f) {
      return round_button(*reg, button.size, button.face, button.glyph, button.glyph_colour, press_of(f));
    });
  }
  add_built(r, "bw_home", 1, 120, 120, 60, 60,
            [reg](int) { return round_button(*reg, 120, scheme_orange, "home", white, Press::disabled); });
  // Frame 0 muted, frame 1 sound on.
  add_built(r, "sound_off_120", 2, 120, 120, 60, 60, [reg](int f) {
    return f == 0 ? round_button(*reg, 120, scheme_red, "speaker_off", white, Press::up)
                  : round_button(*reg, 120, scheme_green, "speaker", white, Press::up);
  });
  // The promotion fan: 0 folded toggle, 1 open toggle, 2 other game, 3 spare, 4 reset, 5 support. Small
  // enough for the toggle to stand 50 px in from the screen's edge and the fan's first step of 100 px.
  add_built(r, "spr_plus", 6, 88, 88, 44, 44, [reg](int f) {
    switch (f) {
      case 1:
        return round_button(*reg, 88, ink, "cross", white, Press::up);
      case 2:
        return round_button(*reg, 88, scheme_yellow, "star", white, Press::up);
      case 3:
        return round_button(*reg, 88, scheme_purple, "grid", white, Press::up);
      case 4:
        return round_button(*reg, 88, scheme_red, "reset", white, Press::up);
      case 5:
        return round_button(*reg, 88, {242, 96, 110}, "heart", white, Press::up);
      default:
        return round_button(*reg, 88, ink, "plus", white, Press::up);
    }
  });
  // Wide buttons whose labels the code draws: BACK, CHOOSE, a price.
  add_built(r, "spr_xtras_back", 2, 300, 100, 150, 50,
            [reg](int f) { return pill_button(*reg, 300, 100, scheme_orange, press_of(f)); });
  add_built(r, "button_baw", 2, 300, 100, 150, 50, [reg](int f) {
    return pill_button(*reg, 300, 100, {196, 196, 202}, press_of(f));
  });
  add_built(r, "back_sprite", 2, 300, 100, 150, 50,
            [reg](int f) { return pill_button(*reg, 300, 100, white, press_of(f)); });
}

void add_bomb_icons(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // Results rows: 0 Pobomb, 1 Limonka, 2 Empress.
  add_templated(r, "sprite52", 3, 60, 60, 30, 30, "icon.svg", [reg](int f) {
    const BombKind kind = f == 1 ? BombKind::limonka : f == 2 ? BombKind::empress : BombKind::pobomb;
    return Values{{"size", "60"},
                  {"fit", "translate(30 31) scale(0.62) translate(-50 -54)"},
                  {"shape", inner(bomb_picture(*reg, kind, 1, false))}};
  });
}

Values mode_values(Rgb frame, const std::string& glyph_svg, bool pressed) {
  const double inset = 9;  // mode_button::kFaceInset: the menu measures the rank fill inside it
  return {{"frame_path",
           "M0 0 L100 0 L100 100 L0 100 Z " + rounded_path(inset, inset, 100 - 2 * inset, 100 - 2 * inset, 18)},
          {"edge_path", rounded_path(inset + 1, inset + 1, 98 - 2 * inset, 98 - 2 * inset, 17)},
          {"frame", hex(pressed ? darker(frame, 0.15) : frame)},
          {"glyph_transform", pressed ? "translate(50 52) scale(0.62) translate(-60 -60)"
                                      : "translate(50 50) scale(0.68) translate(-60 -60)"},
          {"glyph", glyph_svg}};
}

void add_menu(AssetRegistry& r) {
  // Mode buttons: a frame over the square the code fills; the middle stays open for that fill.
  add_templated(r, "start_unpressed", 2, 100, 100, 50, 50, "mode_button.svg", [](int f) {
    return mode_values(ink,
                       "<g transform=\"translate(60 60) scale(1.14) translate(-60 -60)\">" + glyph("play", white) +
                           "</g>" + glyph("play", ink),
                       f == 1);
  });
  add_templated(r, "time_trial_unpressed", 2, 100, 100, 50, 50, "mode_button.svg",
                [](int f) { return mode_values(ink, glyph("clock", ink, white), f == 1); });
  add_templated(r, "start_unpressed_bw", 2, 100, 100, 50, 50, "mode_button.svg", [](int f) {
    return mode_values({168, 168, 174}, glyph("lock", {150, 150, 156}, white), f == 1);
  });
  add_templated(r, "shadow_sprite", 1, 120, 30, 60, 15, "shadow.svg", [](int) { return Values{}; });

  // The title artwork. The menu blinks the bot's right eye by drawing a white rectangle 60 wide,
  // growing down to 140, from the point (420, 210) of the sprite: the eye spans x 424-476, y 210-314,
  // and nothing else lies in that rectangle, so the white reads as a closing lid.
  add_templated(r, "menu_artwork", 1, 700, 560, 0, 0, "artwork.svg", [](int) {
    double x = title_left();
    std::string dark, orange;
    for (std::size_t i = 0; i < kTitleWord.size(); ++i) {
      (i < 4 ? dark : orange) += letter_path(kTitleWord[i], x, kTitleTop, kTitleHeight) + " ";
      x += letter_width(kTitleWord[i], kTitleHeight) + kTitleGap;
    }
    return Values{{"title_dark", dark},           {"title_orange", orange},   {"ink", hex(ink)},
                  {"accent", hex(scheme_orange)}, {"cheek", hex(scheme_red)}, {"eye_left_x", "250"},
                  {"eye_right_x", "450"},         {"eye_y", "262"},           {"shine_left_x", "260"},
                  {"shine_right_x", "460"},       {"shine_y", "237"}};
  });

  // A decorative badge; the menu shows frame 2.
  add_templated(r, "data_changer_sprite", 3, 80, 80, 40, 40, "badge.svg", [](int f) {
    const Rgb colours[] = {scheme_blue, scheme_green, scheme_orange};
    const Rgb c = colours[f % 3];
    return Values{{"ribbon", hex(darker(c, 0.15))},
                  {"rosette", star(40, 36, 30, 24, 14, c)},
                  {"colour", hex(c)},
                  {"emblem", star(40, 37, 11, 5, 5, white)}};
  });

  // Ladder squares: 0 empty, 1 Classic, 2 Time Trial.
  add_templated(r, "level_sprite", 3, 80, 80, 0, 0, "level_tile.svg", [](int f) {
    const Rgb face = f == 1 ? scheme_blue : f == 2 ? scheme_yellow : Rgb{236, 236, 240};
    return Values{
        {"face", hex(face)},
        {"rim", hex(darker(face, 0.15))},
        {"emblem", f == 0 ? rounded_rect(26, 24, 28, 28, 8, {214, 214, 220}) : star(40, 40, 21, 9, 5, white)}};
  });
}

void add_posters(AssetRegistry& r) {
  const AssetRegistry* reg = &r;
  // Feature posters for ranks 1-5 (two bombs a turn, Limonkas, the Empress, pits, stunt points), and a
  // plain sunburst (frame 5) behind a large number or a skin picture.
  add_templated(r, "poster_sprite", 6, 300, 300, 150, 150, "rays.svg", [reg](int f) {
    auto bomb = [reg](BombKind kind, int countdown, double cx, double cy, double scale) {
      return nest(bomb_picture(*reg, kind, countdown, true),
                  "translate(" + num(cx) + " " + num(cy) + ") scale(" + num(scale) + ") translate(-50 -55)");
    };
    Rgb back = {255, 236, 214};
    std::string picture;
    switch (f) {
      case 0:
        back = {226, 240, 250};
        picture = bomb(BombKind::pobomb, 7, 108, 160, 1.35) + bomb(BombKind::pobomb, 4, 196, 150, 1.35);
        break;
      case 1:
        back = {222, 246, 222};
        picture = bomb(BombKind::limonka, 10, 150, 150, 1.9);
        break;
      case 2:
        back = {252, 226, 230};
        picture = bomb(BombKind::empress, 15, 150, 152, 1.9);
        break;
      case 3: {
        back = {234, 234, 238};
        const SpriteInfo* pit = reg->sprite("alternative_grid_vd");
        picture = pit ? nest(pit->svg(3), "translate(60 60) scale(1.8)") : "";
        break;
      }
      case 4: {
        back = {240, 230, 252};
        const SpriteInfo* hero = reg->sprite("alvulk_rotating");
        picture = (hero ? nest(hero->svg(0), "translate(150 150) scale(1.7) translate(-50 -50)") : "") +
                  star(232, 70, 26, 11, 5, scheme_orange) + star(70, 232, 18, 8, 5, scheme_yellow);
        break;
      }
      default:
        // A warm sunburst, so that the large light number and every skin stand out on it.
        back = lighter(scheme_orange, 0.15);
        break;
    }
    const Rgb ray = darker(back, 0.06);
    return Values{{"back", hex(back)}, {"rays", rays(150, 150, 132, 14, ray, 0.9)}, {"picture", picture}};
  });
}

void add_hands(AssetRegistry& r) {
  struct Hand {
    const char* name;
    const char* pose;
  };
  for (const Hand& h :
       {Hand{"hand_up", ""}, Hand{"hand_right", "rotate(90 50 50)"}, Hand{"hand_tutorial", "rotate(-25 50 50)"}}) {
    const std::string pose = h.pose;
    add_templated(r, h.name, 1, 100, 100, 50, 50, "hand.svg", [pose](int) {
      return Values{{"pose", pose}, {"ink", hex(ink)}, {"cuff", hex(scheme_orange)}};
    });
  }
}

}  // namespace

double title_left() { return 350 - title_width() / 2; }
double title_right() { return 350 + title_width() / 2; }

void register_screen_sprites(AssetRegistry& r) {
  add_panels(r);
  add_result_buttons(r);
  add_bomb_icons(r);
  add_menu(r);
  add_posters(r);
  add_hands(r);
}

}  // namespace vk::art
