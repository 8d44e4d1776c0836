/*
 * Shows the run's messages: queued banner texts, score pop-ups, the stunt bonus and the top bar.
 * Each object is a small state machine whose timers choose the phase, whose on_step moves progress
 * values and whose on_draw eases them into positions. Banner numbers enter through
 * call_notification, wait in a zero-terminated queue and are swapped while the text is squashed
 * flat. Colours, stage and stunt count are read from the controller, with fallbacks for when there
 * is none. Besides drawing, the stunt notifier adds to the score and the top bar starts the
 * controller's score_bar_alpha.
 */
#include "bombs/notifications.h"

#include <algorithm>
#include <cmath>

#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "base/schemes.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/ruby.h"
#include "runend/victory.h"

namespace vk {
namespace {

// Tolerance for values built by repeated steps of 0.2 or 0.24, where rounding can leave a sum just
// short of its end value and hold the phase for one step too many.
constexpr double kEps = 1e-9;
constexpr const char* kBannerFont = "notification_font";
constexpr const char* kPopupFont = "notification_font";
constexpr const char* kStuntFont = "notification_font";
constexpr Color kStuntOrange{239, 131, 68};

double view_width(const GameObject& self) {
  const kontroleris* c = self.ctl();
  return c ? c->VIEW_WIDTH : self.world().view_w();
}

// One text line of the banner font plus 4 pixels.
double banner_height(const World& w) {
  Canvas* canvas = w.canvas();
  // Without a canvas to measure with, a line counts as 44 pixels, giving a banner 48 high.
  const double line = canvas ? canvas->text_height(kBannerFont, "M") : 44;
  return line + 4;
}

}  // namespace

Color banner_color(int bar_color) {
  switch (bar_color) {
    case 1:
      return {254, 118, 118};
    case 3:
      return {234, 187, 0};
    case 4:
      return {76, 217, 100};
    case 5:
      return {52, 170, 220};
    case 8:
      return {197, 122, 186};
    default:
      return {239, 131, 68};
  }
}

Color popup_color(int bar_color) { return frame_tint(bar_color); }

// Over a top-rank victory bar the stunt notifier takes its lower place.
bool victory_bar_on_screen(const World& world) { return world.exists<victory_slider>(); }

std::string notification_text(const World& world, int number) {
  if (number == 1) return "1 BOMB PER TURN";
  if (number == 2) return "2 BOMBS PER TURN";
  if (number == 3) return "MAX 1 LIMONKA";
  // Number 4 reads "MAX 2 LIMONKAS" and 11 reads "MAX 9 LIMONKAS"; number 3 is handled apart for
  // its singular.
  if (number >= 4 && number <= 11) return "MAX " + std::to_string(number - 2) + " LIMONKAS";
  switch (number) {
    case 21:
      return "LIMONKAS SCORE DOUBLE!";
    case 22:
      return "THE EMPRESS REIGNS!";
    case 23:
      return "TIME'S NEARLY UP!";
    case 24: {
      const kontroleris* c = world.first<kontroleris>();
      // The stage counts from zero here, so stage 4 reads "LEVEL 5". The banner asks for its text
      // at each draw, so a stage that changes while the banner is up changes the text too.
      return "LEVEL " + std::to_string((c ? c->stage : 0) + 1);
    }
    default:
      return "";
  }
}

void call_notification(World& world, int number) {
  for (notificationer* banner : world.all<notificationer>())
    if (!banner->finished) {
      banner->enqueue(number);
      return;
    }
  // A new banner's queue holds just the closing 0 and its k is 0, so the number lands in the slot
  // being shown and appears without a flip.
  world.create<notificationer>(0, 0).enqueue(number);
}

// ---- Banner ----------------------------------------------------------------------------------------

void notificationer::enqueue(int number) {
  // The queue {0} given 7 becomes {7, 0}, and given 2 after that {7, 2, 0}. Numbers already shown
  // stay in front, since k moves forward and nothing is erased. The slot is kept as an index
  // because push_back can invalidate the iterator.
  const auto end = std::find(notification.begin(), notification.end(), 0);
  const auto slot = static_cast<std::size_t>(end - notification.begin());
  if (end == notification.end()) notification.push_back(0);
  notification[slot] = number;
  if (slot + 1 >= notification.size()) notification.push_back(0);
  notification[slot + 1] = 0;
}

int notificationer::current() const {
  return k >= 0 && static_cast<std::size_t>(k) < notification.size() ? notification[static_cast<std::size_t>(k)] : 0;
}

int notificationer::next() const {
  // The test of k comes first below because a negative k would wrap around in the unsigned index.
  const auto i = static_cast<std::size_t>(k) + 1;
  return k >= 0 && i < notification.size() ? notification[i] : 0;
}

void notificationer::on_create() {
  depth = depth::kNotification;
  bar_height = banner_height(world());
  bar_start = -bar_height;
  bar_end = 0;
  // The text drops in from a little higher, so it settles just after the bar.
  text_start = -bar_height * 1.5;
  text_end = bar_height / 2;
  y = clamped_slide_ease(bar_start, bar_end, bar_progress);
  set_box(0, 0, view_width(*this), bar_height);
  on_contact<rank_notification>([this](rank_notification&) { destroy(); });
  timer[timer_queue] = 30;
}

void notificationer::on_timer(int n) {
  switch (n) {
    case timer_queue:
      look_at_queue();
      break;
    case timer_leave:
      // A rank notification holds the banner in place: the leave is tried again every 30 frames
      // until that notification is gone.
      if (world().exists<rank_notification>()) {
        timer[timer_leave] = 30;
      } else if (next() != 0) {
        // A number that came after the last look at the queue is still shown before the banner goes.
        look_at_queue();
      } else {
        leave();
      }
      break;
    case timer_remove:
      destroy();
      break;
    default:
      break;
  }
}

// Flips to the next number and looks again 40 frames later, or arms the leave.
void notificationer::look_at_queue() {
  // Only the flip is requested here; on_step moves k once the text is flat. Flattening and opening
  // take five steps each, well within the 40 frames, so the next look already sees the new k. A
  // banner with one number looks at frame 30 and leaves at frame 80.
  if (next() != 0) {
    kenshin_check = 1;
    timer[timer_queue] = 40;
  } else {
    timer[timer_leave] = 50;
  }
}

void notificationer::leave() {
  // From here call_notification passes this banner over, so a late number opens a new one instead
  // of being lost with it.
  finished = 1;
  bar_start = y;
  bar_end = -bar_height * 2;
  bar_progress = 0;
  // The text's present position must be worked out before text_end and text_progress are
  // overwritten, or the slide out would start with a jump.
  text_start = clamped_slide_ease(text_start, text_end, text_progress);
  text_end = -bar_height * 2;
  text_progress = 0;
  // At 0.05 a step, 20 frames cover the whole slide out.
  timer[timer_remove] = 20;
}

void notificationer::on_step() {
  advance_progress(bar_progress, 0.05);
  advance_progress(text_progress, 0.05);
  y = clamped_slide_ease(bar_start, bar_end, bar_progress);
  // A flip waits until the text has finished sliding in. The click sounds on its first step alone,
  // while kenshin is still 0, and k moves at full flatness, when on_draw leaves the text out, so
  // the change of words is not seen.
  if (kenshin_check == 1 && text_progress >= 1) {
    if (kenshin == 0 && !world().exists<rank_notification>()) play("soft_click");
    kenshin += 0.2;
    if (kenshin >= 1 - kEps) {
      kenshin = 1;
      k += 1;
      kenshin_check = 2;
    }
  } else if (kenshin_check == 2) {
    kenshin -= 0.24;
    if (kenshin <= kEps) {
      kenshin = 0;
      kenshin_check = 0;
    }
  }
}

void notificationer::on_draw(Canvas& canvas) {
  if (hidden) return;
  const kontroleris* c = ctl();
  const int scheme = c ? c->bar_color : 2;
  canvas.sprite_stretched("notification_bar", 0, 0, y, view_width(*this), bar_height, banner_color(scheme), 0.7);
  const std::string text = notification_text(world(), current());
  if (text.empty() || kenshin >= 1) return;
  const double ty = clamped_slide_ease(text_start, text_end, text_progress);
  // Drawing the text twice, one pixel apart, thickens its strokes.
  for (double dx : {0.0, 1.0})
    canvas.text(kBannerFont, text, 12 + dx, ty, HAlign::left, VAlign::middle, kWhite, 1, 1, 1 - kenshin);
}

void notificationer::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, notification, k, finished, kenshin, kenshin_check, bar_start, bar_end, bar_progress, text_start,
            text_end, text_progress, hidden);
}

