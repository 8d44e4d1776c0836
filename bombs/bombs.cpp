#include "bombs/bombs.h"

#include <algorithm>
#include <vector>

#include "base/depths.h"
#include "base/savedata.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "bombs/explosions.h"
#include "bombs/markers.h"
#include "bombs/notifications.h"
#include "bombs/ruby.h"
#include "runend/victory.h"

namespace vk {

namespace {

// What tells the three kinds apart; the rules they share are the functions below.
struct BombKind {
  const char* sprite;
  int start_countdown;
  int visible_after;    // frames hidden behind the growing animation
  int explode_after;    // frames from running out to the blast
  int points_per_turn;  // the defuse scores the countdown times this
  double score_pulse;
  int kontroleris::*collected;
  bool ruby_on_defuse;
  bool set_off_by_blasts;  // the Empress never is
  int chain_experience;    // turns of experience from which its chain link takes 5 frames, not 7
  void (*blast)(Bomb&);
  std::vector<CellCorner> (*warned_cells)(const Bomb&);
  void (*grow)(World&, double, double);
  void (*leave_defused)(World&, double, double);
};

template <class T>
void create_at(World& w, double x, double y) {
  w.create<T>(x, y);
}

std::vector<CellCorner> bobomb_warned(const Bomb& b) {
  std::vector<CellCorner> cells = bobomb_cells(board_of(b.world()), b.x, b.y);
  cells.push_back({b.x, b.y});  // a second marker on its own cell
  return cells;
}
std::vector<CellCorner> lemonka_warned(const Bomb& b) { return lemonka_cells(board_of(b.world()), b.x, b.y); }
std::vector<CellCorner> empress_warned(const Bomb& b) { return empress_cells(board_of(b.world())); }

const BombKind kBobomb{.sprite = "bobomb_sprite",
                       .start_countdown = 10,
                       .visible_after = 9,
                       .explode_after = 1,
                       .points_per_turn = 1,
                       .score_pulse = 1.1,
                       .collected = &kontroleris::bobombs_collected,
                       .ruby_on_defuse = false,
                       .set_off_by_blasts = true,
                       .chain_experience = 28,
                       .blast = bobomb_blast,
                       .warned_cells = bobomb_warned,
                       .grow = create_at<bombgr>,
                       .leave_defused = create_at<defused_bomb>};
const BombKind kLemonka{.sprite = "lemonka_sprite",
                        .start_countdown = 10,
                        .visible_after = 9,
                        .explode_after = 1,
                        .points_per_turn = 2,
                        .score_pulse = 1.15,
                        .collected = &kontroleris::lemonkas_collected,
                        .ruby_on_defuse = false,
                        .set_off_by_blasts = true,
                        .chain_experience = 21,
                        .blast = lemonka_blast,
                        .warned_cells = lemonka_warned,
                        .grow = create_at<lemonkagr>,
                        .leave_defused = create_at<defused_lemonka>};
const BombKind kEmpress{.sprite = "empress_sprite",
                        .start_countdown = 15,
                        .visible_after = 15,
                        .explode_after = 3,
                        .points_per_turn = 3,
                        .score_pulse = 1.3,
                        .collected = &kontroleris::empresses_collected,
                        .ruby_on_defuse = true,
                        .set_off_by_blasts = false,
                        .chain_experience = 0,
                        .blast = empress_blast,
                        .warned_cells = empress_warned,
                        .grow = create_at<empress_gr>,
                        .leave_defused = create_at<defused_empress>};

void show_countdown(Bomb& b) {
  const int last = std::max(0, b.image_number() - 1);
  b.image_index = b.active == 1 ? std::clamp(b.countdown, 0, last) : 0;
}

void remove_markers(Bomb& b) {
  for (InstanceId id : b.children)
    if (Instance* m = b.world().find<Instance>(id)) m->destroy();
  b.children.clear();
}

void put_up_warnings(Bomb& b, const BombKind& kind) {
  for (const CellCorner& cell : kind.warned_cells(b))
    b.children.push_back(b.world().create<bomb_marker>(cell.x, cell.y).id());
  b.play("beep");
  b.active_marker = 1;
}

// The hero walked onto the bomb: it scores its countdown, and the Empress a ruby as well.
void defuse(Bomb& b, const BombKind& kind) {
  kontroleris* c = b.ctl();
  const double points = static_cast<double>(b.countdown) * kind.points_per_turn;
  auto& popup = b.world().create<tekstas>((c ? c->VIEW_WIDTH : 700) - 150, 0);
  popup.skorelis = points;
  if (c) {
    if (b.countdown == 1) c->close_miss += 1;
    c->*kind.collected += 1;
    c->score_scale = kind.score_pulse;
    c->blinking_impact = 0.4;
  }
  add_score(b, points);
  if (kind.ruby_on_defuse) b.world().create<flying_ruby>(b.x + 50, b.y + 75);
  b.play("defused");
  kind.leave_defused(b.world(), b.x, b.y);
  b.destroy();
}

// The victory sweep turns every bomb it passes into a ruby; no points.
void sweep_into_ruby(Bomb& b, const BombKind& kind) {
  b.play("defused");
  b.world().create<flying_ruby>(b.x + kCell / 2, b.y + kCell / 2);
  kind.leave_defused(b.world(), b.x, b.y);
  b.destroy();
}

// New players get slower chains, so they can follow what sets off what.
int chain_delay(const Bomb& b, const BombKind& kind) {
  const kontroleris* c = b.ctl();
  if (b.world().exists<Tutoriall_controller>() || !c) return 7;
  return c->turn_count + c->turn_count_overall < kind.chain_experience ? 7 : 5;
}

// A first-stage blast piece reached the bomb: it goes off a few frames later in its own pattern.
void set_off(Bomb& b, const BombKind& kind) {
  remove_markers(b);
  b.depth = depth::kBombInFront;
  if (b.active != 1) return;
  b.active = 0;
  b.image_index = 0;
  b.timer[bomb_timer_explode] = chain_delay(b, kind);
}

void bomb_create(Bomb& b, const BombKind& kind) {
  b.sprite_index = kind.sprite;
  b.image_speed = 0;
  b.depth = depth::kBomb;
  b.set_box(0, 0, kCell, kCell);
  b.countdown = kind.start_countdown;
  b.active = 1;
  b.active_marker = b.patikra = b.fatalizmas = 0;
  b.children.clear();
  show_countdown(b);
  b.visible = false;
  kind.grow(b.world(), b.x, b.y);
  b.timer[bomb_timer_visible] = kind.visible_after;
  b.on_contact<Hero_object>([&b, &kind](Hero_object&) { defuse(b, kind); });
  b.on_contact<Hero_victorious>([&b, &kind](Hero_victorious&) { sweep_into_ruby(b, kind); });
  if (kind.set_off_by_blasts) b.on_contact<wave1>([&b, &kind](wave1&) { set_off(b, kind); });
}

void bomb_step(Bomb& b, const BombKind& kind) {
  if (b.countdown < 1 && b.active == 1) {
    b.active = 0;
    b.timer[bomb_timer_explode] = kind.explode_after;
    if (kind.set_off_by_blasts) b.depth = depth::kBombInFront;
  }
  // A bomb that this turn's blasts reach anyway shows no warning (the Empress is never reached).
  const bool reached = kind.set_off_by_blasts && b.fatalizmas != 0;
  if (b.active_marker == 0 && b.countdown == 1 && !reached) put_up_warnings(b, kind);
  show_countdown(b);
}

void bomb_timer(Bomb& b, const BombKind& kind, int n) {
  if (n == bomb_timer_visible) b.visible = true;
  if (n == bomb_timer_explode) kind.blast(b);
}

void bomb_dump(const Bomb& b, FieldWriter& o) {
  VK_FIELDS(o, b.countdown, b.active, b.active_marker, b.patikra, b.fatalizmas, b.children);
  o.num("children_caller", static_cast<double>(b.children.size()));
}

}  // namespace

// ---- Bobomb ------------------------------------------------------------------------------------

void Bobomb::on_create() { bomb_create(*this, kBobomb); }
void Bobomb::on_step() { bomb_step(*this, kBobomb); }
void Bobomb::on_timer(int n) { bomb_timer(*this, kBobomb, n); }
void Bobomb::on_destroy() { remove_markers(*this); }
void Bobomb::dump_fields(FieldWriter& o) const { bomb_dump(*this, o); }

// ---- Lemonka -----------------------------------------------------------------------------------

void Lemonka::on_create() {
  bomb_create(*this, kLemonka);
  introduce_first();
}

// The first Lemonka of a run after the tutorial raises its banner; a player who has never seen one
// also gets a pause with its row and column marked.
void Lemonka::introduce_first() {
  kontroleris* c = ctl();
  const Hero_object* hero = world().first<Hero_object>();
  if (!c || c->lemonkas_have_not_appeared_yet != 1 || !hero || hero->tutorialstep <= 5) return;
  c->lemonkas_have_not_appeared_yet = 0;
  call_notification(world(), 21);
  if (c->lemonka_has_appeared_check == 0) mark_lines_for_newcomer();
  play("new_notification");
}

void Lemonka::mark_lines_for_newcomer() {
  world().destroy_all<bomb_marker>();
  if (Hero_object* hero = world().first<Hero_object>()) {
    hero->blocked = 1;
    hero->timer[Hero_object::timer_unblock] = 78;
  }
  {
    IniFile f = save_file();
    f.write_real(save::kScore, "lemonka_check", 1);
  }
  for (const CellCorner& cell : lemonka_cells(board_of(world()), x, y)) {
    if (cell.x == x && cell.y == y) continue;
    auto& m = world().create<bomb_marker>(cell.x, cell.y);
    m.sprite_index = "lemonka_special_marker";
    m.depth = depth::kLemonkaMarker;
    children.push_back(m.id());
  }
}

void Lemonka::on_step() { bomb_step(*this, kLemonka); }
void Lemonka::on_timer(int n) { bomb_timer(*this, kLemonka, n); }
// No Lemonka starts a looping sound (its fuse is silent), so there is nothing of its own to stop here.
void Lemonka::on_destroy() { remove_markers(*this); }
void Lemonka::dump_fields(FieldWriter& o) const { bomb_dump(*this, o); }

// ---- Empress -----------------------------------------------------------------------------------

void Empress::on_create() {
  bomb_create(*this, kEmpress);
  play("empress_sound");
  call_notification(world(), 22);
}

void Empress::on_step() { bomb_step(*this, kEmpress); }
void Empress::on_timer(int n) { bomb_timer(*this, kEmpress, n); }
void Empress::on_destroy() { remove_markers(*this); }
void Empress::dump_fields(FieldWriter& o) const { bomb_dump(*this, o); }

}  // namespace vk
