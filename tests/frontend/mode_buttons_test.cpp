// The mode buttons: pop-in, faces, the Time Trial lock and its popup, the room change, the cues.
#include <gtest/gtest.h>

#include <algorithm>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

using testing::MenuRoom;
using testing::RecordingCanvas;
using testing::savedata;

// Steps the menu frame by frame and checks its two mode buttons, the lock popup, the hint that
// pulses on Classic and the blinking eye. A tap on an open mode sets game_mode and the tap lock
// and creates the white cover, and the room changes 11 frames later. A tap on a locked Time Trial
// creates the popup and its dimmer instead. What is drawn is checked by handing on_draw a
// recording canvas and picking out rectangles by colour, for which these two constants are the
// mode colours.
constexpr Color kClassicBlue{163, 212, 246}, kTimeTrialYellow{255, 227, 145};

// Marking the tutorial as completed keeps the blink cue on Classic from running, so it cannot mix
// into what the button tests measure.
std::string bests(double classic, double time_trial = 0) {
  return savedata("highscore_adventure=" + IniFile::format_number(classic) +
                  "\nhighscore_time_trial=" + IniFile::format_number(time_trial) + "\ntutorial_completion=1\n");
}

TEST(ModeButtons, PopInFrameByFrame) {
  // Frames run so far, and the two buttons' sizes after them: Classic waits 15 frames, Time Trial 30.
  struct Row {
    int frames;
    double classic, time_trial, classic_alpha;
  };
  // Each button grows by 0.1 a frame, overshoots to 1.2 and drops back to 1. Classic first grows
  // in frame 15, so it has 12 steps by frame 26, which gives 1.2, and two steps back end at 28.
  // Time Trial does the same 15 frames later. Classic's alpha starts in frame 29 and reaches 1
  // after ten steps, in frame 38.
  const Row rows[] = {{14, 0, 0, 0},   {15, 0.1, 0, 0},   {26, 1.2, 0, 0}, {27, 1.1, 0, 0}, {28, 1, 0, 0},
                      {29, 1, 0, 0.1}, {30, 1, 0.1, 0.2}, {38, 1, 0.9, 1}, {41, 1, 1.2, 1}, {43, 1, 1, 1}};
  MenuRoom m(bests(500));
  int run = 0;
  for (const Row& r : rows) {
    // The table holds totals, so only the difference is run: 14 frames, then 1, then 11. The rows
    // must therefore stay in rising order.
    m.game.step(r.frames - run);
    run = r.frames;
    EXPECT_NEAR(m.classic().scale, r.classic, 1e-9) << "after " << r.frames;
    EXPECT_NEAR(m.time_trial().scale, r.time_trial, 1e-9) << "after " << r.frames;
    EXPECT_NEAR(m.classic().alpha, r.classic_alpha, 1e-9) << "after " << r.frames;
  }
  std::vector<long> pops;
  for (const auto& e : m.game.world().events().all())
    if (e.kind == "sound" && e.name == "menu_pop") pops.push_back(e.frame);
  // Events number their frames from 0, so 25 is the 26th frame, in which Classic reaches 1.2, and
  // 40 is the 41st, in which Time Trial does.
  EXPECT_EQ(pops, (std::vector<long>{25, 40}));
}

TEST(ModeButtons, TimeTrialOpensAtAClassicBestOf400) {
  struct Case {
    double classic;
    bool open;
  };
  // The bound itself is enough to open the mode: 399 is refused and 400 is let in.
  for (const Case c : {Case{399, false}, Case{400, true}}) {
    MenuRoom m(bests(c.classic));
    m.step_until_buttons_in();
    mm_timetrial& tt = m.time_trial();
    EXPECT_EQ(tt.open, c.open ? 1 : 0) << c.classic;
    RecordingCanvas canvas;
    tt.on_draw(canvas);
    // A locked button has its own picture and no yellow fill, so both the sprite and the rectangle
    // tell the two states apart.
    EXPECT_EQ(canvas.sprites_named(c.open ? "time_trial_unpressed" : "start_unpressed_bw").size(), 1u) << c.classic;
    EXPECT_EQ(canvas.rects_coloured(kTimeTrialYellow).empty(), !c.open) << c.classic;
    m.tap(tt);
    EXPECT_EQ(m.game.played("short_denial"), !c.open) << c.classic;
    EXPECT_EQ(m.exists<score_notification>(), !c.open) << c.classic;
    EXPECT_EQ(m.exists<shader_object>(), !c.open) << c.classic;
    EXPECT_EQ(m.game.globals().game_mode, c.open ? 2 : 0) << c.classic;
    // Only a tap that starts a run sets the tap lock. A refused tap must leave it at 0, or the
    // menu would stay dead after the popup is closed.
    EXPECT_EQ(m.game.globals().button_block, c.open ? 1 : 0) << c.classic;
  }
}