// ---- Score pop-up ----------------------------------------------------------------------------------

void tekstas::on_create() {
  depth = depth::kScorePopup;
  const kontroleris* c = ctl();
  colour = popup_color(c ? c->bar_color : 2);
  // The victory sweeper is looked for before the hero, so during a victory the pop-up rises from
  // the sweeper even if a hero exists.
  if (const Hero_victorious* sweeper = world().first<Hero_victorious>()) {
    start_x = sweeper->x;
    start_y = sweeper->y;
    direction_x = 0;
    direction_y = -1;
    return;
  }
  const Hero_object* hero = world().first<Hero_object>();
  if (!hero) {
    start_x = x;
    start_y = y;
    return;
  }
  start_x = hero->x;
  start_y = hero->y;
  const double left = c ? c->pradziax : 0, top = c ? c->pradziay : 332;
  // The last cell starts one cell before the board's end. A hero entering from the right at left +
  // span is past it, and taking away span puts the pop-up on the leftmost cell, where the move
  // began.
  const double span = kCell * kBoardCells, last = span - kCell;
  // Against the last move; halfway through a wrap-around the hero is still off the board, so the
  // pop-up starts where it left instead.
  switch (static_cast<int>(hero->image_index)) {
    case 1:  // facing left: came in from the right
      direction_x = 1, direction_y = 0;
      if (start_x > left + last) start_x -= span;
      break;
    case 2:  // facing up
      direction_x = 0, direction_y = 1;
      if (start_y > top + last) start_y -= span;
      break;
    case 3:  // facing right
      direction_x = -1, direction_y = 0;
      if (start_x < left) start_x += span;
      break;
    default:  // facing down
      direction_x = 0, direction_y = -1;
      if (start_y < top) start_y += span;
      break;
  }
}

