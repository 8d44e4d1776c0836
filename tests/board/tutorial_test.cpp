// The tutorial run played through the real frame loop, the mission panel of every run, the hand
// pointers and the feature tips.
#include "board/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial_hands.h"
#include "bombs/bombs.h"
#include "bombs/explosions.h"
#include "bombs/markers.h"
#include "frontend/shop.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::RecordingCanvas;

constexpr int kUp = Hero_object::dir_up, kRight = Hero_object::dir_right, kDown = Hero_object::dir_down,
              kLeft = Hero_object::dir_left;
// The script's one move per step, 1 to 5.
constexpr int kScript[5] = {kRight, kRight, kUp, kRight, kRight};

std::string tutorial_save(const std::string& more = "") {
  // The extra lines are appended as they are, so the caller ends each with a line break.
  return testing::savedata("tutorial_completion=0\nlemonka_check=1\n" + more);
}

class TutorialRun {
 public:
  explicit TutorialRun(int mode = 1, const std::string& save = tutorial_save()) : game(save) { game.start_run(mode); }

  // The objects are looked up on every call because a restart replaces them, and a reference kept
  // across one would dangle. The hero and the controller must exist, while panel() may return null
  // once the panel has left.
  Hero_object& hero() { return *game.world().first<Hero_object>(); }
  Tutoriall_controller* panel() { return game.world().first<Tutoriall_controller>(); }
  kontroleris& ctl() { return *game.world().first<kontroleris>(); }
  std::pair<int, int> hero_cell() {
    const BoardGeometry b = board_of(game.world());
    return {b.column_of(hero().x), b.row_of(hero().y)};
  }
  // Steps until the hero would take a swipe: its entry or the step's words are over, no move or
  // placement is pending and no blast is on the board.
  void wait_until_free() {
    // The limit of 400 frames turns a hero who stays blocked into a failed test instead of an
    // endless loop.
    for (int i = 0; i < 400; ++i) {
      const Hero_object& h = hero();
      if (!h.blocked && h.active == 1 && h.zingsniu_kiekis == 0 && h.timer[Hero_object::timer_placement] < 0 &&
          !game.world().exists<explosion_parent>())
        return;
      game.step();
    }
    // FAIL leaves this function but not its caller, so the test goes on after it. It also needs a
    // void return type, as do the assertions in play_through().
    FAIL() << "the hero never became free";
  }
  void swipe(int d) {
    // Screen y grows downward, so an upward swipe is -40. A direction matching none of the four
    // gives a swipe of zero length.
    const double dx = d == kRight ? 40 : d == kLeft ? -40 : 0, dy = d == kDown ? 40 : d == kUp ? -40 : 0;
    game.swipe(dx, dy);
  }
  // Plays the script's moves up to and including step `last`.
  void play_through(int last) {
    // With `last` at 0 the loop does nothing and the call just waits for step 1. The final wait
    // lets the last move's placement finish, so play_through(5) leaves the hero free at step 6.
    for (int step = 1; step <= last; ++step) {
      wait_until_free();
      ASSERT_EQ(hero().tutorialstep, step);
      swipe(kScript[step - 1]);
    }
    wait_until_free();
  }
  double saved_completion() {
    const IniFile f(game.save_path());
    // The fallback of -1 keeps a missing key apart from a stored 0.
    return f.read_real("score_section", "tutorial_completion", -1);
  }

  GameWorld game;
};

