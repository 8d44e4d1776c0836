// The tutorial's script: the fixed layout of bombs that each step's placement lays out, and the hand
// pointer that shows each step's swipe.
#include <vector>

#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/placement.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "board/tutorial_hands.h"
#include "bombs/bombs.h"
#include "frontend/shop.h"

namespace vk {

namespace {

enum class Put { bobomb_target, lemonka_target };
struct Cell {
  int col, row;
};
// What a step's placement lays out: new targets, and bombs already on the board set to go off next turn.
struct ScriptRow {
  std::vector<std::pair<Put, Cell>> targets;
  std::vector<Cell> set_to_one;
};

// Indexed by the step the placement reaches (2 to 5). The hero starts on (3, 3), the run's first target
// on (5, 3).
const ScriptRow& script_row(int step) {
  static const ScriptRow rows[4] = {
      // 2: a bomb to defuse on (5, 3) and one more on (4, 4).
      {{{Put::bobomb_target, {4, 4}}}, {}},
      // 3: the one on (4, 4) is about to blow; escape up.
      {{{Put::lemonka_target, {5, 0}}}, {{4, 4}}},
      // 4: the Lemonka on (5, 0) is about to blow its row and column; run right.
      {{{Put::bobomb_target, {4, 4}}, {Put::bobomb_target, {5, 5}}, {Put::lemonka_target, {6, 6}}}, {{5, 0}}},
      // 5: (4, 4) sets off (5, 5), which sets off the Lemonka on (6, 6); slide across the edge.
      {{{Put::bobomb_target, {0, 4}}}, {{4, 4}}},
  };
  return rows[step - 2];
}

void lay_out(World& w, int step) {
  const BoardGeometry b = board_of(w);
  const ScriptRow& row = script_row(step);
  for (const auto& [kind, cell] : row.targets) {
    const CellCorner at = b.corner(cell.col, cell.row);
    if (kind == Put::bobomb_target)
      w.create<Bobomb_target>(at.x, at.y);
    else
      w.create<Lemonka_target>(at.x, at.y);
  }
  for (const Cell& cell : row.set_to_one) {
    const CellCorner at = b.corner(cell.col, cell.row);
    if (Bomb* bomb = w.at_point<Bomb>(at.x + kTutorialProbe, at.y + kTutorialProbe)) {
      bomb->countdown = 1;
      bomb->image_index = 1;
    }
  }
}

// The script is over: the run goes on as a normal one.
void end_of_script(Hero_object& hero) {
  kontroleris* c = hero.ctl();
  if (!c) return;
  c->play("quick_menu_whoosh");
  const int mode = hero.g().game_mode;
  if (mode == 1) {
    c->horizontal_line = 20.0 * c->explosions_number;
    c->time_left = 0;
  } else if (mode == 2) {
    c->time_left = 1700;
  }
  if ((mode == 1 || mode == 2) && !(mode == 1 && hero.k == 0))
    hero.world().create<shop_button>(hero.VIEW_WIDTH - 50, 1080);
}

}  // namespace

void tutorial_placement(Hero_object& hero) {
  World& w = hero.world();
  // 1.
  hero.timer[Hero_object::timer_hand] = 77;
  if (kontroleris* c = hero.ctl()) c->explosion_already_happened = 1;
  // 2. The next step, with its words sliding in; the hero waits for them.
  hero.tutorialstep += 1;
  if (Tutoriall_controller* t = w.first<Tutoriall_controller>()) t->restart_slide_in();
  if (hero.tutorialstep < 6) hero.blocked = 1;
  // 3. Last turn's targets become bombs.
  convert_targets(w);
  // 4.-5. The step's layout, or the end of the script.
  if (hero.tutorialstep >= 2 && hero.tutorialstep <= 5) {
    lay_out(w, hero.tutorialstep);
    if (hero.tutorialstep == 2) hero.play("quick_menu_whoosh");
  } else if (hero.tutorialstep == 6) {
    end_of_script(hero);
  }
}

void show_tutorial_hand(Hero_object& hero) {
  const int step = hero.tutorialstep;
  if (step < 1 || step > 5) return;
  if (step == 3)
    hero.world().create<hand_up_object>(hero.pradziax + 80, 800);
  else
    hero.world().create<hand_right_object>(hero.pradziax + 100, 800);
}

}  // namespace vk