// The coloured share is 1 minus rank / 8. A Classic best of 400 is rank 3 and gives 5/8, 2000 is
// rank 7 and gives 1/8, and 3000 is rank 8 and leaves nothing.
TEST(ModeButtons, FaceFillShrinksByAnEighthPerRank) {
  struct Case {
    double classic, time_trial;
    double classic_share, time_trial_share;  // of the visible face (inside the picture's frame) in the mode colour
  };
  // Below a Classic best of 400 Time Trial is locked and has no fill at all.
  // Ranks 1 and 7 stand one eighth away from ranks 0 and 8, though the frame hides the square's edges.
  for (const Case c : {Case{0, 0, 1, 0}, Case{400, 300, 5 / 8.0, 5 / 8.0}, Case{3000, 1000, 0, 0},
                       Case{2000, 100, 1 / 8.0, 7 / 8.0}}) {
    MenuRoom m(bests(c.classic, c.time_trial));
    m.step_until_buttons_in();
    const std::pair<mode_button*, std::pair<Color, double>> buttons[] = {
        {&m.classic(), {kClassicBlue, c.classic_share}}, {&m.time_trial(), {kTimeTrialYellow, c.time_trial_share}}};
    for (const auto& [button, want] : buttons) {
      RecordingCanvas canvas;
      button->on_draw(canvas);
      const double side = 100 * mode_button::kBaseScale;
      const auto whites = canvas.rects_coloured(kWhite);
      ASSERT_FALSE(whites.empty());
      // The first white rectangle spans the whole square, so the part without mode colour shows
      // white.
      EXPECT_NEAR(whites.front().x2 - whites.front().x1, side, 1e-9);
      const auto fills = canvas.rects_coloured(want.first);
      // With nothing left to fill, no rectangle may be drawn at all, not even an empty one. The
      // measuring below needs one, so the loop moves on.
      if (want.second == 0) {
        EXPECT_TRUE(fills.empty()) << c.classic << " " << c.time_trial;
        continue;
      }
      ASSERT_EQ(fills.size(), 1u) << c.classic << " " << c.time_trial;
      EXPECT_NEAR(fills[0].y1, button->y - side / 2, 1e-9);  // from the top
      const double inset = mode_button::kFaceInset * mode_button::kBaseScale;
      const double face_top = button->y - side / 2 + inset, face_h = side - 2 * inset;
      // The fill starts at the square's top edge, which the frame hides, so only the part below
      // face_top counts, cut off at the bottom of the face. At 5/8 the lower edge must lie 5/8 of
      // face_h below face_top, which is not the same place as 5/8 of the whole side.
      const double visible = std::min(fills[0].y2, face_top + face_h) - face_top;
      EXPECT_NEAR(visible / face_h, want.second, 1e-9) << c.classic << " " << c.time_trial;
    }
  }
}

TEST(ModeButtons, BestScoreLabelUnderEachButton) {
  MenuRoom m(bests(1234, 56));
  m.step_until_buttons_in();
  for (const auto& [button, text] :
       {std::pair<mode_button*, std::string>{&m.classic(), " 1234"}, {&m.time_trial(), " 56"}}) {
    RecordingCanvas canvas;
    button->on_draw(canvas);
    ASSERT_EQ(canvas.texts.size(), 1u);
    const auto& t = canvas.texts[0];
    // The leading space keeps the number off the icon and counts as a character in the width
    // below: " 1234" is 100 px wide and " 56" is 60 px.
    EXPECT_EQ(t.s, text);
    // Half of the button's side is 50 times the base scale, so the text has to begin below the
    // lower edge.
    EXPECT_GT(t.y, button->y + 50 * mode_button::kBaseScale);
    const auto icon = canvas.sprites_named("test_sprite");
    ASSERT_EQ(icon.size(), 1u);
    // The icon (36 px) and the text (20 px a character here) are centred together on the button.
    const double left = icon[0].x - 18, right = t.x + 20.0 * static_cast<double>(text.size());
    EXPECT_NEAR((left + right) / 2, button->x, 1e-9);
  }
}

