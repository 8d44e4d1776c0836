/*
 * Plays runs in a simulated game and checks the rules the kontroleris keeps: rank and goal, colour
 * scheme, stages, clock, cameras and the flipping indicator, along with the pits and frame cells
 * of the board. Save text goes into a GameWorld, start_run creates the run's objects, and the
 * kontroleris is then fetched from the world, so the save has to be complete before the start.
 * Tests of rules that act over time write score, clock or shake directly and step the game, one
 * frame at a time where the exact frame matters. Tests of random results repeat over a range of
 * fixed seeds.
 */
#include "board/kontroleris.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "../game_fixture.h"
#include "base/ranks.h"
#include "board/grid.h"
#include "board/hero.h"
#include "board/tutorial.h"

namespace vk {
namespace {

using testing::GameWorld;

// Builds a save with a single best score and the tutorial flag. The key decides which modes it
// affects: classic reads highscore_adventure, while modes 2 and 3 both take their rank from
// highscore_time_trial.
std::string best(const char* key, double value, bool tutorial_done = true) {
  return testing::savedata(testing::ini_line(key, value) + "tutorial_completion=" + (tutorial_done ? "1" : "0") + "\n");
}

std::string past_tutorial_best() { return testing::played_before("highscore_adventure=0\n"); }

// Reaching a goal exactly moves the rank on: a classic best of 99 keeps goal 100, and 100 gives
// goal 200. At rank 8 there is no further goal, so classic stays at 3000 and the timed modes at
// 1000 even when the best is higher.
TEST(Ranks, RankAndGoalFromTheBestScore) {
  struct Case {
    int mode;
    double best;
    int k;
    double goal;
    int stage_max;
  };
  const Case cases[] = {
      {1, 0, 0, 100, 0},     {1, 99, 0, 100, 0},    {1, 100, 1, 200, 1},   {1, 399, 2, 400, 5},
      {1, 2999, 7, 3000, 9}, {1, 3000, 8, 3000, 9}, {1, 5000, 8, 3000, 9}, {2, 999, 7, 1000, 9},
      {2, 1000, 8, 1000, 9}, {2, 299, 2, 300, 5},   {3, 450, 4, 500, 7},
  };
  for (const Case& c : cases) {
    GameWorld game(best(c.mode == 1 ? "highscore_adventure" : "highscore_time_trial", c.best));
    game.start_run(c.mode);
    const kontroleris* k = game.world().first<kontroleris>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->k, c.k) << "mode " << c.mode << " best " << c.best;
    EXPECT_EQ(k->vic_condition, c.goal) << "mode " << c.mode << " best " << c.best;
    EXPECT_EQ(k->stage_max, c.stage_max) << "mode " << c.mode << " best " << c.best;
    EXPECT_EQ(k->target_to_show_on_tutorial, c.goal);
  }
}

// The two bests differ so that a mix-up shows: the 100 of Time Trial gives rank 1, the 700 of
// classic rank 4.
TEST(Ranks, OtherModesRankComesFromTheOtherBest) {
  GameWorld game("[score_section]\nhighscore_adventure=700\nhighscore_time_trial=100\ntutorial_completion=1\n");
  game.start_run(2);
  const kontroleris* k = game.world().first<kontroleris>();
  EXPECT_EQ(k->k, 1);
  EXPECT_EQ(k->k_other, 4);
}

// The clock counts frames, 30 to the second: 1800 is a minute and 1350 is 45 seconds. Classic
// starts at 0.
TEST(Kontroleris, ModeRulesAndClock) {
  struct Case {
    int mode;
    double time_left;
    int level_increment_mode;
  };
  for (const Case c : {Case{1, 0, 1}, Case{2, 1800, 4}, Case{3, 1350, 4}, Case{4, 1350, 4}}) {
    GameWorld game(best("highscore_adventure", 0));
    game.start_run(c.mode);
    const kontroleris* k = game.world().first<kontroleris>();
    EXPECT_EQ(k->time_left, c.time_left) << c.mode;
    EXPECT_EQ(k->level_increment_mode, c.level_increment_mode) << c.mode;
  }
}

// The first argument is the new draw and the second the previous scheme; a draw that differs, such
// as 3 after 2, is kept. At a stage rise a repeated 1 stays 1, so there the scheme can be the same
// twice running.
TEST(Kontroleris, SchemeDrawsAvoidThePreviousOne) {
  // A repeated draw moves on along 1, 2, 3, 4, 5, 8 at the start; a stage rise replaces 2, 4, 5 only.
  EXPECT_EQ(kontroleris::draw_start_scheme(5, 5), 8);
  EXPECT_EQ(kontroleris::draw_start_scheme(1, 1), 2);
  EXPECT_EQ(kontroleris::draw_start_scheme(3, 2), 3);
  EXPECT_EQ(kontroleris::draw_stage_scheme(2, 2), 5);
  EXPECT_EQ(kontroleris::draw_stage_scheme(4, 4), 3);
  EXPECT_EQ(kontroleris::draw_stage_scheme(5, 5), 2);
  EXPECT_EQ(kontroleris::draw_stage_scheme(1, 1), 1);
  EXPECT_EQ(kontroleris::draw_stage_scheme(3, 1), 3);
  // Over many seeds a run never starts with the scheme of the previous one.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    GameWorld game(best("highscore_adventure", 0), OsKind::desktop, 700, 1280, seed);
    // Gives 1 to 5 in turn, so over the 40 seeds each of them is the previous scheme eight times.
    game.globals().previous_color = static_cast<int>(seed % 5) + 1;
    // Copied before the start, because start_run overwrites previous_color with the scheme it
    // picks.
    const int previous = game.globals().previous_color;
    game.start_run(1);
    const int scheme = game.world().first<kontroleris>()->bar_color;
    EXPECT_NE(scheme, previous);
    EXPECT_TRUE(std::set<int>({1, 2, 3, 4, 5, 8}).count(scheme));
    EXPECT_EQ(game.globals().previous_color, scheme);
  }
}

