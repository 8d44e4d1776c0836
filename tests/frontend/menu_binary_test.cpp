// The program from launch: the menu pops in and a tap on Classic starts a run behind the white cover.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../e2e/run_binary.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using testing::field;
using testing::read_lines;

// Runs the real program without a window for 80 frames, with a prepared save and a scripted tap,
// then reads the dump it wrote. The dump has one line per frame, so a line's index is its frame
// number and each check can look at one exact moment. The exit code comes first, because the dump
// means little after a failed run.
TEST(MenuFromLaunch, ClassicTapReachesThePlayRoomElevenFramesLater) {
  const std::string dir = testing::fresh_dir("menu_launch");
  std::ofstream(dir + "/savedata.ini") << "[score_section]\ntutorial_completion=1\n";
  std::ofstream(dir + "/in.txt") << "# press at 60, release at 61\n60 tap 360 800\n";
  const auto result = testing::run_vulknogg("--headless --frames 80 --seed 5 --save-dir " + dir + " --input " + dir +
                                                "/in.txt --dump " + dir + "/d.jsonl --dump-every 1",
                                            dir);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const auto lines = read_lines(dir + "/d.jsonl");
  // An assertion rather than an expectation: has indexes straight into lines, so a short dump
  // would be read past its end.
  ASSERT_EQ(lines.size(), 80u);
  const auto has = [&](int frame, const std::string& text) {
    return lines[static_cast<std::size_t>(frame)].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has(0, R"({"frame": 0, "kind": "room", "name": "Main_Room"})"));
  EXPECT_TRUE(has(25, R"("kind": "sound", "name": "menu_pop")"));
  EXPECT_TRUE(has(40, R"("kind": "sound", "name": "menu_pop")"));
  EXPECT_TRUE(has(61, R"("object": "starting_shader_in")"));
  EXPECT_TRUE(has(71, R"("room": "Main_Room")"));
  // The release at 61 plus 11 frames gives 72.
  EXPECT_TRUE(has(72, R"({"frame": 72, "kind": "room", "name": "New_room"})"));
  EXPECT_TRUE(has(72, R"("room": "New_room")"));
  EXPECT_EQ(field(lines[72], "game_mode"), 1);
  EXPECT_TRUE(has(72, R"("object": "starting_shader_out")"));
}

}  // namespace
}  // namespace vk
