// The cart button, the shop's hint and the shop panel. The panel's picture, arrows and action button
// are in shop_buttons.cpp.
#include "frontend/shop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "frontend/skins.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;
constexpr double kHandShrink = 0.05, kHandSmallest = 0.5, kHandClear = 1.1, kPulseStep = 0.05;
// The hand stands on the cart, its finger on the cart's picture: the cart is 50 px from the screen's
// edge, so a hand further right would be cut at the sizes it is seen (its picture is 100 px square).
constexpr double kHandDx = -5, kHandDy = 20;

constexpr Color kMarkOwned{239, 131, 68}, kMarkOwnedPale{248, 204, 178};
constexpr Color kMarkLocked{79, 79, 79}, kMarkLockedPale{214, 214, 218};
constexpr double kMarkW = 28, kMarkGap = 8;

}  // namespace

// ---- The cart ----

void shop_button::on_create() {
  depth = depth::kShopButton;
  sprite_index = "cart_sprite";
  set_box(-45, -45, 45, 45);
}

void shop_button::on_timer(int n) {
  if (n != timer_hand_hint) return;
  hand_on = 1;
  hand_size = kHandClear;
  hand_hold = 0;
}

double shop_button::hand_alpha() const { return std::clamp((kHandClear - hand_size) / 0.6, 0.0, 1.0); }

void shop_button::on_step() {
  // 1. It rides with the start panel and leaves with it.
  const Tutoriall_controller* panel = world().first<Tutoriall_controller>();
  if (!panel) {
    destroy();
    return;
  }
  if (const kontroleris* c = ctl()) x = c->VIEW_WIDTH - 50;
  y = 1080 + panel->slide_height;
  // 2. The hand shrinks to half size, waits, and starts again from beyond its clear size.
  if (hand_on) {
    if (hand_hold > 0) {
      if (++hand_hold > kHandHold) {
        hand_hold = 0;
        hand_size = kHandRestart;
      }
    } else {
      hand_size -= kHandShrink;
      if (hand_size <= kHandSmallest + kEpsilon) {
        hand_size = kHandSmallest;
        hand_hold = 1;
      }
    }
  }
  // 3. Without the hand, the highlight pulses on its own.
  const kontroleris* c = ctl();
  if (c && c->new_skin == 1 && !hand_on) {
    pulse_alpha += kPulseStep * pulse_dir;
    if (pulse_alpha >= 1 - kEpsilon) {
      pulse_alpha = 1;
      pulse_dir = -1;
    } else if (pulse_alpha <= kEpsilon) {
      pulse_alpha = 0;
      pulse_dir = 1;
    }
  }
}

void shop_button::on_press() { armed = 1; }

// The run's first move ends the cart's time, though it rides away with the start panel for a while.
bool shop_button::before_first_move() const {
  const Hero_object* hero = world().first<Hero_object>();
  return hero && hero->tutorialstep == 6 && hero->kryptis == Hero_object::dir_none;
}

void shop_button::on_release() {
  world().destroy_all<makeshift_tutorial>();
  if (world().exists<shader_object>() || !armed || !before_first_move()) return;
  armed = 0;
  world().create<shop_menu>(x, shop_menu::kSlideFrom);
  world().create<shader_object>(0, 0);
  play("button_pressed");
  {
    IniFile f = save_file();
    f.write_real(save::kScore, save::kShopTutorialComplete, 1);
  }
  stop_hand_hint();
  if (kontroleris* c = ctl()) {
    c->new_skin = 0;
    // The level-start message must not start the hint for a shop already found.
    c->shop_tutorial_complete = 1;
  }
}

void shop_button::on_draw(Canvas& canvas) {
  canvas.sprite("cart_sprite", 0, x, y);
  const kontroleris* c = ctl();
  if (c && c->new_skin == 1 && !world().exists<pbutton>())
    canvas.sprite("cart_sprite", 1, x, y, 1, 1, 0, kWhite, hand_on ? hand_alpha() : pulse_alpha);
  if (hand_on) {
    const double a = hand_alpha();
    for (int i = 0; i < 3; ++i)
      canvas.sprite("hand_tutorial", 0, x + kHandDx, y + kHandDy, hand_size, hand_size, 0, kWhite, a);
  }
}

void shop_button::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, armed, hand_on, hand_size, hand_hold, pulse_alpha, pulse_dir);
}

void makeshift_tutorial::on_create() {
  depth = depth::kShopButton;
  sprite_index = "makeshift_tutorial_sprite";
}

// ---- The panel ----

double shop_menu::centre_x() const { return world().view_x() + world().view_w() / 2; }

bool shop_menu::available(int n) const {
  const SkinEntry* e = skin_entry(n);
  return e && (g().skin_data[static_cast<std::size_t>(n)] == 1 || k >= e->price);
}

