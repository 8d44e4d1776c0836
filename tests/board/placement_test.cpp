// The placement after each turn, its chances and limits, and the targets themselves.
#include "board/placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "board/grid.h"
#include "board/tutorial.h"
#include "bombs/markers.h"
#include "bombs/notifications.h"
#include "bombs/ruby.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::PlayBoard;

// A board for placements: no victory can start, the first placement is behind it, and the rules that
// limit the specials are set per test.
struct PlacementBoard : PlayBoard {
  explicit PlacementBoard(int stage = 0, int max_lemonkas = 0, double score = 0) {
    hero().not_victorious = 2;
    // Step 7 is the value the hero holds once a first placement has run, so placements here skip
    // the work tied to step 6, such as making pits.
    hero().tutorialstep = 7;
    ctl().stage = stage;
    ctl().max_lemonkas = max_lemonkas;
    // With this at 0 a bomb_marker in the world does not matter here. The test about warnings sets
    // it to 1 itself.
    ctl().lemonkas_have_not_appeared_yet = 0;
    globals().skoras = score;
  }
  // Runs the placement directly, with no frame after it, so a test sees the new targets before
  // they fade in or can be collected.
  void place() { run_placement(hero()); }
  // Empties the board of targets and of what they turned into, and frees them with one frame.
  void clear() {
    // The targets go before the next placement could turn them into bombs, which keeps hundreds of
    // rounds from filling the 7 by 7 board. Bombs put there by a test stay.
    world().destroy_all<Target>();
    step();
  }
  std::vector<Target*> targets() { return world().all<Target>(); }
};

// Over many seeded placements from an empty board, the shares of placements whose first and whose
// second new target is a Lemonka target.
struct Shares {
  double first = 0, second = 0;
};
// The divisor is the number of trials, not the number of targets, so a round with no second target
// counts as one without a Lemonka. With 3000 trials, 1129 hits give 0.376.
Shares lemonka_shares(PlacementBoard& b, int trials) {
  int first = 0, second = 0;
  for (int i = 0; i < trials; ++i) {
    b.clear();
    b.place();
    // The test relies on the world listing targets in the order they were made: index 0 is the
    // first slot and index 1 the second.
    const auto t = b.targets();
    if (!t.empty() && dynamic_cast<Lemonka_target*>(t[0])) ++first;
    if (t.size() > 1 && dynamic_cast<Lemonka_target*>(t[1])) ++second;
  }
  return {static_cast<double>(first) / trials, static_cast<double>(second) / trials};
}

// ---- What each placement brings ----

TEST(Placement, StageZeroBringsOneBobombTargetPerTurn) {
  // A score of 900 shows that points alone bring neither a second target nor a special at stage 0
  // with a limit of 0.
  PlacementBoard b(0, 0, 900);
  for (int turn = 1; turn <= 30; ++turn) {
    b.place();
    const auto t = b.targets();
    ASSERT_EQ(t.size(), 1u) << "turn " << turn;
    EXPECT_NE(dynamic_cast<Bobomb_target*>(t[0]), nullptr);
    // No frame runs in this loop, so the bombs pile up: none after turn 1, 29 after turn 30.
    EXPECT_EQ(b.world().count<Bobomb>(), turn - 1) << "last turn's target became a bomb";
  }
}

TEST(Placement, ATargetBecomesItsBombAtTheNextPlacement) {
  struct Case {
    const char* target;
    const char* bomb;
    const char* effect;
  };
  for (const Case c :
       {Case{"Bobomb_target", "Bobomb", "dis_target_pobo"}, Case{"Lemonka_target", "Lemonka", "dis_target_limo"},
        Case{"Empress_target", "Empress", "dis_target_empr"}}) {
    PlacementBoard b;
    Instance* t = b.world().create_by_name(c.target, b.cell(5, 1).x, b.cell(5, 1).y);
    // Five frames without a placement show that time alone does not turn a target into a bomb.
    b.step(5);
    EXPECT_TRUE(t->alive()) << "no bomb before the placement";
    b.place();
    EXPECT_FALSE(t->alive());
    // The probe lies 7 px inside the cell's corner, so it hits whatever bomb covers the cell
    // without relying on the bomb's own origin.
    const Instance* bomb = b.world().at_point<Bomb>(b.cell(5, 1).x + 7, b.cell(5, 1).y + 7);
    ASSERT_NE(bomb, nullptr) << c.bomb;
    EXPECT_EQ(std::string(bomb->object_name()), c.bomb);
    int effects = 0;
    for (const auto& i : b.world().instances())
      if (i->alive() && std::string(i->object_name()) == c.effect && i->x == bomb->x && i->y == bomb->y) ++effects;
    // A Bobomb target leaves its own turning effect too whenever it goes.
    EXPECT_EQ(effects, std::string(c.target) == "Bobomb_target" ? 2 : 1) << c.target;
  }
}