void tekstas::on_step() {
  age += 1;
  moving_speed += 2;
  // Counted from the frame number, not step by step, so it lands on 0.05 exactly.
  if (age >= kFadeFrom) disappearing = 0.75 - 0.05 * (age - kFadeFrom + 1);
  // At age 26 the opacity is 0.75 - 0.05 * 14 = 0.05 and the drift 52 pixels; the next step would
  // give 0, so the pop-up goes then.
  if (age >= kLifeFrames) destroy();
}

void tekstas::on_draw(Canvas& canvas) {
  // The points are read at draw time because skorelis is not yet set when on_create runs.
  const std::string text = "+" + whole_text(skorelis);
  const double cx = start_x + kCell / 2 + direction_x * moving_speed;
  const double cy = start_y + kCell / 2 + direction_y * moving_speed;
  for (double dx : {0.0, 0.5})
    canvas.text(kPopupFont, text, cx + dx, cy, HAlign::center, VAlign::middle, colour, disappearing);
}

void tekstas::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, skorelis, colour, start_x, start_y, direction_x, direction_y, moving_speed, disappearing);
}

// ---- Stunt notifier --------------------------------------------------------------------------------

double stunt_notifier::bonus() const {
  const kontroleris* c = ctl();
  // Three stunts give 30, ten or more give 100, and no controller gives 0.
  return std::min(100.0, 10.0 * (c ? c->stunts : 0));
}

void stunt_notifier::on_create() {
  depth = depth::kStuntNotifier;
  const kontroleris* c = ctl();
  stunts_enabled = c && c->k >= 5 ? 1 : 0;
  // Settled once at creation, so a victory bar that comes or goes later does not move a notifier
  // already on screen.
  special_placement = victory_bar_on_screen(world()) ? 1 : 0;
  slide_from = 1000;
  slide_to = 0;
  // These count from creation: the click at 15, the bonus at 30, the leave at 70. Removal follows
  // at 100, or at 115 in the special placement.
  timer[timer_click] = 15;
  timer[timer_bonus] = 30;
  timer[timer_leave] = 70;
}