// An empty save means the tutorial has not been done. With 2 as the previous scheme an ordinary
// draw would have to avoid it, so getting 2 shows that the tutorial run skips that rule.
TEST(Kontroleris, TheTutorialRunUsesSchemeTwo) {
  GameWorld game("");
  game.globals().previous_color = 2;
  game.start_run(1);
  EXPECT_EQ(game.world().first<kontroleris>()->bar_color, 2);
}

TEST(Kontroleris, TimedStagesRiseAtEachHundredPoints) {
  // A best of 1000 gives a stage cap of 9, well above the 6 reached below, so the cap plays no
  // part.
  GameWorld game(best("highscore_time_trial", 1000));
  game.start_run(2);
  kontroleris* k = game.world().first<kontroleris>();
  const struct {
    double score;
    int stage;
  } steps[] = {{99, 0}, {100, 1}, {150, 1}, {200, 2}, {300, 3}};
  for (const auto& s : steps) {
    game.globals().skoras = s.score;
    game.step();
    EXPECT_EQ(k->stage, s.stage) << s.score;
  }
  // At most one rise per frame: a jump to 600 takes three more frames to reach stage 6.
  game.globals().skoras = 600;
  game.step();
  EXPECT_EQ(k->stage, 4);
  game.step(2);
  EXPECT_EQ(k->stage, 6);
}

TEST(Kontroleris, ClassicStageRisesAfterFiveExplosionTurnsAndStopsAtTheCap) {
  GameWorld game(best("highscore_adventure", 100));  // rank 1: stage cap 1
  game.start_run(1);
  kontroleris* k = game.world().first<kontroleris>();
  k->explosions_number = 5;
  game.step();
  EXPECT_EQ(k->stage, 1);
  EXPECT_EQ(k->explosions_number, 0);
  EXPECT_EQ(k->horizontal_line, 100);  // the frame's drop of 2 comes before the stage rule
  // The stage already equals the cap of 1, so five more explosion turns leave it there.
  k->explosions_number = 5;
  game.step();
  EXPECT_EQ(k->stage, 1);
  EXPECT_TRUE(game.played("stunt"));
}

// The best of 0 gives a stage_max of 0, which would hold a capped mode at stage 0, yet 100 points
// still raise the stage.
TEST(Kontroleris, CombatStagesHaveNoCap) {
  GameWorld game(best("highscore_time_trial", 0));
  game.start_run(3);
  kontroleris* k = game.world().first<kontroleris>();
  EXPECT_EQ(k->stage_max, 0);
  game.globals().skoras = 100;
  game.step();
  EXPECT_EQ(k->stage, 1);
}

