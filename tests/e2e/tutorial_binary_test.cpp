// The first launch played through the program itself: the menu's Classic button, the tutorial's five
// moves and the first free move, then a second launch that shows only the mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../game_fixture.h"
#include "run_binary.h"

namespace vk {
namespace {

using testing::field;
using testing::instance_text;
using testing::read_lines;
using testing::run_vulknogg;

// Taps the Classic button once the menu's buttons have popped in, then plays `moves`.
std::string menu_script(double x, double y, const std::string& moves) {
  return "40 tap " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + "\n" + moves;
}

int count_of(const std::string& s, const std::string& part) {
  int n = 0;
  for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

TEST(BinaryTutorial, AFirstLaunchPlaysTheTutorialToCompletionAndTheNextShowsTheMission) {
  const std::string dir = testing::fresh_dir("e2e_tutorial");
  const std::string save = " --save-dir " + dir + "/save";
  // Where the menu puts its Classic button.
  ASSERT_EQ(run_vulknogg("--headless --frames 2" + save + " --dump " + dir + "/menu.jsonl", dir).exit_code, 0);
  const auto menu = read_lines(dir + "/menu.jsonl");
  ASSERT_FALSE(menu.empty());
  const std::string button = instance_text(menu.back(), "mm_start");
  ASSERT_FALSE(button.empty());
  const double bx = field(button, "x"), by = field(button, "y");

  // The five moves of the script, each once the hero is free again, then the first free move.
  std::ofstream(dir + "/first.txt") << menu_script(bx, by,
                                                   "150 swipe right\n270 swipe right\n390 swipe up\n510 swipe right\n"
                                                   "630 swipe right\n750 swipe down\n");
  const auto first = run_vulknogg("--headless --frames 800" + save + " --input " + dir + "/first.txt --dump " + dir +
                                      "/first.jsonl --dump-every 10",
                                  dir);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const auto lines = read_lines(dir + "/first.jsonl");
  int reached = 0, play_room_starts = 0;
  for (const std::string& line : lines) {
    play_room_starts += count_of(line, "\"kind\": \"room\", \"name\": \"New_room\"");
    const std::string hero = instance_text(line, "Hero_object");
    if (hero.empty()) continue;
    const int step = static_cast<int>(field(hero, "tutorialstep"));
    EXPECT_GE(step, reached) << "the tutorial never starts over";
    reached = std::max(reached, step);
  }
  EXPECT_EQ(play_room_starts, 1) << "no restart on the way";
  EXPECT_EQ(reached, 7);
  EXPECT_NE(testing::read_file(dir + "/save/savedata.ini").find("tutorial_completion=1"), std::string::npos);

  // The next launch's Classic run: the mission panel of a beginner, no tutorial.
  std::ofstream(dir + "/second.txt") << menu_script(bx, by, "");
  const auto second = run_vulknogg(
      "--headless --frames 160" + save + " --input " + dir + "/second.txt --dump " + dir + "/second.jsonl", dir);
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const auto last = read_lines(dir + "/second.jsonl");
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(field(instance_text(last.back(), "Hero_object"), "tutorialstep"), 6);
  const std::string panel = instance_text(last.back(), "Tutoriall_controller");
  EXPECT_NE(panel.find("\"rank_name\": \"BEGINNER\""), std::string::npos);
  EXPECT_EQ(field(panel, "target_to_show_on_tutorial"), 100);
  EXPECT_EQ(field(panel, "slide_height"), 0);
}

}  // namespace
}  // namespace vk
