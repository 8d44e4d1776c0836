// Flying rubies and where they are earned, the rank notification, and the HUD indicator's states.
#include "bombs/ruby.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/hud_indicator.h"
#include "bombs/notifications.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::ini_line;
using testing::played_before;
using testing::RecordingCanvas;

// Another helper of the same name exists in the notification tests. Both sit in unnamed
// namespaces, so they stay separate types when the tests are linked into one program.
class Play {
 public:
  explicit Play(int mode = 1, const std::string& save = played_before()) : game(save) {
    game.start_run(mode);
    game.step(30);
  }
  World& world() { return game.world(); }
  Globals& g() { return game.globals(); }
  kontroleris& ctl() { return *world().first<kontroleris>(); }
  // Reads the count from the save, not from the globals, so a test can tell a count that was
  // written from one that was merely raised in memory.
  double stored_rubies() const { return game.stored("shop_section", "hard_currency"); }
  std::string save_text() const { return game.file_text(); }
  // Steps until no ruby is in flight; the number of frames it took.
  int fly_all(int limit = 200) {
    // The limit stops the loop if a ruby does not arrive. The result is then the limit itself, so
    // callers that expect an arrival compare it with a smaller number or check the count.
    int t = 0;
    while (world().exists<flying_ruby>() && t < limit) {
      game.step();
      ++t;
    }
    return t;
  }
  GameWorld game;
};

std::string rubies(double n) { return played_before() + "[shop_section]\n" + ini_line("hard_currency", n); }

// ---- Flying ruby -----------------------------------------------------------------------------------

TEST(FlyingRuby, BurstsHidesThenFliesFasterToTheRubyIcon) {
  Play play;
  Particles& p = play.world().particles();
  // The run may already have particles in this system, so the burst is measured as a difference.
  const std::size_t sparks_before = p.particle_count(play.g().ruby_bursts);
  flying_ruby& r = play.world().create<flying_ruby>(350, 900);
  EXPECT_EQ(play.game.sound_count("royal_sparkle"), 1);
  EXPECT_EQ(p.particle_count(play.g().ruby_bursts) - sparks_before, 51u) << "50 sparkles and the thrown ruby";
  EXPECT_FALSE(r.visible);
  play.game.step(23);
  EXPECT_FALSE(r.visible);
  EXPECT_EQ(r.x, 350);
  // From frame 24 it flies: 2, 5, 8 ... pixels a frame, at most 32.
  const double travel[] = {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 32, 32};
  for (const double want : travel) {
    const double x0 = r.x, y0 = r.y;
    play.game.step();
    ASSERT_TRUE(r.alive());
    EXPECT_TRUE(r.visible);
    EXPECT_EQ(r.sprite_index, "ruby_particle_sprite");
    EXPECT_NEAR(std::hypot(r.x - x0, r.y - y0), want, 1e-9);
    // Straight at the icon left of the count ("0" is 20 px wide on the test canvas).
    const double tx = play.ctl().VIEW_WIDTH - 65 - 20, ty = 258;
    // Compares the direction of the step with the direction to the icon by cross product, which is
    // zero when they are parallel and needs no division. It cannot tell towards from away; the
    // arrival checked after the loop settles that.
    EXPECT_NEAR((r.x - x0) * (ty - y0), (r.y - y0) * (tx - x0), 1e-6);
  }
  play.fly_all();
  EXPECT_FALSE(play.world().exists<flying_ruby>());
  EXPECT_EQ(play.g().hard_currency, 1);
}

