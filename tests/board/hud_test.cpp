// The run's HUD, drawn straight onto a canvas that records what it was asked to draw.
#include "board/hud.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/ranks.h"
#include "base/schemes.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "bombs/notifications.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::RecordingCanvas;

// A run of the mode whose top bar has come to rest, so the HUD is drawn.
class HudRun {
 public:
  // The save marks the tutorial as completed and stores the classic best, which must be in place
  // before start_run reads it. The constructor already runs one frame of rules, so a test writes
  // the state it wants to see drawn after construction.
  explicit HudRun(int mode, double classic_best = 0)
      : game("[score_section]\ntutorial_completion=1\nhighscore_adventure=" + IniFile::format_number(classic_best) +
             "\n") {
    game.start_run(mode);
    game.step();
    // Written after the step so that the frame cannot move the bar off this height again. draw()
    // runs no frame, so the value holds until a test steps the game.
    bar().y = score_bar::kRestY;
  }
  kontroleris& ctl() { return *game.world().first<kontroleris>(); }
  score_bar& bar() { return *game.world().first<score_bar>(); }
  // Clearing first means the canvas holds just this one drawing. The reference returned is to the
  // same canvas each time, so the next draw() or fills() wipes what an earlier call recorded; copy
  // values out if they are needed later.
  RecordingCanvas& draw() {
    canvas.clear();
    draw_hud(ctl(), canvas);
    return canvas;
  }
  // The bar runs from 33 to VIEW_WIDTH - 33, hence the 66: a 700 wide view gives a bar of 634.
  double bar_length() const { return ctl_const().VIEW_WIDTH - 66; }
  // Lengths of the bar's fills in the scheme colour, with their alphas.
  std::vector<std::pair<double, double>> fills() {
    std::vector<std::pair<double, double>> out;
    // Colour alone is not enough to pick out a fill, so both edges must match the fill's height
    // too. The result keeps the drawing order, which the tests rely on to tell the pale fill
    // (first) from the solid one.
    for (const auto& r : draw().rects_coloured(scheme_color(ctl().bar_color)))
      if (r.y1 == kBarFillTop && r.y2 == kBarFillBottom) out.push_back({r.x2 - r.x1, r.alpha});
    return out;
  }

  GameWorld game;
  RecordingCanvas canvas;

 private:
  // The cast gives access to the world from a const method, so bar_length() can be const; the
  // object is only read through it.
  const kontroleris& ctl_const() const { return *const_cast<GameWorld&>(game).world().first<kontroleris>(); }
};

TEST(Hud, NothingWhileTheTopBarIsAway) {
  HudRun run(1);
  // Undoes the resting height set by the constructor. Texts, rectangles and sprites are checked
  // separately, so a single leftover element of these kinds fails the test.
  run.bar().y = -100;
  const RecordingCanvas& c = run.draw();
  EXPECT_TRUE(c.texts.empty());
  EXPECT_TRUE(c.rects.empty());
  EXPECT_TRUE(c.sprites.empty());
}

// With a 700 wide view the right-aligned "20" ends at x 672 and "21" at 692.
TEST(Hud, ScoreEndingInOneSitsTwentyPixelsFurtherRight) {
  HudRun run(1);
  double x[2] = {};
  for (int i = 0; i < 2; ++i) {
    run.game.globals().skoras = 20 + i;
    const auto* t = run.draw().text_in("score_font");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->s, i ? "21" : "20");
    EXPECT_EQ(t->halign, HAlign::right);
    EXPECT_EQ(t->valign, VAlign::top);
    EXPECT_EQ(t->color, kTextGrey);
    // Copied out at once, because the next pass of the loop clears the canvas.
    x[i] = t->x;
  }
  EXPECT_DOUBLE_EQ(x[0], run.ctl().VIEW_WIDTH - 28);
  EXPECT_DOUBLE_EQ(x[1] - x[0], 20);
}

