// The hero: the frames of one turn, swipe recognition, the move checks, the wrap-around, the turn end,
// keys, the idle blink and the end of a run.
#include "board/hero.h"
#include "board/board.h"

#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "board/grid.h"
#include "board/hero_ghost.h"
#include "board/tutorial.h"
#include "bombs/notifications.h"
#include "frontend/shop.h"
#include "runend/defeat.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::PlayBoard;
using testing::TestBlast;

// A stand-in popup button.
class Popup : public pbutton {
  VK_OBJECT(Popup)
};

// ---- One turn, frame by frame ----

TEST(HeroTurn, OneTurnAtNormalSpeedFollowsTheFrameTable) {
  PlayBoard b;
  Hero_object& h = b.hero();
  // The bomb stands far from the hero's middle cell (3, 3), so it serves as a probe: its countdown
  // may drop only when the turn ends, not while the hero is still stepping.
  Bobomb& far_bomb = b.bomb<Bobomb>(0, 0, 6);
  const double x0 = h.x;
  b.finger_down();
  EXPECT_EQ(h.active, 2) << "the touch is tracked";
  b.drag(40, 0);  // frame F: recognised and started
  // Starting a move uses up the touch, so active goes from 2 to 0 in the same frame. The position
  // stays the same here because the first step belongs to the next frame.
  EXPECT_EQ(h.active, 0);
  EXPECT_EQ(h.timer[Hero_object::timer_turn_end], 4);
  EXPECT_EQ(h.timer[Hero_object::timer_move_step], 1);
  EXPECT_EQ(h.zingsniu_kiekis, 4);
  EXPECT_EQ(h.x, x0);
  b.lift();
  // Four steps of 25 px make up the 100 px of one cell. The turn end falls in the same frame as
  // the fourth step, which is why the countdown reads 5 already at i = 4.
  for (int i = 1; i <= 4; ++i) {
    b.step();  // F+i: one step of 25 px with a trail piece
    EXPECT_EQ(h.x, x0 + 25 * i) << "F+" << i;
    EXPECT_EQ(b.world().count<Hero_growing_animation>(), i) << "F+" << i;
    EXPECT_EQ(far_bomb.countdown, i < 4 ? 6 : 5) << "the countdown drops at the turn end, F+" << i;
  }
  EXPECT_EQ(b.ctl().turn_count, 1);
  // The placement timer is set to 5 at the turn end in F+4, so it runs out in F+9. The checks
  // below find no target in F+6 to F+8 and one in F+9.
  EXPECT_EQ(h.timer[Hero_object::timer_placement], 5);
  EXPECT_EQ(h.active, 0) << "no new touch yet at F+4";
  b.finger_down();  // F+5
  EXPECT_EQ(h.active, 2) << "a new touch is accepted from F+5";
  b.lift();
  for (int f = 6; f <= 8; ++f) {
    b.step();
    EXPECT_EQ(b.world().count<Bobomb_target>(), 0) << "F+" << f;
  }
  b.step();  // F+9
  EXPECT_EQ(b.world().count<Bobomb_target>(), 1) << "the placement comes five frames after the move ended";
}

TEST(HeroTurn, ATouchAtTheLastStepIsTooEarly) {
  PlayBoard b;
  b.swipe_and_hold(40, 0);
  b.lift();
  b.step(3);
  // This press lands in the frame of the turn end, while active is still 0, so it is not tracked.
  // One frame later the hero is ready (1), but a finger that is already down does not count as a
  // new touch.
  b.finger_down();  // F+4
  EXPECT_EQ(b.hero().active, 0);
  b.step();  // F+5: ready, but that touch has gone by
  EXPECT_EQ(b.hero().active, 1);
}

TEST(HeroTurn, ASlowMoveTakesTenFramesAndCountsAStunt) {
  PlayBoard b;
  Hero_object& h = b.hero();
  // The step length has to be set before the swipe, because the number of steps is fixed when the
  // move starts: 100 px at 10 px a step gives 10 steps instead of 4.
  h.zingsnio_nuotolis = 10;
  // An older notifier at x 0 is put there on purpose. The count of one and the new x further down
  // together show that it was replaced, not kept or joined by a second one.
  b.world().create<stunt_notifier>(0, 1400);
  const double x0 = h.x;
  b.swipe_and_hold(40, 0);  // F
  EXPECT_EQ(h.timer[Hero_object::timer_turn_end], 10);
  EXPECT_EQ(h.zingsniu_kiekis, 10);
  b.lift();
  for (int i = 1; i <= 9; ++i) {
    b.step();
    EXPECT_EQ(h.x, x0 + 10 * i);
  }
  EXPECT_EQ(b.ctl().turn_count, 0);
  b.step();  // F+10: the last step, then the turn end
  EXPECT_EQ(h.x, x0 + 100);
  EXPECT_EQ(b.ctl().turn_count, 1);
  EXPECT_EQ(b.ctl().stunts, 1);
  ASSERT_EQ(b.world().count<stunt_notifier>(), 1) << "a new notifier replaces the one on screen";
  EXPECT_EQ(b.world().first<stunt_notifier>()->x, b.ctl().pradziax + 20);
  // The slow step length lasts for one move: the turn end asks the danger check again and, with no
  // bomb near, puts 25 back.
  EXPECT_EQ(h.zingsnio_nuotolis, 25) << "nothing threatens the new cell";
  b.finger_down();  // F+11
  EXPECT_EQ(h.active, 2);
  b.lift();
  b.step(3);
  EXPECT_EQ(b.world().count<Bobomb_target>(), 0);
  b.step();  // F+15
  EXPECT_EQ(b.world().count<Bobomb_target>(), 1);
}

