// The menu controller: what it loads, the view it sets up, the audio it starts and its keys.
#include <gtest/gtest.h>

#include <cmath>

#include "base/covers.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using testing::MenuRoom;
using testing::savedata;

// Builds menu rooms from different save texts, key presses and display sizes, then compares the
// globals, the controller's progress, the audio and the camera. The fixture's constructor starts
// the menu, so the results of set-up can be read without another step. Tests that tap a button
// first wait until the buttons are in. With no file the values below are the defaults, and the
// victory counters already stand at 1.
TEST(MenuSetUp, FirstLaunchWithNoFileIsANewPlayer) {
  MenuRoom m;
  const Globals& g = m.game.globals();
  EXPECT_EQ(g.sound_playing, 1);
  EXPECT_EQ(g.random_skin, 1);
  EXPECT_EQ(g.skin_is, 12);
  EXPECT_EQ(g.hard_currency, 0);
  EXPECT_EQ(g.victories_c, 1);
  EXPECT_EQ(g.victories_t, 1);
  EXPECT_EQ(g.game_mode, 0);
  EXPECT_EQ(g.button_block, 0);
  EXPECT_EQ(m.controller().progress.k, 0);
  EXPECT_EQ(m.controller().progress.k_time, 0);
  EXPECT_EQ(m.controller().progress.tutorial_complete, 0);
  EXPECT_DOUBLE_EQ(m.game.world().audio().master_volume(), 0.7);
  EXPECT_TRUE(m.game.world().audio().is_playing("background_music_level"));
  EXPECT_TRUE(m.exists<starting_shader_out>());
  EXPECT_TRUE(m.exists<data_changer>());
}

// The values differ from the defaults, so a key that is not read shows up as a failure.
TEST(MenuSetUp, ReadsTheSavedProgress) {
  MenuRoom m(
      "[score_section]\nsound=2\nlt_bombs=321\nhighscore_adventure=750\nhighscore_time_trial=310\n"
      "tutorial_completion=1\n[shop_section]\nrandom_skin=0\nhard_currency=45\ncurrent_skin=7\n"
      "[victorious]\nclassic_victories=2\ntime_trial_victories=5\n");
  const Globals& g = m.game.globals();
  const main_menu_controller& c = m.controller();
  EXPECT_EQ(g.sound_playing, 2);
  EXPECT_EQ(g.random_skin, 0);
  EXPECT_EQ(g.hard_currency, 45);
  EXPECT_EQ(g.skin_is, 7);
  // The menu holds the saved victories plus one: 2 becomes 3 here, 5 becomes 6 on the next line,
  // and a missing entry becomes 1.
  EXPECT_EQ(g.victories_c, 3);
  EXPECT_EQ(g.victories_t, 6);
  EXPECT_EQ(g.cl_high, 750);
  EXPECT_EQ(g.tt_high, 310);
  EXPECT_EQ(c.progress.bombs_defused, 321);
  EXPECT_EQ(c.progress.tutorial_complete, 1);
  EXPECT_EQ(c.progress.k, 4);
  // The two modes have separate rank bounds. A Time Trial best of 310 is just past 300, where
  // index 3 begins.
  EXPECT_EQ(c.progress.k_time, 3);
}

// Each value outside its range falls back to its own default, the same one a missing file gives.
// It is not clamped to the nearest limit.
TEST(MenuSetUp, DamagedValuesReadAsTheirDefaults) {
  MenuRoom m(
      "[score_section]\nsound=9\nhighscore_adventure=-40\n[shop_section]\nrandom_skin=5\n"
      "hard_currency=99999\ncurrent_skin=999\n");
  const Globals& g = m.game.globals();
  EXPECT_EQ(g.sound_playing, 1);
  EXPECT_EQ(g.random_skin, 1);
  EXPECT_EQ(g.hard_currency, 0) << "more rubies than can be held reads as none, not as the most";
  EXPECT_EQ(g.skin_is, 12);
  EXPECT_EQ(m.controller().progress.highscoras, 0);
}