// The whole tutorial: at every step each wrong swipe does nothing and the right one moves the hero to
// the script's cell; step 6 is reached with no restart, the first free move reaches step 7, and only
// then is completion saved.
TEST(Tutorial, TheScriptPlaysThroughToFreePlay) {
  struct Expect {
    int col, row;  // where the step's move ends
  };
  // From (3, 3) the script goes right to (4, 3) and (5, 3), up to (5, 2), right to (6, 2), and
  // right again over the edge, which brings the hero back in at column 0 of the same row.
  const Expect after[5] = {{4, 3}, {5, 3}, {5, 2}, {6, 2}, {0, 2}};
  TutorialRun run;
  for (int step = 1; step <= 5; ++step) {
    run.wait_until_free();
    ASSERT_EQ(run.hero().tutorialstep, step);
    // The loop needs the four directions to be consecutive numbers, with up the lowest and left
    // the highest.
    for (int d = kUp; d <= kLeft; ++d) {
      if (d == kScript[step - 1]) continue;
      const int turns = run.ctl().turn_count;
      run.swipe(d);
      // A move leads to its placement about nine frames after it starts, so 12 frames would reveal
      // a wrong swipe that was taken, through the turn count or the step.
      run.game.step(12);
      EXPECT_EQ(run.ctl().turn_count, turns) << "step " << step << " direction " << d;
      EXPECT_EQ(run.hero().tutorialstep, step);
    }
    run.swipe(kScript[step - 1]);
    // Four frames bring the hero into the next cell but not yet to the placement, so completion is
    // read while the step is still under way.
    run.game.step(4);
    EXPECT_EQ(run.hero_cell(), std::make_pair(after[step - 1].col, after[step - 1].row)) << "step " << step;
    EXPECT_EQ(run.saved_completion(), 0) << "step " << step;
  }
  run.wait_until_free();
  EXPECT_EQ(run.hero().tutorialstep, 6);
  EXPECT_EQ(run.ctl().turn_count, 5) << "no restart on the way";
  EXPECT_EQ(run.saved_completion(), 0);
  EXPECT_FALSE(run.game.world().exists<shop_button>()) << "a Classic beginner gets no shop";
  // Step 6 has no scripted direction, so down is accepted here. Its placement moves the hero to
  // step 7 and writes completion.
  run.swipe(kDown);
  run.wait_until_free();
  EXPECT_EQ(run.hero().tutorialstep, 7);
  EXPECT_EQ(run.saved_completion(), 1);
  ASSERT_NE(run.panel(), nullptr);
  EXPECT_EQ(run.panel()->sliding_down, 1);
  run.game.step(40);
  EXPECT_EQ(run.panel(), nullptr) << "the panel leaves 40 frames after the first placement";
}

TEST(Tutorial, TheScriptedLayoutOfEachStep) {
  struct Placed {
    int col, row;
    const char* object;
    int countdown;  // bombs only
  };
  TutorialRun run;
  const BoardGeometry b = board_of(run.game.world());
  // Looks for a bomb before a target, so a target that failed to go when its bomb appeared is
  // caught by the totals further down and not here.
  auto object_at = [&](int col, int row) -> Instance* {
    const CellCorner c = b.corner(col, row);
    if (Instance* i = run.game.world().at_point<Bomb>(c.x + kTutorialProbe, c.y + kTutorialProbe)) return i;
    return run.game.world().at_point<Target>(c.x + kTutorialProbe, c.y + kTutorialProbe);
  };
  // A target of one step is a bomb in the next, with countdown 1 where it must blow during that
  // step's move and 10 otherwise. In step 3 the 3x3 blast from (4, 4) covers (5, 3), so the hero
  // goes up. In step 4 the Lemonka on (5, 0) sweeps column 5. In step 5 (4, 4) sets off (5, 5),
  // that sets off the Lemonka on (6, 6), and its line up column 6 would hit a hero still on (6,
  // 2).
  const std::vector<Placed> layouts[6] = {
      {{5, 3, "Bobomb_target", 0}},
      {{5, 3, "Bobomb", 10}, {4, 4, "Bobomb_target", 0}},
      {{4, 4, "Bobomb", 1}, {5, 0, "Lemonka_target", 0}},
      {{5, 0, "Lemonka", 1}, {4, 4, "Bobomb_target", 0}, {5, 5, "Bobomb_target", 0}, {6, 6, "Lemonka_target", 0}},
      {{4, 4, "Bobomb", 1}, {5, 5, "Bobomb", 10}, {6, 6, "Lemonka", 10}, {0, 4, "Bobomb_target", 0}},
      {{0, 4, "Bobomb", 10}},
  };
  for (int step = 1; step <= 6; ++step) {
    run.wait_until_free();
    ASSERT_EQ(run.hero().tutorialstep, step);
    int bombs = 0, targets = 0;
    for (const Placed& p : layouts[step - 1]) {
      Instance* i = object_at(p.col, p.row);
      ASSERT_NE(i, nullptr) << "step " << step << " " << p.object;
      EXPECT_STREQ(i->object_name(), p.object) << "step " << step;
      if (auto* bomb = dynamic_cast<Bomb*>(i)) {
        ++bombs;
        EXPECT_EQ(bomb->countdown, p.countdown) << "step " << step << " " << p.object;
        // The image shown must match the countdown, so a scripted bomb has to set both.
        EXPECT_EQ(bomb->image_index, p.countdown) << "step " << step;
      } else {
        ++targets;
      }
    }
    // The table was checked cell by cell. Comparing totals also catches a bomb or target that is
    // on the board but not in the table.
    EXPECT_EQ(run.game.world().count<Bomb>(), bombs) << "step " << step;
    EXPECT_EQ(run.game.world().count<Target>(), targets) << "step " << step;
    if (step <= 5) run.swipe(kScript[step - 1]);
  }
}