TEST(FlyingRuby, ArrivingAddsOneWrittenAtOnceUpToTheCap) {
  struct Case {
    double before, after;
  };
  // The cap is 7778. The third case reaches it exactly, and the last starts on it and must stay
  // there in memory and in the save, while the sound and the indicator react as for any other
  // ruby.
  for (const Case c : {Case{0, 1}, Case{41, 42}, Case{7777, 7778}, Case{7778, 7778}}) {
    Play play(1, rubies(c.before));
    ASSERT_EQ(play.g().hard_currency, c.before);
    play.world().create<flying_ruby>(350, 900);
    play.game.step(24);
    // Stops on the frame the ruby disappears, so the timer and the scale below are read before a
    // later frame can lower them.
    const int frames = play.fly_all();
    EXPECT_LT(frames, 60);
    EXPECT_EQ(play.g().hard_currency, c.after) << c.before;
    EXPECT_EQ(play.stored_rubies(), c.after) << c.before;
    EXPECT_EQ(play.game.sound_count("ruby_ding"), 1) << "it dings even at the cap";
    EXPECT_EQ(play.ctl().timer[kontroleris::timer_ruby_return], 70) << c.before;
    EXPECT_NEAR(play.ctl().ruby_score_scale, 0.3, 1e-9) << c.before;
  }
}

TEST(FlyingRuby, TheCountSurvivesTheGameBeingKilledRightAfterItArrives) {
  std::string after_kill;
  {
    // The inner block destroys the first game before the second is built. The text of the save is
    // all that passes between them, so the ruby must have been written on arrival and not at the
    // end of the run.
    Play play(1, rubies(5));
    play.world().create<flying_ruby>(350, 900);
    while (play.g().hard_currency == 5 && play.world().frames_run() < 500) play.game.step();
    ASSERT_EQ(play.g().hard_currency, 6);
    after_kill = play.save_text();  // nothing else runs: the process is gone
  }
  GameWorld again(after_kill);
  again.start_menu();
  EXPECT_EQ(again.globals().hard_currency, 6);
}

TEST(FlyingRuby, ARubyStillInFlightWhenTheRoomEndsIsLost) {
  Play play(1, rubies(5));
  play.world().create<flying_ruby>(350, 900);
  // After ten frames the ruby is still hidden and has not begun to fly. Rubies are credited on
  // arrival, so ending the room now must leave both counts at 5.
  play.game.step(10);
  play.world().restart_room();
  play.game.step(60);
  EXPECT_EQ(play.g().hard_currency, 5);
  EXPECT_EQ(play.stored_rubies(), 5);
}

TEST(FlyingRuby, SendsTheIndicatorToRubiesUnlessItIsOnItsWay) {
  struct Case {
    int before, after;
  };
  // State 10 already shows the rubies and is left alone, so a second ruby does not start the turn
  // again. States 8 and 9 go back to 7, like the resting ones, and the turn to the rubies begins
  // anew.
  for (const Case c : {Case{0, 7}, Case{3, 7}, Case{7, 7}, Case{8, 7}, Case{9, 7}, Case{10, 10}}) {
    Play play;
    play.ctl().small_icon_show_mode = c.before;
    play.world().create<flying_ruby>(350, 900);
    EXPECT_EQ(play.ctl().small_icon_show_mode, c.after) << c.before;
  }
}

TEST(FlyingRuby, RubiesInQuickSuccessionHoldTheIndicatorUntilSeventyFramesAfterTheLast) {
  Play play;
  play.ctl().small_icon_show_mode = 3;
  // The rubies start six frames apart, less than the time one is in the air, so the later ones are
  // on their way before the first has landed.
  for (int i = 0; i < 3; ++i) {
    play.world().create<flying_ruby>(100.0 + 200 * i, 1000);
    play.game.step(6);
  }
  play.fly_all();
  // The frame the last one arrived: timer 4 holds 70.
  ASSERT_EQ(play.ctl().timer[kontroleris::timer_ruby_return], 70);
  EXPECT_EQ(play.ctl().small_icon_show_mode, 10);
  // Each arrival sets the timer to 70 again, so the wait counts from the last ruby. After 69
  // frames the indicator still shows rubies, the seventieth starts the turn back with state 9, and
  // five more frames bring it to 2.
  play.game.step(69);
  EXPECT_EQ(play.ctl().small_icon_show_mode, 10);
  play.game.step();
  EXPECT_EQ(play.ctl().small_icon_show_mode, 9);
  play.game.step(5);
  EXPECT_EQ(play.ctl().small_icon_show_mode, 2);
}

// ---- Score lines -----------------------------------------------------------------------------------

