/*
 * Keeps achievements and board entries in memory and mirrors them to two ini files. The free
 * functions do the work on plain values: one pair changes a progress or a board, another turns the
 * book into text, and the reader builds it back through the same add_entry that live posts use, so
 * a loaded board obeys the same rules as a played one. LocalScores wraps them: it loads the book
 * on first use, compares before and after each change, and rewrites the whole file only when
 * something differs.
 */
#include "runend/local_scores.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "base/settings.h"
#include "platform/ini_file.h"
#include "platform/safe_file.h"
#include "platform/world.h"

namespace vk {
namespace {

// Scores and steps are whole numbers a double holds exactly; days lie between 1970 and the year 3000.
constexpr double kMaxValue = 9007199254740992.0;
constexpr double kMaxDate = 32503680000.0;

// Both ends are included. The finiteness test keeps out infinities, which would otherwise equal
// their own floor.
bool whole_in(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

std::string number_text(double v) { return IniFile::format_number(v); }

// Slots are numbered from 1 in the file, so index 0 is score1 and date1.
std::string score_key(std::size_t i) { return "score" + std::to_string(i + 1); }
std::string date_key(std::size_t i) { return "date" + std::to_string(i + 1); }

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The month check also keeps the index into kMonths in range. A day that fails gives an empty
// label.
std::string day_text(int day, int month, int year) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return "";
  return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

}  // namespace

bool is_best_board(const std::string& board) {
  return board == settings::kClassicBestBoard || board == settings::kTimeTrialBestBoard;
}

const std::vector<std::string>& local_board_names() {
  static const std::vector<std::string> names = {settings::kClassicBestBoard, settings::kTimeTrialBestBoard,
                                                 settings::kLifetimeBombsBoard, settings::kVictoryProgressBoard};
  return names;
}

// Returns true just once per achievement: one already unlocked is turned away at the top, so its
// date is never overwritten by later steps.
bool add_steps(AchievementProgress& p, const AchievementInfo& info, int steps, UnixTime now) {
  if (steps <= 0 || p.unlocked(info)) return false;
  // The sum is made in 64 bits so that a huge step count cannot overflow an int, then capped: 8 of
  // 10 steps plus 5 gives 10.
  p.steps = info.incremental() ? static_cast<int>(std::min<std::int64_t>(info.steps, std::int64_t{p.steps} + steps)) : 1;
  if (!p.unlocked(info)) return false;
  p.date = now;
  return true;
}

// Changes the board in place and leaves it untouched when the score adds nothing;
// LocalScores::post relies on that to decide whether to write the file.
void add_entry(std::vector<LocalEntry>& entries, const std::string& board, double score, UnixTime now) {
  // Nothing is no entry: the menu posts a best of 0 before the first run.
  if (!whole_in(score, 1, kMaxValue)) return;
  if (!is_best_board(board)) {
    // One value that only grows; its day is when it last grew.
    if (!entries.empty() && entries.front().score >= score) return;
    entries.assign(1, {score, now});
    return;
  }
  for (const LocalEntry& e : entries)
    if (e.score == score) return;  // the same best posted again keeps its first day
  entries.push_back({score, now});
  std::stable_sort(entries.begin(), entries.end(), [](const LocalEntry& a, const LocalEntry& b) {
    return a.score > b.score;
  });
  // The list is sorted by now, so the cut drops the lowest. A score below ten kept ones goes in
  // and straight out again, leaving the board as it was.
  if (entries.size() > kLocalBoardEntries) entries.resize(kLocalBoardEntries);
}

LocalBook read_local_book(const std::string& achievements_path, const std::string& leaderboards_path) {
  LocalBook book;
  {
    const IniFile f(achievements_path, nullptr, true);
    for (const AchievementInfo& a : achievement_table()) {
      const double steps = f.read_real(a.id, "steps", 0);
      // Steps that are missing, fractional or above the achievement's own count are skipped, not
      // capped, so the achievement reads as not started.
      if (!whole_in(steps, 1, a.steps)) continue;
      const double date = f.read_real(a.id, "date", 0);
      AchievementProgress p;
      p.steps = static_cast<int>(steps);
      // A locked achievement has no day, and an unreadable day becomes 0 without costing the
      // player the unlock.
      p.date = p.unlocked(a) && whole_in(date, 0, kMaxDate) ? static_cast<UnixTime>(date) : 0;
      book.achievements[a.id] = p;
    }
  }
  const IniFile f(leaderboards_path, nullptr, true);
  for (const std::string& board : local_board_names()) {
    std::vector<LocalEntry> entries;
    const std::size_t slots = is_best_board(board) ? kLocalBoardEntries : 1;
    for (std::size_t i = 0; i < slots; ++i) {
      // A missing slot reads as -1, which fails the range check below. The loop goes on to the
      // next slot, so a gap does not hide the entries after it.
      const double score = f.read_real(board, score_key(i), -1);
      if (!whole_in(score, 0, kMaxValue)) continue;
      const double date = f.read_real(board, date_key(i), 0);
      // Entries go in one by one, so a file edited out of order or with repeats still reads as a board.
      add_entry(entries, board, score, whole_in(date, 0, kMaxDate) ? static_cast<UnixTime>(date) : 0);
    }
    if (!entries.empty()) book.boards[board] = std::move(entries);
  }
  return book;
}

std::string achievements_text(const LocalBook& book) {
  std::string out;
  for (const AchievementInfo& a : achievement_table()) {
    const auto it = book.achievements.find(a.id);
    if (it == book.achievements.end() || it->second.steps <= 0) continue;
    out += "[" + std::string(a.id) + "]\nsteps=" + std::to_string(it->second.steps) + "\n";
    if (it->second.date > 0) out += "date=" + std::to_string(it->second.date) + "\n";
  }
  return out;
}

std::string leaderboards_text(const LocalBook& book) {
  std::string out;
  // Going by the fixed list of names gives the file a steady order. Boards with no entries, such
  // as one post() created for a refused score, are left out.
  for (const std::string& board : local_board_names()) {
    const auto it = book.boards.find(board);
    if (it == book.boards.end() || it->second.empty()) continue;
    out += "[" + board + "]\n";
    for (std::size_t i = 0; i < it->second.size(); ++i)
      out += score_key(i) + "=" + number_text(it->second[i].score) + "\n" + date_key(i) + "=" +
             std::to_string(it->second[i].date) + "\n";
  }
  return out;
}

std::string date_label(UnixTime t) {
  if (t <= 0) return "";
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return "";
  return day_text(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

std::string date_label(const std::string& iso) {
  // "YYYY-MM-DD..." read digit by digit: the server's day, whatever the player's time zone.
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return "";
  int parts[3] = {0, 0, 0};
  // Start and length of year, month and day in the text: 2025-03-12T10:00:00Z gives 2025, 3 and
  // 12, shown as 12 MAR 2025.
  const int spans[3][2] = {{0, 4}, {5, 2}, {8, 2}};
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < spans[p][1]; ++i) {
      const char c = iso[static_cast<std::size_t>(spans[p][0] + i)];
      if (c < '0' || c > '9') return "";
      parts[p] = parts[p] * 10 + (c - '0');
    }
  return day_text(parts[2], parts[1], parts[0]);
}

// ---- The store of a save folder ----

LocalScores::LocalScores(World& world) : world_(world) {}

// The files are read on the first call only; later edits to them on disk are not seen, and the
// next write replaces them.
const LocalBook& LocalScores::book() {
  if (!loaded_) {
    book_ = read_local_book(world_.save_file(kAchievementsFile), world_.save_file(kLeaderboardsFile));
    loaded_ = true;
  }
  return book_;
}

AchievementProgress LocalScores::progress(const std::string& id) {
  const auto& a = book().achievements;
  const auto it = a.find(id);
  return it == a.end() ? AchievementProgress{} : it->second;
}

std::vector<LocalEntry> LocalScores::entries(const std::string& board) {
  const auto& b = book().boards;
  const auto it = b.find(board);
  return it == b.end() ? std::vector<LocalEntry>{} : it->second;
}

bool LocalScores::unlock(const std::string& id, UnixTime now) {
  const AchievementInfo* info = find_achievement(id);
  // Asks for the full step count at once; add_steps caps the sum, so this completes the
  // achievement from any earlier progress.
  return info && increment(id, info->steps, now);
}

bool LocalScores::increment(const std::string& id, int steps, UnixTime now) {
  const AchievementInfo* info = find_achievement(id);
  if (!info) return false;
  // Loads the book before book_ is touched directly. Without it a first change would start from an
  // empty book, and the later load would overwrite that change.
  book();
  AchievementProgress& p = book_.achievements[id];
  const AchievementProgress before = p;
  const bool unlocked = add_steps(p, *info, steps, now);
  // Partial progress is saved too, though the return value reports only an unlock.
  if (p.steps != before.steps) write(kAchievementsFile, achievements_text(book_));
  return unlocked;
}

void LocalScores::post(const std::string& board, double score, UnixTime now) {
  // Checked before book_.boards is indexed, because indexing would create a board under an unknown
  // name.
  if (std::find(local_board_names().begin(), local_board_names().end(), board) == local_board_names().end()) return;
  book();
  std::vector<LocalEntry>& entries = book_.boards[board];
  const std::vector<LocalEntry> before = entries;
  add_entry(entries, board, score, now);
  if (entries != before) write(kLeaderboardsFile, leaderboards_text(book_));
}

void LocalScores::write(const char* file, const std::string& text) {
  // The change stays in memory either way, so the panels still show it for this session.
  if (!world_.saving()) return;
  const std::string path = world_.save_file(file);
  std::string reason;
  if (!write_file_atomically(path, text, &reason)) world_.save_report().save_failed(path, reason);
}

}  // namespace vk
