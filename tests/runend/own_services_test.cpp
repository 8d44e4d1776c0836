// The game's own services, the desktop's default: the run-end rules report as on an Android phone, into
// this device's store, and the buttons never say a network is missing for a store that needs none.
#include <gtest/gtest.h>

#include "app/options.h"
#include "base/settings.h"
#include "frontend/menu_buttons.h"
#include "runend/leaderboards.h"
#include "runend/local_scores.h"
#include "runend/own_services.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using namespace testing;

constexpr UnixTime kDay = 1741780800;  // 12 MAR 2025, midday

// The clock is pinned before a run can start, so whatever date the store writes equals kDay
// exactly and the tests can compare it with ==.
std::unique_ptr<GameWorld> own_game(const std::string& save = past_tutorial(), OsKind os = OsKind::desktop) {
  auto game = std::make_unique<GameWorld>(save, os, 700, 1280, 7, ServiceMode::own);
  testing::set_services_clock(*game, kDay);
  return game;
}

TEST(OwnServices, TheDesktopPlaysWithThemUnlessAPhoneOrATestModeIsAsked) {
  struct Case {
    std::vector<std::string> args;
    ServiceMode mode;
  };
  // An explicit --services wins over what --platform implies: "ios" with "own" gives own, while
  // "android" alone gives unavailable. No arguments at all means own.
  for (const Case& c : {Case{{}, ServiceMode::own},
                        Case{{"--platform", "android"}, ServiceMode::unavailable},
                        Case{{"--platform", "windowsphone"}, ServiceMode::unavailable},
                        Case{{"--platform", "ios", "--services", "own"}, ServiceMode::own},
                        Case{{"--services", "unavailable"}, ServiceMode::unavailable},
                        Case{{"--services", "fake"}, ServiceMode::fake}}) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_options(c.args, o, error)) << error;
    // Each non-empty case has at least two arguments, so reading args[1] for the message stays in
    // range.
    EXPECT_EQ(program_services(o), c.mode) << (c.args.empty() ? "" : c.args[0] + " " + c.args[1]);
  }
}

TEST(OwnServices, AClassicRunOfTwentyBombsUnlocksAchievementTwoOnThisDevice) {
  auto game = own_game();
  game->start_run(1);
  game->step_past_entry();
  kontroleris& c = *game->world().first<kontroleris>();
  // The twenty bombs are split over both kinds, 15 + 5, so the tallies below come out right only
  // if the two counters are added.
  c.bobombs_collected = 15;
  c.lemonkas_collected = 5;
  add_score(c, 60);
  game->step();
  kill_hero(*game);
  game->step();

  // Element 0 of the table is the achievement numbered 2, which is why the guard further down is
  // read with ach_sent_key(2).
  const std::string id = settings::kSpecialAchievements[0].id;  // number 2
  LocalScores book(game->world());
  EXPECT_EQ(book.progress(id).date, kDay);
  EXPECT_EQ(book.progress(settings::kBombTallyAchievements[0]).steps, 20);
  // This tally counts in fives: 20 bombs / 5 = 4 steps.
  EXPECT_EQ(book.progress(settings::kFifthTallyAchievement).steps, 4);
  EXPECT_EQ(book.progress(settings::kSpecialAchievements[1].id).steps, 0) << "the rest stay locked";
  EXPECT_EQ(book.entries(settings::kClassicBestBoard), (std::vector<LocalEntry>{{60, kDay}}));
  EXPECT_EQ(book.entries(settings::kLifetimeBombsBoard), (std::vector<LocalEntry>{{20, kDay}}));
  // The rules ran as on Android: its guard is written, and the calls are in the dump's events.
  EXPECT_EQ(game->stored(save::kAchievements, save::ach_sent_key(2)), 1);
  bool unlocked = false;
  for (const auto& e : game->events_of("service")) unlocked = unlocked || e.name == "unlock_achievement";
  EXPECT_TRUE(unlocked);
}

TEST(OwnServices, TheMenuButtonsNeverSayANetworkIsMissingForTheStore) {
  auto game = own_game();
  game->start_menu();
  game->step(60);
  EXPECT_TRUE(game->world().services().network->connected());
  // Both buttons are looked up before the first tap, so they must outlive the first round. Back
  // and 30 frames then give whatever the tap opened time to close before the second button is
  // tried.
  for (Instance* b : std::vector<Instance*>{game->world().first<leaders_button>(),
                                            game->world().first<achievements_button>()}) {
    ASSERT_NE(b, nullptr);
    game->tap(b->x, b->y);
    game->step(2);
    EXPECT_FALSE(game->world().exists<no_internet>()) << b->object_name();
    game->press_key(Key::back);
    game->step(30);
  }
}

}  // namespace
}  // namespace vk
