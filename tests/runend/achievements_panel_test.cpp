// The achievements panel of the game's own services: the menu's button opens it behind the dimmer, it
// shows unlocked ones with their day, locked ones greyed and the tallies' progress a page at a time,
// its arrows and BACK answer taps and keys, Back closes it, and it waits behind the offline panel.
#include <gtest/gtest.h>

#include <fstream>

#include "../recording_canvas.h"
#include "base/settings.h"
#include "base/covers.h"
#include "frontend/menu_buttons.h"
#include "runend/achievement_table.h"
#include "runend/achievements_panel.h"
#include "runend/leaderboards.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using namespace testing;

constexpr UnixTime kDay = 1741780800;  // 12 MAR 2025

// The menu of a player with achievement 2 unlocked and 37 bombs on the first tally, its panel open.
std::unique_ptr<GameWorld> menu_with_panel() {
  auto game = std::make_unique<GameWorld>(past_tutorial(), OsKind::desktop, 700, 1280, 7, ServiceMode::own);
  std::ofstream(game->save_dir() + "/achievements.ini")
      << "[" << settings::kSpecialAchievements[0].id << "]\nsteps=1\ndate=" << kDay << "\n["
      << settings::kBombTallyAchievements[0] << "]\nsteps=37\n";
  game->start_menu();
  game->step(45);
  const achievements_button* b = game->world().first<achievements_button>();
  game->tap(b->x, b->y);
  game->step(20);
  return game;
}

TEST(AchievementsPanel, TheMenuButtonOpensItWithUnlockedDatedAndLockedGreyed) {
  auto game = menu_with_panel();
  achievements_panel* panel = game->world().first<achievements_panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->arrived());
  EXPECT_TRUE(game->world().exists<shader_object>());
  EXPECT_EQ(panel->unlocked, 1);
  EXPECT_EQ(panel->pages(), static_cast<int>((achievement_table().size() + 5) / 6));

  testing::RecordingCanvas first;
  panel->on_draw(first);
  EXPECT_TRUE(first.has_text("WARM-UP ACT"));
  EXPECT_TRUE(first.has_text("12 MAR 2025"));
  EXPECT_TRUE(first.has_text("1 OF 19 UNLOCKED"));
  int locked = 0, open = 0;
  for (const auto& s : first.sprites_named("achievement_medal")) (s.frame == 0 ? locked : open)++;
  EXPECT_EQ(open, 1);
  EXPECT_EQ(locked, 5);

  // The tallies' page shows how far the first one has come, with its bar.
  panel->page = 2;
  testing::RecordingCanvas tallies;
  panel->on_draw(tallies);
  EXPECT_TRUE(tallies.has_text("FIRST HUNDRED"));
  EXPECT_TRUE(tallies.has_text("37 / 100"));
  EXPECT_TRUE(tallies.has_text("0 / 20,000"));
  EXPECT_TRUE(tallies.has_text("0 / 10")) << "a top-rank victory counts as one";
}

TEST(AchievementsPanel, ArrowsAndKeysTurnThePagesAndBackClosesIt) {
  auto game = menu_with_panel();
  achievements_panel& panel = *game->world().first<achievements_panel>();
  // Taps: the arrow before the first page does nothing, the next one turns.
  const auto& prev = *game->world().first<achievements_prev>();
  game->tap(prev.x, prev.y);
  EXPECT_EQ(panel.page, 0);
  const auto& next = *game->world().first<achievements_next>();
  game->tap(next.x, next.y);
  EXPECT_EQ(panel.page, 1);
  EXPECT_TRUE(game->played("menu_pop"));
  // Keys: the ring reaches the arrows and BACK; Enter presses the ringed one.
  ASSERT_TRUE(game->focus_on<achievements_next>());
  for (int i = 0; i < 5; ++i) {
    game->press_key(Key::enter);
    game->step();
  }
  EXPECT_EQ(panel.page, panel.pages() - 1) << "no page past the last";
  EXPECT_EQ(game->focused_name(), "achievements_next") << "the ring stays on the greyed arrow";
  ASSERT_TRUE(game->focus_on<achievements_prev>());
  game->press_key(Key::enter);
  game->step();
  EXPECT_EQ(panel.page, panel.pages() - 2);
  ASSERT_TRUE(game->focus_on<services_back>());
  EXPECT_TRUE(game->focus_ring_on_screen());
  game->press_key(Key::enter);
  game->step();
  EXPECT_FALSE(game->world().exists<achievements_panel>());
  EXPECT_FALSE(game->world().exists<achievements_next>());
  EXPECT_FALSE(game->world().exists<shader_object>());

  // Back closes it too, and leaves the menu where it was (no quit).
  auto again = menu_with_panel();
  again->press_key(Key::back);
  again->step();
  EXPECT_FALSE(again->world().exists<achievements_panel>());
  EXPECT_FALSE(again->world().quit_requested());
}

TEST(AchievementsPanel, WaitsBehindTheOfflinePanelUntilItIsClosed) {
  GameWorld game(past_tutorial(), OsKind::desktop, 700, 1280, 7, ServiceMode::own);
  game.start_menu();
  game.step(45);
  game.world().create<no_internet>(500, no_internet::kFrom);
  open_achievements_panel(game.world());
  achievements_panel& panel = *game.world().first<achievements_panel>();
  game.step(25);
  EXPECT_TRUE(panel.waiting());
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(game.world().exists<achievements_next>());
  game.press_key(Key::back);  // closes the offline panel, and only that
  game.step(25);
  EXPECT_FALSE(game.world().exists<no_internet>());
  EXPECT_TRUE(panel.arrived());
  EXPECT_TRUE(game.world().exists<achievements_next>());
  EXPECT_TRUE(game.world().exists<shader_object>());
}

}  // namespace
}  // namespace vk