TEST(Tutorial, TheBobombDefusedInStepTwoGivesTenPoints) {
  TutorialRun run;
  run.play_through(1);
  ASSERT_EQ(run.game.globals().skoras, 0);
  // The second move ends on (5, 3), where the target of step 1 has become a Bobomb, so it is the
  // bomb that gets defused here.
  run.swipe(kRight);
  run.game.step(4);
  EXPECT_EQ(run.game.globals().skoras, 10);
  EXPECT_EQ(run.ctl().bobombs_collected, 1);
}

TEST(Tutorial, NoSwipeWhileAnExplosionLasts) {
  TutorialRun run;
  run.play_through(2);
  ASSERT_EQ(run.hero().tutorialstep, 3);
  run.swipe(kUp);
  // The Bobomb on (4, 4) blows while the hero stands on (5, 2); up is the step's own direction.
  for (int i = 0; i < 10 && !run.game.world().exists<explosion_parent>(); ++i) run.game.step();
  ASSERT_TRUE(run.game.world().exists<explosion_parent>());
  const int turns = run.ctl().turn_count;
  // Up is the direction step 3 allows, so a refusal can only come from the explosion and not from
  // the script.
  run.swipe(kUp);
  run.game.step(4);
  EXPECT_EQ(run.ctl().turn_count, turns);
  EXPECT_EQ(run.hero_cell(), std::make_pair(5, 2));
  EXPECT_EQ(run.hero().tutorialstep, 3) << "the placement waits for the blast too";
}

TEST(Tutorial, ABlastInAnyStepStartsTheTutorialOver) {
  for (int step = 1; step <= 5; ++step) {
    TutorialRun run;
    run.play_through(step - 1);
    ASSERT_EQ(run.hero().tutorialstep, step);
    Hero_object& h = run.hero();
    // The hero's position is a cell corner, so adding 50 puts the flame in the middle of the
    // hero's cell.
    run.game.world().create<wave1>(h.x + 50, h.y + 50);
    run.game.step(2);
    ASSERT_TRUE(run.game.world().exists<Hero_object>()) << step;
    // The hero is fetched again because the blast restarts the room, after which `h` refers to an
    // object that is gone.
    EXPECT_EQ(run.hero().tutorialstep, 1) << step;
    EXPECT_EQ(run.game.globals().skoras, 0) << step;
    EXPECT_EQ(run.game.world().count<Bobomb_target>(), 1) << step;
    EXPECT_EQ(run.saved_completion(), 0) << step;
  }
}

// Quitting before the first free move leaves the tutorial to be played again.
TEST(Tutorial, LeavingBeforeStepSevenReplaysTheTutorial) {
  TutorialRun run;
  run.play_through(5);
  ASSERT_EQ(run.hero().tutorialstep, 6);
  // Completion is still 0 in the save at step 6, so a restarted room has to begin the script again
  // at step 1.
  run.game.world().restart_room();
  run.game.step();
  EXPECT_EQ(run.hero().tutorialstep, 1);
  EXPECT_EQ(run.ctl().tutorial_complete, 0);
}

