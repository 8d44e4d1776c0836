// The victory sequence: the counters, the flight and the sweep, the closing piece's two roads, the
// banner's frame table and drawing, the victory bar's ordinal and its share button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/depths.h"
#include "board/hero_ghost.h"
#include "board/targets.h"
#include "bombs/bombs.h"
#include "bombs/level_messages.h"
#include "bombs/ruby.h"
#include "runend/pause.h"
#include "runend/victory.h"

namespace vk {
namespace {

using namespace testing;
using testing::played_before;

// A run past its entry and its first move, so that the clock and the victory bar may move.
struct VictoryRun {
  GameWorld game;
  // Any object pointer taken from `game` is valid from here on, since the entry has already been
  // stepped through. A later restart or room change builds a new hero, so a caller that does that
  // must step past the entry and set `tutorialstep` again itself.
  explicit VictoryRun(int mode, const std::string& save) : game(save) {
    game.start_run(mode);
    game.step_past_entry();
    hero().tutorialstep = 7;
  }
  // Looked up afresh at each call, so it still works after the room has been restarted. The result
  // is dereferenced without a null test: call it only while the room has its controller. The same
  // goes for `hero()` below.
  kontroleris& ctl() { return *game.world().first<kontroleris>(); }
  Hero_object& hero() { return *game.world().first<Hero_object>(); }
  World& world() { return game.world(); }
  // Raises the score to the run's goal; the hero sees it in the next frame.
  void win() {
    // Adds just the missing points, so the score lands on the goal rather than beyond it: with a
    // goal of 500 and a score of 120 it would add 380.
    add_score(ctl(), ctl().vic_condition - game.globals().skoras);
    game.step();
  }
  // Steps until `done` holds; false if it never did within `limit` frames.
  bool step_until(const std::function<bool()>& done, int limit = 1500) {
    // The condition is tested before each step, so one that holds already costs no frame and the
    // world stays in the very frame where it came true. The frame counts of the banner tests rest
    // on that.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game.step();
    }
    // The last step has not been tested inside the loop, so a limit of 25 means 25 steps and up to
    // 26 tests.
    return done();
  }
  // The usual way to reach a stage of the sequence: it stops in the first frame in which a `T` is
  // there, with the object as its creator and that frame left it.
  template <class T>
  bool step_until_exists(int limit = 1500) {
    return step_until([this] { return world().exists<T>(); }, limit);
  }
  // Left edge of column `c`, counted from 0 on a board of 100-pixel cells: column 6 starts 600
  // pixels right of the board's origin. Add 50 for the centre of the cell.
  double corner_x(int c) { return ctl().pradziax + 100.0 * c; }
  double corner_y(int r) { return ctl().pradziay + 100.0 * r; }
};

// One line of the save text, ending in a newline so that calls can be chained. In an INI file a
// key belongs to the section header before it, so the order of joining matters; the counters under
// `[victorious]` are written with this helper too.
std::string best(const char* key, double value) {
  return std::string(key) + "=" + IniFile::format_number(value) + "\n";
}

// A popup's button, as the pause menu has them.
class TestPopupButton : public pbutton {
  VK_OBJECT(TestPopupButton)
};

// ---- Pure rules ------------------------------------------------------------------------------------

TEST(VictoryOrdinal, Suffixes) {
  // The last two digits outrank the last one: 11, 12 and 13 take "th", and so do 111 to 113, while
  // 21, 121 and 1002 go by their final digit. The capitals of ST, ND and RD beside a small "th"
  // are part of what is expected.
  const std::pair<int, const char*> cases[] = {
      {1, "ST VICTORY!"},   {2, "ND VICTORY!"},   {3, "RD VICTORY!"},   {4, "th VICTORY!"},   {8, "th VICTORY!"},
      {10, "th VICTORY!"},  {11, "th VICTORY!"},  {12, "th VICTORY!"},  {13, "th VICTORY!"},  {21, "ST VICTORY!"},
      {22, "ND VICTORY!"},  {23, "RD VICTORY!"},  {100, "th VICTORY!"}, {111, "th VICTORY!"}, {112, "th VICTORY!"},
      {113, "th VICTORY!"}, {121, "ST VICTORY!"}, {1002, "ND VICTORY!"}};
  for (const auto& [n, suffix] : cases) EXPECT_EQ(victory_suffix(n), suffix) << n;
}

TEST(VictoryFireworks, PerRankDivisionAndLayers) {
  // Indexed by rank, 0 to 8. The values do not simply fall: rank 3 has 4 and rank 4 has 5 again,
  // so a formula in place of the table would have to reproduce that bump. The number of fireworks
  // in a layer is one less than this value.
  const int division[] = {12, 7, 5, 4, 5, 4, 4, 4, 3};
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(fireworks_division(k), division[k]) << k;
  // Condition, colour and offset of each layer, Classic and Time Trial.
  struct Row {
    int from_k;
    Color classic;
    double classic_offset;
    Color time_trial;
    double time_trial_offset;
  };
  // The two modes differ in the first two layers alone, which trade places: blue at offset 0 then
  // orange at 10 in Classic, the other way round in Time Trial. From the third layer on both
  // halves of a row are equal.
  const Row rows[] = {{0, {105, 151, 255}, 0, {239, 131, 68}, 10},   {1, {239, 131, 68}, 10, {105, 151, 255}, 0},
                      {2, {151, 255, 62}, 20, {151, 255, 62}, 20},   {3, {255, 67, 67}, 30, {255, 67, 67}, 30},
                      {4, {127, 129, 255}, 40, {127, 129, 255}, 40}, {5, {255, 64, 255}, 50, {255, 64, 255}, 50},
                      {6, {127, 255, 255}, 60, {127, 255, 255}, 60}, {7, {255, 255, 255}, 70, {255, 255, 255}, 70}};
  for (int k = 0; k <= 8; ++k)
    for (int mode : {1, 2}) {
      const auto layers = firework_layers(k, mode);
      // One layer at rank 0 and one more with each rank up to 7, where all eight rows are in use.
      // Rank 8 adds nothing, hence the `min`: ranks 7 and 8 both give 8. The size is asserted
      // first because it bounds the index into `rows`.
      ASSERT_EQ(layers.size(), static_cast<std::size_t>(std::min(k, 7) + 1)) << k;
      for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].color, mode == 1 ? rows[i].classic : rows[i].time_trial) << k << " " << i;
        EXPECT_EQ(layers[i].offset, mode == 1 ? rows[i].classic_offset : rows[i].time_trial_offset) << k << " " << i;
      }
    }
}