TEST(Hud, ScoreGrowsAboutItsOwnCentre) {
  HudRun run(1);
  run.game.globals().skoras = 40;
  run.ctl().score_scale = 1.2;
  run.ctl().score_bar_alpha = 0.6;
  const auto* t = run.draw().text_in("score_font");
  ASSERT_NE(t, nullptr);
  // "40" is 40 px wide and 36 px high on this canvas: the scaled text keeps its centre.
  const double right = run.ctl().VIEW_WIDTH - 28;
  // The text is anchored at its top right, so growing about the centre has to move the anchor.
  // Unscaled, "40" has its centre at 672 - 20 = 652; at 1.2 it is 48 wide, so the anchor moves to
  // 652 + 24 = 676. Vertically the centre stays at 49 + 18 = 67, which puts the top at 67 - 21.6 =
  // 45.4.
  EXPECT_NEAR(t->x - 40 * 1.2 / 2, right - 40 / 2.0, 1e-9);
  EXPECT_NEAR(t->y + 36 * 1.2 / 2, 49 + 36 / 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(t->xscale, 1.2);
  EXPECT_DOUBLE_EQ(t->yscale, 1.2);
  EXPECT_DOUBLE_EQ(t->alpha, 0.6);
}

TEST(Hud, ClassicBarTowardTheGoal) {
  // Best 100: rank 1, goal 200.
  struct Case {
    double score, filled;
    std::vector<double> lengths;  // as shares of the bar: pale first (while catching up), then solid
  };
  // The pale length follows skoras and the solid one filled_skoras, both over the goal of 200: 150
  // and 100 give 0.75 and 0.5. Past the goal a length stops at the whole bar, yet 260 with 230
  // filled still draws two fills, as the filled score lags behind.
  const Case cases[] = {{0, 0, {}},      {150, 150, {0.75}}, {150, 100, {0.75, 0.5}},
                        {200, 200, {1}}, {260, 260, {1}},    {260, 230, {1, 1}}};
  for (const Case& c : cases) {
    // A fresh run for each case, so no score or fill carries over from the one before.
    HudRun run(1, 100);
    ASSERT_EQ(run.ctl().k2, 1);
    run.game.globals().skoras = c.score;
    run.ctl().filled_skoras = c.filled;
    const auto fills = run.fills();
    // Must stop the test on a mismatch, since the loop below indexes c.lengths by the number of
    // fills drawn.
    ASSERT_EQ(fills.size(), c.lengths.size()) << c.score << " " << c.filled;
    for (std::size_t i = 0; i < fills.size(); ++i)
      EXPECT_NEAR(fills[i].first, c.lengths[i] * run.bar_length(), 1e-9) << c.score << " " << c.filled;
    if (fills.size() == 2) {
      EXPECT_DOUBLE_EQ(fills[0].second, 0.3);
      EXPECT_DOUBLE_EQ(fills[1].second, 1);
    }
  }
}

// The defuse pulse limits the alpha and is not multiplied in: with a pulse of 0.2 and a blink of
// 0.5 the solid fill gets 0.2, not 0.1. The pale fill drops from its usual 0.3 to 0.2 as well.
// Once the pulse is back at 1, the blink's 0.5 shows.
TEST(Hud, BarFillFollowsTheBlinkAndTheDefusePulse) {
  HudRun run(1, 100);
  run.game.globals().skoras = 150;
  run.ctl().filled_skoras = 120;
  run.ctl().blinking_impact = 0.2;
  run.ctl().blinking_line_alpha = 0.5;
  const auto fills = run.fills();
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_DOUBLE_EQ(fills[0].second, 0.2);
  EXPECT_DOUBLE_EQ(fills[1].second, 0.2);
  run.ctl().blinking_impact = 1;
  EXPECT_DOUBLE_EQ(run.fills()[1].second, 0.5);
}

TEST(Hud, TimeTrialBarUsesTheTimeTable) {
  HudRun run(2);  // Time Trial rank 0: goal 100
  run.game.globals().skoras = 50;
  // Equal to the score, so there is nothing to catch up with and a single fill of 50 / 100 is
  // drawn.
  run.ctl().filled_skoras = 50;
  const auto fills = run.fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NEAR(fills[0].first, 0.5 * run.bar_length(), 1e-9);
}

TEST(Hud, CombatBarFillsWithTheTimeSpent) {
  struct Case {
    double time_left, horizontal_line;
    double share;  // -1: no fill at all
  };
  for (const Case c :
       {Case{1350, 0, -1}, Case{1349, 0, 0.1 / 135}, Case{675, 0, 0.5}, Case{0, 0, 1}, Case{1200, 100, 1}}) {
    HudRun run(3);
    run.ctl().time_left = c.time_left;
    run.ctl().horizontal_line = c.horizontal_line;
    // The expected lengths take no account of this score: in this mode the bar measures time.
    run.game.globals().skoras = 30;
    const auto fills = run.fills();
    if (c.share < 0) {
      EXPECT_TRUE(fills.empty()) << c.time_left;
      continue;
    }
    ASSERT_EQ(fills.size(), 1u) << c.time_left;
    EXPECT_NEAR(fills[0].first, c.share * run.bar_length(), 1e-9) << c.time_left;
  }
}

TEST(Hud, CombatShowsTheClockAndNoBest) {
  HudRun run(3);
  run.game.globals().skoras = 70;
  run.ctl().time_left = 1349;
  run.ctl().time_tick = 0.25;
  const RecordingCanvas& c = run.draw();
  ASSERT_NE(c.text_in("score_font"), nullptr);
  EXPECT_EQ(c.text_in("score_font")->s, "70");
  const auto* seconds = c.text_in("indicator_font");
  ASSERT_NE(seconds, nullptr);
  // 1349 frames at 30 to the second are 44.97 seconds, and the fraction is dropped.
  EXPECT_EQ(seconds->s, "44");
  EXPECT_DOUBLE_EQ(seconds->x, run.ctl().VIEW_WIDTH - 33);
  // time_tick is added to a scale of 1, so the seconds swell by a quarter here.
  EXPECT_DOUBLE_EQ(seconds->yscale, 1.25);
  const auto icons = c.sprites_named("chalice");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].frame, 2);
  // The icon keeps 90 px plus the width of the text from the right edge. Two digits take 40 px on
  // this canvas, giving 570; the three digits of a best such as 345 take 60 and push it to 550.
  EXPECT_DOUBLE_EQ(icons[0].x, run.ctl().VIEW_WIDTH - 90 - 40);
  EXPECT_DOUBLE_EQ(icons[0].y, 258);
}

