// The victory bar of the top ranks, with its ordinal, and its share button.
#include <cmath>

#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "runend/achievements.h"
#include "runend/pause.h"
#include "runend/share_buttons.h"
#include "runend/share_picture.h"
#include "runend/victory.h"

namespace vk {
namespace {

constexpr double kPauseBarRest = 1066, kPauseBarLowered = 1210;
constexpr double kSmallPauseFromRight = 105;
// The ordinal stands in the bar's upper half, above the two buttons.
constexpr double kOrdinalY = 48, kOrdinalScale = 1.1;
// The number glows from a bright top, redder on the right, into a darker bottom.
constexpr TextGradient kNumberColours{{221, 45, 0}, {250, 51, 0}, {133, 57, 12}};
constexpr Color kSuffixColour{48, 48, 48};
constexpr const char* kOrdinalFont = "button_font";

}  // namespace

std::string victory_suffix(int victories) {
  // In C++ the remainder of a negative number is negative or zero; adding the divisor and reducing
  // again keeps both values in range. 21 gives 1 and 21, so "ST"; 112 gives 2 and 12, a teen, so
  // "th".
  const int last = ((victories % 10) + 10) % 10, last_two = ((victories % 100) + 100) % 100;
  const bool teen = last_two >= 11 && last_two <= 13;
  if (last == 1 && !teen) return "ST VICTORY!";
  if (last == 2 && !teen) return "ND VICTORY!";
  if (last == 3 && !teen) return "RD VICTORY!";
  return "th VICTORY!";
}

std::string victory_share_text(int game_mode, double victories) {
  return std::string(game_mode == 2 ? "I have won VULKNOGG Time Trial" : "I have won VULKNOGG Classic") + " " +
         whole_text(victories, kWholeCount) +
         " times! Can you beat it? Get this survival puzzle on Google Play for free: " + kStoreLink;
}

// ---- The bar ---------------------------------------------------------------------------------------

void victory_slider::on_create() {
  depth = depth::kVictoryBar;
  const Globals& gl = g();
  // The global runs one ahead of the victories won, so after the first win it is 2 and the bar
  // shows 2 + 6 = 8. The cap is applied while the value is still a double, because converting one
  // too large for an int is undefined.
  victories = static_cast<int>(std::min(1e9, (gl.game_mode == 2 ? gl.victories_t : gl.victories_c) + 6));
  slide_from = kSlideFrom;
  slide_to = kSlideTo;
  slide_now = 0;
  y = slide_from;
  if (const kontroleris* c = ctl()) VIEW_WIDTH = c->VIEW_WIDTH;
  // The view width has to be read before this, since the small pause button is placed from the
  // right edge: 700 - 105 = 595.
  world().create<pauziuke_indriuke>(VIEW_WIDTH - kSmallPauseFromRight, kSlideFrom);
  world().create<victory_share>(0, 0);
  victory_bar_rewards(*this);
  // A pause bar that is already there gets new slide ends and restarts from 0, moving from 1066
  // down to 1210 to make room for this bar.
  if (pause_bar* bar = world().first<pause_bar>()) {
    bar->slide_from = kPauseBarRest;
    bar->slide_to = kPauseBarLowered;
    bar->slide_now = 0;
  }
}

void victory_slider::on_step() {
  const Hero_object* hero = world().first<Hero_object>();
  // The count is tested first, so the hero pointer is read only when exactly one hero exists.
  // Until that hero's tutorialstep passes 6 the bar waits at its starting height, and once y
  // equals slide_to it stops moving.
  if (world().count<Hero_object>() != 1 || hero->tutorialstep <= 6 || y == slide_to) return;
  // Steps of 0.04 make the slide last about 25 frames; the minimum keeps rounding from carrying it
  // past 1.
  slide_now = std::min(1.0, slide_now + kSlideStep);
  y = slide_ease(slide_from, slide_to, slide_now);
}

void victory_slider::on_draw(Canvas& canvas) {
  canvas.sprite("sprite41", 0, 0, y, VIEW_WIDTH / 700, 1);
  const std::string number = std::to_string(victories), suffix = victory_suffix(victories);
  const double s = kOrdinalScale;
  // Widths are measured unscaled, so each is multiplied by the drawing scale before the pair is
  // centred as one line. With scaled widths of 40 and 260 in a 700 view, the number starts at 200
  // and the suffix at 240.
  const double number_w = canvas.text_width(kOrdinalFont, number) * s;
  const double total = number_w + canvas.text_width(kOrdinalFont, suffix) * s;
  const double left = VIEW_WIDTH / 2 - total / 2, cy = y + kOrdinalY;
  canvas.text_gradient(kOrdinalFont, number, left, cy, HAlign::left, VAlign::middle, kNumberColours, 1, s, s);
  canvas.text(kOrdinalFont, suffix, left + number_w, cy, HAlign::left, VAlign::middle, kSuffixColour, 1, s, s);
}

void victory_slider::dump_fields(FieldWriter& o) const { VK_FIELDS(o, victories, slide_from, slide_to, slide_now); }

// ---- The share button ------------------------------------------------------------------------------

void victory_share::on_create() {
  depth = depth::kVictoryBar;
  const kontroleris* c = ctl();
  x = ((c ? c->VIEW_WIDTH : 700) - kSize) / 2;
  slide_from = kSlideFrom;
  slide_to = kSlideTo;
  slide_now = 0;
  y = slide_from;
  tapped = 0;
  sprite_index = "victory_share_sprite";
  image_index = 0;
  // The picture must not animate by itself: frame 0 is the resting button and frame 1 the pressed
  // one, set by the press and the release timer.
  image_speed = 0;
  set_box(0, 0, kSize, kSize);
}

void victory_share::on_step() {
  if (slide_now >= 1) return;
  slide_now = std::min(1.0, slide_now + kSlideStep);
  y = slide_ease(slide_from, slide_to, slide_now);
}

void victory_share::on_press() {
  if (g().button_block != 0 || world().exists<pbutton>()) return;
  image_index = 1;
  play("button_pressed");
  tapped = 1;
}

void victory_share::on_release() {
  // The conditions are tested again because a block or a pbutton may have appeared since the
  // press; tapped ensures that the press began on this button.
  if (g().button_block != 0 || tapped != 1 || world().exists<pbutton>()) return;
  kontroleris* c = ctl();
  if (!c) return;
  // A fresh capture of the board as it is now: drawn this frame, saved when the timer fires.
  c->snapshot_draw = 4;
  c->timer[kontroleris::timer_snapshot] = 1;
  timer[timer_share] = 1;
}

// Runs wherever the finger lifts, so a press dragged off the button is undone too. The delay of 3
// keeps tapped set long enough for on_release, whichever of the two handlers comes first.
void victory_share::on_release_anywhere() { timer[timer_release] = 3; }

void victory_share::on_timer(int n) {
  if (n == timer_share) {
    share();
  } else if (n == timer_release) {
    image_index = 0;
    tapped = 0;
  }
}

void victory_share::share() {
  kontroleris* c = ctl();
  if (!c) return;
  // Ends the capture request that on_release made by setting this to 4.
  c->snapshot_draw = 0;
  const std::string path = world().save_file(kVictoryPicture);
  save_share_picture(*c, kVictoryPicture);
  const Globals& gl = g();
  ShareSheet& sheet = *world().services().share;
  sheet.begin();
  // The globals count one ahead of the victories won (they are loaded as the stored count plus 1).
  const double won = (gl.game_mode == 2 ? gl.victories_t : gl.victories_c) - 1;
  // With a global of 4 the text says 3 times, while the bar shows 4 + 6 = 10, its place on the
  // whole ladder.
  sheet.add_text(victory_share_text(gl.game_mode, won));
  sheet.add_picture(path);
  // Launching comes last, once text and picture are both added. The outcome is not known here;
  // obj_controller collects it later through take_result.
  sheet.launch();
}

void victory_share::dump_fields(FieldWriter& o) const { VK_FIELDS(o, tapped, slide_from, slide_to, slide_now); }

}  // namespace vk