void stunt_notifier::on_timer(int n) {
  switch (n) {
    case timer_click:
      play("digital_click");
      break;
    case timer_bonus:
      // The hero is checked when the bonus falls due, so a run that has lost its hero by then is
      // paid nothing, though the number phases still run.
      if (stunts_enabled && world().exists<Hero_object>()) {
        add_score(*this, bonus());
        if (kontroleris* c = ctl()) c->score_scale = 1.3;
      }
      number_phase = 1;
      // The number reaches double size in five steps and holds it until this timer starts the
      // shrinking.
      timer[timer_shrink] = 8;
      break;
    case timer_shrink:
      number_phase = 2;
      break;
    case timer_leave:
      sliding_out = 1;
      slide_from = 0;
      slide_to = special_placement ? view_width(*this) : 500;
      // Progress must restart with the new end points; left at its old value, the notifier would
      // jump straight to the far side.
      slide_now = 0;
      timer[timer_remove] = special_placement ? 45 : 30;
      break;
    case timer_remove:
      destroy();
      break;
    default:
      break;
  }
}

void stunt_notifier::on_step() {
  // Sliding out takes exactly as long as the notifier has left.
  advance_progress(slide_now, sliding_out ? 1.0 / (special_placement ? 45 : 30) : 0.03);
  if (number_phase == 1) {
    number_scale = std::min(2.0, number_scale + 0.2);
  } else if (number_phase == 2) {
    number_scale -= 0.2;
    if (number_scale <= 1 + kEps) {
      number_scale = 1;
      number_phase = 0;
    }
  }
}

void stunt_notifier::on_draw(Canvas& canvas) {
  const double w = view_width(*this), offset = clamped_slide_ease(slide_from, slide_to, slide_now);
  const double cy = special_placement ? kSpecialRestY : kRestY;
  if (!special_placement) canvas.sprite_stretched("stunt_box", 0, 20 + offset, cy - 40, w - 40, 80);
  std::string label, number;
  if (!world().exists<Hero_object>()) {
    label = "MEDIOCRE!";
  } else if (stunts_enabled) {
    label = "BONUS: ";
    number = "+" + whole_text(bonus());
  } else {
    const kontroleris* c = ctl();
    label = "STUNTS: ";
    number = whole_text(c ? c->stunts : 0);
  }
  // Both widths are taken at normal size, so the label stays still while the number swells. With
  // nw = 60 the number's centre moves from 30 to 60 past the label as the scale goes from 1 to 2,
  // keeping its left edge fixed.
  const double lw = canvas.text_width(kStuntFont, label), nw = canvas.text_width(kStuntFont, number);
  const double left = w / 2 + offset - (lw + nw) / 2;
  canvas.text(kStuntFont, label, left, cy, HAlign::left, VAlign::middle, kTextGrey, 1);
  // The pair is centred at rest; the swelling number grows away from its label, not over it.
  if (!number.empty())
    canvas.text(kStuntFont, number, left + lw + nw * number_scale / 2, cy, HAlign::center, VAlign::middle, kStuntOrange,
                1, number_scale, number_scale);
}

void stunt_notifier::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, stunts_enabled, special_placement, slide_from, slide_to, slide_now, number_scale);
}

// ---- Top bar ---------------------------------------------------------------------------------------

void score_bar::on_create() {
  y = slide_from;
  depth = -21;
}

void score_bar::on_step() {
  const Hero_object* hero = world().first<Hero_object>();
  if (!hero) return;
  // From step 6 on the bar stands at rest at once; step 1 holds it where it is, and other steps
  // slide it in over 20 steps.
  if (hero->tutorialstep >= 6) {
    y = kRestY;
  } else if (hero->tutorialstep != 1 && slide_now < 1) {
    slide_now = std::min(1.0, slide_now + 0.05);
    y = slide_ease(slide_from, kRestY, slide_now);
  }
  // This runs once, on first reaching the resting place. A score_bar_alpha that is already above 0
  // is kept, so it is not set back.
  if (y == kRestY && !announced) {
    announced = 1;
    if (kontroleris* c = ctl())
      if (c->score_bar_alpha == 0) c->score_bar_alpha = 0.05;
  }
}

void score_bar::on_draw(Canvas& canvas) {
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : 700;
  if (on_phone())
    canvas.sprite_stretched("alternative_upper2", 0, 0, y, w, 340);
  else
    canvas.sprite_stretched("upper_bar", 0, 0, y, w, 340);
}

void score_bar::dump_fields(FieldWriter& o) const { VK_FIELDS(o, slide_now); }

}  // namespace vk
