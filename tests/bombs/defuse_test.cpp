// Bombs from creation to removal: visibility, defusing and scoring, the best score, the victory
// sweep and the first Lemonka a player meets.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "board/tutorial.h"
#include "bombs/notifications.h"
#include "bombs/ruby.h"
#include "platform/ini_file.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::PlayBoard;
using testing::played_before;

// Creates a bomb from its timer, as the placement does from the hero's timer.
class Placer : public Instance {
  VK_OBJECT(Placer)

 public:
  std::string kind;
  // Stays 0 until the timer fires. The id is kept instead of a pointer, so the test looks the bomb
  // up through find<Bomb> and asserts that it was found.
  InstanceId made = 0;
  void on_timer(int) override { made = world().create_by_name(kind, x, y)->id(); }
};

TEST(BombCreation, StartsHiddenBehindItsGrowingAnimation) {
  struct Case {
    const char* kind;
    const char* growing;
    int countdown, hidden_frames;
  };
  // The hidden time is not simply the countdown: Bobomb and Lemonka start at 10 but stay hidden
  // for 9 frames, while the Empress starts at 15 and is hidden for 15.
  const Case cases[] = {
      {"Bobomb", "bombgr", 10, 9}, {"Lemonka", "lemonkagr", 10, 9}, {"Empress", "empress_gr", 15, 15}};
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    auto& placer = board.put<Placer>(1, 5);
    placer.kind = c.kind;
    // A timer of 1 runs out in the next step, so the single step below is enough to have the bomb
    // made.
    placer.timer[0] = 1;
    board.step();  // the bomb is made in this frame's timers
    auto* b = board.world().find<Bomb>(placer.made);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->countdown, c.countdown);
    EXPECT_EQ(b->image_index, c.countdown) << "the picture shows the countdown";
    EXPECT_EQ(b->active, 1);
    // Finds the animation by object name and position and returns its countdown, or 0 when none
    // matches. The checks below rely on that 0 to mean the animation has gone.
    auto growing_here = [&] {
      for (growing_animation* g : board.world().all<growing_animation>())
        if (std::string(g->object_name()) == c.growing && g->x == b->x && g->y == b->y) return g->countdown;
      return 0;
    };
    // The animation has already counted its first frame in the step that made the bomb, so this
    // starts at 1, not 0.
    EXPECT_EQ(growing_here(), 1) << c.kind;
    // One hidden frame is already spent. For a Bobomb, 9 - 1 = 8 more steps take the animation
    // from 1 to 9 with the bomb still invisible, and the next step shows it.
    board.step(c.hidden_frames - 1);
    EXPECT_FALSE(b->visible) << c.kind;
    EXPECT_EQ(growing_here(), c.hidden_frames) << c.kind;
    board.step();
    EXPECT_TRUE(b->visible) << c.kind << " shows as its growing animation ends";
    EXPECT_EQ(growing_here(), 0) << c.kind;
  }
}

TEST(BombCreation, EmpressAnnouncesItself) {
  PlayBoard board = PlayBoard::bombs_alone();
  // The test never steps the board, so the sound has to be played by the time the bomb has been
  // put down.
  board.bomb<Empress>(3, 0, 15);
  EXPECT_EQ(board.sound_count("empress_sound"), 1);
}

// ---- Defusing ------------------------------------------------------------------------------------