TEST(HeroTurn, AMoveEndingAsThePlacementIsDueSharesIt) {
  PlayBoard b;
  b.swipe_and_hold(40, 0);  // F
  b.lift();
  b.step(4);  // F+4: turn end
  // A quick finger: down and away within F+5, so the second move ends at F+9, just before the placement.
  b.game().press(PlayBoard::kPressX, PlayBoard::kPressY);
  // Press and move reach the game before the same step, so the swipe is recognised and started
  // within F+5 alone.
  b.game().move(PlayBoard::kPressX, PlayBoard::kPressY + 40);
  b.step();
  ASSERT_EQ(b.hero().zingsniu_kiekis, 4);
  b.lift();
  // The second move takes its steps in F+6 to F+9. The first turn end had also armed the placement
  // for F+9, so both fall in one frame, and the new turn end sets the timer back to 5 before the
  // placement can happen. It is then due in F+14.
  b.step(4);  // F+9
  EXPECT_EQ(b.ctl().turn_count, 2);
  EXPECT_EQ(b.world().count<Bobomb_target>(), 0) << "the second turn end re-armed the placement";
  b.step(4);
  EXPECT_EQ(b.world().count<Bobomb_target>(), 0);
  b.step();  // F+14
  EXPECT_EQ(b.world().count<Bobomb_target>(), 1) << "two turns, one placement";
}

TEST(HeroTurn, PlacementsWaitForTheBlastsAndThenServeEveryTurnOnce) {
  PlayBoard b;
  // The blast lies on (0, 6), away from the path (3, 3), (4, 3), (4, 4), so it delays the
  // placement without hurting the hero or refusing a move.
  b.blast(0, 6);  // a blast on the board holds the placement back
  b.swipe_and_hold(40, 0);
  b.lift();
  b.step(4);
  b.swipe_and_hold(0, 40);
  b.lift();
  // Twelve frames cover the four steps and the five frames of the placement timer with some to
  // spare, so only the blast can still be holding the target back.
  b.step(12);
  EXPECT_EQ(b.world().count<Bobomb_target>(), 0) << "placements wait for the blasts";
  b.world().destroy_all<TestBlast>();
  b.step(2);
  EXPECT_EQ(b.world().count<Bobomb_target>(), 1) << "two turns, one placement";
}

// ---- Swipes ----

TEST(HeroSwipe, ThresholdsAndDirections) {
  struct Case {
    double dx, dy;
    // The directions are numbered 1 up, 2 right, 3 down and 4 left.
    int kryptis;  // 0: no move
    int active;   // after the drag
  };
  // Each axis is measured by itself and needs 18 px: (17, 17) stays tracked although the finger
  // has moved about 24 px in a straight line. Past the threshold the longer axis decides, so (30,
  // -29) goes right. With equal lengths, as in (20, 20), there is no direction, yet the touch is
  // used up.
  const Case cases[] = {
      {17, 0, 0, 2},  {0, -17, 0, 2}, {17, 17, 0, 2},  {-17, 17, 0, 2}, {18, 0, 2, 0},  {-18, 0, 4, 0},
      {0, -18, 1, 0}, {0, 18, 3, 0},  {30, -29, 2, 0}, {-5, -40, 1, 0}, {20, 20, 0, 0}, {-30, 30, 0, 0},
  };
  for (const Case& c : cases) {
    PlayBoard b;
    const double x0 = b.hero().x, y0 = b.hero().y;
    b.swipe_and_hold(c.dx, c.dy);
    EXPECT_EQ(b.hero().active, c.active) << c.dx << "," << c.dy;
    EXPECT_EQ(b.hero().kryptis, c.kryptis) << c.dx << "," << c.dy;
    b.step(4);
    // A move changes one axis only, and from the middle cell it cannot cross an edge, so the sum
    // of both differences is the distance moved.
    const double moved = std::abs(b.hero().x - x0) + std::abs(b.hero().y - y0);
    EXPECT_EQ(moved, c.kryptis ? 100 : 0) << c.dx << "," << c.dy;
  }
}

TEST(HeroSwipe, AUsedUpTouchNeedsALift) {
  PlayBoard b;
  b.swipe_and_hold(20, 20);  // equal: used up, no move
  // Measured from the press point this would be a clear swipe to the right. It is ignored because
  // the diagonal drag before it has already used up the touch.
  b.drag(60, 0);
  EXPECT_EQ(b.hero().zingsniu_kiekis, 0) << "dragging on does nothing";
  b.lift();
  b.step();
  EXPECT_EQ(b.hero().active, 1);
  b.swipe_and_hold(60, 0);
  EXPECT_EQ(b.hero().kryptis, Hero_object::dir_right);
}