// ---- The victory moment and the counters -----------------------------------------------------------

TEST(VictoryCounters, OnlyTopRankVictoriesCount) {
  struct Case {
    int mode;
    std::string save;
    // The counters in memory run one ahead of those in the file: they read 1 with nothing stored,
    // and a first counted victory makes them 2 with 1 stored.
    double victories_c, victories_t;
    double stored_c, stored_t;  // -1: never written
  };
  // A best of 2000 or 3000 in Classic, or 800 in Time Trial beside a Classic 2000, makes the
  // victory count. With 4 stored the run begins at 5 in memory, so winning gives 6 there and 5 in
  // the file. The last two rows win below the top ranks and leave both places untouched.
  const Case cases[] = {
      {1, played_before(best("highscore_adventure", 2000)), 2, 1, 1, -1},
      {1, played_before(best("highscore_adventure", 3000)) + "[victorious]\nclassic_victories=4\n", 6, 1, 5, -1},
      {2, played_before(best("highscore_adventure", 2000) + best("highscore_time_trial", 800)), 1, 2, -1, 1},
      {1, played_before(best("highscore_adventure", 1500)), 1, 1, -1, -1},
      {2, played_before(best("highscore_adventure", 500) + best("highscore_time_trial", 300)), 1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    VictoryRun run(c.mode, c.save);
    run.win();
    // The sequence starts in all five cases, so an unchanged counter below comes from the rank and
    // not from a victory that failed to happen.
    ASSERT_TRUE(run.world().exists<victorious_start>());
    EXPECT_EQ(run.game.globals().victories_c, c.victories_c) << c.save;
    EXPECT_EQ(run.game.globals().victories_t, c.victories_t) << c.save;
    EXPECT_EQ(run.game.stored(save::kVictorious, "classic_victories"), c.stored_c) << c.save;
    EXPECT_EQ(run.game.stored(save::kVictorious, "time_trial_victories"), c.stored_t) << c.save;
    if (c.mode == 1) {
      EXPECT_EQ(run.game.sound_count("stunt"), 1);
    }
  }
}

// ---- Flight and sweep --------------------------------------------------------------------------------

TEST(VictoryFlight, FromTheHerosCellToTheTopLeftCell) {
  VictoryRun run(1, played_before());
  // Read before the win, so that the start of the flight is compared with the cell where the hero
  // stood when the goal was reached.
  const double hx = run.hero().x, hy = run.hero().y;
  run.win();
  victorious_start* start = run.world().first<victorious_start>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->x, hx + 50);
  EXPECT_EQ(start->y, hy + 50) << "at the hero's cell centre";
  EXPECT_EQ(run.ctl().victory_is_reached, 1);
  EXPECT_EQ(run.ctl().small_icon_show_mode, 7);
  EXPECT_EQ(run.game.sound_count("victorious_whoosh"), 1);
  // The piece removes itself on arrival, so the loop keeps its id and looks it up again after each
  // step instead of holding on to the pointer.
  const InstanceId id = start->id();
  int frames = 0;
  double last_angle = start->image_angle;
  while (run.world().find<victorious_start>(id) && frames < 60) {
    run.game.step();
    ++frames;
    if (auto* s = run.world().find<victorious_start>(id)) {
      EXPECT_EQ(s->image_angle, last_angle + 120);
      last_angle = s->image_angle;
    }
  }
  // From the middle cell: 300 pixels on both axes at 20 a frame along the diagonal, there within 21
  // pixels after 20 moves, gone in the frame after.
  EXPECT_EQ(frames, 21);
  Hero_victorious* sweeper = run.world().first<Hero_victorious>();
  ASSERT_NE(sweeper, nullptr);
  EXPECT_EQ(sweeper->x, run.ctl().pradziax);
  EXPECT_EQ(sweeper->y, run.ctl().pradziay);
  EXPECT_TRUE(run.world().exists<Hero_growing_animation>()) << "a trail behind the flight";
}

