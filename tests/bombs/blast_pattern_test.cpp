// Where each kind blasts and warns, what the pieces look like, and what a blast shakes, throws and plays.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "../game_fixture.h"

namespace vk {
namespace {

using testing::PlayBoard;

using Cell = std::pair<int, int>;

// Turns the positions of all T into board cells. dx is how far the type sits from its cell's top
// left corner: 0 for markers and epicentres, 50 for waves, which stand at the centre. A wave 350
// to the right of the board's left edge gives (350 - 50) / 100 = column 3. A multiset keeps
// duplicates, so tests can count two pieces on one cell.
template <class T>
std::multiset<Cell> cells_of(PlayBoard& board, double dx) {
  std::multiset<Cell> cells;
  for (T* p : board.world().all<T>())
    cells.insert({static_cast<int>((p->x - dx - board.cell(0, 0).x) / 100), static_cast<int>((p->y - dx - 332) / 100)});
  return cells;
}

TEST(BlastPattern, BobombBlastsAndWarnsOnlyOnBoardCells) {
  struct Case {
    int c, r, cells;
  };
  // A corner keeps 4 cells of the 3x3 block, an edge 6 and an inner cell all 9. (1,5) still counts
  // as inner, as its block spans columns 0 to 2 and rows 4 to 6.
  const Case cases[] = {{0, 0, 4}, {6, 0, 4}, {0, 6, 4}, {6, 6, 4}, {3, 0, 6},
                        {0, 3, 6}, {6, 3, 6}, {3, 6, 6}, {3, 3, 9}, {1, 5, 9}};
  for (const Case& k : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    Bobomb& warned = board.bomb<Bobomb>(k.c, k.r, 1);
    board.step();
    const auto markers = cells_of<bomb_marker>(board, 0);
    EXPECT_EQ(markers.size(), static_cast<std::size_t>(k.cells + 1)) << k.c << "," << k.r;
    EXPECT_EQ(markers.count({k.c, k.r}), 2u) << "a second marker on its own cell";
    // Each marker is also listed in the bomb's children.
    EXPECT_EQ(warned.children.size(), markers.size());
    EXPECT_EQ(warned.active_marker, 1);
    EXPECT_EQ(board.sound_count("beep"), 1);

    // Forces the run-out without a hero's turn. The first step finds the countdown at 0 and the
    // second one blasts.
    warned.countdown = 0;
    board.step(2);
    const auto waves = cells_of<wave1>(board, 50);
    EXPECT_EQ(waves.size(), static_cast<std::size_t>(k.cells)) << k.c << "," << k.r;
    // The size check, the distance limit and the single count per cell together prove that the
    // waves fill exactly the part of the block that lies on the board.
    for (const Cell& cell : waves) {
      EXPECT_LE(std::abs(cell.first - k.c), 1);
      EXPECT_LE(std::abs(cell.second - k.r), 1);
      EXPECT_TRUE(cell.first >= 0 && cell.first < 7 && cell.second >= 0 && cell.second < 7);
      EXPECT_EQ(waves.count(cell), 1u);
    }
    EXPECT_EQ(cells_of<epicentre1>(board, 0), (std::multiset<Cell>{{k.c, k.r}}));
    EXPECT_FALSE(board.world().exists<bomb_marker>()) << "its markers go with the bomb";
  }
}

// A row and a column of 7 share one cell, which gives 13 distinct cells. The shared cell gets two
// pieces, hence 14. Unlike the Bobomb's block, this number does not shrink at corners or edges.
TEST(BlastPattern, LemonkaAlwaysBlastsThirteenCellsWithFourteenPieces) {
  for (const Cell& at : {Cell{0, 0}, Cell{6, 6}, Cell{3, 3}, Cell{0, 5}, Cell{2, 6}}) {
    PlayBoard board = PlayBoard::bombs_alone();
    Lemonka& l = board.bomb<Lemonka>(at.first, at.second, 1);
    board.step();
    const auto markers = cells_of<bomb_marker>(board, 0);
    EXPECT_EQ(markers.size(), 14u);
    EXPECT_EQ(markers.count(at), 2u);
    l.countdown = 0;
    board.step(2);
    const auto waves = cells_of<wave1>(board, 50);
    EXPECT_EQ(waves.size(), 14u);
    EXPECT_EQ(std::set<Cell>(waves.begin(), waves.end()).size(), 13u);
    EXPECT_EQ(waves.count(at), 2u);
    // There are only 13 cells in the bomb's row and column, so 13 distinct cells that all lie
    // there must be the whole cross.
    for (const Cell& cell : waves) EXPECT_TRUE(cell.first == at.first || cell.second == at.second);
    EXPECT_EQ(cells_of<epicentre1>(board, 0), (std::multiset<Cell>{at}));
  }
}

TEST(BlastPattern, EmpressWarnsAndBlastsEveryCell) {
  PlayBoard board = PlayBoard::bombs_alone();
  Empress& e = board.bomb<Empress>(5, 1, 1);
  e.fatalizmas = 1;  // no blast ever reaches an Empress, so it always warns
  board.step();
  // One marker for each of the 7 x 7 cells, without the second marker that the other kinds put on
  // their own cell.
  EXPECT_EQ(cells_of<bomb_marker>(board, 0).size(), 49u);
  e.countdown = 0;
  // An Empress blasts three frames after its countdown is found at 0, so this takes four steps
  // where the other kinds need two.
  board.step(4);
  const auto waves = cells_of<wave1>(board, 50);
  EXPECT_EQ(std::set<Cell>(waves.begin(), waves.end()).size(), 49u);
  // Total and distinct count are both 49, so no cell gets two waves.
  EXPECT_EQ(waves.size(), 49u);
  EXPECT_EQ(board.ctl().empress_mate, 1);
}

TEST(Warnings, BombThatThisTurnsBlastsReachShowsNone) {
  for (const char* kind : {"Bobomb", "Lemonka"}) {
    PlayBoard board = PlayBoard::bombs_alone();
    auto* b = static_cast<Bomb*>(board.put(kind, 2, 2));
    b->countdown = 1;
    // Marks the bomb as one that this turn's blasts will reach. With a countdown of 1 it would
    // otherwise warn on the first step, as the pattern tests above show.
    b->fatalizmas = 1;
    board.step(3);
    EXPECT_FALSE(board.world().exists<bomb_marker>()) << kind;
    EXPECT_EQ(board.sound_count("beep"), 0) << kind;
  }
}

TEST(Warnings, MarkersOverBombsAreHollow) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(3, 3, 1);
  board.bomb<Bobomb>(4, 3, 6);
  board.step();
  for (bomb_marker* m : board.world().all<bomb_marker>()) {
    // Markers sit on cell corners, so the point is moved 7 inwards to fall clearly inside one
    // cell. Three of the ten markers should be hollow here: two on the warning bomb's cell and one
    // on its neighbour's.
    const bool over_bomb = board.world().at_point<Bomb>(m->x + 7, m->y + 7) != nullptr;
    EXPECT_EQ(m->sprite_index, over_bomb ? "dis_marker_empty" : "bomb_marker_sprite") << m->x << "," << m->y;
  }
}

TEST(Warnings, BlastReachingAWarnedBombTakesItsMarkers) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(0, 6, 1);  // warns on its corner block
  board.step();
  // Four cells of the corner block plus the second marker on the bomb's own cell.
  ASSERT_EQ(board.world().count<bomb_marker>(), 5);
  board.bomb<Bobomb>(1, 5, 0);  // runs out next to it
  // Two steps bring the neighbour's blast, but the bomb it sets off waits some frames before its
  // own. That leaves a moment in which the bomb still stands and its markers are already gone.
  board.step(2);
  EXPECT_FALSE(board.world().exists<bomb_marker>());
  ASSERT_NE(board.bomb_at(0, 6), nullptr);
  EXPECT_EQ(board.bomb_at(0, 6)->depth, -15) << "a set-off bomb is drawn in front";
}

