// The danger check: which cells this turn's blasts and chains will reach.
#include "board/danger.h"

#include <gtest/gtest.h>

#include <vector>

#include "../game_fixture.h"

namespace vk {
namespace {

using testing::PlayBoard;

struct BombAt {
  char kind;  // 'B' Bobomb, 'L' Lemonka, 'E' Empress
  int c, r, countdown;
};

// A board with the hero parked off it and the given bombs on it.
struct DangerBoard {
  PlayBoard b;
  explicit DangerBoard(const std::vector<BombAt>& bombs) {
    b.hero().x = -2000;
    b.hero().y = -2000;
    for (const BombAt& s : bombs) {
      if (s.kind == 'B') b.bomb<Bobomb>(s.c, s.r, s.countdown);
      if (s.kind == 'L') b.bomb<Lemonka>(s.c, s.r, s.countdown);
      if (s.kind == 'E') b.bomb<Empress>(s.c, s.r, s.countdown);
    }
  }
  void clear_marks() {
    for (Bomb* bomb : b.world().all<Bomb>()) bomb->patikra = 0;
  }
  // The check for cell (c, r) on behalf of the hero, after a clearing of the visited marks.
  int fatal(int c, int r) {
    clear_marks();
    return check_if_fatal(b.hero(), b.cell(c, r).x, b.cell(c, r).y);
  }
};

TEST(DangerCheck, Cases) {
  struct Case {
    const char* what;
    std::vector<BombAt> bombs;
    int c, r, fatal;
  };
  const Case cases[] = {
      {"next to a Bobomb at 0", {{'B', 4, 3, 0}}, 3, 3, 1},
      {"diagonally next to a Bobomb at 0", {{'B', 2, 2, 0}}, 3, 3, 1},
      {"on a Bobomb at 0", {{'B', 3, 3, 0}}, 3, 3, 1},
      {"two cells from a Bobomb at 0", {{'B', 5, 3, 0}}, 3, 3, 0},
      {"two cells away, a live Bobomb in between", {{'B', 5, 3, 0}, {'B', 4, 3, 5}}, 3, 3, 1},
      {"next to a Bobomb with time left", {{'B', 4, 3, 1}}, 3, 3, 0},
      {"far along a Lemonka's row", {{'L', 0, 3, 0}}, 6, 3, 1},
      {"far along a Lemonka's column", {{'L', 0, 3, 0}}, 0, 6, 1},
      {"diagonally next to a Lemonka", {{'L', 0, 3, 0}}, 1, 4, 0},
      {"next to an Empress at 0", {{'E', 3, 2, 0}}, 3, 3, 0},
      {"an Empress does not carry a chain", {{'B', 0, 0, 0}, {'E', 1, 1, 5}}, 2, 2, 0},
      {"no wrap across the edge", {{'B', 6, 3, 0}}, 0, 3, 0},
      {"a block at the corner", {{'B', 0, 0, 0}}, 1, 1, 1},
      {"two live Bobombs side by side", {{'B', 4, 3, 5}, {'B', 5, 3, 5}}, 3, 3, 0},
      {"a Lemonka set off by a Bobomb", {{'B', 6, 0, 0}, {'L', 5, 1, 4}}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    DangerBoard d(c.bombs);
    EXPECT_EQ(d.fatal(c.c, c.r), c.fatal) << c.what;
  }
}

TEST(DangerCheck, AChainBobombBobombLemonkaEndangersTheLemonkasLines) {
  // The Bobomb at 0 sets off the one at 5 beside it, whose block holds the Lemonka at 3.
  DangerBoard d({{'B', 0, 0, 0}, {'B', 1, 1, 5}, {'L', 2, 2, 3}});
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(d.fatal(i, 2), 1) << "row, column " << i;
    EXPECT_EQ(d.fatal(2, i), 1) << "column, row " << i;
  }
  EXPECT_EQ(d.fatal(6, 6), 0);
  EXPECT_EQ(d.fatal(4, 4), 0);
}

TEST(DangerCheck, ALemonkaAtZeroEndangersItsWholeRowAndColumn) {
  DangerBoard d({{'L', 3, 5, 0}});
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 7; ++r) EXPECT_EQ(d.fatal(c, r), (c == 3 || r == 5) ? 1 : 0) << c << "," << r;
}

TEST(DangerCheck, AnEmpressAtZeroAloneNeverEndangers) {
  DangerBoard d({{'E', 3, 3, 0}});
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 7; ++r) EXPECT_EQ(d.fatal(c, r), 0) << c << "," << r;
}

TEST(DangerCheck, MarksTheCallingBombAndEveryBombItEnters) {
  DangerBoard d({{'B', 0, 0, 0}, {'B', 1, 1, 5}, {'B', 2, 2, 1}, {'B', 6, 6, 5}});
  d.clear_marks();
  Bomb& caller = *d.b.world().at_point<Bomb>(d.b.cell(2, 2).x + 7, d.b.cell(2, 2).y + 7);
  EXPECT_EQ(check_if_fatal(caller, caller.x, caller.y), 1);
  EXPECT_EQ(caller.patikra, 1);
  EXPECT_EQ(d.b.world().at_point<Bomb>(d.b.cell(1, 1).x + 7, d.b.cell(1, 1).y + 7)->patikra, 1);
  EXPECT_EQ(d.b.world().at_point<Bomb>(d.b.cell(0, 0).x + 7, d.b.cell(0, 0).y + 7)->patikra, 0)
      << "a bomb at 0 answers without being entered";
  EXPECT_EQ(d.b.world().at_point<Bomb>(d.b.cell(6, 6).x + 7, d.b.cell(6, 6).y + 7)->patikra, 0);
  // The hero is no bomb and has no mark to set.
  EXPECT_EQ(check_if_fatal(d.b.hero(), d.b.cell(5, 5).x, d.b.cell(5, 5).y), 0);
}

TEST(DangerCheck, ABombEnteredEarlierInTheSameClearingIsSkipped) {
  DangerBoard d({{'B', 0, 0, 0}, {'B', 1, 1, 5}});
  d.clear_marks();
  EXPECT_EQ(check_if_fatal(d.b.hero(), d.b.cell(2, 2).x, d.b.cell(2, 2).y), 1);
  // Without a clearing, the Bobomb on (1, 1) has been explored already.
  EXPECT_EQ(check_if_fatal(d.b.hero(), d.b.cell(2, 1).x, d.b.cell(2, 1).y), 0);
  EXPECT_EQ(d.fatal(2, 1), 1);
}

TEST(DangerCheck, ALongChainAcrossTheWholeBoardEnds) {
  // A live Bobomb on every cell but one corner, whose bomb is at 0: everything is reached.
  PlayBoard b;
  b.hero().x = -2000;
  b.bomb<Bobomb>(0, 0, 0);
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 7; ++r)
      if (c || r) b.bomb<Bobomb>(c, r, 3);
  EXPECT_EQ(check_if_fatal(b.hero(), b.cell(6, 6).x, b.cell(6, 6).y), 1);
}

}  // namespace
}  // namespace vk
