// The controller's short pulses and the bar's blink come to rest exactly where they started from.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/hud.h"
#include "board/kontroleris.h"
#include "bombs/notifications.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::past_tutorial;
using testing::RecordingCanvas;

struct PlayRun {
  explicit PlayRun(int mode) : game(past_tutorial()) {
    game.start_run(mode);
    // Lets the run settle for 30 frames before a test changes the controller's fields.
    game.step(30);
  }
  kontroleris& ctl() { return *game.world().first<kontroleris>(); }
  GameWorld game;
};

TEST(Pulses, LandOnTheirRestValueInWholeSteps) {
  struct Case {
    const char* what;
    // A pointer to member lets one loop set and read a different field of the controller in each
    // case.
    double kontroleris::*field;
    double set, rest;
    int frames;  // frames until it is back at rest
  };
  const Case cases[] = {
      {"time_tick", &kontroleris::time_tick, 0.25, 0, 5},
      {"explosion_score_scale", &kontroleris::explosion_score_scale, 0.3, 0, 6},
      {"ruby_score_scale", &kontroleris::ruby_score_scale, 0.3, 0, 6},
      {"score_scale", &kontroleris::score_scale, 1.15, 1, 3},
      {"score_scale", &kontroleris::score_scale, 1.3, 1, 6},
      {"blinking_impact", &kontroleris::blinking_impact, 0.4, 1, 6},
      {"blinking_impact", &kontroleris::blinking_impact, 0.2, 1, 8},
  };
  for (const Case& c : cases) {
    PlayRun run(3);
    run.ctl().*c.field = c.set;
    // Stopping one frame early pins the length from both sides. A score_scale of 1.15 needs 3
    // frames, 0.05 each, so after 2 it must still be off its rest value.
    run.game.step(c.frames - 1);
    EXPECT_NE(run.ctl().*c.field, c.rest) << c.what << " from " << c.set << ": one step short";
    run.game.step();
    // Equality is exact on purpose: steps such as 0.05 have no exact binary form, so a pulse that
    // merely adds them up could end a hair off.
    EXPECT_EQ(run.ctl().*c.field, c.rest) << c.what << " from " << c.set;
    run.game.step(3);
    EXPECT_EQ(run.ctl().*c.field, c.rest) << c.what << " from " << c.set << ": stays";
  }
}

TEST(Pulses, CombatSecondsAreDrawnAtFullHeightBetweenPulses) {
  PlayRun run(3);
  run.ctl().time_tick = 0.25;
  // A tick of 0.25 rests after 5 frames, so 8 are enough for the pulse to be over.
  run.game.step(8);
  RecordingCanvas canvas;
  draw_hud(run.ctl(), canvas);
  const auto* seconds = canvas.text_in("indicator_font");
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->yscale, 1);
}

TEST(Blink, StopsWithFullAlphaOnceTheGoalIsReached) {
  // The goal reached by a defuse (the hero records it at once), or the victory's own flag.
  for (const bool by_flag : {false, true}) {
    for (const double alpha : {1.0, 0.5, 0.2}) {
      PlayRun run(1);  // rank 0: the goal is 100
      kontroleris& c = run.ctl();
      // 90 points of a goal of 100 set the bar blinking without reaching the goal.
      add_score(c, 90);
      run.game.step();
      ASSERT_EQ(c.blinking_line, 1);
      // Sets the alpha by hand, so the blink is stopped from different points of its fade.
      c.blinking_line_alpha = alpha;
      if (by_flag)
        c.victory_is_reached = 1;
      else
        add_score(c, 10);
      run.game.step(20);
      EXPECT_EQ(c.blinking_line, 3) << by_flag << " " << alpha;
      EXPECT_EQ(c.blinking_line_alpha, 1) << by_flag << " " << alpha;
      // Forty more frames make sure the blink does not start again after it has stopped.
      run.game.step(40);
      EXPECT_EQ(c.blinking_line, 3) << by_flag << " " << alpha;
      EXPECT_EQ(c.blinking_line_alpha, 1) << by_flag << " " << alpha;
    }
  }
}

TEST(Blink, GoesOnWhileTheGoalIsAhead) {
  PlayRun run(1);
  kontroleris& c = run.ctl();
  add_score(c, 90);
  run.game.step(40);
  // 3 is the state the bar ends in once the goal is reached, so it must not appear at 90 of 100.
  EXPECT_NE(c.blinking_line, 3);
  EXPECT_NE(c.blinking_line, 0);
}

}  // namespace
}  // namespace vk