TEST(Tutorial, TheNextRunAfterCompletionShowsTheMissionOnly) {
  TutorialRun run;
  run.play_through(5);
  run.swipe(kRight);
  run.wait_until_free();
  ASSERT_EQ(run.saved_completion(), 1);
  run.game.world().restart_room();
  // Enough frames for the panel to finish its slide of 34 before it is drawn. A run with
  // completion saved starts at step 6, past the script's words.
  run.game.step(41);
  EXPECT_EQ(run.hero().tutorialstep, 6);
  RecordingCanvas rec;
  run.panel()->on_draw(rec);
  EXPECT_FALSE(rec.has_sprite("vulk_avatar#0"));
  EXPECT_FALSE(rec.has_text("to move."));
  EXPECT_TRUE(rec.has_text("BEGINNER: SCORE "));
}

TEST(Tutorial, TimeTrialGoesOnWith1700FramesAfterTheScript) {
  TutorialRun run(2, tutorial_save("highscore_time_trial=250\n"));
  run.play_through(5);
  ASSERT_EQ(run.hero().tutorialstep, 6);
  EXPECT_EQ(run.ctl().time_left, 1700);
  EXPECT_TRUE(run.game.world().exists<shop_button>());
  // The hero is free but has not moved, so these 20 frames must take nothing off the clock.
  run.game.step(20);
  EXPECT_EQ(run.ctl().time_left, 1700) << "the clock waits for the first free move";
  run.swipe(kRight);
  run.wait_until_free();
  run.game.step(10);
  EXPECT_LT(run.ctl().time_left, 1700);
}

TEST(Tutorial, ClassicAfterTheScriptShowsTheStageLineOfItsBlastsAndHasNoClock) {
  TutorialRun run;
  run.play_through(4);
  run.swipe(kRight);
  // Stops in the very frame that reaches step 6. wait_until_free() could run on for more frames,
  // and horizontal_line drops by 2 in each, so the value below would no longer fit: 3 blasts give
  // 60 - 2 = 58 here.
  for (int i = 0; i < 200 && run.hero().tutorialstep < 6; ++i) run.game.step();
  ASSERT_EQ(run.hero().tutorialstep, 6);
  const int blasts = run.ctl().explosions_number;
  EXPECT_GE(blasts, 3) << "the chain of step 5";
  // Set at the placement, then lowered by 2 in the controller's own step of the same frame.
  EXPECT_EQ(run.ctl().horizontal_line, 20.0 * blasts - 2);
  EXPECT_EQ(run.ctl().time_left, 0);
  EXPECT_EQ(run.game.sound_count("quick_menu_whoosh"), 2) << "at step 2 and at the end of the script";
}

// ---- The controller's slides and pulses ----

TEST(TutorialPanel, SlidesInOverThirtyFourFramesAndThenFreesTheHero) {
  GameWorld game(tutorial_save());
  game.start_run(1);
  Tutoriall_controller& t = *game.world().first<Tutoriall_controller>();
  EXPECT_EQ(t.slide_height, 500);
  // 33 frames must leave some height and the next must bring exactly 0, which fixes the slide at
  // 34 frames.
  game.step(33);
  EXPECT_GT(t.slide_height, 0);
  game.step();
  EXPECT_EQ(t.slide_height, 0);
  Hero_object& h = *game.world().first<Hero_object>();
  // Blocks the hero by hand, as nothing else does so at this point, to show that the resting panel
  // clears the flag within a frame.
  h.blocked = 1;
  game.step();
  EXPECT_EQ(h.blocked, 0) << "the panel in place frees the hero";
  // Back to the entry spin, as after a skin change in the shop: the spin's end frees it, not the panel.
  h.return_to_entry();
  for (int i = 0; i < 7; ++i) {
    game.step();
    EXPECT_EQ(h.blocked, 1) << i;
  }
  game.step();
  EXPECT_EQ(h.blocked, 0);
}

