// The reset dialog: what YES erases and keeps, NO and Back writing nothing, the answers' pop-in and
// their press rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "base/savedata.h"
#include "frontend/promotion.h"
#include "frontend/reset.h"

namespace vk {
namespace {

using testing::MenuRoom;

// A player with progress of every kind, settings and counters that the reset must keep.
std::string rich_save() {
  // The values are picked to differ from what a reset writes: random_skin is 0 here and 1
  // afterwards, current_skin is 7 and becomes 12. A key that the reset skipped therefore shows up.
  // Skins 7 and 15 are marked in both the shop and the makeup section, as both have to be cleared.
  return "[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nlemonka_check=1\nnew_message=0\n"
         "sound=2\nturn_count_overall=95\nlt_bombs=40\nlt_bobombs=30\nlt_lemonkas=8\nlt_empresses=2\nlt_score=900\n"
         "highscore_adventure=1200\nhighscore_time_trial=350\nvictories_number=3\n"
         "[shop_section]\nhard_currency=420\ncurrent_skin=7\nrandom_skin=0\nskins_available7=1\nskins_available15=1\n"
         "[victorious]\nclassic_victories=2\ntime_trial_victories=1\n"
         "[makeup_section]\n7=1\n15=1\n"
         "[achievements_section]\nach_3_was_sent=1\nach_14_was_sent=1\n";
}

// Fans out the promotion buttons and opens the dialog from the reset button once it has slid out.
void open_dialog(MenuRoom& m) {
  m.step_until_buttons_in();
  m.tap(m.the<promoter_controller>());
  // A fan button ignores taps until it has arrived, so the slide has to finish before the reset
  // button is tapped.
  m.game.step(15);
  m.tap(m.the<resetter>());
  // ASSERT returns from the function it stands in, which is why this helper has to be void.
  ASSERT_TRUE(m.exists<restart_popup>());
}

// Lets the popup arrive and both answers pop in.
void settle_dialog(MenuRoom& m) { m.game.step(50); }

TEST(Reset, YesErasesTheProgressKeysKeepsTheRestAndStartsTheMenuOver) {
  MenuRoom m(rich_save());
  open_dialog(m);
  // The popup arrives on its 20th frame and NO, the later of the two answers, has popped by the
  // 45th, so 50 frames are enough for both.
  settle_dialog(m);
  // The id is kept rather than a reference, because the reset replaces the controller.
  const InstanceId menu_before = m.controller().id();
  m.tap(m.the<restart_yes>());
  using namespace save;
  // Inside this test the name hides the input type Key, whose Key::back the next test uses. The
  // key is a std::string because the skin keys are built from numbers.
  struct Key {
    const char* section;
    std::string key;
    double value;
  };
  // Erasing does not mean zero for each key: Random is switched back on, and current_skin goes to
  // 12, the shop's Random entry.
  std::vector<Key> erased = {{kShop, kRandomSkin, 1},
                             {kScore, kVictoriesNumber, 0},
                             {kScore, kHighscoreTimeTrial, 0},
                             {kScore, kHighscoreAdventure, 0},
                             {kShop, kHardCurrency, 0},
                             {kShop, kCurrentSkin, 12},
                             {kVictorious, kClassicVictories, 0},
                             {kVictorious, kTimeTrialVictories, 0}};
  // Skins 4 to 20 are the shop's full range. That is 17 skins with two keys each, so 34 entries
  // join the eight above.
  for (int skin = 4; skin <= 20; ++skin) {
    erased.push_back({kShop, skins_available_key(skin), 0});
    erased.push_back({kMakeup, makeup_key(skin), 0});
  }
  for (const Key& k : erased) EXPECT_EQ(m.game.stored(k.section, k.key), k.value) << k.section << " " << k.key;
  // These values repeat what rich_save wrote, so the two have to be changed together.
  const Key kept[] = {{kScore, kSound, 2},
                      {kScore, kTutorialCompletion, 1},
                      {kScore, kShopTutorialComplete, 1},
                      {kScore, kLemonkaCheck, 1},
                      {kScore, kNewMessage, 0},
                      {kScore, kTurnCountOverall, 95},
                      {kScore, kLtBombs, 40},
                      {kScore, kLtBobombs, 30},
                      {kScore, kLtLemonkas, 8},
                      {kScore, kLtEmpresses, 2},
                      {kScore, kLtScore, 900},
                      {kAchievements, ach_sent_key(3), 1},
                      {kAchievements, ach_sent_key(14), 1}};
  for (const Key& k : kept) EXPECT_EQ(m.game.stored(k.section, k.key), k.value) << k.section << " " << k.key;
  // The menu has started over and shows the cleared values.
  EXPECT_NE(m.controller().id(), menu_before);
  EXPECT_FALSE(m.exists<restart_popup>());
  // The new menu brings its buttons in afresh, and the checks below read it once that is over.
  m.step_until_buttons_in();
  EXPECT_EQ(m.controller().progress.highscoras, 0);
  EXPECT_EQ(m.controller().progress.highscoras_time_trial, 0);
  EXPECT_EQ(m.controller().progress.k, 0);
  EXPECT_EQ(m.time_trial().open, 0);
  EXPECT_EQ(m.game.globals().hard_currency, 0);
  EXPECT_EQ(m.game.globals().sound_playing, 2);
  EXPECT_EQ(m.controller().progress.tutorial_complete, 1) << "the tutorial is not replayed";
  EXPECT_EQ(m.the<promoter_controller>().mode, 0);
}

TEST(Reset, NoAndBackCloseTheDialogAndWriteNothing) {
  for (const char* way : {"NO", "Back", "Back during the slide"}) {
    MenuRoom m(rich_save());
    // Taken before the dialog opens, so the comparison also covers the opening itself.
    const std::string before = m.game.file_text();
    open_dialog(m);
    // Without settling, Back arrives while the popup has made just its first step and neither
    // answer has begun to grow.
    if (std::string(way) != "Back during the slide") settle_dialog(m);
    if (std::string(way) == "NO") {
      m.tap(m.the<restart_no>());
    } else {
      m.game.key(Key::back);
      m.game.step();
    }
    EXPECT_FALSE(m.exists<restart_popup>()) << way;
    EXPECT_FALSE(m.exists<restart_yes>()) << way;
    EXPECT_FALSE(m.exists<restart_no>()) << way;
    EXPECT_FALSE(m.exists<shader_object>()) << way;
    EXPECT_FALSE(m.game.world().quit_requested()) << way << ": Back closes the dialog only";
    EXPECT_EQ(m.game.file_text(), before) << way;
    EXPECT_TRUE(m.exists<resetter>()) << way << ": the fan stays open";
    // The dialog opens again.
    m.game.step(10);
    // No tap on the toggle is needed here, since closing the dialog left the fan open.
    m.tap(m.the<resetter>());
    EXPECT_TRUE(m.exists<restart_popup>()) << way;
  }
}

TEST(Reset, PopupSlidesInAndTheAnswersPopOneAfterTheOther) {
  MenuRoom m(rich_save());
  open_dialog(m);
  const restart_popup& popup = m.the<restart_popup>();
  const restart_yes& yes = m.the<restart_yes>();
  const restart_no& no = m.the<restart_no>();
  EXPECT_TRUE(m.exists<shader_object>());
  EXPECT_EQ(popup.VIEW_WIDTH, m.controller().VIEW_WIDTH);
  EXPECT_EQ(popup.x, 500);
  // Made in the input phase of the tap's release, it took its first step in that same frame.
  auto y_at = [](int n) { return -1200 + std::sin(std::min(1.0, 0.05 * n) * M_PI / 2) * 1800; };
  // The slide is a quarter sine from -1200 to 600 in 20 steps of 0.05. Halfway, at n = 10, it is
  // already at about 73, because sin(pi/4) * 1800 is about 1273.
  EXPECT_NEAR(popup.y, y_at(1), 1e-6);
  for (int n = 2; n <= 20; ++n) {
    m.game.step();
    EXPECT_NEAR(popup.y, y_at(n), 1e-6) << n;
    EXPECT_EQ(yes.scale, n < 20 ? 0 : 0.1) << n << ": YES grows from the arrival";
  }
  EXPECT_EQ(popup.y, 600);
  // The question, wrapped to the box (the test canvas measures 20 px a character).
  testing::RecordingCanvas canvas;
  m.the<restart_popup>().on_draw(canvas);
  std::string joined;
  for (const auto& t : canvas.texts) {
    // The question has 56 characters and would need 1120 px on one line by this measure, so it has
    // to be wrapped.
    EXPECT_LE(t.s.size() * 20, popup.VIEW_WIDTH - 140) << t.s;
    // Joining the lines with single spaces undoes the wrapping, so the wording is checked without
    // fixing where the lines break.
    joined += (joined.empty() ? "" : " ") + t.s;
  }
  EXPECT_EQ(joined, "DO YOU WANT TO RESET THE GAME? YOU'LL LOSE ALL PROGRESS.");
  EXPECT_GE(canvas.texts.size(), 2u);
  EXPECT_LT(yes.x, popup.x);
  EXPECT_GT(no.x, popup.x);
  EXPECT_GT(yes.y, popup.y);
  int pops = m.sound_count("menu_pop");
  // YES stood at 0.1 on arrival and gains 0.1 a frame, so 11 frames take it to its peak of 1.2.
  m.game.step(11);  // YES at 1.2
  EXPECT_NEAR(yes.scale, 1.2, 1e-9);
  EXPECT_EQ(m.sound_count("menu_pop"), pops + 1);
  EXPECT_GT(no.scale, 0) << "NO started 10 frames after the arrival";
  // NO runs the same course 10 frames behind: 0.1 on frame 30, 0.2 on frame 31.
  EXPECT_NEAR(no.scale, 0.2, 1e-9);
  m.game.step(2);
  EXPECT_EQ(yes.scale, 1);
  EXPECT_TRUE(yes.popped());
  EXPECT_FALSE(no.popped());
  // This is frame 45. YES was done by frame 33, so NO, 10 frames later, is done by 43.
  m.game.step(12);
  EXPECT_TRUE(no.popped());
  EXPECT_EQ(m.sound_count("menu_pop"), pops + 2);
}

TEST(Reset, AnswersTakeAPressOnlyOnceTheyHavePoppedAndActOnce) {
  MenuRoom m(rich_save());
  const std::string before = m.game.file_text();
  open_dialog(m);
  // With the frame from the opening tap this is frame 23, and YES has grown to about 0.4.
  m.game.step(22);  // arrived; YES is popping
  restart_yes& yes = m.the<restart_yes>();
  ASSERT_FALSE(yes.popped());
  m.tap(yes);
  EXPECT_TRUE(m.exists<restart_popup>()) << "a tap during the pop-in does nothing";
  EXPECT_EQ(yes.used, 0);
  m.game.step(20);
  // A press that slides off before the release does nothing.
  m.game.press(yes.x, yes.y);
  m.game.step();
  EXPECT_EQ(yes.pressed, 1);
  // 300 px down is off the button, and leaving it drops the press at once, before any release.
  m.game.move(yes.x, yes.y + 300);
  m.game.step();
  EXPECT_EQ(yes.pressed, 0);
  // The release itself is back on the button. It still does nothing, because the press was lost on
  // the way.
  m.game.release(yes.x, yes.y);
  m.game.step();
  EXPECT_EQ(m.game.file_text(), before);
  EXPECT_TRUE(m.exists<restart_popup>());
  // Pressing again works.
  m.tap(yes);
  EXPECT_EQ(m.game.stored(save::kScore, save::kHighscoreAdventure), 0);
  EXPECT_FALSE(m.exists<restart_popup>());
}

TEST(Reset, ClosingTheFanTakesTheAnswersAlong) {
  MenuRoom m(rich_save());
  open_dialog(m);
  settle_dialog(m);
  // No frame is stepped before the checks, so the answers have to be gone as soon as destroy
  // returns.
  m.the<resetter>().destroy();
  EXPECT_FALSE(m.exists<restart_yes>());
  EXPECT_FALSE(m.exists<restart_no>());
}

}  // namespace
}  // namespace vk