TEST(Placement, NoSpecialsWhileMaxLemonkasIsZero) {
  // Stage 5, k 8 and 1000 points satisfy the other conditions for specials, leaving the limit of 0
  // as what holds them back. Two targets must still come, so a refused special is replaced and not
  // dropped.
  PlacementBoard b(5, 0, 1000);
  b.hero().k = 8;
  for (int i = 0; i < 400; ++i) {
    b.clear();
    b.place();
    EXPECT_EQ(b.world().count<Lemonka_target>() + b.world().count<Empress_target>(), 0);
    EXPECT_EQ(b.targets().size(), 2u);
  }
}

TEST(Placement, FirstSlotGivesALemonka38In101) {
  PlacementBoard b(0, 9, 0);
  // 38 in 101 is about 0.376. Over 3000 trials the standard deviation is near 0.009, so the margin
  // of 0.035 is about four of them; far fewer trials would need a wider one.
  EXPECT_NEAR(lemonka_shares(b, 3000).first, 38.0 / 101, 0.035);
}

TEST(Placement, SecondSlotGivesALemonka29In101AboveTwoHundred) {
  // Stage 1 brings the second slot into play. At 300 points the first slot still has its base
  // share of 38 in 101, the same as at 0 points.
  PlacementBoard b(1, 9, 300);
  const Shares s = lemonka_shares(b, 3000);
  EXPECT_NEAR(s.second, 29.0 / 101, 0.035);
  EXPECT_NEAR(s.first, 38.0 / 101, 0.035);
}

TEST(Placement, SecondSlotNeedsMoreThanTwoHundred) {
  // Exactly 200 is the highest score that still bars the second slot, so the comparison in the
  // rule must stay strict.
  PlacementBoard b(1, 9, 200);
  const Shares s = lemonka_shares(b, 400);
  EXPECT_EQ(s.second, 0);
  EXPECT_GT(s.first, 0.2) << "the first slot does not ask for it";
}

TEST(Placement, EveryHundredRaisesTheChances) {
  PlacementBoard b(1, 9, 1000);  // first slot 37 + 7, second slot r > 71 - 12
  const Shares s = lemonka_shares(b, 3000);
  // The first slot accepts draws from 0 to 44, which is 45 of 101 or about 0.446. The second
  // accepts 60 to 100, which is 41 of 101 or about 0.406.
  EXPECT_NEAR(s.first, 45.0 / 101, 0.035);
  EXPECT_NEAR(s.second, 41.0 / 101, 0.035);
}

TEST(Placement, TheSpecialCountCapsLemonkas) {
  PlacementBoard b(3, 1, 1000);
  // This bomb uses up the limit of 1 before any placement. It outlasts the loop because clear()
  // destroys targets and leaves bombs alone.
  b.bomb<Lemonka>(0, 6, 10);
  for (int i = 0; i < 300; ++i) {
    b.clear();
    b.place();
    EXPECT_EQ(b.world().count<Lemonka_target>(), 0);
  }
}

TEST(Placement, ALemonkaCountsTheOneJustPlaced) {
  // The board starts each round without specials, so the limit can only be broken within one
  // placement. With independent slots at shares near 0.45 and 0.41, roughly 18 rounds in 100 would
  // bring two, so 300 rounds would show it.
  PlacementBoard b(3, 1, 1000);
  for (int i = 0; i < 300; ++i) {
    b.clear();
    b.place();
    EXPECT_LE(b.world().count<Lemonka_target>(), 1);
  }
}

