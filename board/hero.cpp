// The hero's life outside its moves: creation, the entry spin, the time-out and victory triggers, the
// idle blink and drawing. Moves are in hero_move.cpp, turn end and death in hero_turn.cpp.
#include "board/hero.h"

#include <algorithm>

#include "base/covers.h"
#include "base/depths.h"
#include "base/savedata.h"
#include "board/board.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/level_messages.h"
#include "frontend/shop.h"
#include "frontend/skins.h"
#include "runend/results.h"
#include "runend/victory.h"

namespace vk {

namespace {
// Until the worn skin's scripts say otherwise the hero wears the Usual Nogg.
constexpr const char* kDefaultMain = "alvulk_down";
constexpr const char* kDefaultGeneral = "al_vulk_general";
// Skins whose bot has no idle blink.
bool skin_blinks(int skin) { return skin != 6 && skin != 8 && skin != 11 && skin != 20; }
}  // namespace

void Hero_object::on_create() {
  depth = depth::kHero;
  // 1. Hidden at the centre of the middle cell.
  const kontroleris* c = ctl();
  if (c) {
    pradziax = c->pradziax;
    pradziay = c->pradziay;
    VIEW_WIDTH = c->VIEW_WIDTH;
    // 2. The rank and the two winning scores.
    k = c->k;
    const auto row = static_cast<std::size_t>(std::clamp(k + 1, 0, kRankRows - 1));
    rank_lower = c->rank_lower[row];
    rank_lower_time = c->rank_lower_time[row];
  }
  x = pradziax + 350;
  y = pradziay + 350;
  visible = false;
  // During the entry the hero's position is the cell centre, so its box is the middle cell around it.
  set_box(kHeroMargin - 50, kHeroMargin - 50, 50 - kHeroMargin, 50 - kHeroMargin);
  timer[timer_idle_blink] = 150;
  on_contact<explosion_parent>([this](explosion_parent&) { caught_by_blast(); });
  // 3. The tutorial run starts at step 1; any other run waits for its first turn with the HUD shown.
  if (c && !c->tutorial_complete) {
    tutorialstep = 1;
  } else {
    tutorialstep = 6;
    if (kontroleris* cw = ctl()) cw->score_bar_alpha = 1;
  }
  // 4. The shop's cart button, except for a Classic beginner.
  if (tutorialstep == 6 && !(g().game_mode == 1 && k == 0)) world().create<shop_button>(VIEW_WIDTH - 50, 1080);
  // 5. The run's first target.
  place_first_target();
  // 6. The skin's general picture (the one the entry spin shows).
  sprite_index = kDefaultGeneral;
  image_speed = 0;
  change_other_sprite(*this);
}

void Hero_object::place_first_target() {
  const BoardGeometry b = board_of(world());
  if (tutorialstep == 6) {
    std::vector<CellCorner> cells;
    const CellCorner middle = b.corner(3, 3);
    for (const CellCorner& cell : free_cells(world()))
      if (cell.x != middle.x || cell.y != middle.y) cells.push_back(cell);
    if (!cells.empty()) {
      const CellCorner pick = world().random().choose(cells);
      world().create<Bobomb_target>(pick.x, pick.y);
    }
    return;
  }
  timer[timer_hand] = 90;
  const CellCorner cell = b.corner(5, 3);
  world().create<Bobomb_target>(cell.x, cell.y);
  // The tutorial shows the first Lemonka's highlight again.
  if (kontroleris* c = ctl()) c->lemonka_has_appeared_check = 0;
  IniFile f = save_file();
  f.write_real(save::kScore, "lemonka_check", 0);
}

void Hero_object::start_entry() {
  visible = true;
  likimas = 1;
  timer[timer_entry_end] = 8;
  play("starting_whoosh");
}

void Hero_object::return_to_entry() {
  x = pradziax + 350;
  y = pradziay + 350;
  set_box(kHeroMargin - 50, kHeroMargin - 50, 50 - kHeroMargin, 50 - kHeroMargin);
  blocked = 1;
  active = 1;
  kryptis = dir_none;
  zingsniu_kiekis = 0;
  zingsnio_nuotolis = 25;
  not_victorious = 1;
  destroyed = 0;
  likimas = 1;
  image_xscale_s = image_yscale_s = image_angle_s = 0;
  image_index = 0;
  sprite_index = kDefaultGeneral;
  change_other_sprite(*this);
  timer[timer_entry_end] = 8;
  timer[timer_idle_blink] = 150;
}

void Hero_object::end_entry() {
  sprite_index = kDefaultMain;
  change_hero_sprite(*this);
  image_speed = 0;
  image_index = facing_image(kryptis);
  // From now on the position is the cell's top-left corner.
  x -= 50;
  y -= 50;
  set_box(kHeroMargin, kHeroMargin, kCell - kHeroMargin, kCell - kHeroMargin);
  likimas = 0;
  const kontroleris* c = ctl();
  if (c && g().game_mode == 1 && c->new_message && k != 0) world().create<level_message_beginning>(0, 0);
  blocked = 0;
}

void Hero_object::on_timer(int n) {
  switch (n) {
    case timer_reload_sound:
      play("starting_reload");
      break;
    case timer_move_step:
      movement_step();
      break;
    case timer_turn_end:
      turn_end();
      break;
    case timer_placement:
      placement_timer();
      break;
    case timer_entry_end:
      end_entry();
      break;
    case timer_unblock:
      blocked = 0;
      break;
    case timer_idle_blink:
      idle_blink_timer();
      break;
    case timer_hand:
      show_tutorial_hand(*this);
      break;
    default:
      break;
  }
}

void Hero_object::on_step() {
  // 1. The entry spin, with the skin's start bursts.
  if (timer[timer_entry_end] > 0) {
    image_angle_s -= 40;
    image_xscale_s += 0.1;
    image_yscale_s += 0.1;
    Particles& p = world().particles();
    const Globals& gl = g();
    if (p.system_exists(gl.ruby_bursts)) {
      if (p.type_exists(gl.start_burst1)) p.burst(gl.ruby_bursts, x, y, gl.start_burst1, 5);
      if (p.type_exists(gl.start_burst2)) p.burst(gl.ruby_bursts, x, y, gl.start_burst2, 5);
    }
  }
  check_time_out();
  if (!alive()) return;
  check_victory();
  if (input_allowed()) swipe_input();
  idle_blink_step();
}

bool Hero_object::input_allowed() const {
  // The results screen ends the run: a victory whose unlock message took the closing piece away leaves
  // the hero on the board under it, and a move there would score past the tally.
  return blocked == 0 && !world().exists<pbutton>() && !world().exists<victorious_parent>() &&
         !world().exists<Replay>();
}

void Hero_object::check_time_out() {
  const kontroleris* c = ctl();
  if (!c || g().game_mode < 2 || destroyed != 0 || c->time_left >= 1) return;
  destroyed = 1;
  destroy();
}

void Hero_object::check_victory() {
  const Globals& gl = g();
  if (not_victorious != 1) return;
  const bool won =
      (gl.game_mode == 1 && gl.skoras >= rank_lower) || (gl.game_mode == 2 && gl.skoras >= rank_lower_time);
  if (!won) return;
  not_victorious = 2;
  visible = false;
  world().create<victorious_start>(x, y);
  play("stunt");
  if (kontroleris* c = ctl()) {
    c->timer[kontroleris::timer_victory] = 20;
    assign_victory(*c);
  }
}

void Hero_object::idle_blink_timer() {
  if (!skin_blinks(g().skin_is)) return;
  skin_reading_optimization = 1;
  if (!world().exists<shader_object>() && not_victorious == 1 && blinking_mode == 0) blinking_mode = 1;
  timer[timer_idle_blink] = 100;
}

void Hero_object::idle_blink_step() {
  if (blinking_mode == 1) {
    blinking = std::min(25.0, blinking + 6);
    if (blinking >= 25) {
      play("blinking_sound");
      blinking_mode = 2;
    }
  } else if (blinking_mode == 2) {
    blinking = std::max(0.0, blinking - 6);
    if (blinking <= 0) blinking_mode = 0;
  }
}

void Hero_object::on_draw(Canvas& canvas) {
  if (likimas == 1) {
    canvas.sprite(sprite_index, 0, x, y, image_xscale_s, image_yscale_s, image_angle_s);
    return;
  }
  draw_self(canvas);
  if (blinking > 0) draw_blink(canvas);
}

// A white bar from near the bot's middle towards where it faces.
void Hero_object::draw_blink(Canvas& canvas) const {
  switch (kryptis) {
    case dir_up:
      canvas.rect(x + 44, y + 59 - blinking, x + 56, y + 59, kWhite, 1);
      break;
    case dir_right:
      canvas.rect(x + 40, y + 44, x + 40 + blinking, y + 56, kWhite, 1);
      break;
    case dir_left:
      canvas.rect(x + 59 - blinking, y + 44, x + 59, y + 56, kWhite, 1);
      break;
    default:
      canvas.rect(x + 44, y + 40, x + 56, y + 40 + blinking, kWhite, 1);
      break;
  }
}

void Hero_object::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, k, rank_lower, rank_lower_time, pradziax, pradziay, VIEW_WIDTH, blocked, active, kryptis,
            zingsniu_kiekis, zingsnio_nuotolis, tutorialstep, not_victorious, destroyed, likimas, image_xscale_s,
            image_yscale_s, image_angle_s, blinking, blinking_mode, skin_reading_optimization, herox, heroy, newherox,
            newheroy);
}

}  // namespace vk