TEST(RubyLines, EachHundredBelowTheGoalEarnsOne) {
  struct Case {
    const char* what;
    int mode;
    std::string save;
    std::vector<double> scores;  // reached one after another
    int rubies;
    double ruby_line;
  };
  const std::string classic_rank_2 = played_before("highscore_adventure=200\n");  // goal 400
  const Case cases[] = {
      {"Classic rank 0: the goal's hundred earns none", 1, played_before(), {100}, 0, 200},
      {"Classic rank 2", 1, classic_rank_2, {150}, 1, 200},
      {"Classic rank 2, three lines at once", 1, classic_rank_2, {399}, 3, 400},
      {"Classic rank 2, then the goal", 1, classic_rank_2, {150, 400}, 1, 500},
      {"Time Trial rank 3", 2, played_before("highscore_time_trial=300\n"), {100, 200, 300, 400}, 3, 500},
      {"combat advances the lines only", 3, played_before("highscore_time_trial=300\n"), {300}, 0, 400},
  };
  for (const Case& c : cases) {
    Play play(c.mode, c.save);
    int made = 0;
    for (const double score : c.scores) {
      play.g().skoras = score;
      // One line is handled per frame, so a jump over several needs several frames. Five are
      // enough for the largest jump here, which crosses three.
      for (int t = 0; t < 5; ++t) {
        const int before = play.world().count<flying_ruby>();
        play.game.step();
        const int now = play.world().count<flying_ruby>();
        EXPECT_LE(now - before, 1) << c.what << ": one line a frame";
        // The difference is a true count of new rubies because none can leave in the meantime: the
        // longest case runs 20 frames, and a ruby stays hidden for its first 23.
        made += now - before;
      }
    }
    EXPECT_EQ(made, c.rubies) << c.what;
    EXPECT_EQ(play.ctl().ruby_line, c.ruby_line) << c.what;
  }
}

// ---- Rank notification -----------------------------------------------------------------------------

TEST(RankNotification, TextsByRank) {
  struct Case {
    int mode;
    std::string save;
    std::string count, rank;
  };
  // The count takes in both bests, so the same mode can show different totals, and it starts with
  // a space. With 15 of 16 the rank text drops its "Rank: " prefix; with all 16 the prefix is
  // back.
  const Case cases[] = {
      {1, played_before(), " 1/16", "Rank: AVERAGE!"},
      {1, played_before("highscore_adventure=400\nhighscore_time_trial=200\n"), " 6/16", "Rank: MASTER!"},
      {1, played_before("highscore_adventure=1500\n"), " 7/16", "Rank: GENERALISSIMUS!"},
      {1, played_before("highscore_adventure=2000\nhighscore_time_trial=800\n"), " 15/16", "GENERALISSIMUS!"},
      {2, played_before("highscore_adventure=3000\nhighscore_time_trial=1000\n"), " 16/16", "Rank: VULKNOGG!"},
  };
  for (const Case& c : cases) {
    Play play(c.mode, c.save);
    auto& n = play.world().create<rank_notification>(0, 0);
    // Creating the notification is enough to set new_rank on the controller; no frame has run yet.
    EXPECT_EQ(play.ctl().new_rank, 1);
    RecordingCanvas canvas;
    n.on_draw(canvas);
    // Two strings drawn twice make four texts, in the order title, count, title, count. That is
    // why entries 0 and 2 are compared for the one-pixel shift below.
    ASSERT_EQ(canvas.texts.size(), 4u) << c.rank;
    EXPECT_EQ(canvas.texts[0].s, "Victory!");
    EXPECT_EQ(canvas.texts[0].x, 12);
    EXPECT_EQ(canvas.texts[1].s, c.count);
    EXPECT_EQ(canvas.texts[1].halign, HAlign::right);
    EXPECT_EQ(canvas.texts[1].x, play.ctl().VIEW_WIDTH - 12);
    EXPECT_EQ(canvas.texts[2].x - canvas.texts[0].x, 1) << "drawn twice, one pixel apart";
    EXPECT_EQ(n.rank_text(), c.rank);
  }
}

