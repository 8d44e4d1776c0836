// The four boards and what a post to each may do. The best boards (Classic, Time Trial) keep each
// player's best run, verified by replaying its record. The lifetime bombs and progress boards keep the
// value the game reports, which never goes down, and which one post may raise by no more than the runs
// it covers can add; a higher report is taken up to that bound.
#pragma once

#include <cstdint>
#include <string>

namespace vk::server {

struct BoardRule {
  const char* name;
  int mode;                   // the run's game_mode for a best board, 0 for the others
  std::int64_t per_run_rise;  // what one run can add to a reported value (0: verified by replay)
};

// The board of that name, or null.
const BoardRule* find_board(const std::string& name);
// The best board of a game mode, or null (combat has none).
const BoardRule* best_board_of_mode(int mode);

// The most runs one report may stand for (the game joins the reports it could not send).
inline constexpr std::int64_t kMaxRunsPerReport = 50;
// The largest value any board holds.
inline constexpr std::int64_t kMaxBoardValue = 9007199254740992;

}  // namespace vk::server