TEST(Kontroleris, ClockRunsOnlyWhileTheHeroPlays) {
  GameWorld game(best("highscore_time_trial", 0));
  game.start_run(2);
  kontroleris* k = game.world().first<kontroleris>();
  Hero_object* hero = game.world().first<Hero_object>();
  ASSERT_NE(hero, nullptr);
  game.step(30);
  EXPECT_EQ(k->time_left, 1800) << "no first move yet";
  game.world().destroy_all<Tutoriall_controller>();  // it would let the hero go when its panel is in place
  // Being unblocked and at tutorial step 7 is what lets the clock run; from here each step takes
  // one frame off, until the hero is blocked again.
  hero->blocked = 0;
  hero->tutorialstep = 7;
  game.step(10);
  EXPECT_EQ(k->time_left, 1790);
  hero->blocked = 1;
  game.step(5);
  EXPECT_EQ(k->time_left, 1790) << "blocked";
  hero->blocked = 0;
  // 211 frames left gives no warning; the next counted frame (210) starts the alarm and the blink.
  k->time_left = 212;
  game.step();
  EXPECT_EQ(k->time_left, 211);
  EXPECT_FALSE(game.played("time_trial_alarm"));
  game.step();
  EXPECT_EQ(k->time_left, 210);
  EXPECT_TRUE(game.played("time_trial_alarm"));
  EXPECT_EQ(k->blinking_line, 1);
  // The tick is set to 0.25 and loses its first 0.05 within the same frame, so 0.2 is what can be
  // seen after the step.
  EXPECT_DOUBLE_EQ(k->time_tick, 0.25 - 0.05);
  k->time_left = 1;
  game.step();
  EXPECT_EQ(k->time_left, 0);
  EXPECT_EQ(k->blinking_line, 0);
  // Asks whether the sound is still running now, unlike game.played above, which tells that it was
  // started at some point.
  EXPECT_FALSE(game.world().audio().is_playing("time_trial_alarm"));
}

// The angle is bounded by half the shake, and the shake loses 0.5 a frame: at most 5 in the first
// frame and 0.25 in the twentieth, after which 10 - 20 * 0.5 leaves 0. The last angle may still be
// set then, so one more step is needed before the camera is level.
TEST(Kontroleris, ShakeTurnsTheBoardCameraAndDecays) {
  GameWorld game(best("highscore_adventure", 0));
  game.start_run(1);
  kontroleris* k = game.world().first<kontroleris>();
  k->shake = 10;
  for (int i = 0; i < 20; ++i) {
    game.step();
    EXPECT_LE(std::abs(game.world().cameras()[1].angle), (10 - 0.5 * i) / 2);
  }
  EXPECT_EQ(k->shake, 0);
  game.step();
  EXPECT_EQ(game.world().cameras()[1].angle, 0);
}

// For 1200x1600 the view is 1280 * 1200 / 1600 = 960 wide, leaving (960 - 700) / 2 = 130 on each
// side of the board. For 1080x2340 the width stays 700 and the height grows to about 1516.7, so
// the view starts about 118.3 above 0 to keep the 1280 in the middle.
TEST(Kontroleris, PhoneScreensShowTheWholeBoard) {
  // Wider than 1280:700 the board is centred in a wider view; taller, the view keeps 700 and grows.
  struct Case {
    int w, h;
    double view_width, pradziax, view_h;
  } cases[] = {
      {1080, 1920, 720, 10, 1280},
      {1200, 1600, 960, 130, 1280},
      {720, 1280, 720, 10, 1280},
      {1080, 2340, 700, 0, 700.0 * 2340 / 1080},
      {1440, 3200, 700, 0, 700.0 * 3200 / 1440},
  };
  for (const Case& c : cases) {
    GameWorld game(best("highscore_adventure", 0), OsKind::android, c.w, c.h);
    game.start_run(1);
    const kontroleris* k = game.world().first<kontroleris>();
    World& w = game.world();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_DOUBLE_EQ(k->VIEW_WIDTH, c.view_width) << at;
    EXPECT_DOUBLE_EQ(k->pradziax, c.pradziax) << at;
    EXPECT_DOUBLE_EQ(w.view_h(), c.view_h) << at;
    EXPECT_DOUBLE_EQ(w.view_y(), -(c.view_h - 1280) / 2) << at;
    const auto& cams = w.cameras();
    // The bands fill the screen from top to bottom; the board's band keeps 730 and shows 315 to 1045.
    EXPECT_DOUBLE_EQ(cams[3].port_y, 0) << at;
    // Together the three bands are 2 taller than the view, so a layout change must keep that
    // surplus as well as the order 3, 1, 4 from the top.
    EXPECT_DOUBLE_EQ(cams[3].port_h + cams[1].port_h + cams[4].port_h, c.view_h + 2) << at;
    EXPECT_DOUBLE_EQ(cams[1].port_y, cams[3].port_h) << at;
    EXPECT_DOUBLE_EQ(cams[4].port_y, cams[1].port_y + 730) << at;
    EXPECT_EQ(cams[1].view_y, 315) << at;
    EXPECT_EQ(cams[1].view_h, 730) << at;
    EXPECT_DOUBLE_EQ(cams[3].view_y, w.view_y()) << at;
    EXPECT_FALSE(cams[2].visible);
  }
}