TEST(VictorySweep, VisitsEveryCellRowByRowThenHandsOver) {
  VictoryRun run(1, played_before());
  run.hero().not_victorious = 2;  // this board's sweep runs without a victory
  // Placed by hand on the top-left cell, where the flight would have left it, so that frame 0 of
  // the count is its creation and no banner comes in to change its pace.
  Hero_victorious& s = run.world().create<Hero_victorious>(run.corner_x(0), run.corner_y(0));
  const InstanceId id = s.id();
  // Frames after its creation at which it steps onto the next cell: first after 10, then every 8, and
  // every 5 once the banner has sped it up (here from its 20th cell).
  std::vector<int> moves;
  // Starts with the first cell, because the loop records changes of cell and the sweep never moves
  // onto the one it begins on. That is why 48 moves make 49 cells.
  std::set<std::pair<int, int>> cells = {{0, 0}};
  int frame = 0, last_cell = 0;
  while (run.world().find<Hero_victorious>(id) && frame < 500) {
    run.game.step();
    ++frame;
    Hero_victorious* h = run.world().find<Hero_victorious>(id);
    if (!h) break;
    // Cells numbered along the rows of seven, `i2` being the row and `i1` the column: row 2,
    // column 6 is cell 20, and the next is 21 at row 3, column 0.
    const int cell = h->i2 * 7 + h->i1;
    if (cell != last_cell) {
      EXPECT_EQ(cell, last_cell + 1) << "row by row, left to right";
      EXPECT_EQ(h->x, run.corner_x(h->i1));
      EXPECT_EQ(h->y, run.corner_y(h->i2));
      moves.push_back(frame);
      cells.insert({h->i1, h->i2});
      last_cell = cell;
      // Does by hand what the banner does in its frame 120, where this field reaches 0. It is set
      // after the step that reached cell 20, when the wait for cell 21 is already running, so the
      // faster pace shows one move later.
      if (cell == 20) h->victory_over = 0;
    }
  }
  ASSERT_EQ(moves.size(), 48u);
  EXPECT_EQ(cells.size(), 49u);
  const int literal[] = {10, 18, 26, 34};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(moves[static_cast<std::size_t>(i)], literal[i]);
  // Entry `i` is the move onto cell `i + 1`. The move from cell 20 to 21 is entry 20 and still
  // takes 8 frames; entry 21 is the first to take 5.
  for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_EQ(moves[i] - moves[i - 1], i <= 20 ? 8 : 5) << i;
  // In numbers: 10 frames, 20 waits of 8 and 27 of 5 put the last move at frame 305 and the
  // hand-over at 310, well inside the loop's cap of 500.
  EXPECT_EQ(frame, moves.back() + 5) << "the last firing, on the bottom-right cell, hands over";
  // As many slides as there are cells, so the bottom-right one sounds too, although no move
  // follows it.
  EXPECT_EQ(run.game.sound_count("victorious_slide"), 49);
  victorious_end* end = run.world().first<victorious_end>();
  ASSERT_NE(end, nullptr);
  // Created on the bottom-right cell's centre, it has made its first move off the screen already.
  EXPECT_NEAR(std::hypot(end->x - (run.corner_x(6) + 50), end->y - (run.corner_y(6) + 50)), 20.1, 1e-9);
  EXPECT_LT(end->x, run.corner_x(6) + 50);
  EXPECT_EQ(end->r, 69);
  EXPECT_EQ(end->sped, 3);
}

// ---- The two roads -----------------------------------------------------------------------------------

TEST(VictoryEnd, TargetsLeftOnTheBoardAreCollectedFirst) {
  // The two bests choose the two roads: with 0 the run would end, with 2000 it would go on behind
  // the victory bar. Collecting what is left has to come first on both.
  for (const double classic_best : {0.0, 2000.0}) {
    VictoryRun run(1, played_before(best("highscore_adventure", classic_best)));
    run.win();
    ASSERT_TRUE(run.step_until_exists<victorious_end>());
    // Made once the closing piece exists, so the sweep is past and cannot take this target itself.
    const double tx = run.corner_x(4), ty = run.corner_y(4);
    // The id is kept rather than the reference, since the object is gone by the end of the loop
    // below.
    const InstanceId target = run.world().create<Bobomb_target>(tx, ty).id();
    // Rubies of the sweep may land and go meanwhile: count the ones that appear from here on.
    std::set<InstanceId> seen, fresh;
    for (const flying_ruby* r : run.world().all<flying_ruby>()) seen.insert(r->id());
    auto note_rubies = [&] {
      for (const flying_ruby* r : run.world().all<flying_ruby>())
        if (!seen.count(r->id())) fresh.insert(r->id());
    };
    // Larger than any distance on the board, so the first comparison passes; after that the piece
    // must come strictly nearer in each frame until the target goes.
    double last = 1e9;
    while (run.world().find<Target>(target)) {
      victorious_end* end = run.world().first<victorious_end>();
      ASSERT_NE(end, nullptr) << classic_best << ": the piece waits for the target";
      const double d = std::hypot(end->x - (tx + 50), end->y - (ty + 50));
      EXPECT_LT(d, last) << classic_best << ": heading for the target";
      last = d;
      run.game.step();
      note_rubies();
    }
    // One target gives one ruby, and in the frame where it goes neither the bar, the results nor
    // the unlock message has been started yet.
    EXPECT_EQ(fresh.size(), 1u) << classic_best;
    EXPECT_FALSE(run.world().exists<victory_slider>());
    EXPECT_FALSE(run.world().exists<Replay>());
    EXPECT_FALSE(run.world().exists<level_message_beginning>());
  }
}