void shop_menu::on_create() {
  depth = depth::kPopup;
  sprite_index = "shop_panel";
  const kontroleris* c = ctl();
  x = c ? c->pradziax : world().view_x() + (world().view_w() - kWidth) / 2;
  y = kSlideFrom;
  k = c ? std::max(c->k, c->k_other) : 0;
  const Globals& gl = g();
  current_skin = gl.random_skin == 1 ? kRandomSkin : gl.skin_is;
  if (!skin_entry(current_skin)) current_skin = kUsualSkin;
  // Swipes wait until the shop has closed again.
  if (Hero_object* hero = world().first<Hero_object>()) hero->blocked = 1;
  world().create<presenter>(centre_x(), y + kPictureY);
  world().create<left_skin>(centre_x() - skin_arrow::kGap, y + kPictureY);
  world().create<right_skin>(centre_x() + skin_arrow::kGap, y + kPictureY);
}

void shop_menu::on_step() {
  if (shop_button* cart = world().first<shop_button>()) cart->stop_hand_hint();
  if (slide_progress < 1) {
    slide_progress = std::min(1.0, slide_progress + kSlideStep);
    if (slide_progress > 1 - kEpsilon) slide_progress = 1;
    y = slide_ease(kSlideFrom, kSlideTo, slide_progress);
  }
  if (slide_progress >= 1 && no_button) {
    no_button = 0;
    world().create<buy_button>(centre_x(), y + kButtonY);
  }
}

void shop_menu::start_blink() {
  blink = 1;
  timer[timer_blink] = kBlinkFrames;
}

void shop_menu::on_timer(int n) {
  if (n != timer_blink || blink == 0) return;
  if (++blink > kBlinkSteps) {
    blink = 0;
    return;
  }
  timer[timer_blink] = kBlinkFrames;
}

void shop_menu::on_key(Key key) {
  if (key == Key::back && g().button_block == 0) destroy();
}

void shop_menu::on_destroy() {
  World& w = world();
  w.destroy_all<buy_button>();
  w.destroy_all<skin_arrow>();
  w.destroy_all<presenter>();
  w.destroy_all<shader_object>();
  w.destroy_all<pbutton>();
  // The hero takes swipes again, unless its entry spin is still to unblock it.
  if (Hero_object* hero = w.first<Hero_object>()) {
    if (hero->likimas == 0) hero->blocked = 0;
    if (hero->zingsniu_kiekis == 0) hero->active = 1;
  }
}

void shop_menu::on_draw(Canvas& canvas) {
  canvas.sprite(sprite_index, 0, x, y);
  if (world().reduce_motion())
    draw_rubies(canvas, steady_blink_alpha());
  else if (blink % 2 == 0)
    draw_rubies(canvas);
  draw_marks(canvas);
  if (no_button) {
    canvas.sprite("spr_xtras_back", 0, centre_x(), y + kButtonY);
    canvas.text("button_font", "CHOOSE", centre_x(), y + kButtonY, HAlign::center, VAlign::middle, kWhite, 1);
  }
}

// With reduced motion the count does not blink six times: it fades once to pale and back over the
// same 48 frames.
double shop_menu::steady_blink_alpha() const {
  if (blink == 0) return 1;
  const double into_step = timer[timer_blink] > 0 ? 1 - timer[timer_blink] / static_cast<double>(kBlinkFrames) : 0;
  const double t = std::clamp((blink - 1 + into_step) / kBlinkSteps, 0.0, 1.0);
  return 1 - 0.7 * std::sin(t * kPi);
}

// The number and the ruby after it, centred as a pair.
void shop_menu::draw_rubies(Canvas& canvas, double alpha) const {
  const std::string count = whole_text(g().hard_currency, kWholeInteger);
  const double icon_w = 48, gap = 10;
  const double left = centre_x() - (canvas.text_width("font8", count) + gap + icon_w) / 2;
  canvas.text("font8", count, left, y + kRubiesY, HAlign::left, VAlign::middle, kTextGrey, alpha);
  canvas.sprite("ruby_sprite", 0, left + canvas.text_width("font8", count) + gap + icon_w / 2, y + kRubiesY, 1, 1, 0,
                kWhite, alpha);
}

void shop_menu::draw_marks(Canvas& canvas) const {
  const int first = save::kFirstSkin, last = save::kLastSkin;
  // On a screen narrower than the panel the marks close up so that all 17 stay in view.
  const int marks = last - first + 1;
  const double pitch = std::min(kMarkW + kMarkGap, (world().view_w() - 24) / marks);
  double left = centre_x() - (marks * pitch - (pitch - kMarkW)) / 2;
  for (int n = first; n <= last; ++n, left += pitch) {
    const bool shown = n == current_skin, owned = available(n);
    const Color c = owned ? (shown ? kMarkOwned : kMarkOwnedPale) : (shown ? kMarkLocked : kMarkLockedPale);
    canvas.sprite("skin_mark", 0, left + kMarkW / 2, y + kMarksY, 1, 1, 0, c, 1);
  }
}

void shop_menu::dump_fields(FieldWriter& o) const { VK_FIELDS(o, current_skin, k, blink, slide_progress, no_button); }

}  // namespace vk