// ---- Looks -------------------------------------------------------------------------------------

TEST(BlastLooks, WaveOnTheBombsOwnCellLetsTheEpicentreShow) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(3, 3, 0);
  board.step(2);
  for (wave1* w : board.world().all<wave1>()) {
    // Only the wave at the blast's centre is hidden; the other eight must be visible.
    const bool own = w->x == board.centre(3, 3).x && w->y == board.centre(3, 3).y;
    EXPECT_EQ(w->visible, !own);
    EXPECT_EQ(w->sprite_index, "exp_plain");
    EXPECT_EQ(w->depth, -10);
  }
}

TEST(BlastLooks, LemonkaPiecesAreGreenInFrontAndTintAnEpicentreTheyCross) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(3, 3, 0);
  board.bomb<Lemonka>(3, 4, 5);  // set off by the Bobomb; its column crosses the Bobomb's cell
  board.step(9);                 // T+8: the Lemonka's blast
  for (wave1* w : board.world().all<wave1>()) {
    if (w->limonka_dependence) {
      EXPECT_EQ(w->sprite_index, "exp_lim_3");
      EXPECT_EQ(w->depth, -11);
    }
  }
  EXPECT_EQ(board.world().count<wave1>(), 9 + 14);
  // The casts give both stages a common pointer type, which the braced list needs for the loop.
  for (blast_piece* e : {static_cast<blast_piece*>(board.at_centre<epicentre1>(3, 3)),
                         static_cast<blast_piece*>(board.at_centre<epicentre2>(3, 3))}) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sprite_index, "epi_lim_2");
    EXPECT_EQ(e->limonka_dependence, 1);
  }
  board.step(10);  // T+18: the chain is over, third stage
  for (wave3* w : board.world().all<wave3>()) EXPECT_EQ(w->limonka_dependence, 0);
  // (0,4) lies in the Lemonka's row and keeps the green look, while (2,2) was reached by the
  // Bobomb alone. The flag is already 0 on both, so at this stage the look shows in the sprite
  // only.
  EXPECT_EQ(board.at_centre<wave3>(0, 4)->sprite_index, "exp_lim_3");
  EXPECT_EQ(board.at_centre<wave3>(2, 2)->sprite_index, "exp_plain");
}

