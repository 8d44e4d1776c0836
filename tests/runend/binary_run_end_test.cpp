// The built program, from a damaged save file through runs that end in blasts, their results screens and
// the replay button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../e2e/run_binary.h"
#include "../game_fixture.h"

namespace vk {
namespace {

// Swipes round and round, and every 500 frames taps where the replay button stands.
std::string swipes_and_replay_taps(int frames) {
  // Input events come every 14 frames from frame 40 on. The tap window is also 14 frames wide, so
  // exactly one event falls into each: frame 502 is a tap, since 502 % 500 = 2, and so is frame
  // 1006.
  const char* dirs[] = {"right", "down", "left", "up", "up", "right"};
  std::string s;
  int i = 0;
  for (int f = 40; f < frames; f += 14, ++i)
    s += std::to_string(f) + (f % 500 < 14 ? " tap 350 960\n" : std::string(" swipe ") + dirs[i % 6] + "\n");
  return s;
}

TEST(BinaryRunEnd, ADamagedSaveStillGivesResultsReplaysAndASoundFile) {
  const std::string dir = testing::fresh_dir("runend_e2e");
  // The text holds a zero byte, so its length is taken from the array; building the string from
  // the pointer alone would cut it there. The minus one drops the literal's own terminator.
  static constexpr char kSave[] =
      "\xff\xfe\n[score_section]\ntutorial_completion=1\nlt_score=-7\nlt_bombs=2.5\nturn_count_overall=1e300\n"
      "[shop_section]\ncurrent_skin=999\n\x00\x01";
  std::ofstream(dir + "/savedata.ini", std::ios::binary) << std::string(kSave, sizeof kSave - 1);
  std::ofstream(dir + "/in.txt") << swipes_and_replay_taps(3000);
  const auto result =
      testing::run_vulknogg("--headless --start 1 --seed 5 --frames 3000 --save-dir " + dir + " --input " + dir +
                                "/in.txt --dump " + dir + "/d.jsonl --dump-every 10",
                            dir);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  int results_screens = 0, runs = 0;
  bool replay_seen = false;
  for (const std::string& line : testing::read_lines(dir + "/d.jsonl")) {
    const bool replay = line.find("\"object\": \"Replay\"") != std::string::npos;
    // The button shows in many dumped lines while one results screen stands, so only its
    // appearance after a line without it is counted.
    if (replay && !replay_seen) ++results_screens;
    replay_seen = replay;
    // One line can hold several room events, so the search goes on behind each hit.
    for (std::size_t at = line.find("\"kind\": \"room\""); at != std::string::npos;
         at = line.find("\"kind\": \"room\"", at + 1))
      ++runs;
  }
  EXPECT_GE(results_screens, 1);
  EXPECT_GE(runs, 2) << "a tap on the replay button starts the next run";
  EXPECT_TRUE(std::filesystem::exists(dir + "/vulknogg_score5.png"));
  const IniFile f(dir + "/savedata.ini");
  for (const char* key : {"lt_score", "lt_bombs", "lt_bobombs", "turn_count_overall"})
    EXPECT_TRUE(save::is_count(f.read_real(save::kScore, key, -1))) << key;
  // The default of -1 makes a missing key fail here.
  EXPECT_GT(f.read_real(save::kScore, "turn_count_overall", -1), 0);
  // The tutorial flag stood among the damaged values and has to survive them.
  EXPECT_EQ(f.read_real(save::kScore, "tutorial_completion", -1), 1);
}

}  // namespace
}  // namespace vk
