// Killing the game in the middle of saving: whatever moment the kill comes at, savedata.ini is always
// a whole file of the old or the new save, and the best score on disk never falls.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "../game_fixture.h"
#include "platform/ini_file.h"

namespace vk {
namespace {

// The child's endless saving: each save raises the best by one and writes a check value beside it,
// plus enough other keys that a write takes a while.
[[noreturn]] void save_forever(const std::string& path, double best) {
  for (;;) {
    IniFile f(path);
    best += 1;
    f.write_real("score_section", "highscore_adventure", best);
    for (int k = 0; k < 200; ++k) f.write_real("filler", "k" + std::to_string(k), best + k);
    f.write_real("score_section", "check", best * 2 + 1);
    f.close();
  }
}

TEST(SaveCrash, AKillDuringSavingNeverLeavesAPartFileOrALowerBest) {
  const std::string dir = testing::fresh_dir("crash");
  const std::string path = dir + "/savedata.ini";
  std::mt19937 rng(42);
  double best_seen = 0;
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(path, IniFile(path).read_real("score_section", "highscore_adventure", 0));
    ::usleep(std::uniform_int_distribution<int>(200, 6000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!std::filesystem::exists(path)) continue;  // killed before its first save
    const IniFile f(path);
    const double best = f.read_real("score_section", "highscore_adventure", -1);
    ASSERT_GE(best, best_seen) << "after kill " << kill;
    ASSERT_EQ(f.read_real("score_section", "check", -1), best * 2 + 1) << "a part file after kill " << kill;
    ASSERT_EQ(f.read_real("filler", "k199", -1), best + 199) << "after kill " << kill;
    best_seen = best;
  }
  EXPECT_GT(best_seen, 0);
}

}  // namespace
}  // namespace vk
