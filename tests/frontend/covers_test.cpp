// The white covers and the dimmers: how long each lasts and what a second one does.
#include "base/covers.h"

#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "board/hero.h"

namespace vk {
namespace {

using testing::GameWorld;

// Each test builds its own game world, makes a cover or dimmer (or starts a run that brings one)
// and advances it by whole frames. Checks sit just before and just after a change, which pins it
// to one frame. Opacity is read from alpha, and lifetime from whether the object still exists.
TEST(Covers, TheCoverOutLiftsInElevenFramesAndBringsTheHeroOn) {
  GameWorld game("[score_section]\ntutorial_completion=1\n");
  game.start_run(1);
  Hero_object& hero = *game.world().first<Hero_object>();
  game.step(10);
  EXPECT_TRUE(game.world().exists<starting_shader_out>());
  EXPECT_FALSE(hero.visible);
  game.step();
  EXPECT_FALSE(game.world().exists<starting_shader_out>());
  EXPECT_TRUE(hero.visible);
  EXPECT_EQ(hero.likimas, 1);
  EXPECT_EQ(hero.timer[Hero_object::timer_entry_end], 8);
  EXPECT_TRUE(game.played("starting_whoosh"));
}

TEST(Covers, TheCoverInIsOpaqueFromItsTenthFrameAndStopsAtOnePointFive) {
  GameWorld game;
  game.start_menu();
  auto& cover = game.world().create<starting_shader_in>(0, 0);
  game.step(9);
  EXPECT_LT(cover.alpha, 1 - 1e-9);
  game.step();
  // The small tolerance absorbs rounding from adding up alpha frame by frame.
  EXPECT_GE(cover.alpha, 1 - 1e-9);
  game.step(20);
  EXPECT_DOUBLE_EQ(cover.alpha, 1.5);
}

TEST(Covers, ASecondDimmerRemovesItselfAndLeavesAFade) {
  GameWorld game;
  game.start_menu();
  auto& first = game.world().create<shader_object>(0, 0);
  game.step(12);
  EXPECT_DOUBLE_EQ(first.alpha, 0.8);
  // This dimmer is already gone when the next line counts, with no step in between.
  game.world().create<shader_object>(0, 0);
  EXPECT_EQ(game.world().count<shader_object>(), 1);
  EXPECT_TRUE(first.alive());
  ASSERT_EQ(game.world().count<shader_ending>(), 1);
  // Only one fade at a time as well.
  game.world().create<shader_object>(0, 0);
  EXPECT_EQ(game.world().count<shader_ending>(), 1);
}

TEST(Covers, ADimmerClosedEarlyFadesFromPointEightOverEightFrames) {
  GameWorld game;
  game.start_menu();
  game.step(12);  // past the menu's own cover
  game.world().create<shader_object>(0, 0);
  game.step(3);
  game.world().first<shader_object>()->destroy();
  shader_ending* fade = game.world().first<shader_ending>();
  ASSERT_NE(fade, nullptr);
  // The fade starts at the full 0.8 even though the dimmer lived only 3 frames.
  EXPECT_DOUBLE_EQ(fade->alpha, 0.8);
  game.step(7);
  EXPECT_TRUE(game.world().exists<shader_ending>());
  game.step();
  EXPECT_FALSE(game.world().exists<shader_ending>());
}

}  // namespace
}  // namespace vk