TEST(TutorialPanel, EachStepBlocksTheHeroUntilItsWordsAreInPlace) {
  TutorialRun run;
  run.play_through(1);
  ASSERT_EQ(run.hero().tutorialstep, 2);
  run.swipe(kRight);
  int blocked_frames = 0;
  // 80 frames span the move, its placement and the whole slide of the next words. The blocked
  // frames are counted, not assumed to begin at a fixed frame.
  for (int i = 0; i < 80; ++i) {
    run.game.step();
    if (run.hero().blocked) ++blocked_frames;
  }
  EXPECT_EQ(run.hero().tutorialstep, 3);
  EXPECT_EQ(blocked_frames, 33);
}

TEST(TutorialPanel, TheWordsFadeWhenAMoveStartsUntilTheNextStepsSlideIn) {
  TutorialRun run;
  run.wait_until_free();
  Tutoriall_controller& t = *run.panel();
  run.swipe(kRight);
  // The move started in the swipe's second frame, and the fade with it.
  for (double expected = 0.8; expected > 0.05; expected -= 0.1) {
    EXPECT_NEAR(t.words_alpha, expected, 1e-9);
    EXPECT_EQ(t.words_alpha_state, 1);
    run.game.step();
  }
  // The placement, nine frames after the move's start: the next step's words, whole, from below.
  EXPECT_EQ(run.hero().tutorialstep, 2);
  EXPECT_EQ(t.words_alpha, 1);
  EXPECT_EQ(t.words_alpha_state, 0);
  EXPECT_GT(t.slide_height, 400);
}

TEST(TutorialPanel, TheRankBeingPlayedForPulses) {
  GameWorld game(testing::played_before());
  game.start_run(1);
  Tutoriall_controller& t = *game.world().first<Tutoriall_controller>();
  while (t.slide_height != 0) game.step();
  // The value rises by 0.2 up to a cap of 0.9, then falls by 0.2 down to a floor of 0.4. After the
  // first climb from 0 it repeats every six frames: 0.4, 0.6, 0.8, 0.9, 0.7, 0.5.
  const double expected[] = {0, 0.2, 0.4, 0.6, 0.8, 0.9, 0.7, 0.5, 0.4, 0.6, 0.8, 0.9};
  for (double e : expected) {
    EXPECT_NEAR(t.final_sprite_index, e, 1e-9);
    game.step();
  }
}

TEST(TutorialPanel, CompletionIsWrittenAtEveryRunsFirstPlacement) {
  GameWorld game(testing::savedata("tutorial_completion=1\n"));
  game.start_run(1);
  // Puts the stored value back to 0 after the run has started, so a 1 read later must have been
  // written by this run's first placement.
  IniFile(game.save_path()).write_real("score_section", "tutorial_completion", 0);
  Hero_object& h = *game.world().first<Hero_object>();
  Tutoriall_controller& t = *game.world().first<Tutoriall_controller>();
  game.step(40);
  // Sets up by hand what a first placement would do, so the panel's part can be checked without
  // playing a move.
  h.tutorialstep = 7;
  t.begin_slide_away();
  game.step();
  EXPECT_EQ(t.active, 0);
  EXPECT_EQ(t.timer[Tutoriall_controller::timer_gone], 40);
  EXPECT_EQ(game.stored("score_section", "tutorial_completion"), 1);
  EXPECT_EQ(t.slide_from_tuttext, -15);
  EXPECT_EQ(t.slide_to_tuttext, 200);
}

// ---- Drawing ----

// Texts of a drawing pass that are not the grey copies under highlighted words, in order.
std::string drawn_words(const RecordingCanvas& rec, Color shadow = {155, 155, 155}) {
  std::string s;
  for (const auto& t : rec.texts)
    if (!(t.color == shadow)) s += t.s;
  return s;
}