// The index is that of the highest rank whose lower bound the best score has reached, looked up
// separately for each mode.
TEST(MenuSetUp, RankIndexesFromBothBests) {
  struct Case {
    double classic, time_trial;
    int k, k_time;
  };
  // The pairs sit on both sides of a bound: 399 is still rank 2 and 400 is rank 3, so a bound
  // belongs to the rank it opens. Rank 8 is the last, and 5000 stays there.
  const Case cases[] = {{0, 0, 0, 0},      {99, 99, 0, 0},     {399, 299, 2, 2},  {400, 300, 3, 3},
                        {2999, 999, 7, 7}, {3000, 1000, 8, 8}, {5000, 4000, 8, 8}};
  for (const Case& c : cases) {
    // The bests enter through the save text given to the constructor, so each case needs its own
    // room.
    MenuRoom m(savedata("highscore_adventure=" + IniFile::format_number(c.classic) +
                             "\nhighscore_time_trial=" + IniFile::format_number(c.time_trial) + "\n"));
    EXPECT_EQ(m.controller().progress.k, c.k) << c.classic;
    EXPECT_EQ(m.controller().progress.k_time, c.k_time) << c.time_trial;
  }
}

TEST(MenuSetUp, RankNamesAreTheMenusOwnCopy) {
  MenuRoom m;
  EXPECT_EQ(m.controller().rank_name[3], "KNIGHT");
  // The last bounds, 3000 and 1000, are the scores at which the cases above step from 7 to 8.
  EXPECT_EQ(m.controller().rank_lower[8], 3000);
  EXPECT_EQ(m.controller().rank_lower_time[8], 1000);
}

TEST(MenuSetUp, SeedComesFromTheCommandLineWhenGiven) {
  MenuRoom m;  // the fixture runs with --seed 7
  EXPECT_EQ(m.game.world().random().seed(), 7u);
}

TEST(MenuAudio, TheSettingDecidesVolumeAndMusic) {
  struct Case {
    const char* sound;
    double volume;
    bool music;
  };
  // Setting 0 silences everything, 1 gives volume and music, and 2 keeps the volume at 0.7 without
  // music. The fraction 0.7 starts no music either, so it is not replaced by the default 1 as the
  // out-of-range 9 is.
  for (const Case& c : {Case{"0", 0, false}, Case{"1", 0.7, true}, Case{"2", 0.7, false}, Case{"0.7", 0.7, false}}) {
    MenuRoom m(savedata(std::string("sound=") + c.sound + "\n"));
    m.step_until_buttons_in();
    EXPECT_DOUBLE_EQ(m.game.world().audio().master_volume(), c.volume) << c.sound;
    EXPECT_EQ(m.game.world().audio().is_playing("background_music_level"), c.music) << c.sound;
    // The count also rules out a second start of the track, which is_playing alone could not show.
    EXPECT_EQ(m.sound_count("background_music_level"), c.music ? 1 : 0) << c.sound;
  }
}

TEST(MenuAudio, MusicAlreadyPlayingIsNotRestarted) {
  MenuRoom m;
  // Entering the menu room again runs its set-up while the track is still playing. A count that
  // stays at 1 shows that the track was left alone.
  m.game.world().goto_room("Main_Room");
  m.game.step();
  EXPECT_EQ(m.sound_count("background_music_level"), 1);
}

