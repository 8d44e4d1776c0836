/*
 * Carries the reset question from the tap that asks it to the answer. The button's act creates the
 * popup, which puts up the dimmer and both answers and then slides down in 20 steps. On each step
 * the answers take their place from the popup, and they wait for its arrived() before they pop in,
 * so neither can be pressed during the slide. YES resets the game and restarts the room; NO and
 * Back destroy the popup, whose on_destroy clears the rest away.
 */
#include "frontend/reset.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/savedata.h"
#include "frontend/menu.h"
#include "platform/text_wrap.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;
constexpr const char* kQuestion = "DO YOU WANT TO RESET THE GAME? YOU'LL LOSE ALL PROGRESS.";
constexpr const char* kQuestionFont = "popup_font";
constexpr double kBoxHalfHeight = 200, kTextMargin = 70, kLineHeight = 54, kFirstLineBelowTop = 75;
// The answers stand just below the question, their words drawn this much larger than the font.
constexpr double kAnswerBelowCentre = 105, kWordScale = 1.6;
constexpr double kAnswerHalfW = 100, kAnswerHalfH = 60;
constexpr Color kWordShadow{210, 210, 214};

}  // namespace

// ---- The reset button ----

void resetter::act() { world().create<restart_popup>(0, 0); }

void resetter::on_destroy() {
  world().destroy_all<restart_yes>();
  world().destroy_all<restart_no>();
}

// ---- The popup ----

void restart_popup::on_create() {
  depth = depth::kPopup;
  play("interesting_whoosh");
  World& w = world();
  // Without a menu controller the box keeps its default width of 700, which leaves 560 for the
  // wrapped question.
  if (const main_menu_controller* m = w.first<main_menu_controller>()) VIEW_WIDTH = m->VIEW_WIDTH;
  x = w.view_x() + w.view_w() / 2;
  y = kSlideFrom;
  w.create<shader_object>(0, 0);
  w.create<restart_yes>(x, y);
  w.create<restart_no>(x, y);
}

void restart_popup::on_step() {
  if (arrived()) return;
  p = std::min(1.0, p + 0.05);
  // Twenty additions of 0.05 may miss 1 by a rounding error; the snap keeps arrived(), which the
  // answers wait for, from coming a step late.
  if (p >= 1 - kEpsilon) p = 1;
  y = slide_ease(kSlideFrom, kSlideTo, p);
}

void restart_popup::on_key(Key key) {
  if (key == Key::back) destroy();
}

void restart_popup::on_destroy() {
  World& w = world();
  w.destroy_all<pbutton>();
  w.destroy_all<shader_object>();
  w.destroy_all<restart_no>();
  w.destroy_all<restart_yes>();
}

void restart_popup::on_draw(Canvas& canvas) {
  const double left = x - VIEW_WIDTH / 2;
  canvas.sprite_stretched("message_box_sprite", 0, left, y - kBoxHalfHeight, VIEW_WIDTH, 2 * kBoxHalfHeight);
  const std::vector<std::string> lines = wrap_text(canvas, kQuestionFont, kQuestion, VIEW_WIDTH - 2 * kTextMargin);
  // The question is centred in the space above the answers.
  const double top =
      y - kBoxHalfHeight + kFirstLineBelowTop + (3 - static_cast<double>(lines.size())) * kLineHeight / 2;
  // With the box at y 600, three lines stand at 475, 529 and 583 and two at 502 and 556, so the
  // middle stays at 529.
  for (std::size_t i = 0; i < lines.size(); ++i)
    canvas.text(kQuestionFont, lines[i], x, top + kLineHeight * static_cast<double>(i), HAlign::center, VAlign::middle,
                kTextGrey, 1);
}

void restart_popup::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p, VIEW_WIDTH); }

// ---- YES and NO ----

void restart_answer::on_create() {
  depth = depth::kPopupButton;
  wait = pop_delay();
  set_box(-kAnswerHalfW, -kAnswerHalfH, kAnswerHalfW, kAnswerHalfH);
  follow_popup();
}

void restart_answer::follow_popup() {
  if (const restart_popup* popup = world().first<restart_popup>()) {
    x = popup->x + offset_x();
    y = popup->y + kAnswerBelowCentre;
  }
}

void restart_answer::on_step() {
  follow_popup();
  pop_in();
  // A finger that slides off the button lets it go.
  const Input& in = world().input();
  // Sliding back on does not arm it again: that takes a new on_press.
  if (pressed && in.held && !world_box().contains(in.x, in.y)) pressed = 0;
}

void restart_answer::pop_in() {
  switch (pop_state) {
    case 0: {
      const restart_popup* popup = world().first<restart_popup>();
      if (!popup || !popup->arrived()) return;
      if (wait > 0) {
        --wait;
        return;
      }
      pop_state = 1;
      // This same step already grows the word, the first of 12 up to 1.2; two more bring it back
      // to 1 and open the button to presses.
      [[fallthrough]];
    }
    case 1:
      scale += 0.1;
      if (scale >= 1.2 - kEpsilon) {
        scale = 1.2;
        play("menu_pop");
        pop_state = 2;
      }
      break;
    case 2:
      scale -= 0.1;
      if (scale <= 1 + kEpsilon) {
        scale = 1;
        pop_state = 3;
      }
      break;
    default:
      break;
  }
}

void restart_answer::on_press() {
  if (!popped() || pressed) return;
  pressed = 1;
  play("button_pressed");
}

void restart_answer::on_release() {
  // Has to run before on_release_anywhere, which clears pressed. Nothing clears used again, so a
  // second release cannot answer twice.
  if (!pressed || used) return;
  used = 1;
  answer();
}

void restart_answer::on_release_anywhere() { pressed = 0; }

void restart_answer::on_draw(Canvas& canvas) {
  // This gives 1.6 at rest, 1.28 while pressed and 0 while waiting, when nothing is drawn.
  const double s = std::max(0.0, scale - 0.2 * pressed) * kWordScale;
  if (s <= 0) return;
  canvas.text("button_font", word(), x + 3, y + 4, HAlign::center, VAlign::middle, kWordShadow, 1, s, s);
  canvas.text("button_font", word(), x, y, HAlign::center, VAlign::middle, colour(), 1, s, s);
}

void restart_answer::dump_fields(FieldWriter& o) const { VK_FIELDS(o, scale, pop_state, pressed, used); }

void restart_yes::answer() {
  // The reset comes first so that the restarted menu begins from the erased progress.
  game_reset(*this);
  world().restart_room();
}

void restart_no::answer() {
  World& w = world();
  w.destroy_all<restart_yes>();
  destroy();
  w.destroy_all<restart_popup>();
}

}  // namespace vk