// small_icon_show is the vertical scale of both the number and its icon, which is how the
// indicator flips. Frame 0 of the sprite goes with the best score, where the combat clock uses
// frame 2.
TEST(Hud, ClassicIndicatorShowsTheBest) {
  HudRun run(1, 345);
  run.ctl().small_icon_show = 0.4;
  const RecordingCanvas& c = run.draw();
  const auto* best = c.text_in("indicator_font");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->s, "345");
  EXPECT_DOUBLE_EQ(best->x, run.ctl().VIEW_WIDTH - 33);
  EXPECT_DOUBLE_EQ(best->yscale, 0.4);
  const auto icons = c.sprites_named("chalice");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].frame, 0);
  EXPECT_DOUBLE_EQ(icons[0].x, run.ctl().VIEW_WIDTH - 90 - 60);
  EXPECT_DOUBLE_EQ(icons[0].yscale, 0.4);
}

TEST(Hud, BarFrameLinesAtTheHudsAlpha) {
  HudRun run(1);
  run.ctl().score_bar_alpha = 0.35;
  const auto lines = run.draw().rects_coloured(kTextGrey);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 33);
  EXPECT_DOUBLE_EQ(lines[0].x2, run.ctl().VIEW_WIDTH - 33);
  EXPECT_DOUBLE_EQ(lines[0].y1, 204);
  EXPECT_DOUBLE_EQ(lines[0].y2, 209);
  EXPECT_DOUBLE_EQ(lines[1].y1, 216);
  EXPECT_DOUBLE_EQ(lines[1].y2, 221);
  EXPECT_DOUBLE_EQ(lines[0].alpha, 0.35);
}