TEST(MenuView, FitsTheDisplayCentredOnTheRoom) {
  struct Case {
    OsKind os;
    int w, h;
  };
  // A display narrower than 700:1280 keeps 700 and gets a taller view, the extra above and below.
  for (const Case& c : {Case{OsKind::desktop, 700, 1280}, Case{OsKind::desktop, 1280, 700},
                        Case{OsKind::android, 1080, 2340}, Case{OsKind::ios, 1536, 2048},
                        Case{OsKind::android, 1440, 3200}}) {
    MenuRoom m("", c.os, c.w, c.h);
    // The shorter side is divided by the longer, so a 1280x700 window gets the same view as a
    // 700x1280 one.
    const double aspect = static_cast<double>(std::min(c.w, c.h)) / std::max(c.w, c.h);
    // For 1080x2340 the aspect is about 0.4615. 1280 times that is about 591, so the width stays
    // 700, left is 150 and the height is about 1516.7, with about 118.3 of it above the room. For
    // 1536x2048 the aspect is 0.75, which gives a width of 960, left 20 and a height of 1280.
    const double vw = std::max(700.0, 1280 * aspect), left = (1000 - vw) / 2, vh = vw / aspect;
    const World& w = m.game.world();
    EXPECT_NEAR(w.view_h(), vh, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(w.view_y(), -(vh - 1280) / 2, 1e-9) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(m.controller().VIEW_WIDTH, vw) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(w.view_x(), left);
    EXPECT_DOUBLE_EQ(w.view_w(), vw);
    const Camera& cam = m.game.world().cameras()[0];
    EXPECT_TRUE(cam.visible);
    EXPECT_DOUBLE_EQ(cam.view_x, left);
    // The camera takes whole numbers for its widths, while its height keeps the fraction, such as
    // 1516.67 on a 1080x2340 display.
    EXPECT_EQ(cam.view_w, std::floor(vw));
    EXPECT_EQ(cam.port_w, std::floor(vw));
    EXPECT_NEAR(cam.view_h, vh, 1e-9);
    // Every button can be tapped on this screen: its box lies inside the visible part.
    for (const Instance* b :
         std::initializer_list<const Instance*>{&m.classic(), &m.time_trial(), &m.the<xtras_button>(),
                                                &m.the<achievements_button>(), &m.the<leaders_button>()}) {
      EXPECT_GE(b->world_box().left, left) << b->object_name() << " " << c.w << "x" << c.h;
      EXPECT_LE(b->world_box().right, left + vw) << b->object_name() << " " << c.w << "x" << c.h;
    }
  }
}

TEST(MenuKeys, BackQuitsOnlyWithoutAPopup) {
  MenuRoom m(savedata("highscore_adventure=10\n"));
  m.step_until_buttons_in();
  // A Classic best of 10 is below the 400 that opens Time Trial, so this tap brings up the popup
  // instead of starting a run.
  m.tap(m.time_trial());
  ASSERT_TRUE(m.exists<score_notification>());
  m.game.key(Key::back);
  m.game.step();
  EXPECT_FALSE(m.exists<score_notification>());
  // The dimmer has to go together with the popup, since a shader_object left behind would go on
  // blocking the mode buttons.
  EXPECT_FALSE(m.exists<shader_object>());
  EXPECT_FALSE(m.game.world().quit_requested());
  m.game.key(Key::back);
  m.game.step();
  EXPECT_TRUE(m.game.world().quit_requested());
}

// A desktop's Escape closes the popup first and quits from the menu itself; a phone, which has no
// Escape key of its own, keeps the one rule that Escape quits.
TEST(MenuKeys, EscapeClosesAPopupOnTheDesktopThenQuitsAndQuitsAtOnceOnAPhone) {
  for (OsKind os : {OsKind::desktop, OsKind::android}) {
    MenuRoom m(savedata("highscore_adventure=10\n"), os);
    m.step_until_buttons_in();
    m.tap(m.time_trial());
    ASSERT_TRUE(m.exists<score_notification>());
    m.game.key(Key::escape);
    m.game.step();
    const bool desktop = os == OsKind::desktop;
    EXPECT_EQ(m.game.world().quit_requested(), !desktop);
    // On the phone the popup is still open at this point, because Escape there asks to quit
    // without closing it first.
    EXPECT_EQ(m.exists<score_notification>(), !desktop);
    m.game.key(Key::escape);
    m.game.step();
    EXPECT_TRUE(m.game.world().quit_requested());
  }
}

}  // namespace
}  // namespace vk