TEST(ModeButtons, ClassicReachesThePlayRoom11FramesLaterBehindTheCover) {
  MenuRoom m(bests(0));
  m.step_until_buttons_in();
  m.tap(m.classic());
  EXPECT_EQ(m.game.globals().game_mode, 1);
  EXPECT_EQ(m.game.globals().button_block, 1);
  ASSERT_TRUE(m.exists<starting_shader_in>());
  // The count starts at the frame of the release: ten more frames stay in the menu and the
  // eleventh changes the room.
  for (int i = 1; i <= 10; ++i) {
    m.game.step();
    EXPECT_EQ(m.game.world().room_name(), "Main_Room") << i;
  }
  EXPECT_GE(m.the<starting_shader_in>().alpha, 1.0);  // fully white before the change
  m.game.step();
  EXPECT_EQ(m.game.world().room_name(), "New_room");
  EXPECT_EQ(m.game.globals().game_mode, 1);
  ASSERT_TRUE(m.exists<kontroleris>());
  EXPECT_GE(m.the<starting_shader_out>().alpha, 1.0);  // and the new room starts white
}

TEST(ModeButtons, ASecondTapDuringTheFadeDoesNothing) {
  MenuRoom m(bests(400));
  m.step_until_buttons_in();
  m.tap(m.classic());
  // Ten more frames belong to the menu after the first tap. The two idle frames and the two taps
  // use six of them, so both taps fall inside the fade.
  const long change_at = m.game.world().frames_run() + 10;
  m.game.step(2);
  m.tap(m.time_trial());
  m.tap(m.classic());
  EXPECT_EQ(m.game.globals().game_mode, 1);
  EXPECT_EQ(m.game.world().count<starting_shader_in>(), 1);
  EXPECT_EQ(m.sound_count("button_pressed"), 1);
  while (m.game.world().room_name() == "Main_Room" && m.game.world().frames_run() < change_at + 5) m.game.step();
  // If a later tap restarted the timer, the change would come at least four frames after this.
  EXPECT_EQ(m.game.world().frames_run(), change_at + 1);  // the first tap's timer, not a later one
}

TEST(ModeButtons, PressesShowThePressedFrameUnlessBlocked) {
  struct Case {
    const char* blocker;
    bool pressed;
  };
  for (const Case c : {Case{"none", true}, Case{"dimmer", false}, Case{"tap lock", false}}) {
    MenuRoom m(bests(0));
    m.step_until_buttons_in();
    // Either blocker has to be enough alone: the dimmer that comes with a popup, or the tap lock
    // that a started run sets.
    if (std::string(c.blocker) == "dimmer") m.game.world().create<shader_object>(0, 0);
    if (std::string(c.blocker) == "tap lock") m.game.globals().button_block = 1;
    m.game.press(m.classic().x, m.classic().y);
    m.game.step();
    EXPECT_EQ(m.classic().image_index, c.pressed ? 1 : 0) << c.blocker;
    EXPECT_EQ(m.game.played("button_pressed"), c.pressed) << c.blocker;
    m.game.release(0, 0);  // lifted elsewhere: nothing starts, the picture comes back
    m.game.step();
    EXPECT_EQ(m.classic().image_index, 0) << c.blocker;
    EXPECT_EQ(m.game.globals().game_mode, 0) << c.blocker;
  }
}

TEST(ModeButtons, APopupButtonHoldsTheModeButtons) {
  // With 400 both modes are open. With a lower best, a tap on Time Trial would leave game_mode at
  // 0 anyway and prove nothing.
  MenuRoom m(bests(400));
  m.step_until_buttons_in();
  m.game.world().create<testing::test_pbutton>(0, 0);
  m.tap(m.classic());
  m.tap(m.time_trial());
  EXPECT_EQ(m.game.globals().game_mode, 0);
  EXPECT_FALSE(m.exists<starting_shader_in>());
}