TEST(HeroSwipe, OnlyTouchesInsideTheSwipeAreaAreTracked) {
  struct Case {
    double x, y;
    bool tracked;
  };
  // This gives 558, the left border of the corner that is taken out of the swipe area. A touch is
  // refused there only when x is at least 558 and y at least 1157, so (557, 1157) and (558, 1156)
  // are both still tracked.
  const double pause_x = 700.0 * 560 / 700 - 2;
  const Case cases[] = {
      {350, 332, false},      {350, 333, true},          {350, 1239, true},     {350, 1240, false},
      {pause_x, 1157, false}, {pause_x - 1, 1157, true}, {pause_x, 1156, true}, {650, 1200, false},
  };
  for (const Case& c : cases) {
    PlayBoard b;
    b.game().press(c.x, c.y);
    b.step();
    EXPECT_EQ(b.hero().active, c.tracked ? 2 : 1) << c.x << "," << c.y;
  }
}

TEST(HeroSwipe, ASecondSwipeDuringAMoveDoesNothing) {
  PlayBoard b;
  const double x0 = b.hero().x, y0 = b.hero().y;
  b.swipe_and_hold(40, 0);
  b.lift();
  b.step();
  b.swipe_and_hold(0, 40);  // during the move
  b.step(10);               // the finger is still down after the move ended
  EXPECT_EQ(b.hero().x, x0 + 100);
  EXPECT_EQ(b.hero().y, y0);
  EXPECT_EQ(b.ctl().turn_count, 1);
  // The hero is ready again but tracks nothing: the finger that went down during the move must be
  // lifted and put down anew.
  EXPECT_EQ(b.hero().active, 1);
}

TEST(HeroSwipe, NothingWhileBlockedOrAPopupOrTheVictoryRuns) {
  // The three rounds are 0 for a blocked hero, 1 for a running victory sequence and 2 for an open
  // popup. Each is tried with a swipe and with a key, since both must be held back.
  for (int blocker = 0; blocker < 3; ++blocker) {
    PlayBoard b;
    b.world().destroy_all<Tutoriall_controller>();  // it would let the hero go when its panel is in place
    if (blocker == 0) b.hero().blocked = 1;
    if (blocker == 1) b.world().create<testing::TestVictoryPiece>(0, 0);
    if (blocker == 2) b.world().create<Popup>(0, 0);
    b.swipe_and_hold(40, 0);
    b.game().key(Key::right);
    // Five frames would be enough for a normal four-step move to finish and count its turn, so a
    // turn count of 0 means that no move had started.
    b.step(5);
    EXPECT_EQ(b.ctl().turn_count, 0) << blocker;
  }
}

// A touch tracked when the hero gets blocked, lifted while blocked: once free again the hero neither
// carries out that swipe nor measures the next touch from it.
TEST(HeroSwipe, ATouchLiftedWhileBlockedLeavesNoSwipeBehind) {
  struct Case {
    const char* what;
    double lift_dx;   // where the finger was lifted, from the press point
    double again_dx;  // a new touch afterwards, from the press point (0: none)
  };
  const Case cases[] = {
      {"a swipe made while blocked", 40, 0},
      {"a later touch elsewhere", 0, 100},
  };
  for (const Case& c : cases) {
    PlayBoard b;
    b.world().destroy_all<Tutoriall_controller>();  // it would let the hero go when its panel is in place
    const double x0 = b.hero().x;
    b.finger_down();
    ASSERT_EQ(b.hero().active, 2) << c.what;
    b.hero().blocked = 1;
    // In the first case the finger goes 40 px, well over the 18 px a swipe needs, while the hero
    // is blocked. The hero must not make up for it once it is free.
    b.drag(c.lift_dx, 0);
    b.game().release(PlayBoard::kPressX + c.lift_dx, PlayBoard::kPressY);
    b.step();
    b.hero().blocked = 0;
    b.step();
    if (c.again_dx) {
      // The new touch goes down 100 px to the right of the old one. If the old press point were
      // still remembered, that gap alone would read as a swipe to the right.
      b.game().press(PlayBoard::kPressX + c.again_dx, PlayBoard::kPressY);
      b.step();
      EXPECT_EQ(b.hero().active, 2) << c.what << ": the new touch is tracked from its own point";
    }
    b.step(5);
    EXPECT_EQ(b.hero().x, x0) << c.what;
    EXPECT_EQ(b.ctl().turn_count, 0) << c.what;
  }
}

TEST(HeroSwipe, AFlickWithinOneFrameStillMoves) {
  PlayBoard b;
  b.game().press(PlayBoard::kPressX, PlayBoard::kPressY);
  b.game().move(PlayBoard::kPressX, PlayBoard::kPressY - 40);
  // Press, move and release all arrive before the next step, so the finger is already up when the
  // hero first looks at the touch. The swipe must still count.
  b.game().release(PlayBoard::kPressX, PlayBoard::kPressY - 40);
  b.step();
  EXPECT_EQ(b.hero().kryptis, Hero_object::dir_up);
  EXPECT_EQ(b.hero().zingsniu_kiekis, 4);
}

// ---- Desktop keys ----