TEST(Placement, NoFirstLemonkaWhileAWarningIsUp) {
  PlacementBoard b(3, 9, 1000);
  b.ctl().lemonkas_have_not_appeared_yet = 1;
  for (int i = 0; i < 300; ++i) {
    b.clear();
    // Checked every round, because clear() runs a frame in which the marker may go. Its place at
    // -1000 keeps it away from the cells.
    if (!b.world().exists<bomb_marker>()) b.world().create<bomb_marker>(-1000, -1000);
    b.place();
    EXPECT_EQ(b.world().count<Lemonka_target>(), 0);
  }
  b.world().destroy_all<bomb_marker>();
  EXPECT_GT(lemonka_shares(b, 200).first, 0.2) << "without a warning they come";
}

TEST(Placement, TheEmpressComesFarFromTheHeroInPlaceOfTheSecondTarget) {
  // A score of 0 shuts Lemonkas out of the second slot, though the first slot may still bring one.
  PlacementBoard b(5, 9, 0);
  b.hero().k = 3;
  b.put_hero(1, 1);
  int empresses = 0;
  for (int i = 0; i < 1000; ++i) {
    b.clear();
    b.place();
    const auto t = b.targets();
    const Empress_target* e = b.world().first<Empress_target>();
    // A round without an Empress must bring the usual second target, so the count is 2 on both
    // paths and she replaces a target instead of adding one.
    if (!e) {
      EXPECT_EQ(t.size(), 2u);
      continue;
    }
    ++empresses;
    EXPECT_EQ(t.size(), 2u) << "the first target and the Empress";
    // The distance is tested on each axis by itself: a cell far away along the hero's row but
    // level with the hero does not qualify.
    EXPECT_GT(std::abs(e->x - b.hero().x), 200);
    EXPECT_GT(std::abs(e->y - b.hero().y), 200);
  }
  // 10 in 101 is about 0.099. For 1000 trials the margin of 0.04 is roughly four standard
  // deviations.
  EXPECT_NEAR(empresses / 1000.0, 10.0 / 101, 0.04);
}

TEST(Placement, NoEmpressBelowItsStageOrRankOrBesideAnother) {
  struct Case {
    int stage, k;
    bool empress_bomb;
  };
  // One condition fails per case: stage 4 is one short of 5, k 2 is one short of 3, and the last
  // case meets both but has an Empress bomb on the board.
  for (const Case c : {Case{4, 3, false}, Case{5, 2, false}, Case{9, 8, true}}) {
    PlacementBoard b(c.stage, 9, 0);
    b.hero().k = c.k;
    // The hero in the corner leaves plenty of cells far enough away, so the distance rule cannot
    // be what keeps her off.
    b.put_hero(0, 0);
    if (c.empress_bomb) b.bomb<Empress>(6, 0, 15);
    for (int i = 0; i < 300; ++i) {
      b.clear();
      b.place();
      ASSERT_EQ(b.world().count<Empress_target>(), 0) << c.stage << " " << c.k;
    }
  }
}

TEST(Placement, AFullBoardTakesNoTarget) {
  PlacementBoard b(1, 0, 0);
  // Moves the hero off the board, so the hero's own cell cannot count as taken and blur which cell
  // is free.
  b.hero().x = -2000;
  // Fills 48 of the 49 cells and leaves (2, 5) open.
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 7; ++r)
      if (c != 2 || r != 5) b.put<empty_2>(c, r);
  b.place();
  ASSERT_EQ(b.targets().size(), 1u) << "one free cell: the second target finds none";
  EXPECT_EQ(b.targets()[0]->x, b.cell(2, 5).x);
  b.world().destroy_all<Target>();
  b.put<empty_2>(2, 5);
  // With no free cell left the placement must still return, leaving no target behind, rather than
  // go on looking for a place.
  b.place();
  EXPECT_TRUE(b.targets().empty());
}

TEST(Placement, TheFirstPlacementMakesPitsInClassicFromMaster) {
  struct Case {
    int mode;
    const char* key;
    int best;
    bool pits;
  };
  // 700 and 699 sit on either side of the limit for pits. The mode 2 case shows that a best of 400
  // there brings none.
  for (const Case c : {Case{1, "highscore_adventure", 700, true}, Case{1, "highscore_adventure", 699, false},
                       Case{2, "highscore_time_trial", 400, false}}) {
    PlayBoard b(c.mode, testing::played_before(std::string(c.key) + "=" + std::to_string(c.best) + "\n"));
    ASSERT_EQ(b.hero().tutorialstep, 6);
    run_placement(b.hero());
    EXPECT_EQ(b.hero().tutorialstep, 7);
    const int pits = b.world().count<empty_2>();
    if (c.pits) {
      EXPECT_GE(pits, 1);
      EXPECT_LE(pits, 3);
    } else {
      EXPECT_EQ(pits, 0) << c.mode << " " << c.best;
    }
    // The first call moved the hero from step 6 to 7, so this one must not take the pit branch
    // again.
    run_placement(b.hero());
    EXPECT_EQ(b.world().count<empty_2>(), pits) << "only once per run";
  }
}

