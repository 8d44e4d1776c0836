// End-to-end runs of the built program: the command line, the dump and the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../game_fixture.h"
#include "run_binary.h"

namespace vk {
namespace {

using testing::field;
using testing::instance_text;
using testing::read_lines;
using testing::run_vulknogg;

// Everything a test needs from one finished run: its folder, its exit code with stderr, and the
// dump split into lines. The text of the controller is cut from the last dump line, and an empty
// dump gives "" because back() on an empty vector is undefined.
struct BinaryRun {
  std::string dir;
  testing::RunResult result;
  std::vector<std::string> dump;
  std::string last_controller() const { return dump.empty() ? "" : instance_text(dump.back(), "kontroleris"); }
};

// Runs 40 frames in a fresh folder that holds the save, the dump and the output. `extra` goes last
// on the command line, so a --frames in it comes after the default one; the scene test relies on
// the later value counting.
BinaryRun start_run(const std::string& extra, const std::string& savedata = "") {
  BinaryRun run;
  run.dir = testing::fresh_dir("e2e");
  // Without `savedata` no file is written at all, so the program meets an absent save, not an
  // empty one. The temporary stream closes at the end of this statement, so the text is on disk
  // before the program starts.
  if (!savedata.empty()) std::ofstream(run.dir + "/savedata.ini") << savedata;
  run.result = run_vulknogg("--headless --frames 40 --save-dir " + run.dir + " --dump " + run.dir + "/d.jsonl " + extra,
                            run.dir);
  run.dump = read_lines(run.dir + "/d.jsonl");
  return run;
}

TEST(Binary, ClassicRunStartsBehindTheCoverWithItsRules) {
  const BinaryRun run = start_run("--start 1");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // With no --dump-every the dump is one line, for the last frame. Frames count from 0, so 40
  // frames end at 39.
  ASSERT_EQ(run.dump.size(), 1u);
  EXPECT_NE(run.dump.back().find("\"room\": \"New_room\""), std::string::npos);
  EXPECT_NE(run.dump.back().find("\"frame\": 39"), std::string::npos);
  const std::string k = run.last_controller();
  // These are the values of a player with no save: the goal is 100 and both k and stage_max are 0.
  // The next test gets 3000, 7 and 9 from a saved best.
  const std::pair<const char*, double> want[] = {
      {"pradziay", 332}, {"pradziax", 0},  {"VIEW_WIDTH", 700}, {"k", 0},         {"vic_condition", 100},
      {"stage", 0},      {"stage_max", 0}, {"bar_color", 2},    {"time_left", 0}, {"level_increment_mode", 1}};
  for (const auto& [name, value] : want) EXPECT_EQ(field(k, name), value) << name;
}

TEST(Binary, SavedBestSetsRankGoalAndStageCap) {
  // The best is one point short of the goal: 2999 must still give 3000 as vic_condition, not the
  // goal after it.
  const BinaryRun run =
      start_run("--start 1 --seed 3", "[score_section]\nhighscore_adventure=2999\ntutorial_completion=1\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::string k = run.last_controller();
  EXPECT_EQ(field(k, "k"), 7);
  EXPECT_EQ(field(k, "vic_condition"), 3000);
  EXPECT_EQ(field(k, "stage_max"), 9);
}

TEST(Binary, TimeTrialHasItsClock) {
  const BinaryRun run = start_run("--start 2");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // The clock is read on frame 39 and must still be full there. The Classic run above has 0 in the
  // same field.
  EXPECT_EQ(field(run.last_controller(), "time_left"), 1800);
  EXPECT_EQ(field(run.last_controller(), "level_increment_mode"), 4);
}

TEST(Binary, PhoneDisplaysShowTheWholeBoard) {
  // A view 960 wide in the shape of 1200x1600 is 1280 high. That is 260 wider than the usual 700,
  // and half of the surplus on each side puts pradziax at 130.
  const BinaryRun wide = start_run("--start 1 --platform android --display 1200x1600");
  ASSERT_EQ(wide.result.exit_code, 0) << wide.result.err;
  EXPECT_NEAR(field(wide.last_controller(), "VIEW_WIDTH"), 960, 1e-6);
  EXPECT_NEAR(field(wide.last_controller(), "pradziax"), 130, 1e-6);
  // This display is narrower than 700 by 1280 (about 0.46 against 0.55), so the width must not
  // shrink with it: it stays 700 and the board needs no side offset.
  const BinaryRun tall = start_run("--start 1 --platform android --display 1080x2340");
  ASSERT_EQ(tall.result.exit_code, 0) << tall.result.err;
  EXPECT_EQ(field(tall.last_controller(), "VIEW_WIDTH"), 700);
  EXPECT_EQ(field(tall.last_controller(), "pradziax"), 0);
}

TEST(Binary, ScreenshotsAreWrittenHeadless) {
  const std::string dir = testing::fresh_dir("e2e");
  // Frame 40 exists only because 41 frames are run; a screenshot asked for a frame past the end
  // fails the run.
  const auto r = run_vulknogg("--headless --start 1 --frames 41 --save-dir " + dir + " --screenshot 5:" + dir +
                                  "/a.png --screenshot 40:" + dir + "/b.png",
                              dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // file_size throws when the file does not exist, which also fails the test. More than 100 bytes
  // means more than a PNG's signature and header.
  EXPECT_GT(std::filesystem::file_size(dir + "/a.png"), 100u);
  EXPECT_GT(std::filesystem::file_size(dir + "/b.png"), 100u);
}

TEST(Binary, BadCommandLinesGiveOneSentenceAndFail) {
  const std::string dir = testing::fresh_dir("e2e");
  // A comment, a good event and an unknown one, so the script is refused for its third line alone.
  std::ofstream(dir + "/bad.txt") << "# fine\n3 tap 10 10\n5 wiggle 1 2\n";
  const std::string cases[] = {"--frobnicate",
                               "--frames ten",
                               "--start 7",
                               "--display big",
                               "--platform amiga",
                               "--scene volcano",
                               "--headless --input " + dir + "/bad.txt",
                               "--headless --input " + dir + "/none.txt",
                               "--screenshot 5"};
  for (const std::string& args : cases) {
    const auto r = run_vulknogg(args + " --save-dir " + dir, dir);
    EXPECT_NE(r.exit_code, 0) << args;
    // Exactly one line end: a silent failure gives 0 and a usage text or a second message gives
    // more, and both fail here.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
  const auto r = run_vulknogg("--headless --input " + dir + "/bad.txt --save-dir " + dir, dir);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

TEST(Binary, NoDisplayForAWindowSaysSoAndFails) {
  const std::string dir = testing::fresh_dir("e2e");
  const auto r = run_vulknogg("--frames 3 --save-dir " + dir, dir,
                              "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("vulknogg: No display was found"), std::string::npos) << r.err;
}

TEST(Binary, DumpEveryWritesLinesAndTheLastFrame) {
  const BinaryRun run = start_run("--start 1 --dump-every 15");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  ASSERT_EQ(run.dump.size(), 3u);  // frames 14, 29 and the last, 39
  EXPECT_NE(run.dump[0].find("\"frame\": 14"), std::string::npos);
  EXPECT_NE(run.dump[2].find("\"frame\": 39"), std::string::npos);
  // Events are reported once: the room start only in the first line.
  EXPECT_NE(run.dump[0].find("\"kind\": \"room\""), std::string::npos);
  EXPECT_EQ(run.dump[1].find("\"kind\": \"room\""), std::string::npos);
}

TEST(Binary, ControlModeStepsDumpsAndQuits) {
  const std::string dir = testing::fresh_dir("e2e");
  // Five commands give six lines of output, because dump prints its line and then its own "ok".
  // The unknown command is answered with an error and does not end the session, so the dump after
  // it still works.
  std::ofstream(dir + "/commands.txt") << "step 3\ntap 100 100\nbogus\ndump\nquit\n";
  const auto r = run_vulknogg("--headless --control --start 1 --save-dir " + dir + " <" + dir + "/commands.txt", dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto out = read_lines(dir + "/stdout.txt");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0], "ok");
  EXPECT_EQ(out[1], "ok");
  EXPECT_EQ(out[2].rfind("error: ", 0), 0u);
  // Three steps run frames 0, 1 and 2, and the tap only queues its events without running a frame.
  EXPECT_NE(out[3].find("\"frame\": 2"), std::string::npos);
  EXPECT_EQ(out[4], "ok");
  EXPECT_EQ(out[5], "ok");
}

// How many instances of `object` a dump line holds.
int count_of(const std::string& line, const std::string& object) {
  // The key includes the closing quote, so "Target" does not count an object whose name merely
  // begins with it. The spacing must match the dump's exactly.
  const std::string key = "\"object\": \"" + object + "\"";
  int n = 0;
  for (auto at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) ++n;
  return n;
}

TEST(Binary, ScenesStartWhatTheyNameAndPlayOn) {
  struct Case {
    const char* scene;
    int frames;
    int bombs;          // Bobombs and Lemonkas on the last frame
    bool hero;          // the hero still there
    bool share_button;  // the results are up
  };
  // The scene is set up in the first 30 frames; the chain is over some 20 frames later.
  const Case cases[] = {
      {"chain", 31, 49, true, false},
      {"chain", 120, 0, true, false},
      {"idle", 120, 3, true, false},
      {"death", 300, 0, false, true},
  };
  for (const Case& c : cases) {
    // This --frames follows the 40 that start_run already gives and has to override it, or the
    // rows for 31 and 120 frames could not differ.
    const BinaryRun run = start_run(std::string("--scene ") + c.scene + " --frames " + std::to_string(c.frames));
    ASSERT_EQ(run.result.exit_code, 0) << c.scene << ": " << run.result.err;
    ASSERT_FALSE(run.dump.empty());
    const std::string& last = run.dump.back();
    EXPECT_NE(last.find("\"room\": \"New_room\""), std::string::npos) << c.scene;
    EXPECT_EQ(count_of(last, "Bobomb") + count_of(last, "Lemonka"), c.bombs) << c.scene << " at " << c.frames;
    EXPECT_EQ(count_of(last, "Hero_object"), c.hero ? 1 : 0) << c.scene << " at " << c.frames;
    EXPECT_EQ(count_of(last, "button_share"), c.share_button ? 1 : 0) << c.scene << " at " << c.frames;
    // A scene counts the tutorial as done, so nothing of it may be on the board.
    EXPECT_EQ(count_of(last, "Tutoriall_controller") + count_of(last, "Target"), 0) << c.scene;
  }
}

// --reduce-motion changes only the pictures: a whole-board chain dumps byte for byte the same, frame by
// frame, and its heaviest frames are still saved.
TEST(Binary, ReducedMotionDumpsAWholeBoardChainByteForByteTheSame) {
  std::string dumps[2];
  for (int calm = 0; calm < 2; ++calm) {
    const std::string dir = testing::fresh_dir(calm ? "calm" : "plain");
    // Both passes use the same seed, so --reduce-motion is the only difference in play between
    // them.
    const auto r = run_vulknogg("--headless --scene chain --seed 5 --frames 80 --dump-every 1 --save-dir " + dir +
                                    " --dump " + dir + "/d.jsonl --screenshot 41:" + dir + "/heaviest.png" +
                                    (calm ? " --reduce-motion" : ""),
                                dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_GT(std::filesystem::file_size(dir + "/heaviest.png"), 100u);
    // The file is read whole and in binary, so the comparison covers line ends as well and
    // count_of can run over all lines at once.
    std::ifstream in(dir + "/d.jsonl", std::ios::binary);
    dumps[calm].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // 80 frames less the 30 of setup leave 50 with a controller. Without this count two empty dumps
  // would pass as equal.
  EXPECT_EQ(count_of(dumps[0], "kontroleris"), 50) << "a line a frame";
  // Compared inside EXPECT_TRUE so that a difference prints one sentence and not both dumps in
  // full.
  EXPECT_TRUE(dumps[0] == dumps[1]) << "the dumps differ";
}

// A scene marks the tutorial done: in the folder it is given, or else in a scratch one, never in the
// player's own. The scratch folder is its own, new for the run: a folder or a link that someone else
// put under the name it once had is never used, and nothing is left once the run is over.
TEST(Binary, AScenePlaysInAScratchSaveFolderUnlessGivenOne) {
  const std::string dir = testing::fresh_dir("e2e");
  // Both the player's data folder and the temporary folder are moved under `dir`, so whatever the
  // program writes to either can be looked for afterwards.
  const std::string env =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + dir + "/data TMPDIR=" + dir + "/tmp";
  std::filesystem::create_directories(dir + "/tmp");
  std::filesystem::create_directories(dir + "/planted");
  std::filesystem::create_directory_symlink(dir + "/planted", dir + "/tmp/vulknogg-scene");
  const auto scratch = run_vulknogg("--headless --scene chain --frames 40", dir, env);
  ASSERT_EQ(scratch.exit_code, 0) << scratch.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/vulknogg/savedata.ini"));
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/planted"));
  // This removes the link itself and not the folder it points to. After that, anything still in
  // tmp was left behind by the run.
  std::filesystem::remove(dir + "/tmp/vulknogg-scene");
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/tmp"));

  // The test does not create "mine", so finding a save there also shows that the program makes the
  // folder it is given.
  const auto given = run_vulknogg("--headless --scene chain --frames 40 --save-dir " + dir + "/mine", dir, env);
  ASSERT_EQ(given.exit_code, 0) << given.err;
  std::ifstream in(dir + "/mine/savedata.ini");
  const std::string save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(save.find("tutorial_completion=1"), std::string::npos) << save;
}

TEST(Binary, DamagedSaveFilesNeverStopARun) {
  const std::string files[] = {
      std::string("\x00\xff garbage \x01\x02", 14),
      "[score_section]\nhighscore_adventure=1e308\ntutorial_completion=-5\n[shop_section]\ncurrent_skin=999\n",
      "[score_section]\nhighscore_adventure=-400\nhighscore_adventure=12\nsound=7\n[shop_section]\nhard_currency=nan\n",
      "[score_sec",
  };
  for (const std::string& f : files) {
    const BinaryRun run = start_run("--start 1", f);
    EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
    // A controller in the dump shows that the game got into play and did not merely exit with 0.
    EXPECT_FALSE(run.last_controller().empty());
  }
}

}  // namespace
}  // namespace vk