TEST(HeroKeys, EachKeyIsOneSwipe) {
  struct Case {
    Key key;
    int kryptis;
  };
  // The arrow keys and W, A, S, D share the four direction numbers.
  for (const Case c : {Case{Key::up, 1}, Case{Key::right, 2}, Case{Key::down, 3}, Case{Key::left, 4}, Case{Key::w, 1},
                       Case{Key::d, 2}, Case{Key::s, 3}, Case{Key::a, 4}}) {
    PlayBoard b;
    b.game().key(c.key);
    b.step();
    EXPECT_EQ(b.hero().kryptis, c.kryptis);
    EXPECT_EQ(b.hero().zingsniu_kiekis, 4);
    b.game().key(Key::up);  // during the move
    b.step(4);
    EXPECT_EQ(b.ctl().turn_count, 1);
    EXPECT_EQ(b.hero().zingsniu_kiekis, 0) << "the second key was ignored";
    // This extra frame is needed: the move ends in the fourth step after its start, and the hero
    // accepts input again only in the frame after that.
    b.step();
    b.game().key(c.key);
    b.step();
    EXPECT_EQ(b.hero().zingsniu_kiekis, 4) << "after the move a key moves again";
  }
}

TEST(HeroKeys, ARefusedKeyLeavesTheNextOneFree) {
  PlayBoard b;
  // The pit is on the cell right of the hero, so the first key is refused and starts no move.
  b.put<empty_2>(4, 3);
  b.game().key(Key::right);
  b.step();
  EXPECT_TRUE(b.world().exists<x_wall>());
  b.step();
  b.game().key(Key::up);
  b.step();
  EXPECT_EQ(b.hero().kryptis, Hero_object::dir_up);
}

// ---- Move checks and the wrap-around ----

TEST(HeroMove, WrapsAcrossEveryEdgeWithAGhost) {
  struct Case {
    int c, r;
    double dx, dy;
    int end_c, end_r;
  };
  // The end cell is on the opposite edge in the same row or column: from (6, 2) to the right leads
  // to (0, 2).
  const Case cases[] = {{6, 2, 40, 0, 0, 2}, {0, 4, -40, 0, 6, 4}, {2, 0, 0, -40, 2, 6}, {4, 6, 0, 40, 4, 0}};
  for (const Case& c : cases) {
    PlayBoard b;
    b.put_hero(c.c, c.r);
    b.swipe_and_hold(c.dx, c.dy);
    ASSERT_EQ(b.world().count<Hero_ghost>(), 1) << c.c << "," << c.r;
    const Hero_ghost& ghost = *b.world().first<Hero_ghost>();
    EXPECT_EQ(ghost.x, b.cell(c.c, c.r).x);
    EXPECT_EQ(ghost.y, b.cell(c.c, c.r).y);
    // The hero stands on the frame cell just outside the entry edge.
    const int step_c = c.dx > 0 ? 1 : c.dx < 0 ? -1 : 0, step_r = c.dy > 0 ? 1 : c.dy < 0 ? -1 : 0;
    // For the move from (6, 2) to (0, 2) this is cell (-1, 2). From there the usual four steps
    // bring the hero onto column 0, so a wrapped move takes as long as any other.
    EXPECT_EQ(b.hero().x, b.cell(c.end_c - step_c, c.end_r - step_r).x);
    EXPECT_EQ(b.hero().y, b.cell(c.end_c - step_c, c.end_r - step_r).y);
    b.lift();
    // Three steps of 25 px put the ghost 75 px past its cell, moving in the same direction as the
    // hero on the other side.
    b.step(3);
    ASSERT_EQ(b.world().count<Hero_ghost>(), 1);
    EXPECT_EQ(b.world().first<Hero_ghost>()->x, b.cell(c.c, c.r).x + 75 * step_c) << "it slides off";
    EXPECT_EQ(b.world().first<Hero_ghost>()->y, b.cell(c.c, c.r).y + 75 * step_r);
    b.step();
    EXPECT_EQ(b.world().count<Hero_ghost>(), 0) << "gone when the hero's steps are over";
    EXPECT_EQ(b.hero_cell(), std::make_pair(c.end_c, c.end_r));
    EXPECT_EQ(b.ctl().turn_count, 1);
  }
}

TEST(HeroMove, BlastsRefuseMovesIntoTheirCells) {
  struct Case {
    int hero_c;
    int blast_c, blast_r;
    bool moves;
  };
  // Only the cell the hero would enter matters. From column 6 that is column 0 of the same row, so
  // a blast on (6, 4), right below the hero, does not refuse the move.
  const Case cases[] = {
      {3, 4, 3, false},  // the next cell
      {6, 0, 3, false},  // the entry cell across the edge
      {6, 6, 4, true},   // elsewhere
      {3, 5, 3, true},   // two cells on
  };
  for (const Case& c : cases) {
    PlayBoard b;
    b.put_hero(c.hero_c, 3);
    b.blast(c.blast_c, c.blast_r);
    b.swipe_and_hold(40, 0);
    EXPECT_EQ(b.hero().zingsniu_kiekis, c.moves ? 4 : 0) << c.hero_c << " blast " << c.blast_c;
    // A ghost appears only when the move is carried out and crosses the edge. A refused move at
    // the edge must not leave one behind.
    EXPECT_EQ(b.world().count<Hero_ghost>(), c.moves && c.hero_c == 6 ? 1 : 0);
    // A blast refuses the move silently; the bump mark belongs to pits.
    EXPECT_FALSE(b.world().exists<x_wall>());
    EXPECT_EQ(b.hero().active, 0) << "a refused swipe still uses up the touch";
  }
}

