// This device's achievements and leaderboards, kept in the save folder by the game's own services:
// achievements.ini holds each achievement's steps and the day it was unlocked, leaderboards.ini the
// best entries of the four boards with their dates. Both files are small and are written whole each
// time from what the game knows (so a damaged or swollen file never grows); what cannot be read in
// them reads as nothing, value by value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runend/achievement_table.h"

namespace vk {

class World;

// Seconds since 1970, UTC.
using UnixTime = std::int64_t;

inline constexpr const char* kAchievementsFile = "achievements.ini";
inline constexpr const char* kLeaderboardsFile = "leaderboards.ini";
// The entries a best board keeps on this device.
inline constexpr std::size_t kLocalBoardEntries = 10;

struct AchievementProgress {
  int steps = 0;      // 0 up to the achievement's steps
  UnixTime date = 0;  // when it was unlocked; 0 while locked (or when the file lost the day)
  bool unlocked(const AchievementInfo& info) const { return steps >= info.steps; }
};

struct LocalEntry {
  double score = 0;
  UnixTime date = 0;
  bool operator==(const LocalEntry& o) const { return score == o.score && date == o.date; }
};

// What the two files hold, as read (only known achievements and boards, values in range).
struct LocalBook {
  std::map<std::string, AchievementProgress> achievements;  // by service identifier
  std::map<std::string, std::vector<LocalEntry>> boards;    // by board setting, best first
};

// Whether a board keeps a list of bests (Classic, Time Trial) rather than one value that only grows
// (the lifetime bombs, the progress).
bool is_best_board(const std::string& board);
// The four board settings, in the panel's order.
const std::vector<std::string>& local_board_names();

// Adds steps (a one-time achievement takes any positive number as its one step); true when this
// unlocked it.
bool add_steps(AchievementProgress& p, const AchievementInfo& info, int steps, UnixTime now);
// Puts a score above 0 on a board: a best board keeps its distinct best scores (the earlier day for a score
// posted again), a value board its highest value and the day it was reached.
void add_entry(std::vector<LocalEntry>& entries, const std::string& board, double score, UnixTime now);

// The files' texts, and back. Anything that cannot be read is left out.
LocalBook read_local_book(const std::string& achievements_path, const std::string& leaderboards_path);
std::string achievements_text(const LocalBook& book);
std::string leaderboards_text(const LocalBook& book);

// A day as the panels show it ("12 MAR 2025", in the player's time zone), or "" for none.
std::string date_label(UnixTime t);
// The same for a server's ISO date ("2025-03-12T10:00:00Z"), or "" when it is not one.
std::string date_label(const std::string& iso);

// The store of one world's save folder: read once, kept in memory, written whole after each change
// (not at all by a copy of the game that does not save; a failed write is told as any save is).
class LocalScores {
 public:
  explicit LocalScores(World& world);
  const LocalBook& book();
  AchievementProgress progress(const std::string& id);
  std::vector<LocalEntry> entries(const std::string& board);
  // True when the achievement was unlocked by this call.
  bool unlock(const std::string& id, UnixTime now);
  bool increment(const std::string& id, int steps, UnixTime now);
  void post(const std::string& board, double score, UnixTime now);

 private:
  void write(const char* file, const std::string& text);
  World& world_;
  LocalBook book_;
  bool loaded_ = false;
};

}  // namespace vk