// ---- Targets ----

TEST(Targets, CollectingScoresCountsAndFadesOut) {
  struct Case {
    const char* target;
    double points;
    double score_scale, blinking_impact;
    const char* fade_out;
    int rubies;
  };
  for (const Case c : {Case{"Bobomb_target", 10, 1.1, 0.4, "defused_bomb", 0},
                       Case{"Lemonka_target", 20, 1.15, 0.4, "defused_lemonka", 0},
                       Case{"Empress_target", 45, 1.3, 0.2, "defused_empress", 1}}) {
    PlayBoard b;
    // Starting from 5 tells adding from overwriting: an Empress must give 5 + 45 = 50.
    b.globals().skoras = 5;
    const CellCorner cell = b.cell(4, 3);
    b.world().create_by_name(c.target, cell.x, cell.y);
    b.swipe_and_hold(40, 0);
    b.step();  // the first step reaches the target's cell
    EXPECT_EQ(b.world().count<Target>(), 0) << c.target;
    EXPECT_EQ(b.globals().skoras, 5 + c.points) << c.target;
    EXPECT_EQ(b.globals().highscoras, 5 + c.points) << "the best follows at once";
    // The best is read back from the save file itself, so it must be written in the frame of the
    // collection and not at the end of the run.
    const IniFile f(b.game().save_path());
    EXPECT_EQ(f.read_real("score_section", "highscore_adventure", -1), 5 + c.points);
    const kontroleris& k = b.ctl();
    // The sum proves that one counter rose by one, but not which of the three it was.
    EXPECT_EQ(k.bobombs_collected + k.lemonkas_collected + k.empresses_collected, 1);
    EXPECT_DOUBLE_EQ(k.score_scale, c.score_scale);
    EXPECT_DOUBLE_EQ(k.blinking_impact, c.blinking_impact);
    ASSERT_TRUE(b.world().exists<tekstas>());
    EXPECT_EQ(b.world().first<tekstas>()->skorelis, c.points);
    EXPECT_EQ(b.world().first<tekstas>()->x, k.VIEW_WIDTH - 150);
    EXPECT_EQ(b.sound_count("defused"), 1);
    bool faded = false;
    for (const auto& i : b.world().instances())
      if (i->alive() && std::string(i->object_name()) == c.fade_out && i->x == cell.x && i->y == cell.y) faded = true;
    EXPECT_TRUE(faded) << c.fade_out;
    const auto rubies = b.world().all<flying_ruby>();
    ASSERT_EQ(static_cast<int>(rubies.size()), c.rubies);
    if (c.rubies) {
      EXPECT_EQ(rubies[0]->x, cell.x + 50);
      EXPECT_EQ(rubies[0]->y, cell.y + 75);
    }
  }
}

TEST(Targets, CombatNeverTouchesTheBest) {
  PlayBoard b(3);
  // Any score would beat 0, so a best that followed the score in this mode would show at once.
  b.globals().highscoras = 0;
  b.put<Bobomb_target>(4, 3);
  b.swipe_and_hold(40, 0);
  b.step();
  EXPECT_EQ(b.globals().skoras, 10);
  EXPECT_EQ(b.globals().highscoras, 0);
}

TEST(Targets, FadeInOverFourFrames) {
  PlayBoard b;
  Lemonka_target& t = b.put<Lemonka_target>(0, 0);
  // Quarters are exact in binary, so plain equality works. The repeated 1.0 checks that alpha
  // stops there.
  for (double want : {0.25, 0.5, 0.75, 1.0, 1.0}) {
    b.step();
    EXPECT_EQ(t.alpha, want);
  }
  testing::RecordingCanvas canvas;
  t.on_draw(canvas);
  ASSERT_EQ(canvas.sprites.size(), 1u);
  EXPECT_EQ(canvas.sprites[0].name, "L_target");
  EXPECT_EQ(canvas.sprites[0].x, t.x + 50) << "drawn centred on its cell";
}