TEST(HeroMove, APitBumpsAndEndsNoTurn) {
  PlayBoard b;
  b.put<empty_2>(4, 3);
  const double x0 = b.hero().x;
  b.swipe_and_hold(40, 0);
  ASSERT_TRUE(b.world().exists<x_wall>());
  // The mark is centred on the pit's cell, 50 px in from its corner, and not on the hero.
  EXPECT_EQ(b.world().first<x_wall>()->x, b.cell(4, 3).x + 50);
  EXPECT_EQ(b.world().first<x_wall>()->y, b.cell(4, 3).y + 50);
  EXPECT_EQ(b.sound_count("bumpy_bump"), 1);
  b.lift();
  b.step(10);
  EXPECT_EQ(b.hero().x, x0);
  EXPECT_EQ(b.ctl().turn_count, 0);
  EXPECT_EQ(b.hero().active, 1) << "lift and swipe again";
}

TEST(HeroMove, TheTutorialAllowsOnlyItsDirections) {
  // Steps 1 to 7 against up, right, down, left.
  const bool allowed[7][4] = {{false, true, false, false}, {false, true, false, false}, {true, false, false, false},
                              {false, true, false, false}, {false, true, false, false}, {true, true, true, true},
                              {true, true, true, true}};
  for (int step = 1; step <= 7; ++step)
    for (int d = 1; d <= 4; ++d) {
      // Every pair of step and direction gets a fresh board, because an accepted move sets the
      // hero going and would spoil the next try.
      PlayBoard b;
      b.hero().tutorialstep = step;
      EXPECT_EQ(b.hero().try_move(d), allowed[step - 1][d - 1]) << "step " << step << " direction " << d;
    }
}

TEST(HeroMove, NoTutorialMoveWhileAnyBlastLasts) {
  PlayBoard b;
  // Step 2 allows a move to the right, so the refusal below can only come from the blast, even
  // though it lies far away on (0, 0). From step 6 on the normal rule holds, which looks at the
  // entered cell alone.
  b.hero().tutorialstep = 2;
  b.blast(0, 0);
  EXPECT_FALSE(b.hero().try_move(Hero_object::dir_right));
  b.hero().tutorialstep = 6;
  EXPECT_TRUE(b.hero().try_move(Hero_object::dir_right));
}

// ---- Turn end ----

TEST(HeroTurnEnd, CountsDownAndAsksTheDangerCheck) {
  PlayBoard b;
  b.ctl().stage = 4;
  // The flag is cleared first so that the 1 read after the move must have been set by this turn
  // end.
  b.ctl().explosion_already_happened = 0;
  // A chain: the Bobomb on (0, 0) runs out and sets off the one on (1, 1), whose block holds (2, 2).
  Bobomb& first = b.bomb<Bobomb>(0, 0, 1);
  Bobomb& second = b.bomb<Bobomb>(1, 1, 5);
  Bobomb& warned_taken = b.bomb<Bobomb>(0, 2, 2);  // in the first bomb's block
  Bobomb& warned_free = b.bomb<Bobomb>(6, 6, 2);
  b.put_hero(3, 2);
  b.swipe_and_hold(-40, 0);  // to (2, 2)
  b.lift();
  b.step(4);
  EXPECT_EQ(first.countdown, 0);
  EXPECT_EQ(second.countdown, 4);
  EXPECT_EQ(second.image_index, 4);
  // Both bombs drop from 2 to 1, and only the one the danger check reaches is marked. Cell (0, 2)
  // is reached through the chain: the Bobomb on (1, 1) covers columns and rows 0 to 2. Nothing
  // reaches (6, 6).
  EXPECT_EQ(warned_taken.fatalizmas, 1);
  EXPECT_EQ(warned_free.fatalizmas, 0);
  EXPECT_EQ(b.hero().zingsnio_nuotolis, 10) << "the chain reaches the hero's cell: the next move is slow";
  EXPECT_EQ(b.ctl().max_lemonkas, 3);
  EXPECT_EQ(b.ctl().explosion_already_happened, 1);
  EXPECT_EQ(b.ctl().turn_count, 1);
}

TEST(HeroTurnEnd, MaxLemonkasFollowsTheStageWithinZeroToNine) {
  // The limit is the stage minus one, held between 0 and 9: stage 7 gives 6, stage 0 would give -1
  // and is raised to 0, and stage 15 would give 14 and is cut to 9.
  for (const auto& [stage, max] : {std::pair{0, 0}, {1, 0}, {2, 1}, {7, 6}, {10, 9}, {15, 9}}) {
    PlayBoard b(3);
    b.ctl().stage = stage;
    b.swipe_and_hold(40, 0);
    b.step(4);
    EXPECT_EQ(b.ctl().max_lemonkas, max) << stage;
  }
}

