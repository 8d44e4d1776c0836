// Reduced motion: the picture stands still and calms down, while the game plays exactly as it would
// without it (the same dumps, frame by frame, and the same random draws).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../game_fixture.h"
#include "app/scenes.h"
#include "platform/particles.h"
#include "platform/player_settings.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::RecordingCanvas;

// The largest turn or shift of any camera over a frame's passes.
double largest_shake(const RecordingCanvas& canvas) {
  // Turns and shifts are compared by bare size, so an angle of -0.7 beside an offset of 0.4 gives
  // 0.7. A frame with no cameras gives 0.
  double most = 0;
  for (const Camera& c : canvas.cameras)
    most = std::max({most, std::fabs(c.angle), std::fabs(c.offset_x), std::fabs(c.offset_y)});
  return most;
}

TEST(ReducedMotion, AWholeBoardChainPlaysTheSameWithTheBoardStandingStill) {
  struct Case {
    const char* what;
    OsKind os;
    int w, h;
  };
  for (const Case c : {Case{"desktop", OsKind::desktop, 700, 1280}, Case{"tall phone", OsKind::android, 1080, 2340}}) {
    SCOPED_TRACE(c.what);
    RecordingCanvas plain_canvas, calm_canvas;  // they outlive the worlds that draw on them
    // Both worlds are built from the same arguments, so the switch set below is the one difference
    // between them. It is set before the scene starts, so that it covers the chain from its first
    // frame.
    GameWorld plain("", c.os, c.w, c.h, 5), calm("", c.os, c.w, c.h, 5);
    plain.draw_every_frame_on(plain_canvas);
    calm.draw_every_frame_on(calm_canvas);
    calm.world().set_reduce_motion(true);
    ASSERT_TRUE(start_scene(plain.world(), "chain"));
    ASSERT_TRUE(start_scene(calm.world(), "chain"));
    double plain_most = 0, calm_most = 0;
    double plain_particle = 0, calm_particle = 0;  // the largest particle drawn
    for (int frame = 0; frame < 60; ++frame) {
      // Cleared before each step, so that the canvases hold just this frame's cameras and sprites.
      // The maxima outside the loop carry the peak over all 60 frames.
      plain_canvas.clear();
      calm_canvas.clear();
      plain.step();
      calm.step();
      // An assertion that ends the test, so the frame it names is the first one that differs.
      ASSERT_EQ(plain.world().dump_line(), calm.world().dump_line()) << "frame " << frame;
      plain_most = std::max(plain_most, largest_shake(plain_canvas));
      calm_most = std::max(calm_most, largest_shake(calm_canvas));
      for (const auto& s : plain_canvas.sprites_named("pt_square")) plain_particle = std::max(plain_particle, s.xscale);
      for (const auto& s : calm_canvas.sprites_named("pt_square")) calm_particle = std::max(calm_particle, s.xscale);
    }
    // The plain run is the control: without a shake here, the zero expected of the calm run would
    // prove nothing.
    EXPECT_GT(plain_most, 0.5) << "the chain shakes the board";
    EXPECT_EQ(calm_most, 0) << "not a turn, not a pixel of shift";
    EXPECT_GT(plain_particle, 0);
    EXPECT_LT(calm_particle, plain_particle);
    // One more number is taken from each generator. Had either world made an extra draw during the
    // chain, the two would be out of step and these would almost surely differ.
    EXPECT_EQ(plain.world().random().irandom(1000000), calm.world().random().irandom(1000000))
        << "the same random draws, to the last";
  }
}

TEST(ReducedMotion, ParticlesAreDrawnSmallerAndShorterAndLiveAsBefore) {
  Random plain_random(9), calm_random(9);
  Particles plain(plain_random), calm(calm_random);
  calm.set_reduced(true);
  for (Particles* p : {&plain, &calm}) {
    const int system = p->system_create(0);
    const int type = p->type_create();
    ParticleType& t = *p->type(type);
    t.size_min = t.size_max = 1;
    t.alpha_start = 1, t.alpha_mid = 1, t.alpha_end = 0;
    // Size and life are fixed, but speed is left as a range, so matching positions below depend on
    // both systems making the same draws.
    t.speed_min = 2, t.speed_max = 6;
    t.life_min = t.life_max = 10;
    p->burst(system, 100, 100, type, 5);
  }
  // Both objects were set up by the same calls, so the id taken from the plain one serves for the
  // calm one too.
  const int system = plain.system_ids().front();
  struct Row {
    int age;
    std::size_t plain_drawn, calm_drawn;
  };
  // Alive for 10 frames either way; drawn for the first 5 with reduced motion.
  const Row rows[] = {{0, 5, 5}, {4, 5, 5}, {5, 5, 0}, {9, 5, 0}, {10, 0, 0}};
  // Age carries over from row to row, so the rows must stay in rising order: they step 0, 4, 1, 4
  // and 1 times, 10 in all.
  int age = 0;
  for (const Row& row : rows) {
    for (; age < row.age; ++age) {
      plain.step();
      calm.step();
    }
    RecordingCanvas a, b;
    plain.draw(system, a);
    calm.draw(system, b);
    EXPECT_EQ(a.sprites.size(), row.plain_drawn) << "age " << row.age;
    EXPECT_EQ(b.sprites.size(), row.calm_drawn) << "age " << row.age;
    // At age 5 the calm system draws nothing yet must still count as many live particles as the
    // plain one.
    EXPECT_EQ(plain.particle_count(system), calm.particle_count(system)) << "age " << row.age;
    // Bounded by the calm list, which is empty from age 5 on, so particles are compared pair by
    // pair at ages 0 and 4.
    for (std::size_t i = 0; i < b.sprites.size(); ++i) {
      EXPECT_EQ(b.sprites[i].x, a.sprites[i].x) << "they fly the same way";
      EXPECT_DOUBLE_EQ(b.sprites[i].xscale, a.sprites[i].xscale * Particles::kReducedSize);
      EXPECT_LE(b.sprites[i].alpha, a.sprites[i].alpha) << "the fade comes sooner";
    }
  }
  EXPECT_EQ(plain_random.irandom(1000), calm_random.irandom(1000));
}

TEST(ReducedMotion, ThePlayersSwitchAndTheOptionBothTurnItOn) {
  GameWorld game;
  World& w = game.world();
  EXPECT_FALSE(w.reduce_motion());
  w.set_reduce_motion_asked(true);
  EXPECT_TRUE(w.reduce_motion());
  EXPECT_FALSE(w.reduce_motion_own());
  EXPECT_TRUE(w.particles().reduced());
  // The first source is turned off again, so that the checks after it rest on the other one alone.
  w.set_reduce_motion_asked(false);
  w.set_reduce_motion(true);
  EXPECT_TRUE(w.reduce_motion());
  EXPECT_TRUE(w.particles().reduced());

  // settings.ini of the save folder is read when the game starts.
  const std::string dir = testing::fresh_dir("motion");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(dir + "/" + kSettingsFile) << "[motion]\nreduce_motion=1\n";
  std::string problem;
  EXPECT_TRUE(read_player_settings(dir + "/" + kSettingsFile, problem).reduce_motion);
  EXPECT_TRUE(problem.empty());
  EXPECT_FALSE(read_player_settings(dir + "/missing.ini", problem).reduce_motion);
  EXPECT_TRUE(problem.empty()) << "no file is no problem";
}

}  // namespace
}  // namespace vk
