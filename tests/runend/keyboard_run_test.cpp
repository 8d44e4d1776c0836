// A run's screens with the keyboard alone: P or Escape pauses, the pause menu starts on Back and Escape
// closes it, and the results screen starts on replay, reaches its small buttons only once they are live
// and goes to the menu at Backspace or Escape.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "platform/focus.h"
#include "runend/pause.h"
#include "runend/results.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::PlayBoard;
using namespace testing;

// Plays runs by key presses and checks what the focus ring holds and which room or object follows.
// The pause cases first swipe until the hero's tutorialstep reads 7, then open the menu and step
// some frames before looking at it. The results case starts from a run that end_run has finished.
// Each combination of keys gets a fresh world, so no state carries over from one to the next.
TEST(KeyboardPause, POrEscapeOpensTheMenuOnBackAndPEscapeOrEnterCloseIt) {
  for (Key open : {Key::p, Key::escape}) {
    for (Key close : {Key::p, Key::escape, Key::enter}) {
      PlayBoard b(1);
      b.swipe_and_hold(40, 0);
      b.lift();
      // The count of 60 bounds the wait, so a tutorial that never gets to step 7 cannot hang the
      // test.
      for (int i = 0; i < 60 && b.hero().tutorialstep != 7; ++i) b.step();
      b.step(30);
      GameWorld& game = b.game();
      EXPECT_EQ(game.focused(), nullptr) << "during play the arrows belong to the hero";
      game.press_key(open);
      game.step(25);
      ASSERT_TRUE(b.world().exists<pause_menu>()) << static_cast<int>(open);
      EXPECT_EQ(game.focused_name(), "pbutton_back");
      // Taken once the menu is up, so the comparison covers just the two arrow presses that
      // follow.
      const double hx = b.hero().x;
      game.press_key(Key::down);
      game.press_key(Key::left);
      EXPECT_NE(game.focused_name(), "pbutton_back");
      EXPECT_EQ(b.hero().x, hx) << "the paused hero stays";
      // The arrows have moved the ring off Back, and Enter acts on the focused button, so the ring
      // must return before the closing key.
      ASSERT_TRUE(game.focus_on<pbutton_back>());
      game.press_key(close);
      game.step(30);
      EXPECT_FALSE(b.world().exists<pause_menu>()) << static_cast<int>(close);
      EXPECT_EQ(b.world().room_name(), "New_room");
    }
  }
}

TEST(KeyboardPause, HomeLeavesForTheMenu) {
  PlayBoard b(1);
  b.swipe_and_hold(40, 0);
  b.lift();
  for (int i = 0; i < 60 && b.hero().tutorialstep != 7; ++i) b.step();
  b.step(30);
  b.game().press_key(Key::p);
  b.step(25);
  ASSERT_TRUE(b.game().focus_on<pbutton_home>());
  b.game().press_key(Key::space);
  b.step(40);
  EXPECT_EQ(b.world().room_name(), "Main_Room");
}

TEST(KeyboardResults, StartsOnReplayReachesLiveButtonsOnlyAndReplaysOrGoesHomeAtBackOrEscape) {
  for (Key leave : {Key::enter, Key::back, Key::escape}) {
    auto game = end_run({1, past_tutorial(), 20, 1});
    bool live = false;
    for (int i = 0; i < 600 && !live; ++i) {
      // Right is pressed before the buttons are looked at, so the ring has a chance to land on a
      // small button too early. No other call in this loop moves the game on.
      game->press_key(Key::right);  // walk while the buttons come alive
      if (const Instance* f = game->focused()) {
        if (const auto* s = dynamic_cast<const results_small_button*>(f)) {
          EXPECT_EQ(s->live, 1);
        }
      }
      const Replay* r = game->world().first<Replay>();
      live = r && r->buttons_live();
    }
    ASSERT_TRUE(live);
    game->step(20);
    ASSERT_TRUE(game->focus_on<button_leaders>());
    EXPECT_TRUE(game->focus_ring_on_screen()) << "the right small button, by the screen's edge";
    ASSERT_TRUE(game->focus_on<button_share>());
    EXPECT_TRUE(game->focus_ring_on_screen()) << "the left small button";
    ASSERT_TRUE(game->focus_on<replay_button>());
    // Room events pile up over the whole game, so they are counted just before the key. Exactly
    // one more must follow; a key handled twice would give two.
    const int restarts = static_cast<int>(game->events_of("room").size());
    game->press_key(leave);
    game->step(40);
    const auto rooms = game->events_of("room");
    ASSERT_EQ(static_cast<int>(rooms.size()), restarts + 1);
    // Replay is focused for all three keys, yet only Enter uses it.
    EXPECT_EQ(rooms.back().name, leave == Key::enter ? "New_room" : "Main_Room");
  }
}

}  // namespace
}  // namespace vk