TEST(Kontroleris, OnATallPhoneASwipeMovesTheHeroAndTheShakeTurnsOnlyTheBoardsBand) {
  GameWorld game(past_tutorial_best(), OsKind::android, 1080, 2340);
  game.start_run(1);
  game.step(30);
  const Hero_object* hero = game.world().first<Hero_object>();
  ASSERT_NE(hero, nullptr);
  const double x0 = hero->x;
  game.press(350, 1100);
  game.step();
  game.move(390, 1100);
  game.step();
  game.release(390, 1100);
  // Leaves time for the move to finish: a drag of 40 screen pixels takes the hero exactly one cell
  // of 100, not a distance in proportion to the finger's.
  game.step(8);
  EXPECT_EQ(hero->x, x0 + 100);
  kontroleris* k = game.world().first<kontroleris>();
  k->shake = 10;
  game.step();
  const auto& cams = game.world().cameras();
  EXPECT_NE(cams[1].angle, 0);
  EXPECT_EQ(cams[3].angle, 0);
  EXPECT_EQ(cams[4].angle, 0);
}

TEST(Kontroleris, DesktopScreen) {
  GameWorld game(best("highscore_adventure", 0));
  game.start_run(1);
  const kontroleris* k = game.world().first<kontroleris>();
  EXPECT_EQ(k->VIEW_WIDTH, 700);
  EXPECT_EQ(k->pradziax, 0);
  // 332 is the top of the board; the board tests below subtract it to turn a y position into a
  // row.
  EXPECT_EQ(k->pradziay, 332);
  EXPECT_TRUE(game.world().canvas()->surface_exists(k->surf));
}

// Cells are 100 wide and numbered 0 to 6, so a pit inside the edge has column and row 1 to 5: x
// 100, y 432 is cell 1,1, the nearest to the top left corner. The seeds vary the layout, which has
// one to three pits.
TEST(Board, PitsNeverLieOnAnEdgeRowOrColumn) {
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    GameWorld game(best("highscore_adventure", 700), OsKind::desktop, 700, 1280, seed);
    game.start_run(1);
    create_empty_tiles(*game.world().first<kontroleris>());
    const auto pits = game.world().all<empty_2>();
    EXPECT_GE(pits.size(), 1u);
    EXPECT_LE(pits.size(), 3u);
    for (const empty_2* p : pits) {
      const int c = static_cast<int>(p->x / 100), r = static_cast<int>((p->y - 332) / 100);
      EXPECT_TRUE(c >= 1 && c <= 5 && r >= 1 && r <= 5) << c << "," << r;
      EXPECT_EQ(game.world().count<disatile>() >= 1, true);
    }
  }
}

// Seven cells along each of the four sides make 28; a ring with its corners would have 32. A
// corner is a cell outside the board both across and down, so being outside one way is fine.
TEST(Board, FrameCellsSurroundTheBoard) {
  GameWorld game(best("highscore_adventure", 0));
  game.start_run(1);
  EXPECT_EQ(game.world().count<empty>(), 28);
  for (const empty* e : game.world().all<empty>()) {
    const bool corner = (e->x < 0 || e->x >= 700) && (e->y < 332 || e->y >= 1032);
    EXPECT_FALSE(corner);
  }
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// The scale changes by 0.2 a frame, so 1 reaches 0 in the fifth frame and the middle state brings
// it back in five more. Checking after four frames and again after the fifth catches a flip that
// is a frame too short or too long.
TEST(Kontroleris, IndicatorFlipsTakeFiveFramesEachWay) {
  testing::GameWorld game("[score_section]\ntutorial_completion=1\n");
  game.start_run(1);
  kontroleris* k = game.world().first<kontroleris>();
  for (const auto& [from, middle, to] : {std::tuple{1, 2, 3}, std::tuple{7, 8, 10}}) {
    k->small_icon_show_mode = from;
    // Set back to exactly 1 for the second flip, so that rounding left over from the first cannot
    // shift the frame in which the state changes.
    k->small_icon_show = 1;
    game.step(4);
    EXPECT_EQ(k->small_icon_show_mode, from);
    game.step();
    EXPECT_EQ(k->small_icon_show_mode, middle);
    game.step(4);
    EXPECT_EQ(k->small_icon_show_mode, middle);
    game.step();
    EXPECT_EQ(k->small_icon_show_mode, to);
  }
}

}  // namespace
}  // namespace vk
