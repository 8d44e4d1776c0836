#include "bombs/explosions.h"

#include <algorithm>

#include "base/depths.h"
#include "board/kontroleris.h"

namespace vk {

namespace {

constexpr const char* kWavePlain = "exp_plain";
constexpr const char* kWaveLemonka = "exp_lim_3";
constexpr const char* kWaveEmpress = "exp_emp_3";
constexpr const char* kEpicentrePlain = "epi_plain";
constexpr const char* kEpicentreLemonka = "epi_lim_2";
constexpr const char* kEpicentreEmpress = "epi_emp_2";

// Calls `f` with every epicentre piece whose cell holds the point, the first stage's first. Only the
// epicentres are searched, and nothing is gathered: a full board going off lays hundreds of waves that
// each ask this every frame.
template <class T, class F>
void each_epicentre_of_kind_at(const World& w, double px, double py, F& f) {
  for (Instance* p : w.of_kind<T>())
    if (p->alive() && p->has_box() && p->world_box().contains(px, py)) f(*static_cast<T*>(p));
}

template <class F>
void each_epicentre_at(const World& w, double px, double py, F f) {
  each_epicentre_of_kind_at<epicentre1>(w, px, py, f);
  each_epicentre_of_kind_at<epicentre2>(w, px, py, f);
  each_epicentre_of_kind_at<epicentre3>(w, px, py, f);
}

}  // namespace

// ---- What every piece shares -------------------------------------------------------------------

void blast_piece::setup_piece() {
  depth = depth::kBlast;
  sprite_index = is_epicentre() ? kEpicentrePlain : kWavePlain;
  if (is_epicentre())
    set_box(0, 0, kCell, kCell);
  else
    set_box(-kCell / 2, -kCell / 2, kCell / 2, kCell / 2);
}

void blast_piece::take_lemonka_look(bool mark) {
  sprite_index = is_epicentre() ? kEpicentreLemonka : kWaveLemonka;
  depth = depth::kLemonkaBlast;
  if (mark) limonka_dependence = 1;
}

void blast_piece::take_empress_look() {
  sprite_index = is_epicentre() ? kEpicentreEmpress : kWaveEmpress;
  depth = depth::kBlast;
}

bool blast_piece::empress_has_gone_off() const {
  const kontroleris* c = ctl();
  return c && c->empress_mate == 1;
}

void blast_piece::watch_empress() {
  if (checking_mate == 1 && empress_has_gone_off()) {
    take_empress_look();
    checking_mate = 0;
  }
}

void blast_piece::fade() {
  if (alpha_tenths > 0) --alpha_tenths;
}

void blast_piece::pass_look_on(blast_piece& next, bool mark) const {
  if (limonka_dependence == 1 && !empress_has_gone_off()) next.take_lemonka_look(mark);
}

void blast_piece::on_draw(Canvas& canvas) {
  if (!drawn_info_ || drawn_look_ != sprite_index) {
    drawn_info_ = world().assets().sprite(sprite_index);
    drawn_look_ = sprite_index;
  }
  const SpriteInfo* info = drawn_info_;
  const double scale = size_tenths / 10.0;
  // Centre the picture on the piece's cell whatever its origin, so waves grow out of the middle.
  double cx = x, cy = y;
  if (is_epicentre()) {
    cx += kCell / 2;
    cy += kCell / 2;
  }
  double px = cx, py = cy;
  if (info) {
    px += (info->origin_x - info->width / 2.0) * scale;
    py += (info->origin_y - info->height / 2.0) * scale;
  }
  canvas.sprite(sprite_index, 0, px, py, scale, scale, 0, kWhite, alpha_tenths / 10.0);
}

void blast_piece::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, limonka_dependence, checking_mate);
  o.num("size", size_tenths / 10.0);
  o.num("alpha", alpha_tenths / 10.0);
  o.str("look", sprite_index);
}

// ---- First stage -------------------------------------------------------------------------------

