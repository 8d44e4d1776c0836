// The table of achievements and this device's store of achievements and boards: every identifier has
// its row, steps count up to their end once, boards keep their bests in bounds, and the files read back
// what was written, while a damaged or swollen file reads as nothing and is written small again.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>

#include "../game_fixture.h"
#include "base/settings.h"
#include "runend/achievement_table.h"
#include "runend/local_scores.h"

namespace vk {
namespace {

using testing::fresh_dir;

// Checks achievements and boards at three levels: the fixed table against the identifiers in
// settings, add_steps and add_entry on values in memory, and the text that goes to disk and back.
// The last is covered first with files the test writes itself and read_local_book, then through
// LocalScores, which works in a game's save folder. Days are passed in as plain numbers and not
// taken from the clock, so the results repeat.
TEST(AchievementTable, EveryIdentifierHasOneRowWithANameALineAndItsSteps) {
  std::vector<std::string> ids;
  for (const auto& a : settings::kSpecialAchievements) ids.push_back(a.id);
  for (const char* id : settings::kBombTallyAchievements) ids.push_back(id);
  ids.insert(ids.end(), {settings::kFifthTallyAchievement, settings::kLuckyAchievement,
                         settings::kTopVictoryAchievement, settings::kTopRankAchievement});
  // The identifiers expected to count up. The loop below demands the opposite of all others, so a
  // new counted achievement must be added here as well.
  const std::set<std::string> incremental = {settings::kBombTallyAchievements[0], settings::kBombTallyAchievements[1],
                                             settings::kBombTallyAchievements[2], settings::kBombTallyAchievements[3],
                                             settings::kFifthTallyAchievement, settings::kTopVictoryAchievement};
  for (const std::string& id : ids) {
    const AchievementInfo* a = find_achievement(id);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_EQ(a->incremental(), incremental.count(id) == 1) << id;
  }
  // Nothing else, and each identifier once (the top-rank one is number 14's).
  const std::set<std::string> distinct(ids.begin(), ids.end());
  // Each distinct identifier was found above, so equal sizes leave no room for an extra or
  // repeated row.
  EXPECT_EQ(achievement_table().size(), distinct.size());
  std::set<std::string> names;
  for (const AchievementInfo& a : achievement_table()) {
    EXPECT_TRUE(distinct.count(a.id)) << a.id;
    EXPECT_TRUE(names.insert(a.name).second) << "a name used twice: " << a.name;
    const std::string name = a.name, line = a.description;
    // The cast is needed because islower is undefined for a negative char.
    for (char c : name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << name;
    // size counts bytes, so a letter outside ASCII would use up more than one of the 18.
    EXPECT_LE(name.size(), 18u) << name;
    EXPECT_LE(line.size(), 60u) << line;
    EXPECT_EQ(line.back(), '.') << line;
  }
  // The tallies grow in order.
  for (int i = 1; i < 4; ++i)
    EXPECT_GT(find_achievement(settings::kBombTallyAchievements[i])->steps,
              find_achievement(settings::kBombTallyAchievements[i - 1])->steps);
}

TEST(LocalScores, StepsCountToTheirEndOnceAndTheDayIsKept) {
  const AchievementInfo once{"x", "X", "x.", 1}, tally{"t", "T", "t.", 100};
  AchievementProgress p;
  EXPECT_FALSE(add_steps(p, once, 0, 50)) << "no steps, no unlock";
  // Seven steps towards an end of 1 are stored as 1. The call that reaches the end returns true
  // and keeps its day, 100; the later call on day 200 returns false and changes nothing.
  EXPECT_TRUE(add_steps(p, once, 7, 100));
  EXPECT_EQ(p.steps, 1);
  EXPECT_FALSE(add_steps(p, once, 1, 200)) << "unlocked once only";
  EXPECT_EQ(p.date, 100);

  AchievementProgress t;
  EXPECT_FALSE(add_steps(t, tally, 60, 10));
  // A date of 0 means not unlocked yet, which is how 60 of 100 steps must read.
  EXPECT_EQ(t.date, 0);
  // 60 + 60 would be 120, so the count stops at 100, and the day kept is this call's, 20.
  EXPECT_TRUE(add_steps(t, tally, 60, 20));
  EXPECT_EQ(t.steps, 100) << "capped at its end";
  EXPECT_EQ(t.date, 20);
  EXPECT_FALSE(add_steps(t, tally, 5, 30));
  EXPECT_EQ(t.date, 20);
}

TEST(LocalScores, BestBoardsKeepTheirDistinctBestsAndValueBoardsTheirHighest) {
  std::vector<LocalEntry> best;
  // Fourteen rising scores, 10 to 140, on days 1001 to 1014. The board keeps the best ten, 140
  // down to 50, so the four lowest drop out.
  for (int i = 1; i <= 14; ++i) add_entry(best, settings::kClassicBestBoard, i * 10, 1000 + i);
  add_entry(best, settings::kClassicBestBoard, 140, 9999);  // the same best posted again (from the menu)
  add_entry(best, settings::kClassicBestBoard, -5, 1);
  add_entry(best, settings::kClassicBestBoard, 1.5, 1);
  ASSERT_EQ(best.size(), kLocalBoardEntries);
  EXPECT_EQ(best.front(), (LocalEntry{140, 1014})) << "a repeat keeps its first day";
  EXPECT_EQ(best.back().score, 50);
  // Strictly greater, so this checks the order and the absence of repeats at once.
  for (std::size_t i = 1; i < best.size(); ++i) EXPECT_GT(best[i - 1].score, best[i].score);

  std::vector<LocalEntry> bombs;
  // A value board holds one row. 215 replaces 107, the lower 200 is ignored, and the second 215
  // does not move the day from 2 to 4.
  for (const auto& [value, day] : {std::pair{107.0, 1}, {215.0, 2}, {200.0, 3}, {215.0, 4}})
    add_entry(bombs, settings::kLifetimeBombsBoard, value, day);
  EXPECT_EQ(bombs, (std::vector<LocalEntry>{{215, 2}}));
}

TEST(LocalScores, FilesReadBackWhatWasWrittenAndDamageReadsAsNothing) {
  const std::string dir = fresh_dir("local_scores");
  const std::string a = dir + "/" + kAchievementsFile, b = dir + "/" + kLeaderboardsFile;
  LocalBook book;
  // One achievement unlocked with its day and one part of the way with date 0, so both states make
  // the trip through the file.
  book.achievements[settings::kSpecialAchievements[0].id] = {1, 1718000000};
  book.achievements[settings::kBombTallyAchievements[1]] = {250, 0};
  add_entry(book.boards[settings::kClassicBestBoard], settings::kClassicBestBoard, 140, 1718000000);
  add_entry(book.boards[settings::kClassicBestBoard], settings::kClassicBestBoard, 90, 1717000000);
  add_entry(book.boards[settings::kVictoryProgressBoard], settings::kVictoryProgressBoard, 4, 1718000001);
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before read_local_book opens it.
  std::ofstream(a) << achievements_text(book);
  std::ofstream(b) << leaderboards_text(book);
  const LocalBook back = read_local_book(a, b);
  EXPECT_EQ(back.achievements.size(), 2u);
  EXPECT_EQ(back.achievements.at(settings::kSpecialAchievements[0].id).date, 1718000000);
  EXPECT_EQ(back.achievements.at(settings::kBombTallyAchievements[1]).steps, 250);
  EXPECT_EQ(back.boards.at(settings::kClassicBestBoard), book.boards.at(settings::kClassicBestBoard));
  EXPECT_EQ(back.boards.at(settings::kVictoryProgressBoard), book.boards.at(settings::kVictoryProgressBoard));

  // Values out of range, unknown names, a file of noise: each reads as nothing on its own.
  struct Case {
    const char* what;
    std::string achievements, boards;
    std::size_t achievements_read, entries_read;
  };
  // Real identifiers, so that in the rows below it is the value that gets refused and not an
  // unknown name.
  const std::string id = settings::kSpecialAchievements[0].id, tally = settings::kBombTallyAchievements[0];
  std::string noise(300000, '\0');
  // A fixed pattern of byte values 0 to 250, with zero bytes and line breaks among them, so the
  // noise is the same on each run.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
  // Damage costs only what it touches. Two steps are too many for a one-step achievement, so that
  // entry is dropped, but a bad date leaves its entry standing. In the cut files a key without a
  // value gives nothing, while "score1=3" counts even without a line end.
  const Case cases[] = {
      {"out of range", "[" + id + "]\nsteps=2\n[" + tally + "]\nsteps=-3\n[nobody]\nsteps=1\n",
       "[classic_best]\nscore1=-1\nscore2=1e300\nscore3=12.5\nscore4=nan\n[other]\nscore1=5\n", 0, 0},
      {"a lost day", "[" + id + "]\nsteps=1\ndate=-7\n", "[classic_best]\nscore1=30\ndate1=abc\n", 1, 1},
      {"noise", noise, noise, 0, 0},
      {"cut in the middle", "[" + id + "]\nst", "[classic_best]\nscore1=3", 0, 1},
  };
  for (const Case& c : cases) {
    std::ofstream(a, std::ios::binary | std::ios::trunc) << c.achievements;
    std::ofstream(b, std::ios::binary | std::ios::trunc) << c.boards;
    const LocalBook read = read_local_book(a, b);
    EXPECT_EQ(read.achievements.size(), c.achievements_read) << c.what;
    std::size_t entries = 0;
    for (const auto& [name, list] : read.boards) entries += list.size();
    EXPECT_EQ(entries, c.entries_read) << c.what;
    // Only the lost day row reads an achievement back, so this is where its date of -7 must have
    // turned into 0.
    for (const auto& [name, p] : read.achievements) EXPECT_EQ(p.date, 0) << c.what;
    // What is written again is what was understood, not what was read: two files of 300000 bytes
    // of noise must shrink to under 4096 together.
    EXPECT_LT(achievements_text(read).size() + leaderboards_text(read).size(), 4096u) << c.what;
  }
}

TEST(LocalScores, TheStoreOfASaveFolderWritesWholeSmallFiles) {
  testing::GameWorld game;
  // Planted before the store exists, so the store's first read already meets the swollen file.
  std::ofstream(game.save_dir() + "/" + kLeaderboardsFile) << std::string(200000, 'x');
  LocalScores scores(game.world());
  EXPECT_TRUE(scores.entries(settings::kClassicBestBoard).empty());
  EXPECT_TRUE(scores.unlock(settings::kLuckyAchievement, 1718000000));
  // False because it is unlocked already; the day read back below must still be the first one.
  EXPECT_FALSE(scores.unlock(settings::kLuckyAchievement, 1718000500));
  scores.post(settings::kClassicBestBoard, 40, 1718000000);
  // A post to an unknown board must leave the entry before it intact and the file small.
  scores.post("no_such_board", 40, 1718000000);
  // From 200000 bytes to under 200 shows that the file is replaced as a whole and not added to.
  EXPECT_LT(testing::read_file(game.save_dir() + "/" + kLeaderboardsFile).size(), 200u);
  // The first store is still alive here, so whatever this one finds was written during the calls
  // above and did not wait for a destructor.
  LocalScores again(game.world());
  EXPECT_EQ(again.progress(settings::kLuckyAchievement).date, 1718000000);
  EXPECT_EQ(again.entries(settings::kClassicBestBoard), (std::vector<LocalEntry>{{40, 1718000000}}));
}

TEST(LocalScores, DaysAreWrittenAsThePanelsShowThem) {
  // Midday, so that the day is the same in every time zone of the world.
  EXPECT_EQ(date_label(UnixTime{1741780800}), "12 MAR 2025");
  // Zero stands for no day, as in an achievement not yet unlocked, so it gives no text.
  EXPECT_EQ(date_label(UnixTime{0}), "");
  EXPECT_EQ(date_label(std::string("2025-03-12T10:00:00Z")), "12 MAR 2025");
  // The text form needs two-digit fields, digits throughout, a month up to 12 and a day from 1;
  // anything else gives an empty label, not a guess.
  for (const char* bad : {"", "2025-3-12", "2025-13-01T", "20x5-01-01", "2025-01-00"})
    EXPECT_EQ(date_label(std::string(bad)), "") << bad;
}

}  // namespace
}  // namespace vk
