// The save folder against links, full disks and leftovers: the program writes only its own files, each
// whole, and says so when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../game_fixture.h"
#include "run_binary.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using testing::read_lines;
using testing::run_vulknogg;

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
  EXPECT_TRUE(text_of(victim) == "not the game's") << "the link was written through";
  EXPECT_TRUE(text_of(other) == "nor this") << "the link was written through";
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
  const std::string before = text_of(picture);
  fs::remove(dir + "/savedata.ini");
  // Files may grow to 64 KiB: the save fits, the picture (some 190 KiB) does not.
  const auto full = death_scene(dir, "ulimit -f 64");
  EXPECT_EQ(full.exit_code, 0) << full.err;
  EXPECT_TRUE(text_of(picture) == before) << "the good picture was replaced";
  EXPECT_NE(full.err.find("the share picture cannot be saved to " + picture), std::string::npos) << full.err;
  const auto dump = read_lines(dir + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(dump.back().find("\"kind\": \"save_error\", \"name\": \"" + picture), std::string::npos) << dump.back();
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".png."), std::string::npos) << "left behind: " << e.path();
}

}  // namespace
}  // namespace vk