TEST(HeroTurnEnd, TheFirstFreeMoveReloadsAndTurnsTheIndicator) {
  PlayBoard b;
  ASSERT_EQ(b.hero().tutorialstep, 6);
  b.swipe_and_hold(40, 0);
  b.step(4);
  EXPECT_EQ(b.ctl().small_icon_show_mode, 1);
  // The reload sound comes ten frames after the turn end, so nine frames stay silent and the tenth
  // plays it. The placement after five frames lies in between and moves the tutorial on to step 7.
  b.step(9);
  EXPECT_EQ(b.sound_count("starting_reload"), 0);
  b.step();
  EXPECT_EQ(b.sound_count("starting_reload"), 1);
  EXPECT_EQ(b.hero().tutorialstep, 7) << "the first placement";
}

// ---- The end of a run ----

TEST(HeroDeath, ABlastEndsTheRunWithItsBookkeeping) {
  PlayBoard b;
  b.globals().skoras = 30;
  b.ctl().bobombs_collected = 2;
  b.blast(3, 3);
  b.step();
  EXPECT_FALSE(b.hero_alive());
  EXPECT_TRUE(b.world().exists<defeated>());
  EXPECT_EQ(b.ctl().shake, 10);
  EXPECT_EQ(b.ctl().tikrinimo_skoras, 30) << "a share picture was taken of the final board";
  EXPECT_EQ(b.sound_count("laser_lost"), 1);
  // The save is read back from disk, so the values must have been written in the very frame of the
  // death. The default of -1 tells a key that was never written from a stored 0.
  const IniFile f(b.game().save_path());
  EXPECT_EQ(f.read_real("score_section", "lt_score", -1), 30);
  EXPECT_EQ(f.read_real("score_section", "lt_bobombs", -1), 2);
  EXPECT_FALSE(b.world().exists<game_over_clock>()) << "no clock in Classic";
}

TEST(HeroDeath, SoundsBySkin) {
  struct Case {
    int skin;
    const char* extra;
    const char* last;
  };
  for (const Case c : {Case{13, nullptr, "laser_lost"}, Case{15, nullptr, "ice_breaking"},
                       Case{16, "clownnogg_sound", "laser_lost"}}) {
    PlayBoard b;
    b.globals().skin_is = c.skin;
    b.blast(3, 3);
    b.step();
    EXPECT_EQ(b.sound_count(c.last), 1) << c.skin;
    if (c.extra) {
      EXPECT_EQ(b.sound_count(c.extra), 1) << c.skin;
    }
    // The two closing sounds exclude each other: a skin plays one or the other, whatever extra
    // sound it has.
    EXPECT_EQ(b.sound_count("laser_lost") + b.sound_count("ice_breaking"), 1) << c.skin;
  }
  PlayBoard harley;
  harley.globals().skin_is = 17;
  harley.blast(3, 3);
  harley.step();
  // Either laugh may be played, so the test adds up both counts and asks for one in total.
  EXPECT_EQ(harley.sound_count("harley_laugh1") + harley.sound_count("harley_laugh2"), 1);
}

TEST(HeroDeath, NoSnapshotWhenTheScoreHasNotGrownSinceTheLast) {
  PlayBoard b;
  b.globals().skoras = 40;
  b.ctl().tikrinimo_skoras = 40;
  // The 2 is a marker. Finding it unchanged after the death shows that no new snapshot was begun,
  // since the score of 40 equals the one already pictured.
  b.ctl().snapshot_draw = 2;
  b.blast(3, 3);
  b.step();
  EXPECT_EQ(b.ctl().snapshot_draw, 2);
}

TEST(HeroDeath, TheVictorySequenceProtectsTheHero) {
  PlayBoard b;
  b.world().create<testing::TestVictoryPiece>(0, 0);
  b.blast(3, 3);
  b.step(3);
  EXPECT_TRUE(b.hero_alive());
}

TEST(HeroDeath, ABlastOnTheGhostEndsTheRunToo) {
  PlayBoard b;
  b.put_hero(6, 3);
  b.swipe_and_hold(40, 0);
  b.lift();
  // After one step the ghost has moved 25 px, so it still overlaps column 6, where the blast is
  // about to appear.
  b.step();
  b.blast(6, 3);  // the hero has already slid into column 0; its ghost is still on column 6
  b.step();
  EXPECT_FALSE(b.hero_alive());
  EXPECT_FALSE(b.world().exists<Hero_ghost>());
}

TEST(HeroDeath, TheClockAtZeroEndsTheRunMidMove) {
  for (int mode : {2, 3}) {
    PlayBoard b(mode);
    b.swipe_and_hold(40, 0);
    b.lift();
    // Two of the four steps are done here, so the hero stands between cells. The time-out must not
    // wait for the turn end.
    b.step(2);
    ASSERT_GT(b.hero().zingsniu_kiekis, 0);
    b.ctl().time_left = 0;
    b.step();
    EXPECT_FALSE(b.hero_alive()) << mode;
    ASSERT_TRUE(b.world().exists<game_over_clock>()) << mode;
    EXPECT_TRUE(b.world().exists<defeated>());
  }
}

TEST(HeroDeath, ClassicHasNoTimeOut) {
  PlayBoard b(1);
  b.ctl().time_left = 0;
  b.step(3);
  EXPECT_TRUE(b.hero_alive());
}