TEST(Defuse, PointsCountersAndRuby) {
  struct Case {
    const char* kind;
    int countdown;
    double points;
    int close_miss;
    double pulse;
    const char* leaves;
    int rubies;
  };
  // Points are the countdown times 1 for a Bobomb, 2 for a Lemonka and 3 for an Empress: a Lemonka
  // at 10 pays 20, an Empress at 15 pays 45. A close miss counts at a countdown of exactly 1, not
  // at 0. Only the Empress leaves a ruby.
  const Case cases[] = {
      {"Bobomb", 1, 1, 1, 1.1, "defused_bomb", 0},       {"Bobomb", 7, 7, 0, 1.1, "defused_bomb", 0},
      {"Lemonka", 1, 2, 1, 1.15, "defused_lemonka", 0},  {"Lemonka", 10, 20, 0, 1.15, "defused_lemonka", 0},
      {"Empress", 15, 45, 0, 1.3, "defused_empress", 1}, {"Empress", 1, 3, 1, 1.3, "defused_empress", 1},
      {"Bobomb", 0, 0, 0, 1.1, "defused_bomb", 0},  // scheduled to go off next frame: defused first
  };
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    auto* b = static_cast<Bomb*>(board.put(c.kind, 2, 4));
    // Overwrites the countdown the bomb was created with, so each row decides for itself how close
    // to the explosion the defusal comes.
    b->countdown = c.countdown;
    // Copied before the step because the defusal removes the bomb, and the remains and the ruby
    // are later compared with where it stood.
    const double bx = b->x, by = b->y;
    board.put_hero_box(2, 4);
    board.step();
    const std::string what = std::string(c.kind) + " at " + std::to_string(c.countdown);
    EXPECT_FALSE(board.world().exists<Bomb>()) << what;
    EXPECT_FALSE(board.world().exists<bomb_marker>()) << what;
    EXPECT_FALSE(board.world().exists<explosion_parent>()) << what;
    EXPECT_EQ(board.globals().skoras, c.points) << what;
    ASSERT_TRUE(board.world().exists<tekstas>()) << what;
    EXPECT_EQ(board.world().first<tekstas>()->skorelis, c.points) << what;
    const kontroleris& k = board.ctl();
    EXPECT_EQ(k.close_miss, c.close_miss) << what;
    // Exactly one of the three counters may move. Which one belongs to which kind is checked in
    // CollectedCounterOfEachKind.
    EXPECT_EQ(k.bobombs_collected + k.lemonkas_collected + k.empresses_collected, 1) << what;
    // The pulse and the blink below are compared exactly in the frame of the defusal, so any
    // fading applied within that same step would break both checks.
    EXPECT_EQ(k.score_scale, c.pulse) << what;
    EXPECT_EQ(k.blinking_impact, 0.4) << what;
    EXPECT_EQ(board.sound_count("defused"), 1) << what;
    Instance* left = nullptr;
    // Looks through all defuse animations by object name, so left stays null if the bomb leaves
    // the remains of another kind. The assertion after the loop guards the position checks.
    for (Instance* i : board.world().all<defuse_animation>())
      if (std::string(i->object_name()) == c.leaves) left = i;
    ASSERT_NE(left, nullptr) << what;
    EXPECT_EQ(left->x, bx);
    EXPECT_EQ(left->y, by);
    EXPECT_EQ(board.world().count<flying_ruby>(), c.rubies) << what;
    if (c.rubies) {
      // The ruby starts 50 right of and 75 below the bomb's own position, unlike the victory
      // sweep, where it is expected at the centre of the cell.
      EXPECT_EQ(board.world().first<flying_ruby>()->x, bx + 50);
      EXPECT_EQ(board.world().first<flying_ruby>()->y, by + 75);
    }
  }
}

TEST(Defuse, CollectedCounterOfEachKind) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(0, 0, 5);
  board.bomb<Lemonka>(2, 0, 5);
  board.bomb<Empress>(4, 0, 5);
  // One bomb is taken per step, in the order they were placed. The total of 30 needs each to be
  // worth its full 5, so no countdown may drop during these three frames.
  for (int c : {0, 2, 4}) {
    board.put_hero_box(c, 0);
    board.step();
  }
  EXPECT_EQ(board.ctl().bobombs_collected, 1);
  EXPECT_EQ(board.ctl().lemonkas_collected, 1);
  EXPECT_EQ(board.ctl().empresses_collected, 1);
  EXPECT_EQ(board.globals().skoras, 5 + 10 + 15);
}