TEST(VictoryEnd, BelowTheTopRanksTheRunEnds) {
  struct Case {
    const char* what;
    std::string save;
    bool unlocks;
  };
  // Both saves win below the top ranks. They differ in what the other mode has reached, which
  // decides whether the unlock message comes before the results.
  const Case cases[] = {
      {"a rank above the other mode's unlocks a skin", played_before(), true},
      {"a rank the other mode holds already",
       played_before(best("highscore_adventure", 100) + best("highscore_time_trial", 200)), false},
  };
  for (const Case& c : cases) {
    VictoryRun run(1, c.save);
    run.win();
    // Waits for whichever of the two comes first, so a case that takes the wrong road fails at the
    // comparison with `unlocks` rather than by running out of frames.
    ASSERT_TRUE(run.step_until([&] {
      return run.world().exists<level_message_beginning>() || run.world().exists<Replay>();
    })) << c.what;
    victorious_end* end = run.world().first<victorious_end>();
    EXPECT_EQ(run.world().exists<level_message_beginning>(), c.unlocks) << c.what;
    if (c.unlocks) {
      EXPECT_EQ(end, nullptr) << "the unlock message takes the closing piece away";
      EXPECT_EQ(run.world().first<level_message_beginning>()->timer[victorious_end::kSkinMessageTimer], 1);
      run.game.step(30);
      // Thirty more frames would show a message created again and again by a timer or a closing
      // piece that kept on firing.
      EXPECT_EQ(run.world().count<level_message_beginning>(), 1) << "one message";
      EXPECT_FALSE(run.world().exists<Replay>()) << "the message brings the results later";
      continue;
    }
    ASSERT_NE(end, nullptr) << c.what;
    // The tolerance is about one move of the piece, which travels in steps of some 20 pixels and
    // so does not stop on an exact coordinate.
    EXPECT_NEAR(end->x, -150, 20) << c.what << ": off the top-left of the screen";
    EXPECT_LE(end->r, 1) << c.what << ": a trail piece every frame on the way out";
    run.game.step(30);
    // The closing piece lives on after it has brought the results, so this also checks that it
    // brings them once and not in each further frame.
    EXPECT_EQ(run.world().count<Replay>(), 1) << c.what;
    EXPECT_TRUE(run.world().exists<victorious_end>()) << "stays off the screen, the hero protected";
    EXPECT_FALSE(run.hero().visible);
    Replay* r = run_to_complete_tally(run.game);
    ASSERT_NE(r, nullptr);
    run.game.step(20);
    replay_button* button = run.world().first<replay_button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), "NEXT");
    EXPECT_FALSE(run.world().exists<victory_slider>());
    // A victory of this kind is never written to the file, not even as a 0: -1 is what a missing
    // key reads as.
    EXPECT_EQ(run.game.stored(save::kVictorious, "classic_victories"), -1);
  }
}

// Plays a top-rank victory until the bar has risen.
victory_slider& win_to_the_bar(VictoryRun& run) {
  // The returned bar belongs to the world, so read what you need before the room is restarted or
  // left. The check in the middle is an `EXPECT` because gtest's `ASSERT` returns without a value
  // and cannot stand in a function that returns one.
  run.win();
  EXPECT_TRUE(run.step_until_exists<victory_slider>());
  run.game.step(25);
  return *run.world().first<victory_slider>();
}

TEST(VictoryBar, ATopRankVictoryLetsTheRunGoOn) {
  VictoryRun run(1, played_before(best("highscore_adventure", 2000)));
  // The hero is out of sight during the sequence; these are kept to check that it comes back to
  // the cell it won on.
  const double hx = run.hero().x, hy = run.hero().y;
  victory_slider& bar = win_to_the_bar(run);
  // The ordinal goes on from the seven ranks below: the first counted victory is the 8th, and with
  // 2 stored the bar says 9.
  EXPECT_EQ(bar.victories, 8);
  EXPECT_EQ(bar.y, 1078);
  EXPECT_EQ(run.game.stored(save::kVictorious, "classic_victories"), 1);
  Hero_object& hero = run.hero();
  EXPECT_TRUE(hero.visible);
  EXPECT_EQ(hero.x, hx);
  EXPECT_EQ(hero.y, hy);
  EXPECT_EQ(hero.zingsnio_nuotolis, 25);
  EXPECT_FALSE(run.world().exists<victorious_parent>()) << "blasts hurt again and swipes count";
  EXPECT_FALSE(run.world().exists<Replay>());
  EXPECT_EQ(run.game.sound_count("victorious_success"), 1);
  EXPECT_EQ(run.world().count<pauziuke_indriuke>(), 1);
  ASSERT_EQ(run.world().count<victory_share>(), 1);
  EXPECT_EQ(run.world().first<victory_share>()->y, 1173);
  // The button is 90 pixels wide and its position is its left edge, so this centres it. The taps
  // further down add 45 to reach its middle.
  EXPECT_EQ(run.world().first<victory_share>()->x, (run.ctl().VIEW_WIDTH - 90) / 2);
  pause_bar* pause = run.world().first<pause_bar>();
  EXPECT_EQ(pause->slide_from, 1066);
  EXPECT_EQ(pause->slide_to, 1210);
  EXPECT_EQ(run.ctl().small_icon_show_mode, 10);
  // Draws the bar alone on a canvas that records the calls, so a text found here cannot come from
  // another object.
  testing::RecordingCanvas canvas;
  bar.on_draw(canvas);
  EXPECT_TRUE(canvas.has_sprite("sprite41#0"));
  EXPECT_TRUE(canvas.has_text("8"));
  ASSERT_TRUE(canvas.has_text("th VICTORY!"));
  EXPECT_EQ(canvas.find_text("th VICTORY!")->color, (Color{48, 48, 48}));
  EXPECT_GT(canvas.find_text("th VICTORY!")->x, canvas.find_text("8")->x) << "the suffix follows the number";
  EXPECT_EQ(canvas.find_text("th VICTORY!")->gradient(), nullptr);
  // The number, drawn once, runs from its bright top (redder on the right) down to a dark bottom.
  EXPECT_EQ(std::count_if(canvas.texts.begin(), canvas.texts.end(), [](const auto& t) { return t.s == "8"; }), 1);
  // Points into the recorded texts of `canvas`, so it must not outlive it.
  const TextGradient* number = canvas.find_text("8")->gradient();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->top_left, (Color{221, 45, 0}));
  EXPECT_EQ(number->top_right, (Color{250, 51, 0}));
  EXPECT_EQ(number->bottom, (Color{133, 57, 12}));
  // The bar's dump names its fields.
  const std::string line = run.world().dump_line();
  EXPECT_NE(line.find("\"victories\": 8"), std::string::npos) << line.substr(0, 200);
}

