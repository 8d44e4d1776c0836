/*
 * Builds ready-made boards by running the real game: start_scene picks a recipe by name,
 * enter_bomb_room starts a run, plays its entry and clears the board, and then fill_chain or
 * place_idle_bombs adds the bombs. The room must be entered first, because columns are measured
 * from the kontroleris found in the world.
 */
#include "app/scenes.h"

#include <algorithm>

#include "app/driver.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"

namespace vk {
namespace {

constexpr int kEntryFrames = 30;  // the white cover and the hero's entry
constexpr double kBoardTop = 332;
constexpr int kCells = 7;

// Left edge of a column: cells are 100 wide, so column 2 lies 200 right of pradziax, or of 0 when
// there is no kontroleris.
double corner_x(World& world, int c) {
  const kontroleris* k = world.first<kontroleris>();
  return (k ? k->pradziax : 0) + 100.0 * c;
}
double corner_y(int r) { return kBoardTop + 100.0 * r; }

// What a run reads of a player who has played past the tutorial and the first messages.
void mark_past_tutorial(World& world) {
  IniFile f = world.open_save("savedata.ini");
  f.write_real(save::kScore, save::kTutorialCompletion, 1);
  f.write_real(save::kScore, save::kShopTutorialComplete, 1);
  f.write_real(save::kScore, save::kNewMessage, 0);
  f.write_real(save::kScore, save::kLemonkaCheck, 1);
  // Raises the turn count to at least 90 and never lowers it: 20 becomes 90, 150 stays.
  f.write_real(save::kScore, save::kTurnCountOverall,
               std::max(90.0, f.read_real(save::kScore, save::kTurnCountOverall, 0)));
}

}  // namespace

const std::vector<std::string>& scene_names() {
  static const std::vector<std::string> names{"chain", "idle", "death"};
  return names;
}

bool start_scene(World& world, const std::string& name) {
  if (name == "chain") {
    enter_bomb_room(world);
    fill_chain(world);
    return true;
  }
  if (name == "death") {
    enter_bomb_room(world, false);
    fill_chain(world);
    return true;
  }
  if (name == "idle") {
    enter_bomb_room(world);
    place_idle_bombs(world);
    return true;
  }
  return false;
}

void enter_bomb_room(World& world, bool park_hero) {
  // Written before the game starts, so that the run finds the progress already there.
  mark_past_tutorial(world);
  start_game(world, 1);
  // The entry runs as frames nobody looks at.
  Canvas* canvas = world.canvas();
  if (canvas) canvas->set_discard_screen(true);
  for (int i = 0; i < kEntryFrames; ++i) world.frame(canvas);
  if (canvas) canvas->set_discard_screen(false);
  // Cleared after the entry frames, so that whatever those frames created goes too.
  world.destroy_all<Target>();
  world.destroy_all<Tutoriall_controller>();
  // Off the board the hero blocks no cell; left in place, fill_chain skips the cell the hero
  // stands on.
  if (Hero_object* hero = world.first<Hero_object>(); hero && park_hero) hero->x = hero->y = -2000;
}

void fill_chain(World& world, int bombs) {
  for (int i = 0; i < bombs && i < kCells * kCells; ++i) {
    // Cells run down each column: i = 10 gives column 1, row 3, whose sum 4 makes it a Bobomb.
    // Counts above 49 stop at the full board.
    const int c = i / kCells, r = i % kCells;
    const double x = corner_x(world, c), y = corner_y(r);
    if (world.at_point<Hero_object>(x + 50, y + 50)) continue;
    auto* b = static_cast<Bomb*>(world.create_by_name((c + r) % 3 == 0 ? "Lemonka" : "Bobomb", x, y));
    if (b) b->countdown = (c == 0 && r == 0) ? 0 : 6;
  }
}

void place_idle_bombs(World& world) {
  world.create<Bobomb>(corner_x(world, 1), corner_y(1));
  world.create<Lemonka>(corner_x(world, 4), corner_y(2));
  world.create<Bobomb>(corner_x(world, 2), corner_y(5));
}

}  // namespace vk
