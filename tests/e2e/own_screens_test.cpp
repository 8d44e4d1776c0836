// The game's own achievements and leaderboards played through the program itself. With no server, on a
// fresh save folder: the first Classic run, 20 bombs defused, unlocks achievement 2 with its banner;
// the next launch's panels show it unlocked with its day, the tallies' progress, the rest locked, and
// the run on this device's board. The pictures of the banner and both panels are kept for a look.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "assets/game_assets.h"
#include "base/settings.h"
#include "platform/sdl/sdl_canvas.h"
#include "runend/achievement_banner.h"
#include "runend/local_scores.h"
#include "run_binary.h"

namespace vk {
namespace {

using namespace vk::testing;

constexpr unsigned kFirstRunSeed = 28;

// The first launch's run played in process on the program's own fonts, as a script for the program,
// with the frame in which the banner came.
struct FirstRun {
  std::string script;
  long banner_frame = -1, end_frame = 0;
  int bombs = 0;
  double score = 0;
};

FirstRun first_run() {
  FirstRun out;
  const auto canvas = SdlCanvas::in_memory(700, 1280, game_assets());
  GameWorld game("", OsKind::desktop, 700, 1280, kFirstRunSeed, ServiceMode::own);
  game.draw_on(*canvas);
  game.start_menu();
  EXPECT_TRUE(game.play_first_run(kFirstRunSeed, 20));
  if (const kontroleris* c = game.world().first<kontroleris>())
    out.bombs = c->bobombs_collected + c->lemonkas_collected + c->empresses_collected;
  out.score = game.globals().skoras;
  for (int i = 0; i < 200 && out.banner_frame < 0; ++i) {
    if (game.world().exists<achievement_banner>()) out.banner_frame = game.world().frames_run();
    game.step();
  }
  out.script = game.finger_script();
  out.end_frame = game.world().frames_run();
  return out;
}

TEST(OwnScreensEndToEnd, AFreshSaveFolderWithNoServer) {
  const std::string dir = fresh_dir("e2e_own_screens"), save = dir + "/save", shots = dir + "/shots";
  std::filesystem::create_directories(shots);
  const FirstRun run = first_run();
  ASSERT_GE(run.bombs, 20);
  ASSERT_LT(run.score, 100) << "a victory below the top ranks evaluates nothing";
  ASSERT_GT(run.banner_frame, 0);
  std::ofstream(dir + "/first.txt") << run.script;
  const long shown = run.banner_frame + achievement_banner::kInFrames + 2;
  const auto first = run_vulknogg("--headless --seed " + std::to_string(kFirstRunSeed) + " --save-dir " + save +
                                      " --input " + dir + "/first.txt --frames " + std::to_string(shown + 60) +
                                      " --dump " + dir + "/first.jsonl --dump-every 1 --screenshot " +
                                      std::to_string(shown) + ":" + shots + "/banner.png",
                                  dir);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const auto lines = read_lines(dir + "/first.jsonl");
  ASSERT_GT(lines.size(), static_cast<std::size_t>(shown));
  EXPECT_NE(instance_text(lines[static_cast<std::size_t>(shown)], "achievement_banner").find("achievement_defuse_20"),
            std::string::npos);
  EXPECT_EQ(png_fault(shots + "/banner.png"), "");

  // What the save folder keeps: achievement 2 with its day, the tallies' steps, the run on the board.
  std::string file = read_file(save + "/achievements.ini");
  EXPECT_NE(file.find("[achievement_defuse_20]\nsteps=1\ndate="), std::string::npos) << file;
  EXPECT_NE(file.find("[achievement_bomb_tally_1]\nsteps=" + std::to_string(run.bombs) + "\n"), std::string::npos);
  file = read_file(save + "/leaderboards.ini");
  EXPECT_NE(file.find("[classic_best]\nscore1=" + std::to_string(static_cast<int>(run.score)) + "\n"),
            std::string::npos)
      << file;

  // The next launch: the achievements panel, then the leaderboards panel, by the menu's buttons.
  // The achievements' first page, then their third (the tallies) by the page arrow, then the boards.
  std::ofstream(dir + "/panels.txt") << "60 tap 500 1110\n120 tap 700 1015\n130 tap 700 1015\n170 key back\n"
                                        "220 tap 330 1110\n";
  const auto panels = run_vulknogg("--headless --seed 1 --save-dir " + save + " --input " + dir +
                                       "/panels.txt --frames 280 --dump " + dir + "/panels.jsonl --dump-every 10"
                                       " --screenshot 110:" + shots + "/achievements.png --screenshot 150:" + shots +
                                       "/achievements_tallies.png --screenshot 270:" + shots + "/leaderboards.png",
                                   dir);
  ASSERT_EQ(panels.exit_code, 0) << panels.err;
  const auto seen = read_lines(dir + "/panels.jsonl");
  ASSERT_GE(seen.size(), 27u);
  EXPECT_EQ(field(instance_text(seen[10], "achievements_panel"), "unlocked"), 1);
  EXPECT_EQ(field(instance_text(seen[14], "achievements_panel"), "page"), 2);
  const std::string board = seen[26];
  EXPECT_NE(instance_text(board, "leaderboards_panel").find("\"status\": \"ON THIS DEVICE\""), std::string::npos);
  const std::string entry = instance_text(board, "board_entry");
  EXPECT_EQ(field(entry, "rank"), 1);
  EXPECT_EQ(field(entry, "score"), run.score);
  for (const char* picture : {"achievements", "achievements_tallies", "leaderboards"})
    EXPECT_EQ(png_fault(shots + "/" + picture + ".png"), "") << picture;
}

}  // namespace
}  // namespace vk