TEST(VictoryBar, TheOrdinalGrowsRunAfterRun) {
  // The next run can be reached in two ways: a restart keeps the counters in memory, while the
  // menu loads them again. The ordinal must come out the same.
  for (const bool via_menu : {false, true}) {
    VictoryRun run(1, played_before(best("highscore_adventure", 2000)));
    EXPECT_EQ(win_to_the_bar(run).victories, 8);
    if (via_menu) {
      // The menu reads the counters back from the file.
      run.game.globals().victories_c = 0;
      run.world().goto_room("Main_Room");
      run.game.step(5);
      EXPECT_EQ(run.game.globals().victories_c, 2);
      // Set by hand because this road enters the game room directly and not through `start_run`.
      run.game.globals().game_mode = 1;
      run.world().goto_room("New_room");
      run.game.step();
    } else {
      run.world().restart_room();
      run.game.step();
    }
    // The new room has a new hero and a new entry, so the set-up done in `VictoryRun`'s
    // constructor is repeated here; without it the bar might not move.
    run.game.step_past_entry();
    run.hero().tutorialstep = 7;
    EXPECT_EQ(run.ctl().k, 8);
    EXPECT_EQ(win_to_the_bar(run).victories, 9) << (via_menu ? "after the menu" : "replayed at once");
    EXPECT_EQ(run.game.stored(save::kVictorious, "classic_victories"), 2);
  }
}

TEST(VictoryBar, TimeTrialClockStaysFrozenAfterATopRankVictory) {
  VictoryRun run(2, played_before(best("highscore_adventure", 2000) + best("highscore_time_trial", 800)));
  // Lets the clock run a little, so that a frozen clock later on cannot be mistaken for one that
  // never started.
  run.game.step(10);
  ASSERT_LT(run.ctl().time_left, 1800) << "the clock ran before the victory";
  run.win();
  // Taken right after the winning frame. The exact comparison at the end therefore covers the
  // flight, the sweep and the closing piece as well as the 300 frames behind the bar.
  const double before = run.ctl().time_left;
  EXPECT_TRUE(run.step_until_exists<victory_slider>());
  EXPECT_EQ(run.world().first<victory_slider>()->victories, 8);
  EXPECT_EQ(run.game.stored(save::kVictorious, "time_trial_victories"), 1);
  run.game.step(300);
  EXPECT_EQ(run.ctl().time_left, before);
  EXPECT_TRUE(run.world().exists<Hero_object>());
}

TEST(VictoryShare, ATapSharesAFreshPictureOfTheBoard) {
  VictoryRun run(1, played_before(best("highscore_adventure", 2000)));
  win_to_the_bar(run);
  victory_share& share = *run.world().first<victory_share>();
  // Collects the logged service calls whose names begin with "share"; `rfind` with position 0
  // looks at the start alone. It returns copies and reads the log anew, so it can be asked before
  // and after the tap.
  auto services = [&] {
    std::vector<Event> out;
    for (const auto& e : run.world().events().all())
      if (e.kind == "service" && e.name.rfind("share", 0) == 0) out.push_back(e);
    return out;
  };
  // Not while a popup is open.
  TestPopupButton& popup = run.world().create<TestPopupButton>(0, 0);
  run.game.press(share.x + 45, share.y + 45);
  run.game.step();
  run.game.release(share.x + 45, share.y + 45);
  run.game.step(5);
  EXPECT_EQ(share.tapped, 0);
  EXPECT_TRUE(services().empty());
  // The extra step lets the world drop the popup before the same press is tried again.
  popup.destroy();
  run.game.step();

  run.game.press(share.x + 45, share.y + 45);
  run.game.step();
  EXPECT_EQ(share.tapped, 1);
  EXPECT_EQ(share.image_index, 1);
  run.game.release(share.x + 45, share.y + 45);
  run.game.step();
  EXPECT_EQ(run.ctl().snapshot_draw, 2) << "the capture was drawn in the frame of the tap";
  // The capture is requested for a single frame: 2 while it is drawn, 0 one step later, and the
  // sharing calls are read only after that.
  run.game.step();
  EXPECT_EQ(run.ctl().snapshot_draw, 0);
  const auto calls = services();
  // The order counts: the text is the second call and the picture the third. Text arguments are
  // logged with quotes around them, hence the escaped ones in the expected strings.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].args[0],
            "\"I have won VULKNOGG Classic 1 times! Can you beat it? Get this survival puzzle on "
            "Google Play for free: " +
                std::string(kStoreLink) + "\"");
  EXPECT_EQ(calls[2].args[0], "\"" + run.game.save_dir() + "/vulknogg_score4.png\"");
  // The button releases itself a few frames after the tap, ready for another one.
  run.game.step(3);
  EXPECT_EQ(share.tapped, 0);
  EXPECT_EQ(share.image_index, 0);
  // Asked directly for the other mode. 36 characters reach just past the count, so the rest of the
  // sentence is left out of the comparison.
  EXPECT_EQ(victory_share_text(2, 5).substr(0, 36), "I have won VULKNOGG Time Trial 5 tim");
}

