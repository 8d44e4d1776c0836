#include "board/placement.h"

#include <cmath>
#include <cstdlib>

#include "board/board.h"
#include "board/grid.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "bombs/markers.h"

namespace vk {

namespace {

// Whole hundreds by which the score exceeds a base: 0 below base + 100, 1 from there, and so on.
int hundreds_over(double score, double base) {
  return score < base + 100 ? 0 : static_cast<int>(std::floor((score - base) / 100));
}

// Until the first Lemonka of the run has appeared, none comes while a warning is up.
bool lemonka_held_back(const World& w, const kontroleris& c) {
  return c.lemonkas_have_not_appeared_yet == 1 && w.exists<bomb_marker>();
}

// Converts last turn's target on a cell into its bomb, with the turning effect.
template <class TargetT, class EffectT, class BombT>
bool convert(World& w, Target* t, const CellCorner& cell) {
  if (!dynamic_cast<TargetT*>(t)) return false;
  t->destroy();
  w.create<EffectT>(cell.x, cell.y);
  w.create<BombT>(cell.x, cell.y);
  return true;
}

}  // namespace

void convert_targets(World& w) {
  const BoardGeometry b = board_of(w);
  for (int col = 0; col < kBoardCells; ++col)
    for (int row = 0; row < kBoardCells; ++row) {
      const CellCorner cell = b.corner(col, row);
      Target* t = w.at_point<Target>(cell.x + kProbe, cell.y + kProbe);
      if (!t) continue;
      convert<Bobomb_target, dis_target_pobo, Bobomb>(w, t, cell) ||
          convert<Lemonka_target, dis_target_limo, Lemonka>(w, t, cell) ||
          convert<Empress_target, dis_target_empr, Empress>(w, t, cell);
    }
}

namespace {

// Places a Lemonka target or a Bobomb target on a random free cell; r is drawn from 0 to 100 and
// `lemonka_if` says whether it gives a Lemonka. Nothing happens when no cell is free.
template <class Rule>
void place_target(World& w, Rule lemonka_if) {
  const auto cells = free_cells(w);
  if (cells.empty()) return;
  const CellCorner pick = w.random().choose(cells);
  const int r = w.random().irandom(100);
  if (lemonka_if(r))
    w.create<Lemonka_target>(pick.x, pick.y);
  else
    w.create<Bobomb_target>(pick.x, pick.y);
}

// The Empress comes rarely, late, at higher ranks, and never close to the hero. True when placed.
bool place_empress(World& w, const kontroleris& c, const Hero_object& hero) {
  if (c.stage <= 4 || hero.k <= 2 || w.exists<Empress>() || special_count(w) >= c.max_lemonkas) return false;
  if (w.random().irandom(100) <= 90) return false;
  std::vector<CellCorner> far;
  for (const CellCorner& cell : free_cells(w))
    if (std::abs(cell.x - hero.x) > 200 && std::abs(cell.y - hero.y) > 200) far.push_back(cell);
  if (far.empty()) return false;
  const CellCorner pick = w.random().choose(far);
  w.create<Empress_target>(pick.x, pick.y);
  return true;
}

}  // namespace

int special_count(const World& w) {
  return w.count<Lemonka>() + w.count<Lemonka_target>() + w.count<Empress>() + w.count<Empress_target>();
}

void run_placement(Hero_object& hero) {
  World& w = hero.world();
  kontroleris* c = hero.ctl();
  if (!c) return;
  const double score = hero.g().skoras;
  // 1. The run's first placement makes the pits of a Classic run at MASTER and above.
  if (hero.tutorialstep < 7) {
    hero.tutorialstep += 1;
    if (hero.tutorialstep == 7 && hero.g().game_mode == 1 && hero.k >= 4) create_empty_tiles(hero);
  }
  // 2. The start panel leaves.
  if (hero.tutorialstep == 7)
    if (Tutoriall_controller* t = w.first<Tutoriall_controller>()) t->begin_slide_away();
  // 3. Last turn's targets become bombs.
  convert_targets(w);
  // 4. The first new target.
  const int b1 = hundreds_over(score, 300);
  place_target(w,
               [&](int r) { return r <= 37 + b1 && !lemonka_held_back(w, *c) && special_count(w) < c->max_lemonkas; });
  // 5. Sometimes the Empress, in place of the second target.
  const bool empress = place_empress(w, *c, hero);
  // 6. The second new target, from stage 1.
  if (c->stage > 0 && !empress) {
    const int b2 = hundreds_over(score, 400);
    place_target(w, [&](int r) {
      return r > 71 - 2 * b2 && !lemonka_held_back(w, *c) && score > 200 && special_count(w) < c->max_lemonkas;
    });
  }
}

}  // namespace vk