void wave1::on_create() {
  setup_piece();
  size_tenths = 1;
  fit_box_to_size();
  timer[timer_next_stage] = 3;
  timer[timer_remove] = 10;
}

void wave1::on_step() {
  // 0.1, 0.2, 0.3, then a jump to 0.9 and full size.
  if (size_tenths == 9)
    size_tenths = 10;
  else if (size_tenths == 3)
    size_tenths = 9;
  else if (size_tenths < 3)
    ++size_tenths;
  fit_box_to_size();
  watch_empress();
  yield_to_epicentre();
}

// A growing flame reaches only as far as it is drawn: from the cell's centre out to its size. It covers
// the centre from the first frame, so whatever stands on the cell is touched at once.
void wave1::fit_box_to_size() {
  const double half = kCell / 2 * size_tenths / 10.0;
  set_box(-half, -half, half, half);
}

// On the bomb's own cell only the epicentre shows; a Lemonka's wave tints it green.
void wave1::yield_to_epicentre() {
  // Once hidden, only a Lemonka's wave has anything left to do here.
  if (!visible && (limonka_dependence != 1 || empress_has_gone_off())) return;
  const bool tint = limonka_dependence == 1 && !empress_has_gone_off();
  bool found = false;
  each_epicentre_at(world(), x + 20, y + 20, [&](blast_piece& e) {
    found = true;
    if (tint && e.limonka_dependence == 0) e.take_lemonka_look(!dynamic_cast<epicentre3*>(&e));
  });
  if (found) visible = false;
}

void wave1::on_timer(int n) {
  if (n == timer_next_stage) {
    auto& next = world().create<wave2>(x, y);
    pass_look_on(next, true);
  } else if (n == timer_remove) {
    destroy();
  }
}

void epicentre1::on_create() {
  setup_piece();
  timer[timer_next_stage] = 3;
  timer[timer_remove] = 10;
}

void epicentre1::on_step() {
  fade();
  watch_empress();
}

void epicentre1::on_timer(int n) {
  if (n == timer_next_stage) {
    auto& next = world().create<epicentre2>(x, y);
    pass_look_on(next, true);
  } else if (n == timer_remove) {
    destroy();
  }
}

// ---- Second stage: all flames of a chain stay up until its last first-stage piece is gone -------

void wave2::on_create() { setup_piece(); }

void wave2::on_step() {
  watch_empress();
  if (world().exists<wave1>()) return;
  auto& next = world().create<wave3>(x, y);
  pass_look_on(next, false);
  destroy();
}

void epicentre2::on_create() { setup_piece(); }

void epicentre2::on_step() {
  watch_empress();
  if (world().exists<epicentre1>()) return;
  auto& next = world().create<epicentre3>(x, y);
  pass_look_on(next, false);
  destroy();
}

// ---- Third stage: the flames fade out together -------------------------------------------------

void wave3::on_create() {
  setup_piece();
  timer[timer_remove] = 10;
  // The epicentre alone shows the bomb's own cell while the flames fade.
  on_contact<epicentre1>([this](epicentre1&) { destroy(); });
  on_contact<epicentre2>([this](epicentre2&) { destroy(); });
  on_contact<epicentre3>([this](epicentre3&) { destroy(); });
}

void wave3::on_step() {
  fade();
  watch_empress();
}

void wave3::on_timer(int n) {
  if (n == timer_remove) destroy();
}

void epicentre3::on_create() {
  setup_piece();
  timer[timer_remove] = 10;
}

void epicentre3::on_step() {
  fade();
  watch_empress();
}

void epicentre3::on_timer(int n) {
  if (n == timer_remove) destroy();
}

// ---- Blast patterns ----------------------------------------------------------------------------

std::vector<CellCorner> bobomb_cells(const BoardGeometry& board, double x, double y) {
  std::vector<CellCorner> cells;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      const CellCorner c{x + kCell * i, y + kCell * j};
      // No wrap-around: a block at the edge is simply smaller.
      if (board.on_board(c.x + kCell / 2, c.y + kCell / 2)) cells.push_back(c);
    }
  return cells;
}

