// The menu's round buttons and the authors panel's hold on the menu.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "base/covers.h"
#include "frontend/extras.h"

namespace vk {
namespace {

using testing::MenuRoom;
using testing::savedata;

// Checks the three round buttons below the mode buttons: their order, the picture shown while
// held, the click, and what blocks them. Most checks go through this helper, which presses a
// button, steps a frame, notes the picture frame while the finger is down, and lifts at the corner
// so that the button's own action does not run. The tests set up a blocker first, by a global lock
// or by creating an object, then compare picture and click count. On Windows Phone the same button
// types carry other pictures and show no pressed frame.
template <class T>
void press_and_lift_elsewhere(MenuRoom& m, int& frame_while_held) {
  T& b = m.the<T>();
  m.game.press(b.x, b.y);
  m.game.step();
  frame_while_held = static_cast<int>(b.image_index);
  m.game.release(0, 0);
  m.game.step();
}

TEST(RoundButtons, RowUnderTheModeButtons) {
  MenuRoom m;
  EXPECT_LT(m.the<leaders_button>().x, m.the<achievements_button>().x);
  EXPECT_LT(m.the<achievements_button>().x, m.the<xtras_button>().x);
  EXPECT_DOUBLE_EQ(m.the<achievements_button>().x, 500);
  // y grows downwards, so a top greater than the other's bottom means the row lies wholly below.
  EXPECT_GT(m.the<leaders_button>().world_box().top, m.classic().world_box().bottom);
}

TEST(RoundButtons, PressedPictureWhileHeld) {
  struct Case {
    const char* blocker;
    bool leaders, achievements, xtras;  // pressed frame shown
  };
  // The tap lock and a popup button stop all three buttons, while a dimmer stops only the xtras
  // button.
  for (const Case c : {Case{"none", true, true, true}, Case{"tap lock", false, false, false},
                       Case{"popup button", false, false, false}, Case{"dimmer", true, true, false}}) {
    MenuRoom m(savedata("tutorial_completion=1\n"));
    m.step_until_buttons_in();
    const std::string blocker = c.blocker;
    if (blocker == "tap lock") m.game.globals().button_block = 1;
    if (blocker == "popup button") m.game.world().create<testing::test_pbutton>(0, 0);
    if (blocker == "dimmer") m.game.world().create<shader_object>(0, 0);
    // Starts at -1, which is neither expected value, so a picture frame that was not read cannot
    // pass.
    int held = -1;
    press_and_lift_elsewhere<leaders_button>(m, held);
    EXPECT_EQ(held, c.leaders ? 1 : 0) << blocker;
    press_and_lift_elsewhere<achievements_button>(m, held);
    EXPECT_EQ(held, c.achievements ? 1 : 0) << blocker;
    press_and_lift_elsewhere<xtras_button>(m, held);
    EXPECT_EQ(held, c.xtras ? 1 : 0) << blocker;
    // The bools add up as numbers: with the dimmer 1 + 1 + 0 gives two clicks. The click belongs
    // to the press, as it counts although the finger lifts elsewhere.
    EXPECT_EQ(m.sound_count("button_pressed"), c.leaders + c.achievements + c.xtras) << blocker;
    // The buttons have different types, so the list holds them as pointers to their common base.
    for (const Instance* b : std::initializer_list<const Instance*>{
             &m.the<leaders_button>(), &m.the<achievements_button>(), &m.the<xtras_button>()})
      EXPECT_EQ(b->image_index, 0) << blocker << " " << b->object_name();
  }
}

TEST(AuthorsPanel, HoldsTheModeButtonsAndTheLeaderboardPicture) {
  MenuRoom m(savedata("tutorial_completion=1\n"));
  m.step_until_buttons_in();
  leaders_button& leaders = m.the<leaders_button>();
  m.game.press(leaders.x, leaders.y);
  m.game.step();
  // The panel appears while the finger is still down, so the release that follows meets a button
  // already showing its pressed picture.
  m.game.world().create<xtras_authors_menu>(0, 0);
  m.game.release(0, 0);
  m.game.step();
  EXPECT_EQ(leaders.image_index, 1);  // it waits for the panel to close
  m.tap(m.classic());
  EXPECT_EQ(m.game.globals().game_mode, 0);
  // Neither a chosen mode nor the fade into a game may follow from the tap while the panel is
  // there.
  EXPECT_FALSE(m.exists<starting_shader_in>());
}

TEST(RoundButtons, WindowsPhonePicturesClickWithoutAPressedFrame) {
  struct Case {
    const char* blocker;
    int clicks;  // of the left and centre buttons together
  };
  // The left button answers to the authors panel, the centre one to popup buttons.
  for (const Case c : {Case{"none", 2}, Case{"tap lock", 0}, Case{"authors panel", 1}, Case{"popup button", 1}}) {
    MenuRoom m(savedata("tutorial_completion=1\n"), OsKind::windowsphone, 720, 1280);
    m.step_until_buttons_in();
    const std::string blocker = c.blocker;
    EXPECT_EQ(m.the<leaders_button>().sprite_index, "about_120_untapped");
    EXPECT_EQ(m.the<achievements_button>().sprite_index, "sound_off_120");
    if (blocker == "tap lock") m.game.globals().button_block = 1;
    if (blocker == "authors panel") m.game.world().create<xtras_authors_menu>(0, 0);
    if (blocker == "popup button") m.game.world().create<testing::test_pbutton>(0, 0);
    int held = -1;
    press_and_lift_elsewhere<leaders_button>(m, held);
    // The picture stays on frame 0 even where the click is counted, so here the sound is the only
    // sign that the press was taken.
    EXPECT_EQ(held, 0) << blocker;
    press_and_lift_elsewhere<achievements_button>(m, held);
    EXPECT_EQ(held, 0) << blocker;
    // With the authors panel the one click comes from the centre button, with the popup button
    // from the left one.
    EXPECT_EQ(m.sound_count("button_pressed"), c.clicks) << blocker;
    EXPECT_EQ(m.the<leaders_button>().sprite_index, "about_120_untapped") << blocker;
  }
}

TEST(HelpButton, OnWindowsPhoneItReplaysTheTutorial) {
  MenuRoom m(savedata("tutorial_completion=1\n"), OsKind::windowsphone, 720, 1280);
  m.step_until_buttons_in();
  xtras_button& help = m.the<xtras_button>();
  EXPECT_EQ(help.sprite_index, "help_120_untapped");
  m.tap(help);
  EXPECT_EQ(m.game.stored("score_section", "tutorial_completion"), 0);
  EXPECT_EQ(m.game.globals().game_mode, 1);
  // The lock goes on with the tap and keeps other buttons from answering until the room changes.
  EXPECT_EQ(m.game.globals().button_block, 1);
  EXPECT_EQ(help.used, 1);
  // The room change is delayed: 10 frames after the tap the menu is still there, and the 11th
  // brings the new room.
  m.game.step(10);
  EXPECT_EQ(m.game.world().room_name(), "Main_Room");
  m.game.step();
  EXPECT_EQ(m.game.world().room_name(), "New_room");
}

}  // namespace
}  // namespace vk