TEST(LockPopup, IgnoresReleasesUntilItHasArrived) {
  MenuRoom m(bests(10));
  m.step_until_buttons_in();
  m.tap(m.time_trial());
  ASSERT_TRUE(m.exists<score_notification>());
  EXPECT_TRUE(m.game.played("interesting_whoosh"));
  // Twenty frames of sliding, counting the one it appeared in; a release in any of them is ignored.
  for (int i = 1; i <= 19; ++i) {
    m.game.release(500, 300);
    m.game.step();
    ASSERT_TRUE(m.exists<score_notification>()) << i;
  }
  // The popup is now at rest. The next release is at the same spot as the ignored ones, so only
  // the arrival can explain that it closes the popup.
  EXPECT_DOUBLE_EQ(m.the<score_notification>().y, 600);
  EXPECT_TRUE(m.exists<shader_object>());
  m.game.release(500, 300);
  m.game.step();
  EXPECT_FALSE(m.exists<score_notification>());
  EXPECT_FALSE(m.exists<shader_object>());
  // The shader_object that holds the mode buttons is gone in the very frame of the release, and
  // shader_ending has taken its place.
  EXPECT_TRUE(m.exists<shader_ending>());
}

TEST(LockPopup, BackClosesItEvenWhileSliding) {
  MenuRoom m(bests(10));
  m.step_until_buttons_in();
  m.tap(m.time_trial());
  // Closing must also remove popup buttons, because one left behind would keep both mode buttons
  // from answering.
  m.game.world().create<testing::test_pbutton>(0, 0);
  // Three frames are well inside the slide of twenty, when a release would still be ignored.
  m.game.step(3);
  m.game.key(Key::back);
  m.game.step();
  EXPECT_FALSE(m.exists<score_notification>());
  EXPECT_FALSE(m.exists<testing::test_pbutton>());
  EXPECT_FALSE(m.exists<shader_object>());
  // The key press is used up by closing the popup and must not count as leaving the menu as well.
  EXPECT_FALSE(m.game.world().quit_requested());
}

TEST(LockPopup, TheTapThatClosesItDoesNotOpenAnother) {
  MenuRoom m(bests(10));
  m.step_until_buttons_in();
  m.tap(m.time_trial());
  // 25 frames are more than the slide takes, so the popup is ready to be closed by a release.
  m.game.step(25);
  m.tap(m.time_trial());
  EXPECT_FALSE(m.exists<score_notification>());
  // Still the one denial from the first tap: the button under the finger did not react to the
  // closing tap.
  EXPECT_EQ(m.sound_count("short_denial"), 1);
}

TEST(LockPopup, TheTapThatClosesItOverClassicStartsNoRun) {
  MenuRoom m(bests(10));
  m.step_until_buttons_in();
  m.tap(m.time_trial());
  m.game.step(25);
  // Classic is not locked, so a tap that got through to it would start a run at once.
  m.tap(m.classic());
  EXPECT_FALSE(m.exists<score_notification>());
  EXPECT_EQ(m.game.globals().game_mode, 0);
  EXPECT_EQ(m.game.globals().button_block, 0);
}

TEST(LockPopup, SaysHowToUnlockTimeTrial) {
  MenuRoom m(bests(10));
  m.step_until_buttons_in();
  m.tap(m.time_trial());
  m.game.step(25);
  RecordingCanvas canvas;
  m.the<score_notification>().on_draw(canvas);
  std::vector<std::string> texts;
  for (const auto& t : canvas.texts) texts.push_back(t.s);
  // The first three pieces form one line and are separate so that the number can have its own
  // colour. They have 6, 3 and 3 characters, which makes 12, or 240 px here, so the line starts at
  // 380.
  EXPECT_EQ(texts, (std::vector<std::string>{"SCORE ", "400", " IN", "CLASSIC MODE TO", "UNLOCK TIME TRIAL!"}));
  EXPECT_NE(canvas.texts[1].color, kTextGrey);  // the number stands out
  EXPECT_EQ(canvas.texts[0].y, canvas.texts[1].y);
  // The first line is centred as a whole: 12 characters of 20 px about the view's middle.
  EXPECT_NEAR(canvas.texts[0].x, 500 - 12 * 20 / 2.0, 1e-9);
  const auto picture = canvas.sprites_named("time_trial_unpressed");
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_DOUBLE_EQ(picture[0].xscale, mode_button::kBaseScale / 2);
  const auto box = canvas.sprites_named("message_box_sprite");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_DOUBLE_EQ(box[0].x, m.game.world().view_x());
  EXPECT_DOUBLE_EQ(box[0].xscale, m.game.world().view_w());  // stretched across the view
}

