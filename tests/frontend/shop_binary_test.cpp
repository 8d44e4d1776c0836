// The shop through the program itself: a scripted run buys and wears a skin, and the next run wears it.
#include <gtest/gtest.h>

#include <fstream>

#include "../e2e/run_binary.h"
#include "../game_fixture.h"
#include "platform/ini_file.h"

namespace vk {
namespace {

using testing::field;
using testing::read_lines;

TEST(ShopFromTheBinary, ABoughtSkinIsSavedAndWornInTheNextRun) {
  const std::string dir = testing::fresh_dir("shop_binary");
  std::ofstream(dir + "/savedata.ini") << testing::played_before("highscore_adventure=150\n")
                                       << "[shop_section]\nhard_currency=100\n";
  // The cart, two steps right (Random, Usual Nogg, Helga Nogg), buy, then choose.
  std::ofstream(dir + "/in.txt") << "30 tap 650 1080\n80 tap 530 490\n100 tap 530 490\n130 tap 350 752\n"
                                    "150 tap 350 752\n";
  const auto first = testing::run_vulknogg("--headless --start 1 --frames 200 --seed 3 --save-dir " + dir +
                                               " --input " + dir + "/in.txt --dump " + dir + "/first.jsonl",
                                           dir);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const IniFile f(dir + "/savedata.ini");
  EXPECT_EQ(f.read_real("makeup_section", "14", -1), 1);
  EXPECT_EQ(f.read_real("shop_section", "hard_currency", -1), 0);
  EXPECT_EQ(f.read_real("shop_section", "current_skin", -1), 14);
  EXPECT_EQ(f.read_real("shop_section", "random_skin", -1), 0);

  const auto next = testing::run_vulknogg(
      "--headless --start 1 --frames 40 --seed 4 --save-dir " + dir + " --dump " + dir + "/next.jsonl", dir);
  ASSERT_EQ(next.exit_code, 0) << next.err;
  const auto lines = read_lines(dir + "/next.jsonl");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(field(lines.back(), "skin_is"), 14);
  EXPECT_EQ(field(lines.back(), "hard_currency"), 0);
  EXPECT_EQ(field(lines.back(), "random_skin"), 0);
}

}  // namespace
}  // namespace vk