TEST(HeroDeath, TheTutorialStartsOverAndStillCountsTheAttempt) {
  PlayBoard b(1, "[score_section]\ntutorial_completion=0\n");
  ASSERT_LT(b.hero().tutorialstep, 6);
  // The attempt is given three turns so that the total in the save can be checked after the
  // restart.
  b.ctl().turn_count = 3;
  b.blast(3, 3);
  b.step();
  // The room has started again: a new hero at step 1.
  ASSERT_TRUE(b.hero_alive());
  EXPECT_EQ(b.hero().tutorialstep, 1);
  EXPECT_EQ(b.hero().likimas, 0);
  EXPECT_FALSE(b.hero().visible);
  const IniFile f(b.game().save_path());
  EXPECT_EQ(f.read_real("score_section", "turn_count_overall", -1), 3);
  EXPECT_EQ(f.read_real("score_section", "lemonka_check", -1), 0) << "the tutorial shows the first Lemonka again";
}

// ---- Victory ----

TEST(HeroVictory, ReachingTheGoalHidesTheHeroAndStartsTheSequence) {
  struct Case {
    int mode;
    double best, score;
    bool wins;
  };
  // In the winning cases the goal lies 100 points above the stored best: 100 for a best of 0 and
  // 400 for a best of 300. One point less does not win, and mode 3 has no victory even at 5000.
  for (const Case c : {Case{1, 0, 100, true}, Case{1, 0, 99, false}, Case{2, 300, 400, true}, Case{2, 300, 399, false},
                       Case{3, 0, 5000, false}}) {
    const std::string key = c.mode == 1 ? "highscore_adventure" : "highscore_time_trial";
    PlayBoard b(c.mode, testing::played_before(key + "=" + IniFile::format_number(c.best) + "\n"));
    b.globals().skoras = c.score;
    b.step();
    EXPECT_EQ(b.hero().not_victorious, c.wins ? 2 : 1) << c.mode << " " << c.score;
    EXPECT_EQ(b.hero().visible, !c.wins);
    EXPECT_EQ(b.world().count<victorious_start>(), c.wins ? 1 : 0);
    // A timer value of -1 means that it is not running.
    EXPECT_EQ(b.ctl().timer[kontroleris::timer_victory], c.wins ? 20 : -1);
    if (!c.wins) continue;
    // The score still meets the goal in this frame, so without the change of not_victorious to 2
    // the sequence would start a second time.
    b.step();
    EXPECT_EQ(b.world().count<victorious_start>(), 1) << "one victory per run";
  }
}

// ---- Entry, idle blink, drawing ----

TEST(HeroEntry, SpinsOntoTheMiddleCellAndThenStandsOnItsCorner) {
  testing::GameWorld game(testing::played_before());
  game.start_run(1);
  Hero_object& h = *game.world().first<Hero_object>();
  // The centre of the middle cell is three and a half cells of 100 px from the board's corner.
  // During the entry the hero's position is this centre; afterwards it is the cell's corner, 50 px
  // less on both axes.
  const double cx = h.pradziax + 350, cy = h.pradziay + 350;
  EXPECT_EQ(h.x, cx);
  EXPECT_FALSE(h.visible);
  // The same box on the middle cell before and after the entry: the bot's body inside its cell.
  EXPECT_EQ(h.world_box().left, cx - 50 + kHeroMargin);
  EXPECT_EQ(h.world_box().right, cx + 50 - kHeroMargin);
  int spin_frames = 0;
  // The limit of 60 keeps the test from hanging if the entry never ends. It counts only the frames
  // in which likimas is set, not the wait before the spin.
  while (h.blocked && spin_frames < 60) {
    game.step();
    if (h.likimas) ++spin_frames;
  }
  EXPECT_EQ(spin_frames, 8);
  // Eight frames of 40 degrees each, turning in the negative direction, give -320.
  EXPECT_NEAR(h.image_angle_s, -320, 1e-9);
  EXPECT_EQ(h.x, cx - 50);
  EXPECT_EQ(h.y, cy - 50);
  EXPECT_EQ(h.world_box().left, cx - 50 + kHeroMargin);
  EXPECT_EQ(h.world_box().right, cx + 50 - kHeroMargin);
  EXPECT_EQ(h.sprite_index, "alvulk_down");
  EXPECT_EQ(h.image_index, 0);
}

TEST(HeroEntry, TheFirstTargetNeverStandsOnTheMiddleCell) {
  // The first target's cell depends on the seed, so many seeds are tried. The point (300, 632) is
  // the corner of the middle cell, where the hero lands.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    testing::GameWorld game(testing::played_before(), OsKind::desktop, 700, 1280, seed);
    game.start_run(1);
    ASSERT_EQ(game.world().count<Bobomb_target>(), 1);
    const Bobomb_target& t = *game.world().first<Bobomb_target>();
    EXPECT_FALSE(t.x == 300 && t.y == 632) << seed;
  }
}

