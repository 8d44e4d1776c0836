// The shop panel's skin picture, its two arrows and its action button.
#include <string>

#include "base/depths.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "frontend/particle_effects.h"
#include "frontend/shop.h"
#include "frontend/skins.h"

namespace vk {
namespace {

constexpr double kEpsilon = 1e-9;
constexpr int kMeltingSkin = 18;
constexpr double kPressedLabel = 0.9, kRubyIconW = 48, kRubyGap = 8;

const shop_menu* the_shop(const GameObject& self) { return self.world().first<shop_menu>(); }

// Null while a new picture is still sliding in, which is how the arrows come to ignore taps during
// a change. The search goes by mode because the old picture is still leaving for a few steps after
// the new one has settled.
presenter* resting_presenter(const World& w) {
  for (presenter* p : w.all<presenter>())
    if (p->mode == presenter::mode_rest) return p;
  return nullptr;
}

bool shown_available(const GameObject& self, int n, int k) {
  // A number without an entry fails here, before it can index skin_data. For a rank skin the price
  // is the rank needed, so it opens without a purchase once k reaches it.
  const SkinEntry* e = skin_entry(n);
  return e && (self.g().skin_data[static_cast<std::size_t>(n)] == 1 || k >= e->price);
}

// Skins whose bot has no idle blink.
bool skin_blinks(int skin) { return skin != 6 && skin != 8 && skin != 11 && skin != 20; }

}  // namespace

BuyState buy_state(const GameObject& self, int n, int k) {
  // Availability is tested first so that an owned or earned rank skin comes out as choose. A
  // locked rank skin with price 5 gives needs_rank at k 4 and choose at k 5, however many rubies
  // are held.
  if (shown_available(self, n, k)) return BuyState::choose;
  if (is_rank_skin(n)) return BuyState::needs_rank;
  const SkinEntry* e = skin_entry(n);
  return e && self.g().hard_currency >= e->price ? BuyState::affordable : BuyState::too_dear;
}

// ---- The skin picture ----

void presenter::on_create() {
  depth = depth::kShopPicture;
  if (const shop_menu* shop = the_shop(*this)) {
    // Both values are copies: a picture keeps its own skin while it slides out, though the shop's
    // number has already moved on.
    current_skin = shop->current_skin;
    k = shop->k;
  }
  image_speed = 0;
  rebuild();
}

void presenter::rebuild() {
  const char* own = skin_general_picture(current_skin);
  sprite_index = own && shown_available(*this, current_skin, k) ? own : "locked_skin";
}

void presenter::on_step() {
  const shop_menu* shop = the_shop(*this);
  const double centre = shop ? shop->centre_x() : x;
  if (shop) y = shop->y + shop_menu::kPictureY;
  // The direction of travel. Multiplying the offset from the centre by it lets one test serve both
  // sides: an entering picture counts up from -180 to 0, a leaving one from 0 to 240.
  const double dir = (mode == mode_enter_right || mode == mode_leave_right) ? 1 : -1;
  if (mode != mode_rest) {
    x += kStep * dir;
    angle += kTurn * dir;
  }
  const bool entering = mode == mode_enter_right || mode == mode_enter_left;
  // From an arrow 180 away the picture arrives in nine steps of 20. By then it has turned 648
  // degrees, which is not a whole number of turns, so the angle is set straight. The arrows,
  // dimmed when the change began, turn clear again here.
  if (entering && (x - centre) * dir >= -kEpsilon) {
    x = centre;
    angle = 0;
    mode = mode_rest;
    for (skin_arrow* a : world().all<skin_arrow>()) a->alpha = 1;
  } else if (!entering && mode != mode_rest && (x - centre) * dir >= kLeaveAt - kEpsilon) {
    // Reached after twelve steps, three after the new picture has come to rest.
    destroy();
    return;
  }
  if (scale > 1) scale = std::max(1.0, scale - 0.01);
}

void presenter::on_draw(Canvas& canvas) {
  const double s = kBaseScale * scale;
  canvas.sprite(sprite_index, 0, x, y, s, s, angle);
  if (mode != mode_rest || !skin_entry(current_skin)) return;
  canvas.text("list_font_bombs", g().skin_name[static_cast<std::size_t>(current_skin)], x, y + kNameBelow,
              HAlign::center, VAlign::middle, kBlack, 1);
}

void presenter::dump_fields(FieldWriter& o) const { VK_FIELDS(o, mode, current_skin, k, angle, scale); }

// ---- The arrows ----

void skin_arrow::on_create() {
  depth = depth::kShopArrow;
  set_box(-50, -50, 50, 50);
}

bool skin_arrow::can_step(const shop_menu& shop) const {
  return side() < 0 ? shop.current_skin > save::kFirstSkin : shop.current_skin < save::kLastSkin;
}

bool skin_arrow::focus_ready() const {
  const shop_menu* shop = world().first<shop_menu>();
  return shop && shop->arrived() && can_step(*shop);
}

std::optional<Box> skin_arrow::focus_box() const {
  const Box b = world_box();
  // The box grows by the full 40 on the side of the drift: the left arrow's reaches from 90 left
  // of its place to 50 right of it.
  return Box{b.left + std::min(0.0, side() * kBounceMax), b.top, b.right + std::max(0.0, side() * kBounceMax),
             b.bottom};
}

void skin_arrow::on_step() {
  if (const shop_menu* shop = the_shop(*this)) {
    x = shop->centre_x() + side() * kGap;
    y = shop->y + shop_menu::kPictureY;
  }
  bounce += bounce_dir;
  if (bounce >= kBounceMax) {
    bounce = kBounceMax;
    bounce_dir = -1;
  } else if (bounce <= 0) {
    bounce = 0;
    bounce_dir = 1;
  }
  // The squash holds while the arrow is pressed and then takes six steps from 0.7 back to 1.
  if (!held && squash < 1) squash = std::min(1.0, squash + 0.05);
}

void skin_arrow::on_press() {
  squash = kSquash;
  held = 1;
}

void skin_arrow::on_release_anywhere() { held = 0; }

void skin_arrow::on_release() {
  shop_menu* shop = world().first<shop_menu>();
  presenter* shown = resting_presenter(world());
  if (!shop || !shown || !can_step(*shop)) return;
  // The modes name the way of travel: the left arrow sends the old picture off to the right and
  // brings the new one in from the left, also moving right.
  shown->mode = side() < 0 ? presenter::mode_leave_right : presenter::mode_leave_left;
  // Changed before the create below, since the new presenter reads its skin from the shop.
  shop->current_skin += side();
  presenter& next = world().create<presenter>(x, y);
  next.mode = side() < 0 ? presenter::mode_enter_right : presenter::mode_enter_left;
  for (skin_arrow* a : world().all<skin_arrow>()) a->alpha = kMovingAlpha;
  play("menu_whoosh");
}

void skin_arrow::on_draw(Canvas& canvas) {
  const shop_menu* shop = the_shop(*this);
  if (!shop || !can_step(*shop)) return;
  // The drift is drawn only: taps and new pictures keep to the arrow's place.
  const double drawn_x = x + side() * bounce;
  canvas.sprite("skin_arrow_patch", 0, drawn_x, y);
  canvas.sprite(picture(), 0, drawn_x, y, 1, squash, 0, kWhite, alpha);
}

void skin_arrow::dump_fields(FieldWriter& o) const { VK_FIELDS(o, bounce, bounce_dir, alpha, squash, held); }

// ---- The action button ----

void buy_button::on_create() {
  depth = depth::kPopupButton;
  if (const shop_menu* shop = the_shop(*this)) k = shop->k;
  image_speed = 0;
  set_box(-150, -50, 150, 50);
}

void buy_button::on_step() {
  if (const shop_menu* shop = the_shop(*this)) {
    x = shop->centre_x();
    y = shop->y + shop_menu::kButtonY;
  }
}

void buy_button::on_press() {
  const shop_menu* shop = the_shop(*this);
  if (g().button_block || !shop) return;
  image_index = 1;
  label_scale = kPressedLabel;
  if (buy_state(*this, shop->current_skin, k) == BuyState::choose) play("button_pressed");
}

void buy_button::on_release_anywhere() {
  image_index = 0;
  label_scale = 1;
}

void buy_button::on_release() {
  shop_menu* shop = world().first<shop_menu>();
  if (g().button_block || !shop) return;
  Globals& gl = g();
  const int shown = shop->current_skin;
  // 1. The Random choice follows the shown skin, whatever the tap then does.
  const int wants_random = shown == kRandomSkin ? 1 : 0;
  // Settled before the switch because choose_shown reads it to tell a random pick from the shown
  // skin. The file is written when the value changes, not on each tap.
  if (gl.random_skin != wants_random) {
    gl.random_skin = wants_random;
    IniFile f = save_file();
    f.write_real(save::kShop, save::kRandomSkin, wants_random);
  }
  switch (buy_state(*this, shown, k)) {
    case BuyState::needs_rank:
      play("bumpy_bump");
      break;
    case BuyState::too_dear:
      shop->start_blink();
      play("bumpy_bump");
      break;
    case BuyState::affordable:
      unlock_skin(*this, shown);
      break;
    case BuyState::choose:
      choose_shown(shown);
      break;
  }
}

// Wears the shown skin (or a random one), closes the shop and brings the hero on again in it.
void buy_button::choose_shown(int shown) {
  Globals& gl = g();
  Particles& parts = world().particles();
  // Comes before the skin changes, while skin_is still names the old one. The id is zeroed so that
  // it does not go on naming a destroyed type.
  if (gl.skin_is == kMeltingSkin && parts.type_exists(gl.meltrail)) {
    parts.type_destroy(gl.meltrail);
    gl.meltrail = 0;
  }
  int pick = shown;
  // The Random entry's own number is not passed on; the skin to wear is read back from skin_is
  // after the draw.
  if (gl.random_skin == 1) {
    choose_random_skin(*this);
    pick = gl.skin_is;
  }
  change_skin_index(*this, pick);
  {
    IniFile f = save_file();
    f.write_real(save::kScore, save::kNewMessage, 0);
    // Saves skin_is rather than shown, so a random choice is stored as the skin that was drawn.
    f.write_real(save::kShop, save::kCurrentSkin, gl.skin_is);
  }
  if (kontroleris* c = ctl()) c->new_message = 0;
  if (Hero_object* hero = world().first<Hero_object>()) {
    hero->return_to_entry();
    // Ends a blink that the previous skin may have left half done.
    if (!skin_blinks(gl.skin_is)) {
      hero->blinking = 0;
      hero->blinking_mode = 0;
    }
  }
  create_start_particle(*this);
  play("starting_whoosh");
}

void buy_button::on_draw(Canvas& canvas) {
  const shop_menu* shop = the_shop(*this);
  if (!shop) return;
  const int shown = shop->current_skin;
  const BuyState state = buy_state(*this, shown, k);
  const bool grey = state == BuyState::needs_rank || state == BuyState::too_dear;
  canvas.sprite(grey ? "button_baw" : "spr_xtras_back", static_cast<int>(image_index), x, y);
  const double s = label_scale;
  const SkinEntry* e = skin_entry(shown);
  // A missing entry has to be caught here because the branches below read e->price.
  if (state == BuyState::choose || !e) {
    canvas.text("button_font", "CHOOSE", x, y, HAlign::center, VAlign::middle, kWhite, 1, s, s);
  } else if (state == BuyState::needs_rank) {
    canvas.text("button_font", "RANK " + whole_text(e->price, kWholeCutInteger), x, y, HAlign::center, VAlign::middle,
                kWhite, 1, s, s);
  } else {
    // The price and its ruby, centred as a pair.
    const std::string price = whole_text(e->price, kWholeCutInteger);
    // At scale 1 a price 100 wide makes a pair of 156: it starts 78 left of x, and the ruby's
    // centre lies 54 right of x. Each width is multiplied by s so that the pair stays centred
    // while pressed.
    const double text_w = canvas.text_width("button_font", price) * s;
    const double left = x - (text_w + (kRubyGap + kRubyIconW) * s) / 2;
    canvas.text("button_font", price, left, y, HAlign::left, VAlign::middle, kWhite, 1, s, s);
    canvas.sprite("ruby_sprite", grey ? 1 : 0, left + text_w + (kRubyGap + kRubyIconW / 2) * s, y, s, s);
  }
}

void buy_button::dump_fields(FieldWriter& o) const { VK_FIELDS(o, k, label_scale, image_index); }

}  // namespace vk