std::vector<CellCorner> lemonka_cells(const BoardGeometry& board, double x, double y) {
  std::vector<CellCorner> cells;
  for (int c = 0; c < kBoardCells; ++c) cells.push_back({board.origin_x + kCell * c, y});
  for (int r = 0; r < kBoardCells; ++r) cells.push_back({x, board.origin_y + kCell * r});
  return cells;
}

std::vector<CellCorner> empress_cells(const BoardGeometry& board) {
  std::vector<CellCorner> cells;
  for (int r = 0; r < kBoardCells; ++r)
    for (int c = 0; c < kBoardCells; ++c) cells.push_back(board.corner(c, r));
  return cells;
}

// ---- Blasts ------------------------------------------------------------------------------------

namespace {

void burst(Bomb& bomb, double cx, double cy, int type, int lo, int hi) {
  World& w = bomb.world();
  w.particles().burst(bomb.g().bomb_bursts, cx, cy, type, w.random().irandom_range(lo, hi));
}

// A Bobomb or Lemonka that ran out (not one set off by another blast) counts once per turn toward the
// stage: the hero's turn end re-arms explosion_already_happened.
void count_explosion(Bomb& bomb) {
  kontroleris* c = bomb.ctl();
  if (!c || bomb.countdown > 0) return;
  if (c->level_increment_mode > 0 && c->explosion_already_happened > 0) {
    c->explosion_already_happened = 0;
    c->explosions_number += 1;
    c->explosion_score_scale = 0.3;
  }
}

wave1& lay_wave(World& w, const CellCorner& cell) { return w.create<wave1>(cell.x + kCell / 2, cell.y + kCell / 2); }

}  // namespace

void bobomb_blast(Bomb& bomb) {
  World& w = bomb.world();
  for (const CellCorner& cell : bobomb_cells(board_of(w), bomb.x, bomb.y)) lay_wave(w, cell);
  w.create<epicentre1>(bomb.x, bomb.y);
  if (kontroleris* c = bomb.ctl()) c->shake = std::max(c->shake, 3.0);
  const Globals& g = bomb.g();
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.pobomb_burst_1, 9, 11);
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.pobomb_burst_2, 9, 11);
  count_explosion(bomb);
  bomb.destroy();
  bomb.play("explosion");
}

void lemonka_blast(Bomb& bomb) {
  World& w = bomb.world();
  count_explosion(bomb);
  kontroleris* c = bomb.ctl();
  const bool green = !c || c->empress_mate == 0;
  for (const CellCorner& cell : lemonka_cells(board_of(w), bomb.x, bomb.y)) {
    wave1& piece = lay_wave(w, cell);
    if (green) piece.take_lemonka_look(true);
  }
  auto& centre = w.create<epicentre1>(bomb.x, bomb.y);
  if (green) centre.take_lemonka_look(true);
  if (c) c->shake = 3;
  const Globals& g = bomb.g();
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.lemonka_burst_1, 12, 14);
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.lemonka_burst_2, 12, 14);
  bomb.play("explosion");
  bomb.destroy();
}

void empress_blast(Bomb& bomb) {
  World& w = bomb.world();
  kontroleris* c = bomb.ctl();
  if (c) c->empress_mate = 1;
  const Globals& g = bomb.g();
  for (const CellCorner& cell : empress_cells(board_of(w))) {
    lay_wave(w, cell).take_empress_look();
    burst(bomb, cell.x + kCell / 2, cell.y + kCell / 2, g.empress_burst_1, 3, 5);
    burst(bomb, cell.x + kCell / 2, cell.y + kCell / 2, g.empress_burst_2, 3, 5);
  }
  w.create<epicentre1>(bomb.x, bomb.y).take_empress_look();
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.empress_burst_1, 15, 17);
  burst(bomb, bomb.x + kCell / 2, bomb.y + kCell / 2, g.empress_burst_2, 15, 17);
  if (c) c->shake = 20;
  bomb.destroy();
  bomb.play("explosion");
}

}  // namespace vk