TEST(HeroEntry, TheTutorialStartsWithItsOwnTarget) {
  testing::GameWorld game("[score_section]\ntutorial_completion=0\nlemonka_check=1\n");
  game.start_run(1);
  const Hero_object& h = *game.world().first<Hero_object>();
  EXPECT_EQ(h.tutorialstep, 1);
  EXPECT_EQ(h.timer[Hero_object::timer_hand], 90);
  ASSERT_EQ(game.world().count<Bobomb_target>(), 1);
  // The point (500, 632) is cell (5, 3), two cells to the right of the hero, which fits the first
  // tutorial steps that allow only moves to the right.
  EXPECT_EQ(game.world().first<Bobomb_target>()->x, 500);
  EXPECT_EQ(game.world().first<Bobomb_target>()->y, 632);
  // The save says that a Lemonka has appeared, but the tutorial starts with the check at 0 all the
  // same.
  EXPECT_EQ(game.world().first<kontroleris>()->lemonka_has_appeared_check, 0);
  EXPECT_FALSE(game.world().exists<shop_button>());
}

TEST(HeroBlink, GrowsToTwentyFiveAndBack) {
  PlayBoard b;
  Hero_object& h = b.hero();
  h.timer[Hero_object::timer_idle_blink] = 1;
  // The bar grows by 6 a frame and is held at 25 where it would reach 30. It then shrinks by 6 a
  // frame and is held at 0 where it would reach -5.
  const double want[] = {6, 12, 18, 24, 25, 19, 13, 7, 1, 0};
  for (double w : want) {
    b.step();
    EXPECT_EQ(h.blinking, w);
  }
  EXPECT_EQ(b.sound_count("blinking_sound"), 1);
  EXPECT_EQ(h.blinking_mode, 0);
  // The timer is set to 100 in the first frame of the blink and loses one in each of the nine that
  // follow, which leaves 91.
  EXPECT_EQ(h.timer[Hero_object::timer_idle_blink], 100 - 9) << "re-armed in the first of the ten frames";
}

TEST(HeroBlink, SomeSkinsAndTheDimmerKeepTheEyeStill) {
  // The 0 is no skin here: it marks the round that keeps the default skin and creates the dimmer
  // instead.
  for (int skin : {6, 8, 11, 20, 0}) {
    PlayBoard b;
    if (skin) b.globals().skin_is = skin;
    if (!skin) b.world().create<shader_object>(0, 0);
    b.hero().timer[Hero_object::timer_idle_blink] = 1;
    b.step(3);
    EXPECT_EQ(b.hero().blinking, 0) << skin;
  }
}

TEST(HeroBlink, TheBarReachesTowardsTheFacing) {
  struct Case {
    int kryptis;
    double x1, y1, x2, y2;
  };
  // Coordinates are measured from the hero's corner. The bar is 12 px wide and 25 px long, as long
  // as the blinking value. Facing down or nowhere it runs from 40 to 65, and facing up from 59
  // back to 34; left and right do the same along x.
  for (const Case c : {Case{0, 44, 40, 56, 65}, Case{1, 44, 34, 56, 59}, Case{2, 40, 44, 65, 56},
                       Case{3, 44, 40, 56, 65}, Case{4, 34, 44, 59, 56}}) {
    PlayBoard b;
    Hero_object& h = b.hero();
    h.kryptis = c.kryptis;
    h.blinking = 25;
    testing::RecordingCanvas canvas;
    // Drawing is called directly without a step, so the blinking value set above is not changed
    // before it is drawn.
    h.on_draw(canvas);
    const auto bars = canvas.rects_coloured(kWhite);
    ASSERT_EQ(bars.size(), 1u) << c.kryptis;
    EXPECT_EQ(bars[0].x1 - h.x, c.x1) << c.kryptis;
    EXPECT_EQ(bars[0].y1 - h.y, c.y1) << c.kryptis;
    EXPECT_EQ(bars[0].x2 - h.x, c.x2) << c.kryptis;
    EXPECT_EQ(bars[0].y2 - h.y, c.y2) << c.kryptis;
  }
}

// ---- Trail ----

TEST(HeroTrail, PiecesShrinkAwayAndAlternateTheirPictures) {
  PlayBoard b;
  b.swipe_and_hold(40, 0);
  b.lift();
  b.step(2);
  const auto pieces = b.world().all<Hero_growing_animation>();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NE(pieces[0]->image_index, pieces[1]->image_index);
  EXPECT_EQ(pieces[0]->x, b.cell(3, 3).x + 50) << "at the hero's centre before the step";
  // The first piece is one frame older and has therefore shrunk further.
  EXPECT_LT(pieces[0]->image_xscale, pieces[1]->image_xscale);
  // These frames include the last two steps of the move, which add two more pieces. The youngest
  // appears in F+4 and must be gone by F+14.
  b.step(12);
  EXPECT_EQ(b.world().count<Hero_growing_animation>(), 0);
}

TEST(HeroTrail, ABlastWipesOutThePiecesItTouches) {
  PlayBoard b;
  b.swipe_and_hold(40, 0);
  b.lift();
  b.step(4);
  ASSERT_EQ(b.world().count<Hero_growing_animation>(), 4);
  // The four pieces stand 50, 75, 100 and 125 px from the left edge of cell (3, 3), which ends at
  // 100. The hero is already on (4, 3), so the blast does not reach it.
  b.blast(3, 3);  // the cell the hero has just left
  b.step();
  ASSERT_TRUE(b.hero_alive());
  EXPECT_EQ(b.world().count<Hero_growing_animation>(), 1) << "only the piece beyond the cell's edge is left";
}

}  // namespace
}  // namespace vk