// The boast counts the top-rank victories won in the mode, this one included (the globals run one ahead).
TEST(VictoryShare, TheTextCountsTheTopVictoriesThisOneIncluded) {
  struct Case {
    int mode;
    const char* key;
    double stored_before;
    std::string says;
  };
  const Case cases[] = {{1, "classic_victories", 0, "Classic 1 times!"},
                        {1, "classic_victories", 4, "Classic 5 times!"},
                        {2, "time_trial_victories", 0, "Time Trial 1 times!"},
                        {2, "time_trial_victories", 11, "Time Trial 12 times!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Both bests are top ranks, so either mode's victory counts. The key under `[victorious]`
    // comes last so that it falls in that section.
    VictoryRun run(c.mode, played_before(best("highscore_adventure", 2000) + best("highscore_time_trial", 800)) +
                               "[victorious]\n" + best(c.key, c.stored_before));
    win_to_the_bar(run);
    EXPECT_EQ(run.game.stored(save::kVictorious, c.key), c.stored_before + 1);
    const victory_share& share = *run.world().first<victory_share>();
    run.game.tap(share.x + 45, share.y + 45);
    run.game.step(2);
    // Keeps the last matching event, and stays empty if nothing was shared, so a missing call
    // fails the comparison below.
    std::string text;
    for (const auto& e : run.world().events().all())
      if (e.kind == "service" && e.name == "share_text" && !e.args.empty()) text = e.args[0];
    // 21 is the length of the fixed beginning with its opening quote; the mode and the count
    // follow it.
    EXPECT_EQ(text.substr(0, 21 + c.says.size()), "\"I have won VULKNOGG " + c.says);
  }
}

// On a tall phone the view is narrower than the ladder's 640 pixels; its squares shrink to stay on it.
TEST(VictoryBanner, TheLadderFitsATallPhone) {
  for (const int display_h : {1280, 2340}) {
    GameWorld game(played_before(), OsKind::android, 1080, display_h);
    game.start_run(1);
    game.step_past_entry();
    // Created directly, without a victory, since the layout depends on the view and not on how the
    // run went.
    victory_notification& b = game.world().create<victory_notification>(0, 0);
    const double view_w = game.world().first<kontroleris>()->VIEW_WIDTH;
    EXPECT_GE(b.square_x(0), 0) << display_h;
    EXPECT_LE(b.square_x(7) + b.square_size, view_w) << display_h;
    EXPECT_NEAR(b.square_x(0) + 4 * b.square_size, view_w / 2, 1e-9) << display_h << ": centred";
    // Full size needs a view of 660 or more: eight squares of 80 and 10 pixels free on each side.
    // A view of 600 would give squares of 72.5, a ladder 580 wide.
    EXPECT_EQ(b.square_size, std::min(80.0, (view_w - 20) / 8)) << display_h;
  }
}

// ---- The banner --------------------------------------------------------------------------------------

// The banner's copies of the top and bottom bars hide what slides in and out behind them, not what sits
// on the bars: the rank notice reads "Victory!" over them for its whole first text, and the ruby count
// stays in sight while the swept rubies fly into it.
TEST(VictoryBanner, TheRankNoticeAndTheRubyCountShowOverItsBars) {
  VictoryRun run(1, played_before(best("highscore_adventure", 400)));
  // A known count to start from, so that the rise at the end can be measured. The bombs in the
  // next line give the sweep something to turn into rubies.
  run.game.globals().hard_currency = 37;
  for (int c = 0; c < 3; ++c) run.world().create<Bobomb>(run.corner_x(c), run.corner_y(0));
  run.win();
  ASSERT_TRUE(run.step_until_exists<rank_notification>(25));
  const InstanceId notice = run.world().first<rank_notification>()->id();
  int frames = 0, banner_frames = 0;
  for (;;) {
    // Found by id in each round, since this loop has no frame limit: if the notice vanished, the
    // assertion after this line ends the test instead.
    const rank_notification* n = run.world().find<rank_notification>(notice);
    ASSERT_NE(n, nullptr);
    if (n->text_index != 0) break;
    // A new canvas per frame, so that the drawing order compared below is that of this frame
    // alone.
    testing::RecordingCanvas canvas;
    run.world().draw_only(canvas);
    // Negative while the banner's bar is not drawn. The comparisons then ask merely that the texts
    // were drawn at all; once it is there they must come after it, which puts them on top.
    const int bar = canvas.last_drawn("sprite alternative_upper2");
    if (bar >= 0) ++banner_frames;
    if (n->text_scale > 0) {
      EXPECT_GT(canvas.last_drawn("text Victory!"), bar) << "frame " << frames;
      EXPECT_GT(canvas.last_drawn("text  4/16"), bar) << "frame " << frames;
    }
    const std::string rubies = "text " + IniFile::format_number(run.game.globals().hard_currency);
    // Below 8 the ruby count is not expected on the screen, so nothing is asked of it then.
    if (run.ctl().small_icon_show_mode >= 8) {
      EXPECT_GT(canvas.last_drawn(rubies), bar) << "frame " << frames;
    }
    run.game.step();
    ++frames;
  }
  EXPECT_EQ(frames, 208) << "200 frames, then 8 of shrinking away";
  EXPECT_GT(banner_frames, 150);
  EXPECT_GT(run.game.globals().hard_currency, 37) << "rubies arrived meanwhile";
}

// Frames counted from the banner's creation (its first frame is 1).
TEST(VictoryBanner, FrameTable) {
  VictoryRun run(1, played_before(best("highscore_adventure", 400)));  // rank index 3
  run.win();
  // The flight takes 21 frames, so 25 are enough, and the wait stops in the banner's first frame,
  // which is where the table begins to count.
  ASSERT_TRUE(run.step_until_exists<victory_notification>(25));
  victory_notification& b = *run.world().first<victory_notification>();
  EXPECT_TRUE(run.world().exists<rank_notification>()) << "the rank message comes with it";
  EXPECT_EQ(b.k, 3);
  // Half of the ladder's full width, eight squares of 80.
  EXPECT_EQ(b.ladder_x, run.ctl().VIEW_WIDTH / 2 - 320);
  EXPECT_EQ(b.depth, depth::kVictoryBanner);
  struct Row {
    int frame;
    std::function<void()> check;
  };
  auto sounds = [&](const char* s) { return run.game.sound_count(s); };
  // Rows must stay in rising order of frame: the loop below steps by the difference to the row
  // before, and the world cannot go back. The first row steps by 0.
  const Row rows[] = {
      {1, [&] { EXPECT_NEAR(b.progress, 0.02, 1e-9); }},
      {24,
       [&] {
         EXPECT_EQ(b.arrived, 0);
         EXPECT_EQ(sounds("victorious_thud"), 0);
       }},
      {25,
       [&] {
         EXPECT_EQ(b.arrived, 1);
         EXPECT_EQ(b.text_y, 650);
         EXPECT_EQ(b.ladder_y, 650);
         EXPECT_EQ(sounds("victorious_thud"), 1);
         EXPECT_EQ(run.ctl().shake, 3);
       }},
      {44,
       [&] {
         EXPECT_EQ(sounds("growing_bar_sound"), 0);
         EXPECT_EQ(b.kanimation_phase, 0);
       }},
      {45,
       [&] {
         EXPECT_EQ(sounds("growing_bar_sound"), 1);
         EXPECT_EQ(b.kanimation_phase, 1);
         EXPECT_EQ(b.blinking_alpha, 0.5);
       }},
      {46,
       [&] {
         EXPECT_EQ(b.blinking_alpha, 1);
         EXPECT_EQ(b.kanimation_phase, 3);
       }},
      {48, [&] { EXPECT_EQ(b.blinking_alpha, 0); }},
      {69,
       [&] {
         // The blink repeats every 4 frames from frame 44: 0, a half, 1, a half. Frame 68 is a 0
         // again, 69 a half and 70 a 1, so it ends on a peak and the square stays lit.
         EXPECT_EQ(b.kanimation_phase, 13);
         EXPECT_EQ(b.blinking_alpha, 0.5);
       }},
      {70,
       [&] {
         EXPECT_EQ(b.kanimation_phase, 17);
         EXPECT_EQ(b.blinking_alpha, 1);
       }},
      {84, [&] { EXPECT_EQ(sounds("chorus"), 0); }},
      {85, [&] { EXPECT_EQ(sounds("chorus"), 1); }},
      {99,
       [&] {
         EXPECT_EQ(sounds("firework"), 0);
         EXPECT_EQ(b.fireworks, 0);
       }},
      {100,
       [&] {
         EXPECT_EQ(sounds("firework"), 1);
         EXPECT_EQ(b.leaving, 1);
         EXPECT_EQ(b.increase, 0.03);
         // Four layers of three fireworks, each a core and its sparks.
         EXPECT_EQ(run.world().particles().particle_count(b.fireworks),
                   4u * 3u * (victory_notification::kSparksPerFirework + 1u));
       }},
      {117,
       [&] {
         // Text and ladder leave in opposite directions, upwards and downwards, and both are off
         // the screen long before the banner itself is removed in frame 200.
         EXPECT_LT(b.text_y, -300);
         EXPECT_GT(b.ladder_y, 1450);
       }},
      {119, [&] { EXPECT_EQ(run.world().first<Hero_victorious>()->victory_over, 3); }},
      {120, [&] { EXPECT_EQ(run.world().first<Hero_victorious>()->victory_over, 0); }},
      {199, [&] { EXPECT_TRUE(run.world().exists<victory_notification>()); }},
      {200, [&] { EXPECT_FALSE(run.world().exists<victory_notification>()); }},
  };
  int frame = 1;
  for (const Row& row : rows) {
    run.game.step(row.frame - frame);
    frame = row.frame;
    SCOPED_TRACE("banner frame " + std::to_string(frame));
    row.check();
  }
}

// The new rank's square blinks at 7.5 a second; with reduced motion it fades in once instead.
TEST(VictoryBanner, WithReducedMotionTheNewSquareFadesInInsteadOfBlinking) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "reduced motion" : "full motion");
    VictoryRun run(1, played_before(best("highscore_adventure", 400)));  // rank index 3
    run.world().set_reduce_motion(calm);
    run.win();
    ASSERT_TRUE(run.step_until_exists<victory_notification>(25));
    victory_notification& b = *run.world().first<victory_notification>();
    // The wait ended in frame 1, so 43 steps lead to frame 44.
    run.game.step(43);  // banner frame 44, the last before the blinking
    std::vector<double> alphas;
    // Each round draws first and steps afterwards, so the sample belongs to `frame`; the last one,
    // 75, lies past the end of the blinking.
    for (int frame = 44; frame <= 75; ++frame) {
      testing::RecordingCanvas canvas;
      b.on_draw(canvas);
      std::vector<double> lit;
      for (const auto& s : canvas.sprites_named("level_sprite"))
        if (s.frame == 1) lit.push_back(s.alpha);
      // Guards the index in the next statement, as the fourth lit square must have been drawn even
      // while its alpha is 0.
      ASSERT_GT(lit.size(), 3u);
      alphas.push_back(lit[3]);  // squares 0 to 2 are lit; the fourth is the new one
      run.game.step();
    }
    int drops = 0;
    // Counts the frames in which the square got dimmer. Its peaks are at frames 46, 50 and so on
    // to 70, with six falls between them, so 6 is the least that blinking can give; a fade has
    // none.
    for (std::size_t i = 1; i < alphas.size(); ++i) drops += alphas[i] < alphas[i - 1] ? 1 : 0;
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_EQ(alphas.back(), 1) << "lit at the end either way";
    if (calm)
      EXPECT_EQ(drops, 0) << "a steady fade";
    else
      EXPECT_GE(drops, 6) << "it blinks";
  }
}