// Returns the marks' x positions in drawing order, so a comparison also checks their order. The
// height check does not stop the test, so a mark at the wrong height is still listed.
std::vector<double> mark_xs(const RecordingCanvas& c, const std::string& name) {
  std::vector<double> xs;
  for (const auto& s : c.sprites_named(name)) {
    EXPECT_DOUBLE_EQ(s.y, 213);
    xs.push_back(s.x);
  }
  return xs;
}

// Marks stand 51 px apart from x 40, so the ninth is at 40 + 8 * 51 = 448, and stage 14 shows no
// more than nine. Two Lemonkas turn the first two places green and the Empress takes the third,
// 142. With the tutorial panel the grey and green marks are gone, but the red one keeps its place.
TEST(Hud, SpecialBombMarks) {
  struct Case {
    bool tutorial_panel;
    int stage, lemonkas;
    bool empress;
    std::vector<double> grey, green, red;
  };
  const Case cases[] = {
      {false, 1, 0, false, {}, {}, {}},
      {false, 4, 0, false, {40, 91, 142}, {}, {}},
      {false, 4, 2, true, {40, 91, 142}, {40, 91}, {142}},
      {false, 14, 0, false, {40, 91, 142, 193, 244, 295, 346, 397, 448}, {}, {}},
      {true, 4, 2, true, {}, {}, {142}},
      {true, 0, 0, true, {}, {}, {40}},
  };
  for (const Case& c : cases) {
    HudRun run(3);
    World& w = run.game.world();
    if (!c.tutorial_panel) w.destroy_all<Tutoriall_controller>();
    // Created only if absent, so the case runs with a panel whether or not the start of the run
    // has made one.
    if (c.tutorial_panel && !w.exists<Tutoriall_controller>()) w.create<Tutoriall_controller>(0, 0);
    run.ctl().stage = c.stage;
    for (int i = 0; i < c.lemonkas; ++i) w.create<Lemonka>(100.0 * i, 1200);
    if (c.empress) w.create<Empress>(600, 1200);
    const RecordingCanvas& rec = run.draw();
    EXPECT_EQ(mark_xs(rec, "rectangler"), c.grey) << c.stage << " " << c.tutorial_panel;
    EXPECT_EQ(mark_xs(rec, "green_rectangler"), c.green) << c.stage << " " << c.tutorial_panel;
    EXPECT_EQ(mark_xs(rec, "red_rectangler"), c.red) << c.stage << " " << c.tutorial_panel;
  }
}

// Remembers each camera pass of a frame and the surface it drew into.
class PassLog : public NullCanvas {
 public:
  void begin_camera(int index, const Camera& camera) override {
    NullCanvas::begin_camera(index, camera);
    // The surface is noted during the pass, because camera 2 is back to surface 0 by the end of
    // the frame and reading it then would show nothing.
    passes.push_back({index, camera.surface});
  }
  std::vector<std::pair<int, int>> passes;
};

TEST(HudCapture, ARequestIsCapturedWithinTheFrameByCameraTwo) {
  PassLog log;  // outlives the run, whose world draws on it from here on
  HudRun run(1);
  run.game.globals().skoras = 40;
  // 4 requests a capture; after the frame it reads 2, and tikrinimo_skoras holds the score of 40
  // the capture was made with.
  run.ctl().snapshot_draw = 4;
  run.game.world().frame(&log);
  // Read after the frame, since the capture surface may have been made anew on this log during it.
  const int surf = run.ctl().surf;
  ASSERT_TRUE(log.surface_exists(surf));
  const auto drew_into_surf = std::find(log.passes.begin(), log.passes.end(), std::make_pair(2, surf));
  EXPECT_NE(drew_into_surf, log.passes.end()) << "camera 2 drew the capture";
  EXPECT_EQ(run.ctl().snapshot_draw, 2);
  EXPECT_EQ(run.ctl().tikrinimo_skoras, 40);
  const Camera& cam2 = run.game.world().cameras()[2];
  EXPECT_FALSE(cam2.visible);
  EXPECT_EQ(cam2.surface, 0);
  log.passes.clear();
  run.game.world().frame(&log);
  for (const auto& pass : log.passes) EXPECT_NE(pass.first, 2) << "the capture camera stays hidden afterwards";
}