TEST(Defuse, HeroOnANewBombTakesItsGrowingAnimationToo) {
  PlayBoard board = PlayBoard::bombs_alone();
  // No step comes between the bomb and the hero's box, so the defusal hits while the bomb is still
  // growing. It pays in full all the same: 10 x 2 = 20.
  board.bomb<Lemonka>(5, 5, 10);
  board.put_hero_box(5, 5);
  board.step();
  EXPECT_FALSE(board.world().exists<Bomb>());
  EXPECT_FALSE(board.world().exists<growing_animation>());
  EXPECT_EQ(board.globals().skoras, 20);
}

TEST(Defuse, ANewBestIsWrittenInClassicAndTimeTrial) {
  for (int mode : {1, 2}) {
    // Both saved bests start at 3, and the Lemonka pays 4 x 2 = 8, enough to beat either. A write
    // to the wrong mode's key would therefore show.
    PlayBoard board = PlayBoard::bombs_alone(mode, played_before("highscore_adventure=3\nhighscore_time_trial=3\n", 1));
    board.bomb<Lemonka>(1, 1, 4);
    board.put_hero_box(1, 1);
    board.step();
    EXPECT_EQ(board.globals().highscoras, 8) << "mode " << mode;
    // Reads the save straight after the step, so the best must reach the file at the defusal and
    // not at the end of the run. The default of -1 tells a missing key from a stored value.
    const IniFile f(board.game().save_path());
    EXPECT_EQ(f.read_real("score_section", mode == 1 ? "highscore_adventure" : "highscore_time_trial", -1), 8);
    EXPECT_EQ(f.read_real("score_section", mode == 1 ? "highscore_time_trial" : "highscore_adventure", -1), 3);
  }
}

TEST(Defuse, CombatNeverWritesABest) {
  for (int mode : {3, 4}) {
    PlayBoard board = PlayBoard::bombs_alone(mode, played_before("highscore_adventure=3\nhighscore_time_trial=3\n", 1));
    // Taken from the running game instead of assumed, so the test fixes only that combat leaves
    // the value alone, not what it is.
    const double best_before = board.globals().highscoras;
    // Worth 15 x 3 = 45, far above the saved 3, so only the mode can be what keeps the best from
    // changing.
    board.bomb<Empress>(1, 1, 15);
    board.put_hero_box(1, 1);
    board.step();
    EXPECT_EQ(board.globals().skoras, 45) << "mode " << mode;
    EXPECT_EQ(board.globals().highscoras, best_before) << "mode " << mode;
    const IniFile f(board.game().save_path());
    EXPECT_EQ(f.read_real("score_section", "highscore_adventure", -1), 3);
    EXPECT_EQ(f.read_real("score_section", "highscore_time_trial", -1), 3);
  }
}

// ---- Victory sweep -------------------------------------------------------------------------------

TEST(VictorySweep, TurnsBombsIntoRubiesWithoutPoints) {
  for (const char* kind : {"Bobomb", "Lemonka", "Empress"}) {
    PlayBoard board = PlayBoard::bombs_alone();
    auto* b = static_cast<Bomb*>(board.put(kind, 3, 1));
    b->countdown = 1;
    board.step();  // warning markers up
    auto& sweeper = board.put<Hero_victorious>(3, 1);
    // Gives the sweeper a 100 by 100 collision box from its own position, on the cell where the
    // bomb lies.
    sweeper.set_box(0, 0, 100, 100);
    board.step();
    EXPECT_FALSE(board.world().exists<Bomb>()) << kind;
    EXPECT_FALSE(board.world().exists<bomb_marker>()) << kind;
    // Defusing at a countdown of 1 would pay 1, 2 or 3 points by kind. The sweep pays none, and
    // instead gives one ruby for every kind, not just for the Empress.
    EXPECT_EQ(board.globals().skoras, 0) << kind;
    ASSERT_EQ(board.world().count<flying_ruby>(), 1) << kind;
    EXPECT_EQ(board.world().first<flying_ruby>()->x, board.centre(3, 1).x);
    EXPECT_EQ(board.world().first<flying_ruby>()->y, board.centre(3, 1).y);
    EXPECT_TRUE(board.world().exists<defuse_animation>()) << kind;
    EXPECT_EQ(board.sound_count("defused"), 1) << kind;
  }
}