// A stand-in for the victory's sweeper, standing still on one cell.
class TestSweeper : public Hero_victorious {
  VK_OBJECT(TestSweeper)

 public:
  // Replaces the base's on_create without calling it, so whatever setup the base does there does
  // not run. The box covers one cell, measured from its corner.
  void on_create() override { set_box(0, 0, 100, 100); }
};

TEST(Targets, TheVictorySweepTurnsThemIntoRubies) {
  PlayBoard b;
  b.globals().skoras = 50;
  const CellCorner cell = b.cell(0, 0);
  b.put<Empress_target>(0, 0);
  b.world().create<TestSweeper>(cell.x, cell.y);
  b.step();
  EXPECT_EQ(b.world().count<Target>(), 0);
  EXPECT_EQ(b.globals().skoras, 50) << "no points";
  ASSERT_EQ(b.world().count<flying_ruby>(), 1);
  EXPECT_EQ(b.world().first<flying_ruby>()->x, cell.x + 50);
  EXPECT_EQ(b.world().first<flying_ruby>()->y, cell.y + 50);
  EXPECT_TRUE(b.world().exists<defused_bomb>()) << "every kind fades like a Bobomb";
  EXPECT_EQ(b.sound_count("defused"), 1);
}

TEST(Targets, TurningEffectsShrinkForFiveFrames) {
  struct Case {
    const char* effect;
    const char* sprite;
    bool plays;
  };
  for (const Case c : {Case{"dis_target_pobo", "B_target", false}, Case{"dis_target_limo", "L_target", true},
                       Case{"dis_target_empr", "E_target", true}}) {
    PlayBoard b;
    // The effect is kept by id and looked up every frame, since it destroys itself and a stored
    // pointer would dangle after the sixth step.
    const InstanceId id = b.world().create_by_name(c.effect, b.cell(2, 2).x, b.cell(2, 2).y)->id();
    for (int n = 1; n <= 5; ++n) {
      b.step();
      Instance* e = b.world().find<Instance>(id);
      ASSERT_NE(e, nullptr) << c.effect << " frame " << n;
      testing::RecordingCanvas canvas;
      e->on_draw(canvas);
      ASSERT_EQ(canvas.sprites.size(), 1u);
      EXPECT_EQ(canvas.sprites[0].name, c.sprite);
      EXPECT_EQ(canvas.sprites[0].frame, c.plays ? n : 0);
      // The scale falls by 0.09 a frame, from 0.91 in the first to 0.55 in the fifth. The sixth
      // step removes the effect.
      EXPECT_DOUBLE_EQ(canvas.sprites[0].xscale, 1 - 0.09 * n);
    }
    b.step();
    EXPECT_EQ(b.world().find<Instance>(id), nullptr) << c.effect;
  }
}

TEST(Targets, TheStartingTargetWaitsForTheHero) {
  PlayBoard b;
  // The panel frees a blocked hero once it is in place, so it has to go for blocked to stay at 1
  // during the wait.
  b.world().destroy_all<Tutoriall_controller>();
  b.hero().blocked = 1;
  const InstanceId id = b.put<fake_starting_target>(1, 5).id();
  for (int i = 1; i <= 10; ++i) {
    b.step();
    // Alpha gains an eighth a frame and is full at frame 8. Frames 9 and 10 show that the target
    // goes on waiting while the hero is blocked.
    EXPECT_DOUBLE_EQ(b.world().find<fake_starting_target>(id)->alpha, std::min(1.0, 0.125 * i));
  }
  EXPECT_FALSE(b.world().exists<Bobomb_target>());
  b.hero().blocked = 0;
  b.step();
  EXPECT_EQ(b.world().find<fake_starting_target>(id), nullptr);
  ASSERT_EQ(b.world().count<Bobomb_target>(), 1);
  EXPECT_EQ(b.world().first<Bobomb_target>()->x, b.cell(1, 5).x);
  // The real target takes over at full alpha, because a second fade-in would make it flicker at
  // the swap.
  EXPECT_EQ(b.world().first<Bobomb_target>()->alpha, 1);
}

}  // namespace
}  // namespace vk
