// Escaping a chain in action: the slow move out of a cell that the second blast of a chain will reach.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "bombs/explosions.h"

namespace vk {
namespace {

using testing::PlayBoard;

// A Bobomb at 1 in column 0 and one at 5 beside it; the hero steps onto column 2, inside the second
// bomb's blast but not the first's. Its turn end finds the cell fatal, so its next move is slow.
struct ChainEscape {
  PlayBoard board;
  ChainEscape() {
    board.put_hero(3, 3);
    board.bomb<Bobomb>(0, 3, 1);
    board.bomb<Bobomb>(1, 3, 5);
    board.swipe_and_hold(-40, 0);
    board.lift();
    while (board.hero().zingsnio_nuotolis == 25 && board.hero_alive()) board.step();
  }
};

TEST(Stunt, AnImmediateSlowMoveEscapesTheChainsSecondBlast) {
  ChainEscape run;
  PlayBoard& b = run.board;
  ASSERT_EQ(b.hero_cell(), std::make_pair(2, 3));
  ASSERT_EQ(b.hero().zingsnio_nuotolis, 10);
  // The frame after the turn end the finger goes down; the next frame it has moved away.
  b.swipe_and_hold(40, 0);
  b.lift();
  for (int i = 0; i < 30 && b.hero_alive(); ++i) b.step();
  ASSERT_TRUE(b.hero_alive()) << "the second blast caught a hero who left at once";
  EXPECT_EQ(b.ctl().stunts, 1);
  EXPECT_EQ(b.hero_cell(), std::make_pair(3, 3));
}

TEST(Stunt, StayingInTheChainsPathEndsTheRun) {
  ChainEscape run;
  PlayBoard& b = run.board;
  for (int i = 0; i < 20 && b.hero_alive(); ++i) b.step();
  EXPECT_FALSE(b.hero_alive());
  EXPECT_EQ(b.ctl().stunts, 0);
}

TEST(Stunt, AFlameReachesOnlyAsFarAsItHasGrown) {
  PlayBoard b;
  wave1& w = b.put_at_centre<wave1>(2, 3);
  EXPECT_TRUE(w.world_box().contains(b.cell(2, 3).x + 50, b.cell(2, 3).y + 50));
  EXPECT_LT(w.world_box().right - w.world_box().left, 20);
  b.step(4);
  EXPECT_EQ(w.world_box().right - w.world_box().left, 100);
}

}  // namespace
}  // namespace vk