TEST(RankNotification, FramesOfItsLife) {
  Play play;
  auto& n = play.world().create<rank_notification>(0, 0);
  const double h = n.bar_height;
  EXPECT_NEAR(n.y, -h + std::sin(0.2 * M_PI / 2) * h, 1e-9);
  struct Row {
    int t, text_index;
    double scale;
  };
  // At 200 it swells to 1.7 and shrinks by 0.2 a frame; the rank text grows in by 0.2 a frame.
  const Row table[] = {{40, 0, 1},    {199, 0, 1}, {200, 0, 1.5}, {207, 0, 0.1}, {208, 1, 0},
                       {209, 1, 0.2}, {213, 1, 1}, {277, 1, 1},   {377, 1, 1},   {397, 1, 1}};
  int t = 0;
  for (const Row& row : table) {
    play.game.step(row.t - t);
    t = row.t;
    ASSERT_TRUE(n.alive()) << "t " << t;
    EXPECT_EQ(n.text_index, row.text_index) << "t " << t;
    EXPECT_NEAR(n.text_scale, row.scale, 1e-9) << "t " << t;
    if (t == 40) {
      EXPECT_EQ(n.y, 0) << "in place";
    }
    if (t == 377) {
      EXPECT_EQ(n.y, 0) << "still in place";
    }
    if (t == 397) {
      // The bar moves further up than its own height, so it is fully out of view before it is
      // removed.
      EXPECT_LT(n.y, -h) << "gone up";
    }
  }
  play.game.step();
  EXPECT_FALSE(play.world().exists<rank_notification>()) << "removed at frame 398";
}

TEST(RankNotification, BarInTheStageColoursAtFullOpacity) {
  Play play;
  play.ctl().bar_color = 3;
  auto& n = play.world().create<rank_notification>(0, 0);
  RecordingCanvas canvas;
  n.on_draw(canvas);
  ASSERT_EQ(canvas.sprites.size(), 1u);
  EXPECT_EQ(canvas.sprites[0].color, banner_color(3));
  // An ordinary banner uses the same colour at an opacity of 0.7.
  EXPECT_EQ(canvas.sprites[0].alpha, 1);
}

TEST(RankNotification, ComesTwentyFramesAfterTheGoalIsReached) {
  Play play;  // Classic rank 0: the goal is 100
  add_score(play.ctl(), 100);
  // The first of these frames is where the new score is noticed and the wait of twenty begins, so
  // the notification appears on the twenty-first.
  play.game.step(20);
  EXPECT_FALSE(play.world().exists<rank_notification>());
  play.game.step();
  EXPECT_TRUE(play.world().exists<rank_notification>());
}

// ---- HUD indicator ---------------------------------------------------------------------------------

struct Shown {
  // The icon is kept as sprite name and frame, such as "chalice#2", and icon_x as the distance
  // from the right edge, so the expected values do not depend on the width of the view.
  std::string icon, number;
  double icon_x, number_yscale, icon_yscale;
};

Shown indicator(Play& play) {
  RecordingCanvas canvas;
  draw_hud_indicator(play.ctl(), canvas);
  EXPECT_EQ(canvas.sprites.size(), 1u);
  EXPECT_EQ(canvas.texts.size(), 1u);
  // A failed EXPECT does not end the function, and ASSERT cannot be used where a value is
  // returned. This return keeps the indexing below in range when nothing was drawn.
  if (canvas.sprites.empty() || canvas.texts.empty()) return {};
  const auto& t = canvas.texts[0];
  EXPECT_EQ(t.x, play.ctl().VIEW_WIDTH - 33);
  EXPECT_EQ(t.y, 254);
  EXPECT_EQ(t.halign, HAlign::right);
  EXPECT_EQ(canvas.sprites[0].y, 258);
  return {canvas.sprites[0].tag(), t.s, play.ctl().VIEW_WIDTH - canvas.sprites[0].x, t.yscale,
          canvas.sprites[0].yscale};
}