// The ladder at rest: which frame each of its eight squares shows.
std::vector<std::string> ladder_of(victory_notification& b) {
  testing::RecordingCanvas canvas;
  b.on_draw(canvas);
  std::vector<std::string> squares;
  // The shadows carry the same sprite name and are told apart by their alpha, which is not 1. Call
  // this while the new square is fully lit, or it would be left out too.
  for (const auto& s : canvas.sprites_named("level_sprite"))
    if (s.alpha == 1) squares.push_back(s.tag());
  return squares;
}

TEST(VictoryBanner, LadderAndBars) {
  struct Case {
    int mode;
    std::string save;
    int k;
  };
  const Case cases[] = {
      {1, played_before(), 0},
      {1, played_before(best("highscore_adventure", 700)), 4},
      {2, played_before(best("highscore_adventure", 2000) + best("highscore_time_trial", 800)), 7},
      {1, played_before(best("highscore_adventure", 3000)), 8},
  };
  for (const Case& c : cases) {
    VictoryRun run(c.mode, c.save);
    run.win();
    ASSERT_TRUE(run.step_until_exists<victory_notification>(25));
    victory_notification& b = *run.world().first<victory_notification>();
    ASSERT_EQ(b.k, c.k);
    run.game.step(80);  // frame 81: the square is lit
    std::vector<std::string> want;
    for (int i = 0; i < 8; ++i) {
      // With rank 3 in Classic: squares 0 to 2 are lit, square 3 is the unlit frame with the lit
      // one over it, and 4 to 7 are unlit, nine entries in all. Rank 8 lies beyond the last
      // square, so all eight are lit and none is new.
      if (i < c.k || c.k == 8) want.push_back("level_sprite#" + std::to_string(c.mode));
      if (i == c.k) want.insert(want.end(), {"level_sprite#0", "level_sprite#" + std::to_string(c.mode)});
      if (i > c.k) want.push_back("level_sprite#0");
    }
    EXPECT_EQ(ladder_of(b), want) << "k " << c.k;
    testing::RecordingCanvas canvas;
    b.on_draw(canvas);
    EXPECT_EQ(canvas.sprites_named("level_sprite").size(), want.size() + 8) << "with a shadow each";
    // The second sprite drawn already belongs to square 1, so the shadows are laid down in a pass
    // of their own before the squares. Its height is 650, less 80, plus the shadow's 7: 577.
    const auto odd = canvas.sprites_named("level_sprite")[1];
    EXPECT_EQ(odd.y, 650 - 80 + 7) << "odd squares stand 80 higher";
    EXPECT_TRUE(canvas.has_sprite("alternative_upper2#0"));
    EXPECT_EQ(canvas.has_sprite("pause_just_in_case#0"), c.k != 8) << "k " << c.k;
    int words = 0;
    for (const auto& t : canvas.texts) words += t.s == "VICTORY!" && t.font == "button_font";
    // The word is drawn five times, and the copy drawn last is the one that is seen in front.
    EXPECT_EQ(words, 5);
    EXPECT_EQ(canvas.texts.back().color, (Color{255, 106, 0})) << "the orange word on top";
    run.game.step(19);  // frame 100: the fireworks
    // The sound goes with the lighting of a new square, so rank 8, which has none, stays silent.
    EXPECT_EQ(run.game.sound_count("growing_bar_sound"), c.k < 8 ? 1 : 0) << "k " << c.k;
    // For rank 0 that is one layer of 11 fireworks, for rank 8 eight layers of 2, each firework
    // counting its sparks and one core.
    EXPECT_EQ(run.world().particles().particle_count(b.fireworks),
              firework_layers(c.k, c.mode).size() * static_cast<std::size_t>(fireworks_division(c.k) - 1) *
                  (victory_notification::kSparksPerFirework + 1u))
        << "k " << c.k;
  }
}

}  // namespace
}  // namespace vk
