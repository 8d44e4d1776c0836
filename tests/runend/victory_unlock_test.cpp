// A won run whose victory unlocks a skin: its message takes the closing piece away, and neither the
// message nor the results screen after it may hand the board back to the player.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "bombs/level_messages.h"
#include "runend/victory.h"

namespace vk {
namespace {

using namespace testing;
using testing::played_before;

// Swipes and keys in every direction; true if the hero moved or the score changed.
bool try_to_play(GameWorld& game) {
  Hero_object* hero = game.world().first<Hero_object>();
  if (!hero) return false;
  const double x = hero->x, y = hero->y, score = game.globals().skoras;
  game.swipe(60, 0);
  game.step(6);
  game.swipe(0, 60);
  game.step(6);
  game.key(Key::left);
  game.step(6);
  game.key(Key::up);
  game.step(6);
  hero = game.world().first<Hero_object>();
  return !hero || hero->x != x || hero->y != y || game.globals().skoras != score;
}

TEST(VictoryUnlock, TheBoardStaysOutOfPlayUntilTheResultsCanBeLeft) {
  GameWorld game(played_before());
  game.start_run(1);
  game.step_past_entry();
  game.world().first<Hero_object>()->tutorialstep = 7;
  kontroleris& c = *game.world().first<kontroleris>();
  add_score(c, c.vic_condition - game.globals().skoras);
  game.step();
  for (int i = 0; i < 1500 && !game.world().exists<level_message_beginning>(); ++i) game.step();
  ASSERT_TRUE(game.world().exists<level_message_beginning>()) << "the victory unlocks a skin";
  ASSERT_FALSE(game.world().exists<victorious_parent>()) << "the message took the closing piece away";
  const double won = game.globals().skoras;

  EXPECT_FALSE(try_to_play(game)) << "under the unlock message";
  for (int i = 0; i < 1500 && !game.world().exists<Replay>(); ++i) {
    game.step();
    if (i % 50 == 0) {
      EXPECT_FALSE(try_to_play(game)) << "under the unlock message, frame " << i;
    }
  }
  ASSERT_TRUE(game.world().exists<Replay>());
  EXPECT_FALSE(try_to_play(game)) << "under the results";
  Replay* r = run_to_complete_tally(game);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->tally_complete()) << "the tally reaches the score";
  EXPECT_EQ(game.globals().skoras, won);
  game.step(30);
  EXPECT_TRUE(r->buttons_live()) << "the results can be left";
}

}  // namespace
}  // namespace vk