TEST(TutorialDrawing, TheMissionOfEachRankAndMode) {
  struct Case {
    int mode;
    const char* save_line;
    const char* mission;
    const char* number;
  };
  // At a best of 2000 the number is the next goal, 3000. At 3000 no higher goal is left, so the
  // number stays the same and the rank's name changes.
  const Case cases[] = {
      {1, "", "BEGINNER: SCORE 100!", "100"},
      {1, "highscore_adventure=2000\n", "GENERALISSIMUS: 3000!", "3000"},
      {1, "highscore_adventure=3000\n", "VULKNOGG: SCORE 3000!", "3000"},
      {2, "highscore_time_trial=300\n", "ADVANCED: SCORE 400!", "400"},
      {3, "", "PLAYER 1:45 seconds to shine!", "1"},
      {4, "", "PLAYER 2:45 seconds to shine!", "2"},
  };
  for (const Case& c : cases) {
    GameWorld game(testing::played_before(c.save_line));
    game.start_run(c.mode);
    game.step(40);
    RecordingCanvas rec;
    game.world().first<Tutoriall_controller>()->on_draw(rec);
    EXPECT_EQ(drawn_words(rec), c.mission) << c.mode << " " << c.save_line;
    // The number stands out over a grey copy a little down and right.
    const Color highlight = c.mode >= 3 ? Color{250, 93, 41} : Color{239, 99, 56};
    const RecordingCanvas::TextCall* shadow = nullptr;
    const RecordingCanvas::TextCall* number = nullptr;
    // The number is drawn twice with the same text, so colour is what tells the grey copy from the
    // number on top. If a text came up more often, the last match would win.
    for (const auto& t : rec.texts) {
      if (t.s != c.number) continue;
      (t.color == Color{155, 155, 155} ? shadow : number) = &t;
    }
    ASSERT_NE(number, nullptr) << c.mission;
    ASSERT_NE(shadow, nullptr) << c.mission;
    EXPECT_EQ(number->color, highlight);
    EXPECT_EQ(shadow->x, number->x + 3);
    EXPECT_EQ(shadow->y, number->y + 3);
    EXPECT_TRUE(rec.has_sprite("sprite41#0"));
    EXPECT_TRUE(rec.has_sprite("shop_box#0"));
  }
}