TEST(HudIndicator, WhatEachStateShowsInEachMode) {
  struct Case {
    const char* what;
    int mode, state;
    double best, rubies, time_left;
    int stage, explosions;
    double horizontal_line, pulse;
    Shown want;  // icon_x as the distance from the right edge (numbers are 20 px a digit here)
  };
  // The icon stands left of the number, so it moves by 20 for each digit: the chalice is at 90
  // plus 20 a digit, 150 for "345", and the ruby at 65 plus 20 a digit, 125 for "123". The clock
  // shows whole seconds of 30 frames, rounded down, so 1799 gives 59 and 210 gives 7.
  const Case cases[] = {
      {"best", 1, 0, 345, 9, 0, 0, 0, 0, 0, {"chalice#0", "345", 150, 1, 1}},
      {"best, flipping", 2, 1, 77, 9, 1800, 0, 0, 0, 0, {"chalice#0", "77", 130, 1, 1}},
      {"Classic progress", 1, 3, 345, 9, 0, 0, 2, 0, 0.15, {"chalice#1", "3", 110, 1.15, 1}},
      {"Classic just after a rise", 1, 3, 345, 9, 0, 0, 0, 75, 0, {"chalice#1", "0", 110, 1, 1}},
      {"Classic at the last stage", 1, 3, 345, 9, 0, 1, 2, 0, 0.15, {"chalice#1", "-", 110, 1, 1}},
      {"Time Trial clock", 2, 3, 345, 9, 1799, 0, 0, 0, 0.25, {"chalice#2", "59", 130, 1.25, 1.25}},
      {"Time Trial clock at 7 s", 2, 7, 345, 9, 210, 0, 0, 0, 0, {"chalice#2", "7", 110, 1, 1}},
      {"rubies", 1, 10, 345, 123, 0, 0, 0, 0, 0.3, {"ruby_sprite#2", "123", 125, 1.3, 1}},
      {"rubies, turning back", 2, 9, 345, 123, 900, 0, 0, 0, 0, {"ruby_sprite#2", "123", 125, 1, 1}},
  };
  for (const Case& c : cases) {
    // Classic rank 1 (best 100): stage_max 1.
    Play play(c.mode, played_before(c.mode == 1 ? "highscore_adventure=100\n" : "highscore_time_trial=100\n"));
    kontroleris& k = play.ctl();
    play.g().highscoras = c.best;
    play.g().hard_currency = c.rubies;
    k.small_icon_show_mode = c.state;
    k.small_icon_show = 1;
    k.time_left = c.time_left;
    k.stage = c.stage;
    k.explosions_number = c.explosions;
    k.horizontal_line = c.horizontal_line;
    // All three pulses get the same value, and the state and mode decide which one is used. It is
    // added to a scale of 1, for the clock on the icon as well as on the number. At the last stage
    // the dash ignores it.
    k.explosion_score_scale = k.time_tick = k.ruby_score_scale = c.pulse;
    // Drawn without a step after the fields are set, so the controller has no chance to change
    // them first.
    const Shown s = indicator(play);
    EXPECT_EQ(s.icon, c.want.icon) << c.what;
    EXPECT_EQ(s.number, c.want.number) << c.what;
    EXPECT_DOUBLE_EQ(s.icon_x, c.want.icon_x) << c.what;
    EXPECT_NEAR(s.number_yscale, c.want.number_yscale, 1e-9) << c.what;
    EXPECT_NEAR(s.icon_yscale, c.want.icon_yscale, 1e-9) << c.what;
  }
}

TEST(HudIndicator, TimeTrialClockCountsDownOnceTheHeroPlays) {
  Play play(2);
  kontroleris& k = play.ctl();
  k.small_icon_show_mode = 3;
  Hero_object& hero = *play.world().first<Hero_object>();
  // These two values put the hero past the tutorial and free to move, which is what lets the clock
  // run. Until then it has stood at 60 through the thirty frames of the entry.
  hero.tutorialstep = 7;
  hero.blocked = 0;
  EXPECT_EQ(indicator(play).number, "60");
  // The clock starts at 1800 frames. Thirty frames would leave 1770, which still reads 59; the
  // thirty-first leaves 1769 and rounds down to 58.
  play.game.step(31);
  EXPECT_EQ(indicator(play).number, "58");
  EXPECT_EQ(indicator(play).icon, "chalice#2");
}

}  // namespace
}  // namespace vk