TEST(HudCapture, ALostSurfaceIsMadeAgain) {
  HudRun run(1);
  NullCanvas& canvas = run.game.canvas();
  canvas.surface_free(run.ctl().surf);
  // One step is enough to make it again. surf is read anew afterwards, as the new surface need not
  // have the old id.
  run.game.step();
  EXPECT_TRUE(canvas.surface_exists(run.ctl().surf));
}

// Steps until the indicator leaves `state` (at most `limit` frames) and returns the state it went to.
int leave(HudRun& run, int state, int limit = 10) {
  // The limit turns a stuck indicator into a failed comparison in the caller instead of an endless
  // loop. If the state is already another one, no frame is run.
  for (int i = 0; i < limit && run.ctl().small_icon_show_mode == state; ++i) run.game.step();
  return run.ctl().small_icon_show_mode;
}

// The path is 1, 2, 3 to the progress counter, 7, 8, 10 to the rubies, and 9, 2 on the way back to
// the counter. States 0, 3 and 10 hold until something outside the flip changes them, so the test
// sets the mode or the timer by hand at those points.
TEST(HudIndicator, StatesFlipAndHoldAsTheRunGoes) {
  HudRun run(1);
  kontroleris& c = run.ctl();
  EXPECT_EQ(c.small_icon_show_mode, 0);
  run.game.step(10);
  EXPECT_EQ(c.small_icon_show_mode, 0) << "the best score stays until the first turn";
  EXPECT_DOUBLE_EQ(c.small_icon_show, 1);
  c.small_icon_show_mode = 1;  // the first turn has ended
  EXPECT_EQ(leave(run, 1), 2);
  EXPECT_EQ(leave(run, 2), 3);
  EXPECT_NEAR(c.small_icon_show, 1, 1e-9);
  run.game.step(10);
  EXPECT_EQ(c.small_icon_show_mode, 3) << "the progress counter stays until a ruby";
  c.small_icon_show_mode = 7;  // a ruby has been earned
  EXPECT_EQ(leave(run, 7), 8);
  EXPECT_EQ(leave(run, 8), 10);
  run.game.step(10);
  EXPECT_EQ(c.small_icon_show_mode, 10) << "the rubies stay until timer 4";
  // A timer of 1 runs out in the very next step, which moves the state from 10 to 9.
  c.timer[kontroleris::timer_ruby_return] = 1;
  run.game.step();
  EXPECT_EQ(c.small_icon_show_mode, 9);
  EXPECT_EQ(leave(run, 9), 2);
}

TEST(HudIndicator, AfterAVictoryTheRubiesStay) {
  HudRun run(1);
  kontroleris& c = run.ctl();
  c.small_icon_show_mode = 10;
  run.game.world().create<Hero_victorious>(0, 0);
  c.timer[kontroleris::timer_ruby_return] = 1;
  run.game.step();
  EXPECT_EQ(c.small_icon_show_mode, 10) << "timer 4 is ignored while the victorious hero exists";
  run.game.world().destroy_all<Hero_victorious>();
  // The victorious hero is gone by now, so victory_is_reached alone has to hold the indicator:
  // state 9 would otherwise flip away within these ten frames.
  c.small_icon_show_mode = 9;
  c.victory_is_reached = 1;
  run.game.step(10);
  EXPECT_EQ(c.small_icon_show_mode, 9);
  EXPECT_DOUBLE_EQ(c.small_icon_show, 1);
}

TEST(HudIndicator, NeverDrawnMirrored) {
  HudRun run(1, 345);
  // Set directly and drawn without a step, so it is the drawing that must keep the scale from
  // going below 0.
  run.ctl().small_icon_show = -0.2;  // a flip that overshoots its bottom
  const RecordingCanvas& c = run.draw();
  ASSERT_NE(c.text_in("indicator_font"), nullptr);
  EXPECT_GE(c.text_in("indicator_font")->yscale, 0);
  for (const auto& icon : c.sprites_named("chalice")) EXPECT_GE(icon.yscale, 0);
}

}  // namespace
}  // namespace vk
