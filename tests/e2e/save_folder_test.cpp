// The save folder against links, full disks and leftovers: the program writes only its own files, each
// whole, and says so when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

#include "../game_fixture.h"
#include "run_binary.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::read_lines;
using testing::run_vulknogg;

// The death scene reaches its results screen, and so its share picture, at frame 74.
testing::RunResult death_scene(const std::string& dir, const std::string& limits = "") {
  const std::string args = "--headless --scene death --frames 120 --save-dir " + dir + " --dump " + dir + "/d.jsonl";
  std::string environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  // The program becomes the shell's $0 once the shell has set its limits.
  if (!limits.empty()) environment += " bash -c '" + limits + "; exec \"$0\" \"$@\"'";
  return run_vulknogg(args, dir, environment);
}

TEST(SaveFolder, ASharePictureNeverWritesThroughALink) {
  const std::string dir = testing::fresh_dir("folder");
  fs::create_directories(dir + "/save");
  const std::string victim = dir + "/victim.txt", other = dir + "/other.txt";
  std::ofstream(victim) << "not the game's";
  std::ofstream(other) << "nor this";
  // Links planted under the names a temporary file could take, and under the picture's own name.
  for (int n = 1; n <= 4; ++n) fs::create_symlink(victim, dir + "/save/vulknogg_score5.png.part" + std::to_string(n));
  fs::create_symlink(other, dir + "/save/vulknogg_score5.png");
  const auto r = death_scene(dir + "/save");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(read_file(victim) == "not the game's") << "the link was written through";
  EXPECT_TRUE(read_file(other) == "nor this") << "the link was written through";
  const std::string picture = dir + "/save/vulknogg_score5.png";
  EXPECT_FALSE(fs::is_symlink(picture));
  EXPECT_EQ(testing::png_fault(picture), "");
}

TEST(SaveFolder, AFullDiskKeepsTheGoodPictureAndSaysSo) {
  const std::string dir = testing::fresh_dir("folder");
  const auto good = death_scene(dir);
  ASSERT_EQ(good.exit_code, 0) << good.err;
  const std::string picture = dir + "/vulknogg_score5.png";
  ASSERT_EQ(testing::png_fault(picture), "");
  const std::string before = read_file(picture);
  fs::remove(dir + "/savedata.ini");
  // Files may grow to 64 KiB: the save fits, the picture (some 190 KiB) does not.
  const auto full = death_scene(dir, "ulimit -f 64");
  EXPECT_EQ(full.exit_code, 0) << full.err;
  EXPECT_TRUE(read_file(picture) == before) << "the good picture was replaced";
  EXPECT_NE(full.err.find("the share picture cannot be saved to " + picture), std::string::npos) << full.err;
  const auto dump = read_lines(dir + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(dump.back().find("\"kind\": \"save_error\", \"name\": \"" + picture), std::string::npos) << dump.back();
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".png."), std::string::npos) << "left behind: " << e.path();
}

// The first copy of the game on a folder saves; a second one says so, on stderr and on the screen, plays
// on and writes nothing there (its results would otherwise overwrite the first copy's best, rubies and
// pictures). Once the first copy has ended, the folder saves again.
TEST(SaveFolder, ASecondCopyPlaysOnWithoutSavingWhileTheFirstHoldsTheFolder) {
  const std::string dir = testing::fresh_dir("folder");
  const std::string save = testing::savedata("highscore_adventure=40\n");
  std::ofstream(dir + "/savedata.ini") << save;
  const std::string first_cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(VULKNOGG_BINARY) +
                                " --headless --control --save-dir " + dir + " >" + dir + "/first.txt 2>&1";
  FILE* first = ::popen(first_cmd.c_str(), "w");
  ASSERT_NE(first, nullptr);
  std::fputs("step 1\n", first);
  std::fflush(first);
  for (int i = 0; i < 200 && read_file(dir + "/first.txt").find("ok") == std::string::npos; ++i) ::usleep(50000);
  ASSERT_NE(read_file(dir + "/first.txt").find("ok"), std::string::npos);

  const auto second = death_scene(dir);
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_NE(second.err.find("another copy of the game is using the save folder \"" + dir + "\""), std::string::npos)
      << second.err;
  EXPECT_TRUE(read_file(dir + "/savedata.ini") == save) << read_file(dir + "/savedata.ini");
  EXPECT_FALSE(fs::exists(dir + "/vulknogg_score5.png"));
  const auto dump = read_lines(dir + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(testing::instance_text(dump.back(), "save_warning").find("Another copy of the game is using " + dir),
            std::string::npos);

  std::fputs("quit\n", first);
  EXPECT_EQ(::pclose(first), 0);
  const auto alone = death_scene(dir);
  EXPECT_EQ(alone.exit_code, 0) << alone.err;
  EXPECT_EQ(alone.err.find("another copy"), std::string::npos) << alone.err;
  EXPECT_NE(read_file(dir + "/savedata.ini").find("tutorial_completion=1"), std::string::npos);
  EXPECT_EQ(testing::png_fault(dir + "/vulknogg_score5.png"), "");
}

// SIGTERM or SIGINT right after the results screen has queued its picture: the program finishes the
// picture and ends as a quit does.
TEST(SaveFolder, AStopSignalLetsThePictureInFlightFinish) {
  for (const int sig : {SIGTERM, SIGINT}) {
    const std::string dir = testing::fresh_dir("folder") + "/" + std::to_string(sig);
    fs::create_directories(dir);
    const std::string cmd = "sh -c 'echo $$ >" + dir + "/pid; exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                            std::string(VULKNOGG_BINARY) + " --headless --control --scene death --save-dir " + dir +
                            " >" + dir + "/out.txt 2>" + dir + "/err.txt'";
    FILE* game = ::popen(cmd.c_str(), "w");
    ASSERT_NE(game, nullptr);
    std::fputs("step 75\n", game);  // the picture is queued at frame 74
    std::fflush(game);
    for (int i = 0; i < 20000 && read_file(dir + "/out.txt").find("ok") == std::string::npos; ++i) ::usleep(1000);
    ::kill(std::stoi(read_file(dir + "/pid")), sig);
    const int status = ::pclose(game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sig << ": " << read_file(dir + "/err.txt");
    EXPECT_EQ(testing::png_fault(dir + "/vulknogg_score5.png"), "") << sig;
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << e.path();
  }
}

// A kill in the middle of a write leaves its temporary file; the next start takes it away, and
// nothing else.
TEST(SaveFolder, LeftoversOfAKilledWriteGoAtTheNextStart) {
  const std::string dir = testing::fresh_dir("folder");
  const char* leftovers[] = {"savedata.ini.tmp-a1B2c3", "window.ini.tmp-Zz9yX8", "vulknogg_score5.png.tmp-Q1w2E3",
                             "vulknogg_score4.png.part3"};
  const char* kept[] = {"savedata.ini.backup", "notes.txt", "vulknogg_score5.png"};
  for (const char* name : leftovers) std::ofstream(dir + "/" + name) << "half";
  for (const char* name : kept) std::ofstream(dir + "/" + name) << "mine";
  const auto r = run_vulknogg("--headless --frames 5 --save-dir " + dir, dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
}

// The window's place is saved in window.ini when the window closes; when it cannot be, stderr says so.
TEST(SaveFolder, AWindowPlaceThatCannotBeSavedIsSaid) {
  const std::string dir = testing::fresh_dir("folder");
  fs::create_directory(dir + "/window.ini");
  const auto r = run_vulknogg("--frames 3 --save-dir " + dir, dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("the window's place cannot be saved to " + dir + "/window.ini"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vk
