// The menu's screens walked with the keyboard alone: where the focus starts, that the arrows reach the
// buttons, that Enter and Space press them exactly as a tap does, that Backspace and Escape go back,
// and that the focus never rests on a hidden or disabled button.
#include <gtest/gtest.h>

#include <string>

#include "../game_fixture.h"
#include "frontend/extras.h"
#include "frontend/menu_buttons.h"
#include "frontend/promotion.h"
#include "frontend/reset.h"
#include "frontend/shop.h"
#include "platform/focus.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::past_tutorial;
using testing::played_before;

// The focus is on nothing, or on a ready button of the topmost layer present that is shown (or is one
// of the buttons drawn only while pressed): never on a button under a popup that is still arriving.
void expect_sound_focus(GameWorld& game) {
  // No focus at all is allowed, for instance while a panel is arriving.
  const Instance* f = game.focused();
  if (!f) return;
  const auto* b = dynamic_cast<const Focusable*>(f);
  ASSERT_NE(b, nullptr) << f->object_name();
  EXPECT_TRUE(b->focus_ready()) << f->object_name() << " is not taking taps";
  EXPECT_TRUE(f->visible || b->focus_when_hidden()) << f->object_name() << " is hidden";
  for (Instance* i : game.world().all<Instance>()) {
    // Hidden buttons and those without a box are skipped, since they cannot cover the focused one.
    if (const auto* o = dynamic_cast<const Focusable*>(i); o && i->visible && i->has_box()) {
      // Equal layers pass, because buttons of the same panel lie side by side.
      EXPECT_LE(o->focus_layer(), b->focus_layer()) << i->object_name() << " lies above the focus";
    }
  }
}

void step_checked(GameWorld& game, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Checking after every single frame catches a focus that is wrong only briefly during a slide
    // or a close.
    game.step();
    expect_sound_focus(game);
  }
}

TEST(KeyboardMenu, StartsOnClassicAndEnterStartsTheRunAsATapDoes) {
  for (Key press : {Key::enter, Key::space}) {
    GameWorld game(past_tutorial());
    game.start_menu();
    step_checked(game, 60);
    EXPECT_EQ(game.focused_name(), "mm_start");
    EXPECT_FALSE(game.world().focus().shown()) << "no ring before the first key";
    // The count is taken first, so the later check shows that one key press makes exactly one
    // click.
    const int clicks = game.sound_count("button_pressed");
    game.press_key(press);
    EXPECT_EQ(game.world().input().pressed, true) << "the key presses where a finger would";
    step_checked(game, 40);
    EXPECT_EQ(game.sound_count("button_pressed"), clicks + 1);
    EXPECT_EQ(game.world().room_name(), "New_room");
    EXPECT_EQ(game.globals().game_mode, 1);
  }
}

TEST(KeyboardMenu, TheFirstArrowShowsTheRingTheNextOnesMoveItAndAFingerHidesIt) {
  GameWorld game(past_tutorial());
  game.start_menu();
  step_checked(game, 60);
  // The first arrow is spent on showing the ring, so the focus stays on the start button; only the
  // next one moves it.
  game.press_key(Key::right);
  EXPECT_TRUE(game.world().focus().shown());
  EXPECT_EQ(game.focused_name(), "mm_start");
  game.press_key(Key::right);
  EXPECT_EQ(game.focused_name(), "mm_timetrial");
  game.press_key(Key::right);
  EXPECT_EQ(game.focused_name(), "mm_timetrial") << "nothing further right at that height";
  // The letter keys act as arrows here: S goes down, A left and W up, which brings the walk round
  // to the start button.
  game.press_key(Key::s);
  EXPECT_EQ(game.focused_name(), "xtras_button");
  game.press_key(Key::a);
  EXPECT_EQ(game.focused_name(), "achievements_button");
  game.press_key(Key::w);
  EXPECT_EQ(game.focused_name(), "mm_start");
  game.tap(20, 20);
  EXPECT_FALSE(game.world().focus().shown());
}

