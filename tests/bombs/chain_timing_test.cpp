// Frame by frame: one explosion, chains of bombs setting each other off, and the chain delay that
// depends on the player's experience.
#include <gtest/gtest.h>

#include <map>

#include "../game_fixture.h"

namespace vk {
namespace {

using testing::PlayBoard;

struct Census {
  int bombs, wave1s, wave2s, wave3s, epi1s, epi2s, epi3s;
  bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
  return os << "{bombs " << c.bombs << ", wave1 " << c.wave1s << ", wave2 " << c.wave2s << ", wave3 " << c.wave3s
            << ", epicentre1 " << c.epi1s << ", epicentre2 " << c.epi2s << ", epicentre3 " << c.epi3s << "}";
}

Census census(World& w) {
  return {w.count<Bomb>(),       w.count<wave1>(),      w.count<wave2>(),     w.count<wave3>(),
          w.count<epicentre1>(), w.count<epicentre2>(), w.count<epicentre3>()};
}

// Frame T is the frame in which the countdown is found at 0 (the hero's turn end sets it there).
TEST(ExplosionTiming, OneBobombFromCountdownToClearBoard) {
  PlayBoard board = PlayBoard::bombs_alone();
  Bobomb& b = board.bomb<Bobomb>(3, 3, 10);
  board.step(10);  // grown and visible
  b.countdown = 0;
  const std::map<int, Census> table = {
      {0, {1, 0, 0, 0, 0, 0, 0}},  {1, {0, 9, 0, 0, 1, 0, 0}},  {3, {0, 9, 0, 0, 1, 0, 0}},
      {4, {0, 9, 9, 0, 1, 1, 0}},  {10, {0, 9, 9, 0, 1, 1, 0}}, {11, {0, 0, 0, 8, 0, 0, 1}},
      {20, {0, 0, 0, 8, 0, 0, 1}}, {21, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (int t = 0; t <= 22; ++t) {
    board.step();
    const auto row = table.find(t);
    if (row != table.end()) {
      EXPECT_EQ(census(board.world()), row->second) << "at T+" << t;
    }
    // The family covers the blast from its first frame until its last piece has faded.
    EXPECT_EQ(board.world().exists<explosion_parent>(), t >= 1 && t <= 20) << "at T+" << t;
  }
}

TEST(ExplosionTiming, EmpressGoesOffThreeFramesLateAndEveryStageFollowsTwoLater) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Empress>(3, 3, 0);
  const std::map<int, Census> table = {
      {0, {1, 0, 0, 0, 0, 0, 0}},   {2, {1, 0, 0, 0, 0, 0, 0}},   {3, {0, 49, 0, 0, 1, 0, 0}},
      {6, {0, 49, 49, 0, 1, 1, 0}}, {13, {0, 0, 0, 48, 0, 0, 1}}, {22, {0, 0, 0, 48, 0, 0, 1}},
      {23, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (int t = 0; t <= 23; ++t) {
    board.step();
    const auto row = table.find(t);
    if (row != table.end()) {
      EXPECT_EQ(census(board.world()), row->second) << "at T+" << t;
    }
  }
}

// The whole turn through a real move: the turn end brings the countdowns down, the bomb at 0 goes off
// in the next frame, and a bomb at 1 that this turn's chain takes anyway shows no warning.
TEST(ExplosionTiming, ThroughAHeroMove) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.put_hero_box(0, 0);
  Bobomb& runs_out = board.bomb<Bobomb>(5, 5, 1);
  runs_out.active_marker = 1;  // warned last turn
  Lemonka& doomed = board.bomb<Lemonka>(5, 6, 2);
  Lemonka& warned = board.bomb<Lemonka>(1, 2, 2);
  board.step(12);
  const int turns = board.ctl().turn_count;
  board.game().press(350, 1100);
  board.step();
  board.game().move(390, 1100);
  board.step();
  board.game().release(390, 1100);
  int frames = 0;
  while (board.ctl().turn_count == turns && frames++ < 20) board.step();
  ASSERT_EQ(board.ctl().turn_count, turns + 1) << "the move ended its turn";
  // Frame T: the turn end ran in this frame's timers.
  EXPECT_EQ(runs_out.countdown, 0);
  EXPECT_EQ(runs_out.active, 0);
  EXPECT_EQ(doomed.countdown, 1);
  EXPECT_EQ(doomed.fatalizmas, 1);
  EXPECT_TRUE(doomed.children.empty());
  EXPECT_EQ(warned.fatalizmas, 0);
  EXPECT_EQ(warned.children.size(), 14u);
  EXPECT_FALSE(board.world().exists<explosion_parent>());
  board.step();  // T+1: the blast
  EXPECT_EQ(board.bomb_at(5, 5), nullptr);
  EXPECT_EQ(board.world().count<wave1>(), 9);
  EXPECT_EQ(doomed.active, 0);
}

// Watches a row of bombs go off one after another.
struct ChainWatch {
  int last_blast = -1;   // frame (from T) in which the last bomb of the chain was gone
  int board_clear = -1;  // first frame after the blast with no blast piece left
  bool early_cells_lingered = false;
};

ChainWatch run_chain(PlayBoard& board, int links) {
  for (int c = 0; c <= links; ++c) board.bomb<Bobomb>(c, 3, c == 0 ? 0 : 5);
  ChainWatch watch;
  for (int t = 0; t <= 21 + 7 * links + 2; ++t) {
    board.step();
    if (watch.last_blast < 0 && !board.bomb_at(links, 3)) watch.last_blast = t;
    if (watch.board_clear < 0 && t > 0 && !board.world().exists<explosion_parent>()) watch.board_clear = t;
    // The first bomb's own flames ended at T+11, but its cell still burns while the chain runs.
    if (links > 1 && t == 12 && board.at_centre<wave2>(0, 3)) watch.early_cells_lingered = true;
  }
  return watch;
}

TEST(ChainReaction, EachLinkAddsSevenFramesForNewPlayers) {
  for (int links = 1; links <= 6; ++links) {
    PlayBoard board = PlayBoard::bombs_alone();
    const ChainWatch w = run_chain(board, links);
    EXPECT_EQ(w.last_blast, 1 + 7 * links) << links << " links";
    EXPECT_EQ(w.board_clear, 21 + 7 * links) << links << " links";
    if (links > 1) {
      EXPECT_TRUE(w.early_cells_lingered) << links << " links";
    }
  }
}

TEST(ChainReaction, ExperiencedPlayersSeeFiveFrameLinks) {
  for (int links : {1, 3, 6}) {
    PlayBoard board = PlayBoard::bombs_alone();
    board.make_experienced(28);
    const ChainWatch w = run_chain(board, links);
    EXPECT_EQ(w.last_blast, 1 + 5 * links) << links << " links";
    EXPECT_EQ(w.board_clear, 21 + 5 * links) << links << " links";
  }
}

// A Bobomb runs out beside a second bomb; the second goes off 7 or 5 frames after the first blast.
TEST(ChainReaction, DelayDependsOnKindExperienceAndTutorial) {
  struct Case {
    bool lemonka;
    double overall;
    int this_run;
    bool tutorial_on_screen;
    int delay;
  };
  const Case cases[] = {
      {false, 27, 0, false, 7}, {false, 28, 0, false, 5}, {false, 20, 8, false, 5},
      {false, 20, 7, false, 7}, {true, 20, 0, false, 7},  {true, 21, 0, false, 5},
      {true, 27, 0, false, 5},  {false, 90, 0, true, 7},  {true, 90, 0, true, 7},
  };
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    if (!c.tutorial_on_screen) board.world().destroy_all<Tutoriall_controller>();
    board.ctl().turn_count_overall = c.overall;
    board.ctl().turn_count = c.this_run;
    board.bomb<Bobomb>(3, 3, 0);
    if (c.lemonka)
      board.bomb<Lemonka>(4, 3, 6);
    else
      board.bomb<Bobomb>(4, 3, 6);
    int second_blast = -1;
    for (int t = 0; t <= 12 && second_blast < 0; ++t) {
      board.step();
      if (t == 1) {
        ASSERT_NE(board.bomb_at(4, 3), nullptr);
        EXPECT_EQ(board.bomb_at(4, 3)->active, 0);
        EXPECT_EQ(board.bomb_at(4, 3)->image_index, 0) << "a set-off bomb shows frame 0";
      }
      if (!board.bomb_at(4, 3)) second_blast = t;
    }
    EXPECT_EQ(second_blast, 1 + c.delay) << (c.lemonka ? "Lemonka" : "Bobomb") << " at experience " << c.overall << "+"
                                         << c.this_run << (c.tutorial_on_screen ? " with tutorial" : "");
  }
}

TEST(ChainReaction, SetOffLemonkaBlastsItsFullRowAndColumnAndCarriesTheChainFar) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(0, 0, 0);
  board.bomb<Lemonka>(1, 1, 7);
  Bobomb& far = board.bomb<Bobomb>(1, 6, 7);        // only the Lemonka's column reaches it
  board.step(9);                                    // T+8: the Lemonka's blast
  EXPECT_EQ(board.world().count<wave1>(), 4 + 14);  // the corner Bobomb's four and the Lemonka's
  EXPECT_EQ(far.active, 0);
  board.step(7);  // T+15: the far Bobomb goes off
  EXPECT_FALSE(board.world().exists<Bobomb>());
}

TEST(ChainReaction, EmpressInABlastKeepsItsPlaceAndCountdown) {
  for (bool lemonka : {false, true}) {
    PlayBoard board = PlayBoard::bombs_alone();
    if (lemonka)
      board.bomb<Lemonka>(3, 3, 0);
    else
      board.bomb<Bobomb>(3, 3, 0);
    Empress& e = board.bomb<Empress>(4, 3, 8);
    board.step(25);
    ASSERT_TRUE(board.world().exists<Empress>());
    EXPECT_EQ(e.countdown, 8);
    EXPECT_EQ(e.active, 1);
    EXPECT_FALSE(board.world().exists<explosion_parent>());
  }
}

// Stage progress counts turns in which a Bobomb or Lemonka ran out, not bombs, and never chains.
TEST(ExplosionCounting, RunningOutCountsOncePerTurn) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(0, 0, 0);
  board.bomb<Bobomb>(6, 6, 0);
  board.step(2);
  EXPECT_EQ(board.ctl().explosions_number, 1);
  EXPECT_EQ(board.ctl().explosion_already_happened, 0);
  EXPECT_GT(board.ctl().explosion_score_scale, 0.2);
}

TEST(ExplosionCounting, WhichBlastsCount) {
  struct Case {
    const char* what;
    int count;
  };
  const Case cases[] = {{"Bobomb", 1}, {"Lemonka", 1}, {"Empress", 0}};
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    Instance* b = board.put(c.what, 2, 2);
    static_cast<Bomb*>(b)->countdown = 0;
    board.step(4);
    EXPECT_EQ(board.ctl().explosions_number, c.count) << c.what;
  }
}

TEST(ExplosionCounting, BombSetOffByAChainDoesNotCount) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(3, 3, 0);
  board.bomb<Lemonka>(4, 3, 5);
  board.step(2);
  EXPECT_EQ(board.ctl().explosions_number, 1);
  board.ctl().explosion_already_happened = 1;  // as a new turn would
  board.step(8);
  EXPECT_FALSE(board.world().exists<Lemonka>());
  EXPECT_EQ(board.ctl().explosions_number, 1);
  EXPECT_EQ(board.ctl().explosion_already_happened, 1);
}

}  // namespace
}  // namespace vk
