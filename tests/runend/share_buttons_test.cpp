// The two small buttons of the results screen: their roles by platform and mode, their pictures, and
// what each role does.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "base/number_text.h"
#include "runend/leaderboards.h"

namespace vk {
namespace {

using namespace testing;

// Runs to the live buttons and returns the one on the left (share == true) or the right.
results_small_button& live_button(GameWorld& game, bool left) {
  // The buttons do not act as soon as they appear. The tally has to finish counting first, and the
  // 12 frames after it bring them to their live pictures.
  run_to_complete_tally(game);
  game.step(12);
  // The two types stand for places, not roles: button_share is the left button even where its role
  // is home, as on desktop, and button_leaders is the right one even where it shares.
  if (left) return *game.world().first<button_share>();
  return *game.world().first<button_leaders>();
}

TEST(SmallButtons, RolesByPlatformAndMode) {
  struct Case {
    OsKind os;
    int mode;
    SmallRole left, right;
  };
  // Leaderboards appear on android and ios in modes 1 and 2, and they push share over to the left.
  // In modes 3 and 4 the phones fall back to the desktop pair, home and share.
  const Case cases[] = {
      {OsKind::desktop, 1, SmallRole::home, SmallRole::share},
      {OsKind::desktop, 2, SmallRole::home, SmallRole::share},
      {OsKind::windowsphone, 1, SmallRole::home, SmallRole::share},
      {OsKind::android, 1, SmallRole::share, SmallRole::leaderboards},
      {OsKind::android, 2, SmallRole::share, SmallRole::leaderboards},
      {OsKind::ios, 1, SmallRole::share, SmallRole::leaderboards},
      {OsKind::android, 3, SmallRole::home, SmallRole::share},
      {OsKind::android, 4, SmallRole::home, SmallRole::share},
      {OsKind::ios, 3, SmallRole::home, SmallRole::share},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(results_small_button::role_for(k.os, k.mode, true), k.left) << os_kind_name(k.os) << " " << k.mode;
    EXPECT_EQ(results_small_button::role_for(k.os, k.mode, false), k.right) << os_kind_name(k.os) << " " << k.mode;
  }
}

TEST(SmallButtons, DisabledPicturesUntilTheScoreIsShown) {
  struct Case {
    OsKind os;
    const char* left_disabled;
    const char* right_disabled;
    const char* left_live;
    const char* right_live;
  };
  // Tags read as sprite name, then frame. Disabled share and leaders are frame 2 of their own
  // sprite, while disabled home is frame 0 of a separate sprite, bw_home.
  const Case cases[] = {{OsKind::desktop, "bw_home#0", "spr_share#2", "spr_home#0", "spr_share#0"},
                        {OsKind::android, "spr_share#2", "spr_leaders#2", "spr_share#0", "spr_leaders#0"}};
  for (const Case& k : cases) {
    auto game = end_run({1, past_tutorial(), 20, 1, 0, 0, 0, 0, k.os});
    game->step(38);
    // Sliding in: the panel itself shows the disabled pictures at the buttons' places.
    Replay& r = *game->world().first<Replay>();
    const RecordingCanvas sliding = draw_of(r);
    EXPECT_TRUE(sliding.has_sprite(k.left_disabled)) << os_kind_name(k.os);
    EXPECT_TRUE(sliding.has_sprite(k.right_disabled)) << os_kind_name(k.os);
    while (!game->world().exists<button_share>()) game->step();
    // draw_of records the panel alone, so the missing tag means that the panel has stopped drawing
    // the picture, although the button itself now draws the same one.
    EXPECT_FALSE(draw_of(r).has_sprite(k.left_disabled)) << "the buttons have taken their places";
    RecordingCanvas c;
    game->world().first<button_share>()->on_draw(c);
    game->world().first<button_leaders>()->on_draw(c);
    // The whole list is compared, so each button must draw exactly one sprite, still the disabled
    // one, with the left button first because it was drawn first.
    EXPECT_EQ(c.sprite_tags(), (std::vector<std::string>{k.left_disabled, k.right_disabled}));
    // Called for the frames it steps; the returned button is not needed here. A new canvas follows
    // because the old one still holds the disabled tags.
    live_button(*game, true);
    RecordingCanvas live;
    game->world().first<button_share>()->on_draw(live);
    game->world().first<button_leaders>()->on_draw(live);
    EXPECT_EQ(live.sprite_tags(), (std::vector<std::string>{k.left_live, k.right_live}));
  }
}

// On tall phones the screen is narrower than the panel: the three buttons stay on screen, side by side.
TEST(SmallButtons, StayOnScreenBesideTheReplayButtonOnTallPhones) {
  for (int display_h : {1280, 1480, 1560, 1680}) {
    Ending e;
    e.os = OsKind::android;
    e.display_h = display_h;
    auto game = end_run(e);
    live_button(*game, true);
    const double screen_w = game->world().first<kontroleris>()->VIEW_WIDTH;
    const Box left = game->world().first<button_share>()->world_box();
    const Box right = game->world().first<button_leaders>()->world_box();
    const Box replay = game->world().first<replay_button>()->world_box();
    EXPECT_GE(left.left, 0) << display_h;
    EXPECT_LE(right.right, screen_w) << display_h;
    // Together the four comparisons give the order left, replay, right with no overlap. Edges may
    // touch, since equal values pass.
    EXPECT_LE(left.right, replay.left) << display_h;
    EXPECT_LE(replay.right, right.left) << display_h;
    EXPECT_NEAR((replay.left + replay.right) / 2, screen_w / 2, 1) << display_h;
  }
}

TEST(SmallButtons, TapsWhileDisabledDoNothing) {
  auto game = end_run({1, past_tutorial(), 20});
  while (!game->world().exists<button_share>()) game->step();
  results_small_button& home = *game->world().first<button_share>();
  // A live home button would have left for Main_Room on this tap, so staying in New_room shows
  // that the tap was ignored.
  game->tap(home.x, home.y);
  EXPECT_EQ(game->world().room_name(), "New_room");
  EXPECT_EQ(home.image_index, 0);
  EXPECT_EQ(home.sprite_index, "bw_home");
}

TEST(SmallButtons, PressShowsFrameOneAndReleaseElsewhereRestoresIt) {
  auto game = end_run({1, past_tutorial(), 20});
  results_small_button& share = live_button(*game, false);
  game->press(share.x, share.y);
  game->step();
  EXPECT_EQ(share.image_index, 1);
  EXPECT_TRUE(game->played("button_pressed"));
  // The point (5, 5) lies away from the button, so this release must cancel the press: the frame
  // goes back to 0 and nothing is shared.
  game->release(5, 5);
  game->step();
  EXPECT_EQ(share.image_index, 0);
  // This looks at the service events of the whole run, so it also relies on a desktop run's end
  // sending none.
  EXPECT_TRUE(game->events_of("service").empty());
}

TEST(SmallButtons, HomeGoesToTheMenuAtOnce) {
  auto game = end_run({3, past_tutorial(), 20});
  results_small_button& home = live_button(*game, true);
  game->press(home.x, home.y);
  game->step();
  game->release(home.x, home.y);
  game->step();
  EXPECT_EQ(game->world().room_name(), "Main_Room");
}

TEST(SmallButtons, ShareSendsTheResultsPictureWithItsText) {
  // A best of 100 puts the goal at 200, so that 140 is a defeat's score, not a victory.
  auto game = end_run({1, past_tutorial("highscore_adventure=100\n"), 140});
  results_small_button& share = live_button(*game, false);
  ASSERT_EQ(share.role(), SmallRole::share);
  game->tap(share.x, share.y);
  const auto calls = game->events_of("service");
  // An assertion that stops the test, because the indexing below needs all four calls to be there.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].name, "share_begin");
  EXPECT_EQ(calls[1].name, "share_text");
  // String arguments are recorded with their quotes, hence the escaped ones here; numbers are
  // recorded bare.
  EXPECT_EQ(calls[1].args[0],
            "\"Just scored 140 on VULKNOGG! Can you beat it? Get this survival puzzle on Google "
            "Play for free: " +
                std::string(kStoreLink) + "\"");
  EXPECT_EQ(calls[2].name, "share_picture");
  EXPECT_EQ(calls[2].args[0], "\"" + game->save_dir() + "/vulknogg_score5.png\"");
  EXPECT_EQ(calls[3].name, "share_launch");
}

TEST(SmallButtons, ShareAfterAVictoryTakesAFreshPicture) {
  auto game = end_run({1, past_tutorial(), 30});
  kontroleris& c = *game->world().first<kontroleris>();
  // Set by hand before the buttons go live, since a score of 30 alone is not relied on to make
  // this run a victory.
  c.victory_is_reached = 1;
  results_small_button& share = live_button(*game, false);
  // Press and release are stepped separately so the frame between the tap and the sending can be
  // examined. The release frame leaves snapshot_draw at 2 with no service call yet; the next frame
  // resets it to 0 and makes the four calls.
  game->press(share.x, share.y);
  game->step();
  game->release(share.x, share.y);
  game->step();
  EXPECT_EQ(c.snapshot_draw, 2) << "the capture was drawn in the frame of the tap";
  EXPECT_TRUE(game->events_of("service").empty());
  game->step();
  EXPECT_EQ(c.snapshot_draw, 0);
  const auto calls = game->events_of("service");
  ASSERT_EQ(calls.size(), 4u);
  // After a victory the name is written as two words, and the picture is score4 instead of the
  // defeat's score5.
  EXPECT_NE(calls[1].args[0].find("Just scored 30 on VULK NOGG! Can you beat it?"), std::string::npos);
  EXPECT_EQ(calls[2].args[0], "\"" + game->save_dir() + "/vulknogg_score4.png\"");
  bool saved_picture = false;
  for (const auto& e : game->world().events().all())
    saved_picture = saved_picture || (e.kind == "file" && e.name == "vulknogg_score4.png");
  EXPECT_TRUE(saved_picture);
}

TEST(SmallButtons, LeaderboardsPostTheModesBestThenShowTheScreen) {
  struct Case {
    int mode;
    const char* board;
  };
  const Case cases[] = {{1, "\"classic_best\""}, {2, "\"time_trial_best\""}};
  for (const Case& k : cases) {
    // The run scores 20, below both stored bests, so a posted 300 or 250 must come from the mode's
    // best and not from this run.
    auto game = end_run({k.mode, past_tutorial("highscore_adventure=300\nhighscore_time_trial=250\n"), 20, 0, 0, 0, 0,
                         0, OsKind::android});
    results_small_button& leaders = live_button(*game, false);
    ASSERT_EQ(leaders.role(), SmallRole::leaderboards);
    // The run's end has reported to the services already; only the tap's calls count here.
    const std::size_t before = game->events_of("service").size();
    game->tap(leaders.x, leaders.y);
    auto calls = game->events_of("service");
    // Drops the calls counted before the tap, so that index 0 is the first call the tap made.
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(calls.size(), 2u) << "mode " << k.mode;
    EXPECT_EQ(calls[0].name, "post_score");
    EXPECT_EQ(calls[0].args[0], k.board);
    EXPECT_EQ(calls[0].args[1], k.mode == 1 ? "300" : "250");
    EXPECT_EQ(calls[1].name, "show_leaderboards");
  }
}

TEST(SmallButtons, ShareTextNamesTheScoreAsAWholeNumber) {
  EXPECT_EQ(results_share_text(0, false).substr(0, 26), "Just scored 0 on VULKNOGG!");
  EXPECT_EQ(results_share_text(1234, true).substr(0, 30), "Just scored 1234 on VULK NOGG!");
  // A huge value stays in exponent form instead of being spelled out in digits, and a fraction is
  // cut off, not rounded: 12.7 gives 12.
  EXPECT_EQ(whole_text(1e300, kWholeCount), "1e+300");
  EXPECT_EQ(whole_text(12.7, kWholeCount), "12");
  const std::string t = results_share_text(5, false);
  // Compares the last characters, as many as the link has, so nothing may follow the link in the
  // text.
  EXPECT_EQ(t.substr(t.size() - std::string(kStoreLink).size()), kStoreLink);
}

}  // namespace
}  // namespace vk