TEST(KeyboardMenu, TheLockPopupTakesTheFocusAndGoesAtEnterBackspaceOrEscape) {
  for (Key close : {Key::enter, Key::space, Key::back, Key::escape}) {
    GameWorld game(past_tutorial());
    game.start_menu();
    step_checked(game, 60);
    ASSERT_TRUE(game.focus_on<mm_timetrial>());
    game.press_key(Key::enter);
    // The popup exists within 2 frames but is still arriving; the 30 frames below let it settle
    // and take the focus.
    step_checked(game, 2);
    ASSERT_TRUE(game.world().exists<score_notification>());
    step_checked(game, 30);
    EXPECT_EQ(game.focused_name(), "score_notification");
    game.press_key(close);
    step_checked(game, 2);
    EXPECT_FALSE(game.world().exists<score_notification>());
    // Escape and Backspace both close the popup and can quit from the menu, so one press must not
    // do both.
    EXPECT_FALSE(game.world().quit_requested()) << static_cast<int>(close);
    EXPECT_EQ(game.focused_name(), "mm_timetrial") << "the screen's focus comes back where it was";
    game.press_key(Key::escape);
    EXPECT_TRUE(game.world().quit_requested()) << "Escape on the menu itself quits";
  }
}

TEST(KeyboardMenu, ExtrasAndAuthorsPanelsStartOnBackAndEscapeClosesOnlyTheTopOne) {
  GameWorld game(past_tutorial());
  game.start_menu();
  step_checked(game, 60);
  ASSERT_TRUE(game.focus_on<xtras_button>());
  game.press_key(Key::enter);
  // The wait ends as soon as the button exists and gives up after 80 frames, with the focus
  // checked on each.
  for (int i = 0; i < 80 && !game.world().exists<xtras_back>(); ++i) step_checked(game, 1);
  step_checked(game, 2);
  EXPECT_EQ(game.focused_name(), "xtras_back");
  ASSERT_TRUE(game.focus_on<xtras_authors>());
  game.press_key(Key::space);
  for (int i = 0; i < 80 && !game.world().exists<we_back>(); ++i) step_checked(game, 1);
  step_checked(game, 40);
  EXPECT_EQ(game.focused_name(), "we_back") << "the authors panel covers the extras panel";
  ASSERT_TRUE(game.focus_on<xtras_we_zelkor>()) << "the links are drawn only while pressed, yet reachable";
  // The number of pages opened so far is kept, so the check below asks for exactly one more.
  const auto urls = game.events_of("url").size();
  game.press_key(Key::enter);
  step_checked(game, 2);
  EXPECT_EQ(game.events_of("url").size(), urls + 1);
  game.press_key(Key::escape);
  step_checked(game, 30);
  EXPECT_FALSE(authors_panel_open(game.world()));
  EXPECT_TRUE(game.world().exists<xtras_menu>());
  // The focus returns to the button that opened the authors panel, not to Back, where the extras
  // panel first put it.
  EXPECT_EQ(game.focused_name(), "xtras_authors");
  game.press_key(Key::escape);
  step_checked(game, 30);
  EXPECT_FALSE(game.world().exists<xtras_menu>());
  // Each Escape closes one layer, so two of them end on the menu without quitting.
  EXPECT_FALSE(game.world().quit_requested());
  EXPECT_EQ(game.focused_name(), "xtras_button");
}

TEST(KeyboardMenu, ResetDialogStartsOnNoAndYesIsReachable) {
  for (bool yes : {false, true}) {
    GameWorld game(past_tutorial("highscore_adventure=300\n"));
    game.start_menu();
    step_checked(game, 60);
    ASSERT_TRUE(game.focus_on<promoter_controller>());
    // The reset button is reached through this one, after 20 frames for it to come in.
    game.press_key(Key::enter);
    step_checked(game, 20);
    ASSERT_TRUE(game.focus_on<resetter>());
    game.press_key(Key::enter);
    step_checked(game, 60);
    ASSERT_TRUE(game.world().exists<restart_popup>());
    // Starting on No means that a second hasty Enter keeps the scores.
    EXPECT_EQ(game.focused_name(), "restart_no");
    if (yes) {
      ASSERT_TRUE(game.focus_on<restart_yes>());
    }
    game.press_key(Key::enter);
    step_checked(game, 40);
    EXPECT_FALSE(game.world().exists<restart_popup>());
    // Both sides are truth values: with No the 300 is still stored and both are true, with Yes it
    // is gone and both are false.
    EXPECT_EQ(game.stored("score_section", "highscore_adventure") == 300, !yes);
  }
}

