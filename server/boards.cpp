#include "server/boards.h"

namespace vk::server {
namespace {

// A run below the top ranks ends at its goal (at most 3000 points) and every bomb defused scores at
// least a point; Time Trial's minute allows far fewer moves. Past that a marathon is taken in steps.
constexpr std::int64_t kBombsPerRun = 3000;
// The progress value counts both modes' top-rank victories and both rank indexes up to 6: between two
// runs' reports the ranks can rise by 6 each and a victory be won.
constexpr std::int64_t kProgressPerRun = 13;

const BoardRule kBoards[] = {
    {"classic", 1, 0},
    {"time_trial", 2, 0},
    {"lifetime_bombs", 0, kBombsPerRun},
    {"progress", 0, kProgressPerRun},
};

}  // namespace

const BoardRule* find_board(const std::string& name) {
  for (const BoardRule& b : kBoards)
    if (name == b.name) return &b;
  return nullptr;
}

const BoardRule* best_board_of_mode(int mode) {
  for (const BoardRule& b : kBoards)
    if (b.mode != 0 && b.mode == mode) return &b;
  return nullptr;
}

}  // namespace vk::server