TEST(BlinkCue, PulsesForAPlayerWhoHasNotFinishedTheTutorial) {
  MenuRoom m;
  // The cue waits 50 frames. blink_cue is 0 before it starts, 1 while it runs and 2 when it is
  // over.
  m.game.step(49);
  EXPECT_EQ(m.classic().blink_cue, 0);
  m.game.step();
  EXPECT_EQ(m.classic().blink_cue, 1);
  double high = 0, low_after_peak = 1;
  bool peaked = false;
  int frames = 0;
  // The limit of 1000 frames turns a cue that never ends into a failed check instead of a hanging
  // test.
  while (m.classic().blink_cue == 1 && frames < 1000) {
    m.game.step();
    ++frames;
    const double a = m.classic().blink_alpha;
    high = std::max(high, a);
    if (a >= 0.5 - 1e-9) peaked = true;
    // Lows count only after the first peak, so the first rise may start below 0.1 without spoiling
    // the check that later pulses turn back at 0.1.
    if (peaked) low_after_peak = std::min(low_after_peak, a);
  }
  EXPECT_EQ(m.classic().blink_cue, 2);
  EXPECT_EQ(m.classic().blink_rises, 101);
  EXPECT_NEAR(high, 0.5, 1e-9);
  EXPECT_NEAR(low_after_peak, 0.1, 1e-9);
  RecordingCanvas canvas;
  m.classic().on_draw(canvas);
  EXPECT_TRUE(canvas.rects_coloured({255, 160, 64}).empty());
}

TEST(BlinkCue, NeverRunsOnceTheTutorialIsDone) {
  MenuRoom m(bests(0));
  // 300 frames are six times the wait after which the cue would have begun.
  m.game.step(300);
  EXPECT_EQ(m.classic().blink_cue, 0);
}

TEST(EyeBlink, FirstBlinkAt115FramesOnTheArtworksEye) {
  MenuRoom m(bests(0));
  m.game.step(114);
  EXPECT_FALSE(m.exists<obj_eye_blinking>());
  m.game.step();
  ASSERT_TRUE(m.exists<obj_eye_blinking>());
  const obj_eye_blinking& eye = m.the<obj_eye_blinking>();
  EXPECT_DOUBLE_EQ(eye.x, m.controller().artwork_left() + kArtworkEyeX);
  EXPECT_DOUBLE_EQ(eye.y, kArtworkTop + kArtworkEyeY);
  // The eye is already at 1.5 in the frame it appears, and six more frames bring it to 10, where
  // its drawn size is measured.
  EXPECT_DOUBLE_EQ(eye.b, 1.5);
  m.game.step(6);
  EXPECT_DOUBLE_EQ(m.the<obj_eye_blinking>().b, 10);
  EXPECT_TRUE(m.game.played("blinking_sound"));
  RecordingCanvas canvas;
  m.the<obj_eye_blinking>().on_draw(canvas);
  ASSERT_EQ(canvas.rects.size(), 1u);
  EXPECT_DOUBLE_EQ(canvas.rects[0].x2 - canvas.rects[0].x1, 60);
  EXPECT_DOUBLE_EQ(canvas.rects[0].y2 - canvas.rects[0].y1, 140);
  m.game.step(6);
  EXPECT_TRUE(m.exists<obj_eye_blinking>());
  m.game.step();
  EXPECT_FALSE(m.exists<obj_eye_blinking>());  // 14 frames in all
}

TEST(EyeBlink, SilentBehindADimmer) {
  MenuRoom m(bests(0));
  m.game.step(100);
  m.game.world().create<shader_object>(0, 0);
  // This runs to frame 130, past frame 115 when the eye appears and past 121, by which the sound
  // has been played when nothing is in the way.
  m.game.step(30);
  EXPECT_FALSE(m.game.played("blinking_sound"));
}

}  // namespace
}  // namespace vk