TEST(TutorialDrawing, TheLadderShowsRanksWonAndThePulsingOne) {
  struct Case {
    int mode;
    const char* save_line;
    std::vector<int> frames;  // the squares' images in drawing order
  };
  // There are eight squares, and the rank being played for is drawn twice: its plain image 0, then
  // the pulsing one over it. A best of 200 gives two won ranks (1, 1), the third as 0 and 1, and
  // five more zeros, nine in all. At 3000 every rank is won, so nothing pulses and eight remain.
  // Mode 2 uses image 2 in place of 1.
  const Case cases[] = {
      {1, "highscore_adventure=200\n", {1, 1, 0, 1, 0, 0, 0, 0, 0}},
      {2, "highscore_time_trial=100\n", {2, 0, 2, 0, 0, 0, 0, 0, 0}},
      {1, "highscore_adventure=3000\n", {1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    GameWorld game(testing::played_before(c.save_line));
    game.start_run(c.mode);
    game.step(40);
    RecordingCanvas rec;
    game.world().first<Tutoriall_controller>()->on_draw(rec);
    const auto squares = rec.sprites_named("level_sprite");
    std::vector<int> frames;
    for (const auto& s : squares) frames.push_back(s.frame);
    EXPECT_EQ(frames, c.frames) << c.save_line;
    ASSERT_GE(squares.size(), 2u);
    EXPECT_EQ(squares[0].xscale, 0.4);
    EXPECT_EQ(squares[1].x - squares[0].x, 32);
    // The first square has the larger y, which is lower on the screen, so the row runs in a zigzag
    // of 32 px.
    EXPECT_EQ(squares[0].y - squares[1].y, 32) << "the first low, the next high";
  }
}

TEST(TutorialDrawing, EachStepsWordsWithTheirHighlightsAndOnADesktopWithoutTouchItsKeys) {
  struct Case {
    const char* words;
    const char* keys;  // the line a desktop without a touch screen adds
    std::vector<std::string> highlighted;
    Color color;
  };
  // Words run together here, as in "anywhereto", because the texts of separate draw calls are
  // joined with nothing between them.
  const Case cases[5] = {
      {"Swipe Right anywhereto move.", "(or the Right arrow key)", {"anywhere"}, {239, 99, 56}},
      {"Each turn,a Bomb appears.Defuse to score.", "", {"a Bomb"}, {20, 21, 27}},
      {"Remaining Dark Bombsexplode in 3x3 grids.Escape Up!",
       "(or the Up arrow key)",
       {"Dark Bombs", "3x3"},
       {20, 21, 27}},
      {"Green Bombs destroytwo crossing lines.Run Right!",
       "(or the Right arrow key)",
       {"Green Bombs", "two crossing lines"},
       {63, 127, 23}},
      {"Avoid Chain Reactions!Slide Right!", "(or the Right arrow key)", {"Chain Reactions"}, {239, 99, 56}},
  };
  struct System {
    OsKind os;
    bool touch;
    int w, h;
  };
  for (const System sys : {System{OsKind::android, true, 1080, 1920}, System{OsKind::ios, false, 1080, 1920},
                           System{OsKind::desktop, true, 700, 1280}, System{OsKind::desktop, false, 700, 1280}}) {
    // Both conditions count: the ios case has no touch flag and still gets no key line, and
    // neither does a desktop with touch.
    const bool keys = sys.os == OsKind::desktop && !sys.touch;
    GameWorld game(tutorial_save(), sys.os, sys.w, sys.h, 7, ServiceMode::fake, sys.touch);
    game.start_run(1);
    game.step(40);
    Hero_object& h = *game.world().first<Hero_object>();
    Tutoriall_controller& t = *game.world().first<Tutoriall_controller>();
    for (int step = 1; step <= 5; ++step) {
      // The step is set directly, with no move played, since the words drawn depend on the hero's
      // step.
      h.tutorialstep = step;
      RecordingCanvas rec;
      t.on_draw(rec);
      const Case& c = cases[step - 1];
      EXPECT_EQ(drawn_words(rec), std::string(c.words) + (keys ? c.keys : "")) << step << " " << keys;
      std::vector<std::string> coloured;
      for (const auto& tx : rec.texts) {
        if (tx.color == c.color) coloured.push_back(tx.s);
        EXPECT_GT(tx.y, 1032) << "under the board";
        EXPECT_LT(tx.y, 1260) << "above the screen's bottom";
      }
      // The comparison covers order as well as content, so the highlighted parts must be drawn in
      // reading order.
      EXPECT_EQ(coloured, c.highlighted) << step;
      EXPECT_EQ(rec.has_sprite("vulk_avatar#0"), step <= 2) << step;
    }
  }
}

// ---- Hand pointers ----

TEST(TutorialHands, EachStepShowsItsSwipeAndAMoveTakesTheHandAway) {
  struct Case {
    int step;
    bool up;
    double x;
  };
  for (const Case c : {Case{1, false, 100}, Case{3, true, 80}, Case{5, false, 100}}) {
    TutorialRun run;
    run.play_through(c.step - 1);
    Hero_object& h = run.hero();
    ASSERT_EQ(h.tutorialstep, c.step);
    while (!run.game.world().exists<parent_hand>()) run.game.step();
    pointing_hand* hand = run.game.world().first<pointing_hand>();
    ASSERT_EQ(run.game.world().count<parent_hand>(), 1);
    EXPECT_EQ(c.up, dynamic_cast<hand_up_object*>(hand) != nullptr) << c.step;
    EXPECT_EQ(hand->x, h.pradziax + c.x);
    EXPECT_EQ(hand->y, 800);
    const double start_x = hand->x, start_y = hand->y;
    const double dx = c.up ? 0 : 1, dy = c.up ? -1 : 0;
    // A press from 1.1 to 1.0 over ten frames, then a 20-frame slide at 20 px a frame with a trail.
    EXPECT_NEAR(hand->image_xscale, 1.09, 1e-9);
    run.game.step(9);
    EXPECT_EQ(hand->growing, 0);
    EXPECT_EQ(hand->image_xscale, 1);
    EXPECT_EQ(hand->x, start_x);
    // Five frames at 20 px make the 100 px checked next, along x for the right hand and upward for
    // the other.
    run.game.step(5);
    EXPECT_EQ(hand->x, start_x + 100 * dx) << c.step;
    EXPECT_EQ(hand->y, start_y + 100 * dy) << c.step;
    EXPECT_EQ(hand->sprite_index, c.up ? "hand_up" : "hand_right");
    const auto traces = run.game.world().all<left_trace>();
    ASSERT_FALSE(traces.empty());
    // Dropped before this frame's motion: 55 px left of the right hand, 50 px below the upward one.
    EXPECT_EQ(traces.back()->x, c.up ? hand->x : hand->x - 20 - 55);
    EXPECT_EQ(traces.back()->y, c.up ? hand->y + 20 + 50 : hand->y);
    // 9 + 5 + 16 makes 30 frames since the hand was first seen, so the one found now is a new hand
    // back at the start.
    run.game.step(16);
    ASSERT_EQ(run.game.world().count<parent_hand>(), 1) << "the gesture starts over every 30 frames";
    EXPECT_EQ(run.game.world().first<pointing_hand>()->x, start_x);
    EXPECT_EQ(run.game.world().first<pointing_hand>()->y, start_y);
    EXPECT_EQ(run.game.world().count<left_trace>(), 0) << "the old hand's trail goes with it";
    run.swipe(kScript[c.step - 1]);
    EXPECT_FALSE(run.game.world().exists<parent_hand>());
    // A timer left running would bring up another hand while the hero is moving.
    EXPECT_EQ(run.hero().timer[Hero_object::timer_hand], -1);
  }
}

// ---- Feature tips ----

TEST(FeatureTips, WrappedToTheWidthAndCentredOnTheirPoint) {
  struct Case {
    int message;
    double width;
    std::vector<std::string> lines;  // 20 px a character on the recording canvas
  };
  // At 20 px a character, "Level 2 brings two" is 18 characters or 360 px and fits into 400.
  // Adding " bombs" makes 480, so the line breaks before it. Numbers 100 and 109 lie just outside
  // the messages and must draw nothing.
  const Case cases[] = {
      {101, 1000, {"Level 2 brings two bombs every turn."}},
      {101, 400, {"Level 2 brings two", "bombs every turn."}},
      {103, 300, {"Beware Empress,", "the boss bomb!"}},
      {105, 800, {"Stunts, aka escaping chains-in-action,", "now score points. "}},
      {108, 2000, {"Congratulations! You won the game"}},
      {100, 1000, {}},
      {109, 1000, {}},
  };
  for (const Case& c : cases) {
    RecordingCanvas rec;
    GameWorld game;
    Tutoriall_controller& self = game.world().create<Tutoriall_controller>(0, 0);
    show_tutorial_message(self, rec, c.message, 50, 300, c.width);
    ASSERT_EQ(rec.texts.size(), c.lines.size()) << c.message << " " << c.width;
    // The block is centred on y 300 with 35 px between lines, so two lines sit at 282.5 and 317.5.
    // The size is cast before 1 is taken off, since an unsigned 0 would wrap round.
    const double first = 300 - 35 * (static_cast<double>(c.lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(rec.texts[i].s, c.lines[i]);
      EXPECT_EQ(rec.texts[i].font, "little_font");
      EXPECT_EQ(rec.texts[i].x, 50);
      EXPECT_EQ(rec.texts[i].y, first + 35 * static_cast<double>(i));
      EXPECT_EQ(rec.texts[i].color, kBlack);
    }
  }
  // The messages the drawing cases leave out are compared as plain text.
  EXPECT_EQ(tutorial_message_text(102), "Limonkas go off in crosses and score double.");
  EXPECT_EQ(tutorial_message_text(104), "Pits block your way and create a new map each game.");
  EXPECT_EQ(tutorial_message_text(106), "2 Ranks Left.");
  EXPECT_EQ(tutorial_message_text(107), "1 Rank Left.");
}

}  // namespace
}  // namespace vk