// ---- The first Lemonka -----------------------------------------------------------------------------

struct Introduction {
  // Plain copies of what the board showed, because the board itself is destroyed when
  // first_lemonka returns.
  int not_appeared, special_markers, blocked, saved_check, banner_sounds;
};

Introduction first_lemonka(int saved_check, int tutorialstep, int lemonkas = 1) {
  PlayBoard board = PlayBoard::bombs_alone(1, played_before("", saved_check));
  board.hero().tutorialstep = tutorialstep;
  // Cleared first, so that a 1 read back below can only come from the Lemonka's introduction.
  board.hero().blocked = 0;
  board.bomb<Bobomb>(0, 0, 1);
  board.step();  // an ordinary warning on the board
  // Further Lemonkas go diagonally, (3, 4) then (4, 5), so they share no row or column. Nothing is
  // stepped after this loop: all that is read below has to happen as the Lemonka is created.
  for (int i = 0; i < lemonkas; ++i) board.put<Lemonka>(3 + i, 4 + i);
  Introduction out{};
  out.not_appeared = board.ctl().lemonkas_have_not_appeared_yet;
  const Lemonka& first = *board.world().first<Lemonka>();
  for (bomb_marker* m : board.world().all<bomb_marker>()) {
    if (m->sprite_index != "lemonka_special_marker") continue;
    ++out.special_markers;
    EXPECT_EQ(m->depth, 9);
    EXPECT_TRUE(m->x == first.x || m->y == first.y);
    EXPECT_FALSE(m->x == first.x && m->y == first.y) << "none on its own cell";
  }
  // These checks hold only when the full introduction ran. Otherwise the Bobomb's ordinary markers
  // are still up and the total would not be 12.
  if (out.special_markers) {
    EXPECT_EQ(board.world().count<bomb_marker>(), 12) << "the ordinary markers were cleared";
    EXPECT_EQ(first.children.size(), 12u);
    EXPECT_EQ(board.hero().timer[Hero_object::timer_unblock], 78);
  }
  out.blocked = board.hero().blocked;
  out.saved_check = static_cast<int>(board.game().stored("score_section", "lemonka_check"));
  out.banner_sounds = board.sound_count("new_notification");
  return out;
}

TEST(FirstLemonka, PausesAndMarksItsLinesForAPlayerWhoNeverSawOne) {
  // Step 6 is the lowest step tried here that brings the introduction; step 5 below brings none.
  // The saved flag goes from 0 to 1, so a later run gets only the banner.
  const Introduction i = first_lemonka(0, 6);
  EXPECT_EQ(i.not_appeared, 0);
  EXPECT_EQ(i.special_markers, 12);
  EXPECT_EQ(i.blocked, 1);
  EXPECT_EQ(i.saved_check, 1);
  EXPECT_EQ(i.banner_sounds, 1);
}

TEST(FirstLemonka, ASeasonedPlayerGetsOnlyTheBanner) {
  const Introduction i = first_lemonka(1, 7);
  EXPECT_EQ(i.not_appeared, 0);
  EXPECT_EQ(i.special_markers, 0);
  EXPECT_EQ(i.blocked, 0);
  EXPECT_EQ(i.banner_sounds, 1);
}

TEST(FirstLemonka, NothingDuringTheTutorialSteps) {
  const Introduction i = first_lemonka(0, 5);
  EXPECT_EQ(i.not_appeared, 1);
  EXPECT_EQ(i.special_markers, 0);
  EXPECT_EQ(i.blocked, 0);
  EXPECT_EQ(i.saved_check, 0);
  EXPECT_EQ(i.banner_sounds, 0);
}

TEST(FirstLemonka, OnlyTheFirstOfARunIsIntroduced) {
  // Two Lemonkas, yet 12 markers and one banner, not 24 and two: the first one uses up the
  // introduction.
  const Introduction i = first_lemonka(0, 6, 2);
  EXPECT_EQ(i.special_markers, 12);
  EXPECT_EQ(i.banner_sounds, 1);
}

}  // namespace
}  // namespace vk
