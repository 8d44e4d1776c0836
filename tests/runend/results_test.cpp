// The results screen: its creation, the slide-in, the tally and the meter, what the panel shows, and the
// replay button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../game_fixture.h"
#include "base/covers.h"
#include "runend/pause.h"

namespace vk {
namespace {

using namespace testing;

// Frames from the hero's death to the frame that creates the results screen. After 37 frames it
// does not exist yet, and several tests step to either side of that edge.
constexpr int kResultsAfterDeath = 38;

// Counts over the whole event log since the game was made, so callers have to expect sounds from
// before the results screen too.
int count_sound(GameWorld& game, const std::string& name) {
  int n = 0;
  for (const auto& e : game.world().events().all()) n += e.kind == "sound" && e.name == name;
  return n;
}

TEST(Results, FinalStepByRowsFlagsAndMode) {
  struct Case {
    const char* what;
    // The values of an Ending are, in order: mode, save, score, the two bomb counts, Empresses,
    // the new rank flag and the first player's score. Those left out at the end keep their
    // defaults.
    Ending e;
    int rows, final_step;
  };
  // Both bests are above the score of 30 used below, so cases with this save gain no step for a
  // new best.
  const std::string best100 = past_tutorial("highscore_adventure=100\nhighscore_time_trial=100\n");
  const Case cases[] = {
      {"no best, no Empress", {1, best100, 30, 3, 2, 0}, 3, 3},
      {"no best, an Empress", {1, best100, 30, 3, 2, 1}, 4, 4},
      {"a new best", {1, past_tutorial(), 30, 3, 2, 0}, 3, 4},
      {"new best, new rank and an Empress", {1, past_tutorial(), 30, 1, 1, 1, 1}, 4, 6},
      {"combat, first run", {3, past_tutorial(), 30, 1, 0, 0}, 3, 3},
      {"combat, second run", {4, past_tutorial(), 30, 1, 0, 0}, 3, 4},
      {"combat, second run with an Empress", {4, past_tutorial(), 30, 1, 0, 2}, 4, 5},
  };
  // There are three rows, or four with an Empress. A new best, a new rank and combat's winner add
  // one step each: an Empress with new best and new rank gives 4 + 1 + 1 = 6. Combat gets no step
  // for a new best although its save holds none.
  for (const Case& k : cases) {
    auto game = end_run(k.e);
    Replay* r = run_to_complete_tally(*game);
    ASSERT_NE(r, nullptr) << k.what;
    EXPECT_EQ(r->rows(), k.rows) << k.what;
    EXPECT_EQ(r->final_step(), k.final_step) << k.what;
    EXPECT_EQ(r->score_mode, k.final_step) << k.what;
    // At 15 frames a step, 100 frames would allow six more steps if the tally did not stop.
    game->step(100);
    EXPECT_EQ(r->score_mode, k.final_step) << k.what << ": the tally stops at its final step";
    // Row steps do not play this sound, so the difference counts the labels: 6 - 4 = 2 in the case
    // with both.
    EXPECT_EQ(game->sound_count("victorious_success"), k.final_step - k.rows) << k.what << ": one per label step";
  }
}

TEST(Results, CreationCopiesTheRunAndLocksTheTaps) {
  auto game = end_run({1, past_tutorial("highscore_adventure=100\n"), 40, 5, 3, 1});
  game->step(kResultsAfterDeath);
  Replay* r = game->world().first<Replay>();
  ASSERT_NE(r, nullptr);
  // Taps are locked from the moment of creation, long before the buttons can be seen.
  EXPECT_EQ(game->globals().button_block, 1);
  EXPECT_EQ(r->skoras, 40);
  EXPECT_EQ(r->highscoras, 100);
  // Both values follow from the stored best, not from the run's score of 40: a best of 100 gives k
  // 1 and a vic_condition of 200.
  EXPECT_EQ(r->vic_condition, 200);
  EXPECT_EQ(r->k, 1);
  EXPECT_EQ(r->bobombs_collected, 5);
  EXPECT_EQ(r->lemonkas_collected, 3);
  EXPECT_EQ(r->empresses_collected, 1);
  EXPECT_EQ(r->new_best, 0);
  // Starts one below the lowest possible score, so that even a score of 0 makes the meter move
  // once.
  EXPECT_EQ(r->score_meter, -1);
  EXPECT_EQ(r->x, game->world().first<kontroleris>()->pradziax);
  EXPECT_EQ(r->y, -1200);
  EXPECT_TRUE(game->world().exists<replay_button>());
  // The share button is made when the panel arrives, while the replay button exists from the
  // start.
  EXPECT_FALSE(game->world().exists<button_share>());
  // The share picture is cut from the capture surface as the screen is made.
  bool saved_picture = false;
  // The event's frame must be the current one, which shows that the picture is written in the
  // frame the screen is created and not later in the slide.
  for (const auto& e : game->world().events().all())
    saved_picture = saved_picture ||
                    (e.kind == "file" && e.name == "vulknogg_score5.png" && e.frame == game->world().frame_number());
  EXPECT_TRUE(saved_picture);
}

TEST(Results, SlidesInOver34FramesAfterA20FrameWait) {
  auto game = end_run({});
  game->step(kResultsAfterDeath);
  Replay* r = game->world().first<Replay>();
  // 19 of the 20 waiting frames: still no movement and no sound.
  game->step(19);
  EXPECT_EQ(r->y, -1200);
  EXPECT_FALSE(game->played("interesting_whoosh"));
  game->step(1);
  EXPECT_TRUE(game->played("interesting_whoosh"));
  // The first step has progress 0.03, an angle of 2.7 degrees, so y is about -1200 + 0.0471 * 1370
  // = -1135.5.
  EXPECT_NEAR(r->y, -1200 + std::sin(0.03 * 3.14159265358979 / 2) * 1370, 1e-6);
  // This makes 33 steps in all and a progress of 0.99, just short of the end. The 34th would be
  // 1.02 and is capped at 1, which gives exactly -1200 + 1370 = 170.
  game->step(32);
  EXPECT_LT(r->y, 170);
  EXPECT_FALSE(game->world().exists<button_share>());
  game->step(1);
  EXPECT_EQ(r->y, 170);
  EXPECT_TRUE(game->world().exists<button_share>());
  EXPECT_TRUE(game->world().exists<button_leaders>());
  EXPECT_EQ(r->score_meter_mode, 1);
  // The first tally step 7 frames after arrival, then one every 15.
  game->step(6);
  EXPECT_EQ(r->score_mode, 0);
  game->step(1);
  EXPECT_EQ(r->score_mode, 1);
  game->step(14);
  EXPECT_EQ(r->score_mode, 1);
  game->step(1);
  EXPECT_EQ(r->score_mode, 2);
}

TEST(Results, ScoreZeroStillStepsTheMeterOnceFromMinusOne) {
  auto game = end_run({1, past_tutorial("highscore_adventure=50\n"), 0});
  // Collects each new value of the meter once, however many frames it is shown, so the list gives
  // the steps and not their timing.
  std::vector<double> meter;
  Replay* r = nullptr;
  for (int i = 0; i < 400; ++i) {
    game->step();
    // The screen is looked up until it exists and then kept, since it stays for the rest of the
    // test.
    if (!r) r = game->world().first<Replay>();
    if (r && (meter.empty() || meter.back() != r->score_meter)) meter.push_back(r->score_meter);
  }
  EXPECT_EQ(meter, (std::vector<double>{-1, 0}));
  EXPECT_EQ(count_sound(*game, "coin_score"), 3 + 1);  // three tally steps and the one meter step
  EXPECT_TRUE(r->tally_complete());
}

TEST(Results, MeterGrowsFasterAtHigherRanks) {
  struct Case {
    std::string save;
    double score;
    std::vector<double> values;
  };
  // The last step is cut to land on the score: 19 + 5 would be 24 but gives 23, 23 + 12 gives 25,
  // and 27 + 14 gives 30. At k 7 the plain sum 9 + 7 = 16 is above the cap of 14.
  const Case cases[] = {
      {past_tutorial("highscore_adventure=50\n"), 23, {-1, 4, 9, 14, 19, 23}},  // k 0: 5 a frame
      {past_tutorial("highscore_adventure=400\n"), 25, {-1, 11, 23, 25}},       // k 3: 9 + 3
      {past_tutorial("highscore_adventure=2500\n"), 30, {-1, 13, 27, 30}},      // k 7: capped at 14
  };
  for (const Case& k : cases) {
    auto game = end_run({1, k.save, k.score});
    std::vector<double> meter;
    Replay* r = nullptr;
    for (int i = 0; i < 400; ++i) {
      game->step();
      if (!r) r = game->world().first<Replay>();
      if (r && (meter.empty() || meter.back() != r->score_meter)) meter.push_back(r->score_meter);
    }
    EXPECT_EQ(meter, k.values) << "score " << k.score;
  }
}

TEST(Results, ButtonsComeAliveWithTheScoreAndReleaseTheTapLock) {
  struct Case {
    int mode;
    int live_at_step;  // the tally step at which the buttons come alive
    int final_step;
  };
  // Combat's second run: one step before the winner is shown.
  const Case cases[] = {{1, 4, 4}, {3, 3, 3}, {4, 3, 4}};
  for (const Case& k : cases) {
    auto game = end_run({k.mode, past_tutorial(), 20, 1});
    Replay* r = nullptr;
    // The lock is checked in each frame from the screen's creation until the buttons come alive,
    // so an early release is caught even if the lock is taken again. The limit of 600 ends a tally
    // that never finishes.
    for (int i = 0; i < 600 && !(r && r->buttons_live()); ++i) {
      game->step();
      r = game->world().first<Replay>();
      if (r && !r->buttons_live()) {
        EXPECT_EQ(game->globals().button_block, 1);
      }
    }
    ASSERT_TRUE(r && r->buttons_live()) << "mode " << k.mode;
    EXPECT_EQ(r->score_mode, k.live_at_step) << "mode " << k.mode;
    EXPECT_EQ(game->globals().button_block, 0);
    EXPECT_EQ(game->world().first<replay_button>()->alpha_start, 1);
    EXPECT_EQ(game->world().first<button_share>()->live, 1);
    // At this moment no mode shows a winner. In mode 4 the buttons come alive one step early, and
    // the 15 frames below bring the line.
    EXPECT_EQ(draw_of(*r).has_text("HAS WON!"), false) << "mode " << k.mode;
    game->step(15);
    EXPECT_EQ(r->score_mode, k.final_step);
    EXPECT_EQ(draw_of(*r).has_text("HAS WON!"), k.mode == 4) << "mode " << k.mode;
  }
}

TEST(Results, WhatThePanelSays) {
  struct Case {
    const char* what;
    Ending e;
    // The hidden texts matter as much as the shown ones: they catch a label that appears in the
    // wrong case, such as both rank labels at once.
    std::vector<std::string> shown, hidden;
    bool chalice;
  };
  const std::string best50 = past_tutorial("highscore_adventure=50\n");
  // A tie counts as a new best: 50 against 50 says so. The old best and its chalice appear only
  // below it and without a new rank, so 30 against 50 shows both numbers and 300 against 500 with
  // a new rank shows no chalice.
  const Case cases[] = {
      {"a new player's first run, score 0", {1, past_tutorial(), 0}, {"NEW BEST!", "0"}, {"NEW RANK!"}, false},
      {"a tie with the best", {1, best50, 50}, {"NEW BEST!", "50"}, {"NEW RANK!"}, false},
      {"below the best", {1, best50, 30}, {"30", "50"}, {"NEW BEST!", "NEW RANK!"}, true},
      {"a new rank below the best",
       {1, past_tutorial("highscore_adventure=500\n"), 300, 0, 0, 0, 1},
       {"NEW RANK!"},
       {"NEW BEST!", "FINAL RANK!"},
       false},
      {"new rank and new best",
       {1, past_tutorial(), 120, 0, 0, 0, 1},
       {"NEW RANK!", "NEW BEST!"},
       {"FINAL RANK!"},
       false},
      {"the final rank",
       {1, past_tutorial("highscore_adventure=3000\n"), 3100, 0, 0, 0, 1},
       {"FINAL RANK!", "NEW BEST!"},
       {"NEW RANK!"},
       false},
      {"combat first run", {3, past_tutorial(), 90}, {"90"}, {"NEW BEST!", "HAS WON!", "A TIE!"}, false},
      // A best no player can reach reads as no best at all, so the run's score is the new best.
      {"a damaged, huge best",
       {1, past_tutorial("highscore_adventure=1e300\n"), 30},
       {"30", "NEW BEST!"},
       {"1e+300"},
       false},
  };
  for (const Case& k : cases) {
    auto game = end_run(k.e);
    Replay* r = run_to_complete_tally(*game);
    ASSERT_NE(r, nullptr) << k.what;
    const RecordingCanvas c = draw_of(*r);
    for (const auto& s : k.shown) EXPECT_TRUE(c.has_text(s)) << k.what << ": " << s;
    for (const auto& s : k.hidden) EXPECT_FALSE(c.has_text(s)) << k.what << ": " << s;
    // Compared for equality, so the cases that expect no chalice are checked too.
    EXPECT_EQ(c.has_sprite("chalice_end_sprite#0"), k.chalice) << k.what;
  }
}

TEST(Results, RowsByKindWithTheirIconsAndColours) {
  auto game = end_run({1, past_tutorial(), 40, 4, 2, 1});
  Replay* r = run_to_complete_tally(*game);
  // The canvas is kept in a variable because find_text returns a pointer to one of its records.
  const RecordingCanvas c = draw_of(*r);
  struct Row {
    const char* name;
    Color color;
    const char* count;
    const char* icon;
  };
  // The three counts differ, 4, 2 and 1, so a count taken from another kind would leave one of
  // them missing. The icons are three frames of one sprite.
  const Row rows[] = {{"POBOMB", {0, 0, 0}, "4", "sprite52#0"},
                      {"LIMONKA", {62, 127, 23}, "2", "sprite52#1"},
                      {"EMPRESS", {147, 0, 0}, "1", "sprite52#2"}};
  for (const Row& row : rows) {
    const auto* t = c.find_text(row.name);
    ASSERT_NE(t, nullptr) << row.name;
    EXPECT_EQ(t->color, row.color) << row.name;
    EXPECT_EQ(t->font, "list_font_bombs");
    EXPECT_TRUE(c.has_text(row.count)) << row.name;
    EXPECT_TRUE(c.has_sprite(row.icon)) << row.name;
  }
  EXPECT_TRUE(c.has_sprite("replay_panel#0"));
}

TEST(Results, RowsAppearOneTallyStepAtATime) {
  auto game = end_run({1, past_tutorial(), 40, 4, 2, 1});
  // Arrival is at frame 38 + 19 + 34 = 91, so this is 92. The spare frame puts each check below
  // one frame after a tally step, not on its edge.
  game->step(kResultsAfterDeath + 20 + 34);  // one frame after the arrival
  Replay* r = game->world().first<Replay>();
  // Each row is a name and a count; the score area adds the meter.
  const std::size_t texts_by_step[] = {0, 2, 4, 6, 7};
  EXPECT_EQ(draw_of(*r).texts.size(), texts_by_step[0]);
  game->step(7);
  for (int step = 1; step <= 4; ++step) {
    EXPECT_EQ(r->score_mode, step);
    EXPECT_EQ(draw_of(*r).texts.size(), texts_by_step[step]) << "step " << step;
    game->step(15);
  }
  EXPECT_TRUE(draw_of(*r).has_text("EMPRESS"));
}

TEST(Results, CombatNamesTheWinner) {
  struct Case {
    double first, second;
    const char* line1;
    const char* line2;
  };
  // The run that ends here is the second player's, so its score goes into the score field and the
  // first player's is passed last. A tie at 0 is still a tie, not an unfinished game.
  const Case cases[] = {{50, 50, "IT'S", "A TIE!"},
                        {80, 50, "PLAYER 1", "HAS WON!"},
                        {20, 50, "PLAYER 2", "HAS WON!"},
                        {0, 0, "IT'S", "A TIE!"}};
  for (const Case& k : cases) {
    auto game = end_run({4, past_tutorial(), k.second, 0, 0, 0, 0, k.first});
    Replay* r = run_to_complete_tally(*game);
    const RecordingCanvas c = draw_of(*r);
    EXPECT_TRUE(c.has_text(k.line1)) << k.first << " vs " << k.second;
    EXPECT_TRUE(c.has_text(k.line2)) << k.first << " vs " << k.second;
    // The save holds no best, so a classic run with these scores would say it; combat leaves bests
    // alone.
    EXPECT_FALSE(c.has_text("NEW BEST!"));
  }
}

TEST(Results, CombatFirstRunHandsItsScoreToTheSecond) {
  auto game = end_run({3, past_tutorial(), 200});
  game->step(kResultsAfterDeath);
  // The score is kept in the globals because the second run gets a new kontroleris and the first
  // one's values go with it.
  EXPECT_EQ(game->globals().first_player_score, 200);
  // 200 would beat the empty save, but combat does not set the flag on the screen or on the
  // kontroleris.
  EXPECT_EQ(game->world().first<Replay>()->new_best, 0);
  EXPECT_EQ(game->world().first<kontroleris>()->new_best, 0);
}

TEST(Results, SilencesTheTimeAlarmOfARunCaughtByABlast) {
  auto game = end_run({2, past_tutorial(), 10});
  // Started after the death, so only the creation of the results screen is left to stop it. The
  // checks at frames 37 and 38 show that it does so in that very frame.
  game->world().audio().play("time_trial_alarm", true);
  game->step(kResultsAfterDeath - 1);
  EXPECT_TRUE(game->world().audio().is_playing("time_trial_alarm"));
  game->step();
  EXPECT_FALSE(game->world().audio().is_playing("time_trial_alarm"));
}

TEST(Results, ClosesAnOpenPauseMenu) {
  auto game = end_run({});
  // Made directly, past the conditions of the usual ways in, so that a menu is surely open when
  // the results come.
  game->world().create<pause_menu>(0, 0);
  game->step(kResultsAfterDeath);
  EXPECT_FALSE(game->world().exists<pause_menu>());
  EXPECT_TRUE(game->world().exists<shader_object>()) << "the menu's dimmer goes with it; the results keep their own";
}

TEST(Results, CaptureStampGoesOnceIntoTheCaptureSurface) {
  auto game = end_run({});
  game->step(kResultsAfterDeath - 1);
  RecordingCanvas canvas;
  canvas.every_surface = true;
  game->world().frame(&canvas);  // the screen is made and drawn for the first time
  ASSERT_TRUE(game->world().exists<Replay>());
  // A second drawn frame is needed: stamping again on each draw would give a count of 2 below.
  game->world().frame(&canvas);
  game->step();  // back to the fixture's canvas before this one goes
  const int surf = game->world().first<kontroleris>()->surf;
  // Counted over both frames, the capture surface is made the target once and the stamp is drawn
  // into a surface once.
  EXPECT_EQ(std::count(canvas.targets.begin(), canvas.targets.end(), surf), 1);
  const auto into_surface = canvas.surface_sprite_tags();
  EXPECT_EQ(std::count(into_surface.begin(), into_surface.end(), std::string("just_for_snapshots#0")), 1);
  EXPECT_EQ(game->world().first<Replay>()->draw_vulk_avatar, 0);
}

// Ends the run, lets the tally and the button's fade-in finish, and returns the replay button.
replay_button& live_replay_button(GameWorld& game) {
  // The button belongs to the world, so the returned reference holds only until the room changes.
  // Callers that restart the run must not use it after that.
  run_to_complete_tally(game);
  game.step(12);
  return *game.world().first<replay_button>();
}

TEST(ReplayButton, RestartsThePlayRoomAndSwapsTheCombatPlayers) {
  struct Case {
    int mode, next_mode;
    const char* label;
  };
  // From mode 3 the button hands over to the second player as mode 4, and from 4 it goes back to 3
  // for a new match. Modes 1 and 2 repeat themselves.
  const Case cases[] = {{1, 1, "RESTART"}, {2, 2, "RESTART"}, {3, 4, "PLAYER 2"}, {4, 3, "RESTART"}};
  for (const Case& k : cases) {
    auto game = end_run({k.mode, past_tutorial(), 10});
    replay_button& b = live_replay_button(*game);
    EXPECT_EQ(b.label(), k.label);
    EXPECT_EQ(b.alpha_doze, 1);
    // The restart enters the same room again, so a changed id of its kontroleris is what shows
    // that a new run began.
    const InstanceId run = game->world().first<kontroleris>()->id();
    game->press(b.x, b.y);
    game->step();
    EXPECT_EQ(b.press, 0.9);
    EXPECT_EQ(b.image_index, 1);
    EXPECT_TRUE(game->played("button_pressed"));
    game->release(b.x, b.y);
    game->step();
    EXPECT_EQ(game->globals().button_block, 1);
    EXPECT_TRUE(game->world().exists<starting_shader_in>());
    // The white cover needs the time: after 10 frames the old run is still there, and the 11th
    // brings the new one and frees the taps.
    game->step(10);
    EXPECT_EQ(game->world().first<kontroleris>()->id(), run) << "mode " << k.mode;
    game->step(1);
    EXPECT_NE(game->world().first<kontroleris>()->id(), run) << "mode " << k.mode;
    EXPECT_EQ(game->globals().game_mode, k.next_mode);
    EXPECT_EQ(game->world().room_name(), "New_room");
    EXPECT_EQ(game->globals().button_block, 0);
  }
}

TEST(ReplayButton, AVictorySaysNext) {
  auto game = end_run({});
  // Has to be set before the results screen is created, as the label and the timer below are read
  // in its first frame.
  game->world().first<kontroleris>()->victory_is_reached = 1;
  game->step(kResultsAfterDeath);
  EXPECT_EQ(game->world().first<replay_button>()->label(), "NEXT");
  // A victory leaves 2 on the start timer here, where the slide test sees a 20-frame wait after a
  // death.
  EXPECT_EQ(game->world().first<Replay>()->timer[Replay::timer_start], 2);
}

TEST(ReplayButton, IgnoresTapsWhileLockedAndPressesOnlyOnceHalfFadedIn) {
  auto game = end_run({1, past_tutorial(), 10});
  game->step(kResultsAfterDeath);
  replay_button* b = game->world().first<replay_button>();
  // The press and the release fall within the lock and must be dropped, not kept for when the
  // button comes alive.
  game->press(b->x, b->y);
  game->release(b->x, b->y);
  game->step();
  EXPECT_FALSE(game->world().exists<starting_shader_in>());
  // The fade-in releases the lock at once, but a press needs the button half visible.
  Replay* r = game->world().first<Replay>();
  while (!r->buttons_live()) game->step();
  EXPECT_LE(b->alpha_doze, 0.5);
  game->press(b->x, b->y);
  game->step();
  // A refused press leaves no trace: neither the picture nor the size changes.
  EXPECT_EQ(b->image_index, 0);
  EXPECT_EQ(b->press, 1);
  // Five more frames take the fade past one half, and the same press is now accepted.
  game->step(5);
  game->press(b->x, b->y);
  game->step();
  EXPECT_EQ(b->image_index, 1);
  // Lifted elsewhere: the picture comes back, nothing happens.
  game->release(5, 5);
  game->step();
  EXPECT_EQ(b->image_index, 0);
  EXPECT_EQ(b->press, 1);
  EXPECT_FALSE(game->world().exists<starting_shader_in>());
}

// A tap as soon as the button is half faded in: the rest of the fade must not hand the taps back while
// the white cover is coming, or a second tap, Home or Back would act in the middle of the room change.
TEST(ReplayButton, ATapDuringTheFadeInKeepsTheLockUntilTheRoomChanges) {
  auto game = end_run({1, past_tutorial(), 10});
  game->step(kResultsAfterDeath);
  Replay* r = game->world().first<Replay>();
  replay_button* b = game->world().first<replay_button>();
  while (!r->buttons_live()) game->step();
  while (b->alpha_doze <= 0.5) game->step();
  // Makes sure that part of the fade is still to come. With a finished fade the test would pass
  // without trying anything.
  ASSERT_LT(b->alpha_doze, 1);
  const InstanceId run = game->world().first<kontroleris>()->id();
  game->press(b->x, b->y);
  game->step();
  game->release(b->x, b->y);
  game->step();
  ASSERT_TRUE(game->world().exists<starting_shader_in>());
  game->step(3);
  EXPECT_EQ(game->globals().button_block, 1);
  // The second tap and Back are both made under the cover. Either acting would show as a second
  // cover, a later restart or a change to the main menu.
  game->press(b->x, b->y);
  game->step();
  game->release(b->x, b->y);
  game->key(Key::back);
  game->step();
  EXPECT_EQ(game->world().count<starting_shader_in>(), 1);
  EXPECT_EQ(game->world().room_name(), "New_room");
  // The restart comes 11 frames after the first tap, not re-armed by the second.
  game->step(5);
  EXPECT_EQ(game->world().first<kontroleris>()->id(), run);
  game->step(1);
  EXPECT_NE(game->world().first<kontroleris>()->id(), run);
}

TEST(ReplayButton, BackKeyLeavesForTheMenuOnceTheLockIsReleased) {
  auto game = end_run({1, past_tutorial(), 10});
  game->step(kResultsAfterDeath);
  // Here the lock from the screen's creation still holds, so Back does nothing. After the fade the
  // same key leaves in a single frame, without waiting for a white cover.
  game->key(Key::back);
  game->step();
  EXPECT_EQ(game->world().room_name(), "New_room");
  live_replay_button(*game);
  game->key(Key::back);
  game->step();
  EXPECT_EQ(game->world().room_name(), "Main_Room");
}

}  // namespace
}  // namespace vk