TEST(BlastLooks, AfterAnEmpressEveryPieceWearsItsLook) {
  PlayBoard board = PlayBoard::bombs_alone();
  // Stands in for an earlier Empress blast, which sets this flag. It overrides the Lemonka's green
  // look, and the pieces carry neither of the two other flags.
  board.ctl().empress_mate = 1;
  board.bomb<Lemonka>(2, 2, 0);
  board.step(2);
  for (blast_piece* p : board.world().all<blast_piece>()) {
    EXPECT_EQ(p->sprite_index, p->is_epicentre() ? "epi_emp_2" : "exp_emp_3");
    EXPECT_EQ(p->limonka_dependence, 0);
    EXPECT_EQ(p->checking_mate, 0);
  }
  board.step(3);
  for (wave2* p : board.world().all<wave2>()) EXPECT_EQ(p->sprite_index, "exp_emp_3");
}

TEST(BlastLooks, WaveGrowsInAndTheEpicentreFades) {
  PlayBoard board = PlayBoard::bombs_alone();
  auto& w = board.put_at_centre<wave1>(1, 1);
  auto& e = board.put<epicentre1>(5, 5);
  // Values are read before each step, so index 0 is the state at creation. The wave jumps from 3
  // to 9 tenths and then holds at 10, while the epicentre loses one tenth per frame.
  const int sizes[] = {1, 2, 3, 9, 10, 10};
  const int alphas[] = {10, 9, 8, 7, 6, 5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(w.size_tenths, sizes[i]) << "frame " << i;
    EXPECT_EQ(e.alpha_tenths, alphas[i]) << "frame " << i;
    board.step();
  }
}

// ---- Shake, particles, sound ---------------------------------------------------------------------

TEST(BlastEffects, ShakeParticlesAndSound) {
  struct Case {
    const char* kind;
    double shake_before, shake_after;
    std::size_t particles_min, particles_max;
  };
  // The Bobomb only raises the shake to 3, so 2.5 becomes 3 but 6 stays. The Lemonka sets 3 even
  // when the shake was 8. Particle numbers vary within a range; for the Empress it runs from 49 *
  // 6 + 30 = 324 to 49 * 10 + 34 = 524.
  const Case cases[] = {
      {"Bobomb", 0, 3, 18, 22},  {"Bobomb", 2.5, 3, 18, 22}, {"Bobomb", 6, 6, 18, 22},
      {"Lemonka", 0, 3, 24, 28}, {"Lemonka", 8, 3, 24, 28},  {"Empress", 0, 20, 49 * 6 + 30, 49 * 10 + 34},
  };
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    auto* b = static_cast<Bomb*>(board.put(c.kind, 4, 2));
    board.ctl().shake = c.shake_before;
    const std::string kind = c.kind;
    // The blast is called directly and no frame is stepped, so no particle has died and the shake
    // has not changed again before the checks.
    if (kind == "Bobomb") bobomb_blast(*b);
    if (kind == "Lemonka") lemonka_blast(*b);
    if (kind == "Empress") empress_blast(*b);
    EXPECT_EQ(board.ctl().shake, c.shake_after) << kind << " from " << c.shake_before;
    const std::size_t n = board.world().particles().particle_count(board.globals().bomb_bursts);
    EXPECT_GE(n, c.particles_min) << kind;
    EXPECT_LE(n, c.particles_max) << kind;
    EXPECT_EQ(board.sound_count("explosion"), 1) << kind;
    EXPECT_FALSE(b->alive()) << kind;
  }
}

}  // namespace
}  // namespace vk