TEST(KeyboardShop, TheCartOpensTheShopWhoseArrowsStopAtTheCatalogueEnds) {
  GameWorld game(played_before("highscore_adventure=100\n") + "[shop_section]\nhard_currency=0\n");
  game.start_run(1);
  step_checked(game, 2);
  ASSERT_TRUE(game.world().exists<shop_button>());
  EXPECT_EQ(game.focused_name(), "shop_button");
  game.press_key(Key::enter);
  // The shop takes some frames to open, and the buy button marks the point where it can be used.
  for (int i = 0; i < 60 && !game.world().exists<buy_button>(); ++i) step_checked(game, 1);
  step_checked(game, 2);
  EXPECT_EQ(game.focused_name(), "buy_button");
  // Walk left then right as far as the arrows go: the focus never rests on an arrow that steps nowhere.
  for (Key k : {Key::left, Key::right}) {
    // 40 rounds each way are meant to run past the end of the catalogue, where the arrow on that
    // side can no longer take the focus.
    for (int i = 0; i < 40; ++i) {
      game.press_key(k);
      step_checked(game, 1);
      // If the focus is still on the buy button, there is no arrow to press on that side, and
      // Enter would press buy instead.
      if (game.focused_name() == "buy_button") continue;
      game.press_key(Key::enter);
      // The 12 frames let the step finish, and checking each one shows the focus leaving an arrow
      // that has just gone out of use.
      step_checked(game, 12);
    }
  }
  game.press_key(Key::escape);
  step_checked(game, 40);
  EXPECT_FALSE(game.world().exists<shop_menu>());
  // Escape must close the shop only, not the game.
  EXPECT_FALSE(game.world().quit_requested());
}

// The ring stands a little outside its button; at the screen's edges it keeps inside them, whole.
TEST(KeyboardFocus, TheRingIsWholeOnScreenAtTheEdges) {
  {
    GameWorld game(past_tutorial("highscore_adventure=100\n"));
    game.start_menu();
    step_checked(game, 60);
    ASSERT_TRUE(game.focus_on<promoter_controller>());
    EXPECT_TRUE(game.focus_ring_on_screen()) << "the top right +";
    ASSERT_TRUE(game.focus_on<mm_timetrial>());
    game.press_key(Key::enter);
    // The popup has to come to rest first, because the ring is measured where the popup stands.
    step_checked(game, 30);
    ASSERT_EQ(game.focused_name(), "score_notification");
    EXPECT_TRUE(game.focus_ring_on_screen()) << "the lock popup";
  }
  GameWorld game(played_before("highscore_adventure=100\n"));
  game.start_run(1);
  step_checked(game, 40);  // the cart has risen into its corner
  ASSERT_EQ(game.focused_name(), "shop_button");
  // No key has been pressed in this second game, so the ring is switched on by hand.
  game.world().focus().set_shown(true);
  EXPECT_TRUE(game.focus_ring_on_screen()) << "the cart";
}

TEST(KeyboardFocus, PhonesHaveNoFocusAndTheirKeysDoNothingNew) {
  GameWorld game(past_tutorial(), OsKind::android, 1080, 1920);
  game.start_menu();
  // Plain steps are enough here, since there is no focus to check.
  game.step(60);
  EXPECT_EQ(game.focused(), nullptr);
  game.press_key(Key::enter);
  game.step(40);
  // On a desktop the same Enter and 40 frames lead into New_room; here the menu must stay.
  EXPECT_EQ(game.world().room_name(), "Main_Room");
  // The state dump must leave the focus entry out altogether on a phone, not write an empty one.
  EXPECT_EQ(game.world().dump_line().find("\"focus\""), std::string::npos);
}

}  // namespace
}  // namespace vk
