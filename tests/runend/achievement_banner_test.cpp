// The banner of an unlocked achievement: the run's end that unlocks one shows its name, achievements
// unlocked together follow one another, and the banner slides over the top of the screen and away
// without holding anything up.
#include <gtest/gtest.h>

#include "../recording_canvas.h"
#include "base/depths.h"
#include "base/settings.h"
#include "runend/achievement_banner.h"
#include "runend/results.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using namespace testing;

// A Classic run of the game's own services that ends with these bombs defused and stunts made.
std::unique_ptr<GameWorld> run_ending_with(int bobombs, int empresses, int stunts) {
  auto game = std::make_unique<GameWorld>(past_tutorial(), OsKind::desktop, 700, 1280, 7, ServiceMode::own);
  game->start_run(1);
  game->step_past_entry();
  kontroleris& c = *game->world().first<kontroleris>();
  c.bobombs_collected = bobombs;
  c.empresses_collected = empresses;
  c.stunts = stunts;
  add_score(c, 50);
  game->step();
  kill_hero(*game);
  return game;
}

TEST(AchievementBanner, ARunsEndShowsTheNameSlidingInAndAwayTakingNoTap) {
  auto game = run_ending_with(20, 0, 0);
  achievement_banner* banner = game->world().first<achievement_banner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->showing(), settings::kSpecialAchievements[0].id);
  EXPECT_EQ(game->sound_count("achievement_unlocked"), 1);
  EXPECT_FALSE(banner->has_box());
  EXPECT_LT(banner->depth, depth::kPopup) << "over the results screen to come";
  const double view_top = game->world().view_y();
  game->step();
  EXPECT_LT(banner->y, view_top) << "it starts above the screen";
  game->step(achievement_banner::kInFrames);
  EXPECT_NEAR(banner->y, view_top + achievement_banner::kGap, 1e-9);
  testing::RecordingCanvas canvas;
  banner->on_draw(canvas);
  EXPECT_TRUE(canvas.has_text("WARM-UP ACT"));
  EXPECT_TRUE(canvas.has_text("ACHIEVEMENT UNLOCKED"));
  game->step(achievement_banner::kStayFrames + achievement_banner::kOutFrames);
  EXPECT_FALSE(game->world().exists<achievement_banner>());
}

TEST(AchievementBanner, AchievementsUnlockedTogetherFollowOneAnother) {
  // 22 bombs with 7 Empresses and 7 stunts: numbers 2, 16 and 17 at once.
  auto game = run_ending_with(15, 7, 7);
  achievement_banner* banner = game->world().first<achievement_banner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->queue.size(), 3u);
  std::vector<std::string> shown;
  const int each = achievement_banner::kInFrames + achievement_banner::kStayFrames + achievement_banner::kOutFrames;
  for (int i = 0; i < 4 * each && game->world().exists<achievement_banner>(); ++i) {
    if (shown.empty() || shown.back() != banner->showing()) shown.push_back(banner->showing());
    game->step();
  }
  const auto id = [](int n) {
    for (const auto& a : settings::kSpecialAchievements)
      if (a.number == n) return std::string(a.id);
    return std::string();
  };
  EXPECT_EQ(shown, (std::vector<std::string>{id(2), id(16), id(17)}));
  EXPECT_EQ(game->sound_count("achievement_unlocked"), 3);
  EXPECT_FALSE(game->world().exists<achievement_banner>());
  // A later run meeting the same rules unlocks nothing new, and shows no banner.
  game->world().restart_room();
  game->step();
  game->step_past_entry();
  kontroleris& c = *game->world().first<kontroleris>();
  c.bobombs_collected = 22;
  game->step();
  kill_hero(*game);
  EXPECT_FALSE(game->world().exists<achievement_banner>());
}

}  // namespace
}  // namespace vk
