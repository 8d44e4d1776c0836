// The pause bar, the pause button, the small pause button and the pause menu: the ways in and their
// conditions, the run standing still, the panel's slide, Back, the audio switch, the time alarm, and
// leaving the run by Home or Replay.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "base/savedata.h"
#include "runend/pause.h"

namespace vk {
namespace {

using testing::PlayBoard;
using testing::played_before;

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
// Inside the pause button's box, the right fifth of the bar, on a desktop screen.
constexpr double kPauseX = 640, kPauseY = 1200;

// A run with play under way: the hero has made its first move (the turn's placement starts play) and
// the pause bar has risen.
std::unique_ptr<PlayBoard> run_under_way(int mode, const std::string& save = played_before()) {
  // The first swipe starts play, and the loop waits until tutorialstep reaches 7. It gives up
  // after 60 frames, so a broken start fails the test instead of hanging it. The 30 frames that
  // follow cover the 25 the bar needs to rise at 0.04 a frame; a tap made sooner could miss the
  // button.
  auto b = std::make_unique<PlayBoard>(mode, save);
  b->swipe_and_hold(40, 0);
  b->lift();
  for (int i = 0; i < 60 && b->hero().tutorialstep != 7; ++i) b->step();
  b->step(30);
  return b;
}

bool menu_open(PlayBoard& b) { return b.world().exists<pause_menu>(); }

// Reads the saved value, not globals().sound_playing, so a test can tell that a change was written
// and not merely applied.
double stored_sound(PlayBoard& b) { return b.game().stored(save::kScore, save::kSound); }

TEST(Pause, WaysInAndWhatKeepsThemShut) {
  // A case puts a fresh board into some state with before, then tries one way in with act. Back
  // and focus loss have looser conditions than the tap: Back still works at tutorialstep 6, where
  // the tap is refused.
  struct Case {
    const char* what;
    std::function<void(PlayBoard&)> before;
    std::function<void(PlayBoard&)> act;
    bool opens;
  };
  auto tap = [](PlayBoard& b) { b.game().tap(kPauseX, kPauseY); };
  auto back = [](PlayBoard& b) {
    b.game().key(Key::back);
    b.step();
  };
  auto focus = [](PlayBoard& b) {
    b.game().focus_lost();
    b.step();
  };
  auto none = [](PlayBoard&) {};
  const Case cases[] = {
      {"tap", none, tap, true},
      {"tap before play is under way", [](PlayBoard& b) { b.hero().tutorialstep = 6; }, tap, false},
      {"tap during an escape move", [](PlayBoard& b) { b.hero().zingsnio_nuotolis = 10; }, tap, false},
      {"tap during the victory sequence", [](PlayBoard& b) { b.world().create<testing::TestVictoryPiece>(0, 0); }, tap,
       false},
      {"tap with the small pause button up", [](PlayBoard& b) { b.world().create<pauziuke_indriuke>(0, 0); }, tap,
       false},
      {"tap while a popup button exists", [](PlayBoard& b) { b.world().create<pbutton_home>(0, 0); }, tap, false},
      {"tap once the hero is gone", [](PlayBoard& b) { b.hero().destroy(); }, tap, false},
      {"press elsewhere, release on it", none,
       [](PlayBoard& b) {
         // x 100 is on the bar but far left of the pause button, whose box starts at 558 on a 700
         // wide screen. The release alone lands on the button, and that must not count as a tap.
         b.game().press(100, 1200);
         b.step();
         b.game().release(kPauseX, kPauseY);
         b.step();
       },
       false},
      {"Back", none, back, true},
      {"Back before play is under way", [](PlayBoard& b) { b.hero().tutorialstep = 6; }, back, true},
      {"Back during a room change", [](PlayBoard& b) { b.globals().button_block = 1; }, back, false},
      {"Back under a dimmer", [](PlayBoard& b) { b.world().create<shader_object>(0, 0); }, back, false},
      {"Back during the victory sequence", [](PlayBoard& b) { b.world().create<testing::TestVictoryPiece>(0, 0); },
       back, false},
      {"the window loses focus", none, focus, true},
      {"the window loses focus after the hero is gone", [](PlayBoard& b) { b.hero().destroy(); }, focus, false},
  };
  for (const Case& c : cases) {
    auto b = run_under_way(1);
    c.before(*b);
    // Clicks are counted relative to this point because the board may have clicked before. The
    // whoosh below is compared with a plain 1, so nothing before the menu may have played it.
    const int clicks = b->sound_count("button_pressed");
    c.act(*b);
    EXPECT_EQ(b->world().count<pause_menu>(), c.opens ? 1 : 0) << c.what;
    // A refused way in has nothing more to check; the rest describes an opened menu.
    if (!c.opens) continue;
    EXPECT_TRUE(b->world().exists<shader_object>()) << c.what;
    EXPECT_EQ(b->sound_count("button_pressed"), clicks + 1) << c.what;
    EXPECT_EQ(b->sound_count("interesting_whoosh"), 1) << c.what;
    // Counting the base type takes in the derived buttons: Home, sound, Replay and Back.
    EXPECT_EQ(b->world().count<pbutton>(), 4) << c.what;
  }
}

TEST(Pause, TheRunStandsStillWhileTheMenuIsOpen) {
  for (int mode : {2, 3}) {
    auto b = run_under_way(mode);
    b->game().key(Key::back);
    b->step();
    ASSERT_TRUE(menu_open(*b)) << mode;
    // Taken after the menu has opened, since the frame that handles the key belongs to neither
    // side of the comparison.
    const double time_left = b->ctl().time_left, hx = b->hero().x, hy = b->hero().y;
    const int turns = b->ctl().turn_count;
    // i takes 0, 30, 60 and so on up to 270, so i % 60 alternates between 0 and 30. The ten swipes
    // go right, down, right, down, which tries both axes in case a wall or the edge blocks one.
    for (int i = 0; i < 300; i += 30) {
      b->swipe_and_hold(i % 60 ? 0 : 40, i % 60 ? 40 : 0);
      b->lift();
      b->step(28);
    }
    // The arrow key is a second way to steer, so it has to be held off as well as the swipes.
    b->game().key(Key::up);
    b->step(20);
    EXPECT_EQ(b->ctl().time_left, time_left) << mode;
    EXPECT_EQ(b->hero().x, hx) << mode;
    EXPECT_EQ(b->hero().y, hy) << mode;
    EXPECT_EQ(b->ctl().turn_count, turns) << mode;
    // Back closes it and play goes on.
    b->game().key(Key::back);
    b->step();
    EXPECT_FALSE(menu_open(*b)) << mode;
    b->step(10);
    // time_left falls by one a frame: one for the frame that handles Back plus the ten after it
    // make 11. A menu that closed a frame late would give 10.
    EXPECT_EQ(b->ctl().time_left, time_left - 11) << mode << ": the clock runs again in the frame of the key";
    b->swipe_and_hold(0, 40);
    b->lift();
    b->step(15);
    // One swipe moves the hero 100 units, which shows that none of the swipes made under the menu
    // were kept and replayed.
    EXPECT_EQ(b->hero().y, hy + 100) << mode;
  }
}

TEST(Pause, PanelSlidesDownInTwentyFramesWithItsButtonsInPlace) {
  auto b = run_under_way(1);
  b->game().key(Key::back);
  b->step();
  const pause_menu& m = *b->world().first<pause_menu>();
  EXPECT_EQ(m.x, b->ctl().pradziax);
  // At step 1 the progress is 0.05, so the angle is 4.5 degrees and y is about -1200 + 0.0785 *
  // 1400 = -1090.
  EXPECT_NEAR(m.y, -1200 + std::sin(0.05 * 90 * kDegToRad) * 1400, 1e-9);  // it stepped in its first frame
  for (int n = 2; n <= 25; ++n) {
    b->step();
    // Progress reaches 1 at frame 20. The loop runs on to 25 to show that the panel stays there
    // and the sine does not carry it back up.
    const double p = std::min(1.0, 0.05 * n);
    EXPECT_NEAR(m.y, -1200 + std::sin(p * 90 * kDegToRad) * 1400, 1e-6) << "frame " << n;
  }
  // Exact, unlike the checks on the way: sin of 90 degrees is 1, so the panel rests at -1200 +
  // 1400 = 200.
  EXPECT_EQ(m.y, 200);
  struct Place {
    Instance* button;
    double dx, dy;
  };
  World& w = b->world();
  // Offsets are from the panel's own origin, so the buttons have to follow it down. With the panel
  // at y 200, Home rests at y 500 and Back at y 700.
  for (const Place& p : {Place{w.first<pbutton_home>(), 150, 300}, Place{w.first<pbutton_sound>(), 350, 300},
                         Place{w.first<pbutton_replay>(), 550, 300}, Place{w.first<pbutton_back>(), 350, 500}}) {
    ASSERT_NE(p.button, nullptr);
    EXPECT_EQ(p.button->x, m.x + p.dx) << p.button->object_name();
    EXPECT_EQ(p.button->y, m.y + p.dy) << p.button->object_name();
  }
}

TEST(Pause, BackClosesTheMenuByTapOrKey) {
  for (bool by_key : {true, false}) {
    auto b = run_under_way(1);
    b->game().key(Key::back);
    // 25 frames outlast the 20-frame slide. A tap aimed at a button that is still moving could
    // miss it.
    b->step(25);
    World& w = b->world();
    // The button goes away with the menu, so this reference may be read only up to the step that
    // closes it. After that the checks ask the world instead.
    const pbutton_back& back = *w.first<pbutton_back>();
    if (by_key) {
      b->game().key(Key::back);
      b->step();
    } else {
      b->game().press(back.x, back.y);
      b->step();
      // A held button shrinks to 0.9 and shows its second picture, but acts only on release.
      EXPECT_EQ(back.press, 0.9);
      EXPECT_EQ(back.image_index, 1);
      EXPECT_TRUE(menu_open(*b)) << "a press alone keeps it open";
      b->game().release(back.x, back.y);
      b->step();
    }
    EXPECT_FALSE(menu_open(*b)) << by_key;
    // Closing has to take all four buttons with it. One left behind would also keep the bar's
    // pause button shut, as it refuses a tap while a pbutton_home exists.
    EXPECT_FALSE(w.exists<pbutton>()) << by_key;
    EXPECT_FALSE(w.exists<shader_object>()) << by_key;
    EXPECT_TRUE(w.exists<shader_ending>()) << by_key << ": the dark fades out";
    // The next Back opens it again.
    b->step(10);
    b->game().key(Key::back);
    b->step();
    EXPECT_TRUE(menu_open(*b)) << by_key;
  }
}

TEST(Pause, BackWaitsWhileTheMenuLeavesTheRun) {
  auto b = run_under_way(1);
  b->game().key(Key::back);
  b->step(25);
  const pbutton_home& home = *b->world().first<pbutton_home>();
  // The tap on Home takes the tap lock while the menu stays up under the white cover. Back comes
  // right after it, in that gap, and must not close the menu and resume a run that is being left.
  b->game().tap(home.x, home.y);
  b->game().key(Key::back);
  b->step();
  EXPECT_TRUE(menu_open(*b)) << "the tap lock holds Back too";
}

TEST(Pause, AudioSwitchStepsThroughItsStatesAndWritesEach) {
  // The switch goes round 1, 2, 0 and back to 1. A fraction such as 0.7 behaves like 2 and goes to
  // 0, while a missing value or 7 starts as 1 and goes to 2.
  struct Case {
    const char* stored;  // the sound line of the save, if any
    bool music_at_start;
    std::vector<double> states;  // after each tap
  };
  const Case cases[] = {
      {"sound=1\n", true, {2, 0, 1, 2}},
      {"sound=2\n", false, {0, 1}},
      {"sound=0\n", false, {1, 2, 0}},
      {"sound=0.7\n", false, {0, 1}},
      {"", true, {2}},
      {"sound=7\n", true, {2}},  // a damaged value reads as the default, 1
  };
  for (const Case& c : cases) {
    auto b = run_under_way(1, played_before(c.stored));
    Audio& audio = b->world().audio();
    // The tune is started by hand so that the switch has something to pause. The cases without it
    // test the other path, where reaching state 1 has to start the tune.
    if (c.music_at_start) audio.play("background_music_level", true);
    b->game().key(Key::back);
    b->step(25);
    pbutton_sound& s = *b->world().first<pbutton_sound>();
    // Holds the state before each tap, beginning with what the save was read as, which for
    // "sound=7" is 1 and not 7.
    double state = b->globals().sound_playing;
    EXPECT_EQ(s.image_index, pbutton_sound::frame_of(state)) << c.stored;
    for (double want : c.states) {
      // Both counts are taken again before each tap, so the checks below see only what that one
      // tap caused.
      const int clicks = b->sound_count("button_pressed");
      const int music_starts = b->sound_count("background_music_level");
      b->game().tap(s.x, s.y);
      SCOPED_TRACE(std::string(c.stored) + " tapped from " + std::to_string(state));
      EXPECT_EQ(b->globals().sound_playing, want);
      EXPECT_EQ(stored_sound(*b), want);
      EXPECT_EQ(s.image_index, pbutton_sound::frame_of(want));
      EXPECT_EQ(b->sound_count("button_pressed"), clicks + 1);
      // The volume is either 0 or 0.7: state 2 silences the music by pausing it and leaves the
      // master volume up for the other sounds.
      EXPECT_EQ(audio.master_volume(), want == 0 ? 0 : 0.7);
      // With "sound=1" the tune is paused by the first tap and resumed by the third, so no new
      // start is counted. With "sound=2" no tune ever played, so the second tap starts one.
      if (want == 1) {
        EXPECT_TRUE(audio.is_playing("background_music_level"));
        EXPECT_FALSE(audio.is_paused("background_music_level"));
        // A tune that was only paused goes on; one that never played starts.
        EXPECT_EQ(b->sound_count("background_music_level") - music_starts, state == 0 && !c.music_at_start ? 1 : 0);
      }
      // A paused tune still counts as playing, so is_playing here means "started at some time".
      // Without a start there is nothing to pause and the check is skipped.
      if (want == 2 && audio.is_playing("background_music_level")) {
        EXPECT_TRUE(audio.is_paused("background_music_level"));
      }
      state = want;
    }
    EXPECT_TRUE(menu_open(*b)) << "the switch leaves the menu open";
  }
}

TEST(Pause, AudioFramesAndLabels) {
  EXPECT_EQ(pbutton_sound::frame_of(0), 0);
  EXPECT_EQ(pbutton_sound::frame_of(1), 1);
  EXPECT_EQ(pbutton_sound::frame_of(2), 2);
  // A fractional value from a save must still pick a whole picture; 0.7 shares the one for 2.
  EXPECT_EQ(pbutton_sound::frame_of(0.7), 2);
  // State 0 has no second label, so its string is empty and just the title is expected.
  for (const auto& [state, below] :
       {std::pair{1.0, std::string("S+M")}, std::pair{2.0, std::string("SOUND")}, std::pair{0.0, std::string()}}) {
    auto b = run_under_way(1, played_before("sound=" + IniFile::format_number(state) + "\n"));
    b->game().key(Key::back);
    b->step(25);
    testing::RecordingCanvas canvas;
    // Drawing this one button straight onto a recording canvas keeps other text on the screen out
    // of the list, so texts can be checked by index and by size.
    b->world().first<pbutton_sound>()->on_draw(canvas);
    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_EQ(canvas.texts[0].s, "AUDIO");
    EXPECT_EQ(canvas.texts[0].xscale, 0.8);
    EXPECT_EQ(canvas.texts.size(), below.empty() ? 1u : 2u) << state;
    if (!below.empty()) {
      EXPECT_EQ(canvas.texts[1].s, below);
    }
  }
}

TEST(Pause, TheTimeAlarmWaitsForTheMenuAndEndsWithTheRun) {
  auto b = run_under_way(2);
  Audio& audio = b->world().audio();
  // Started by hand, so the test does not have to run the clock down to the moment the alarm
  // sounds.
  audio.play("time_trial_alarm", true);
  b->game().key(Key::back);
  b->step();
  EXPECT_TRUE(audio.is_paused("time_trial_alarm"));
  b->game().key(Key::back);
  b->step();
  // Playing and not paused are both checked, because a paused sound also reports that it is
  // playing.
  EXPECT_TRUE(audio.is_playing("time_trial_alarm"));
  EXPECT_FALSE(audio.is_paused("time_trial_alarm"));
  // Left through Home, the paused alarm is over: a later menu must not bring it back.
  b->step(10);
  b->game().key(Key::back);
  b->step(25);
  const pbutton_home& home = *b->world().first<pbutton_home>();
  b->game().tap(home.x, home.y);
  // The room changes 11 frames after the frame that handles the tap, so 12 are enough to arrive in
  // the menu.
  b->step(12);
  EXPECT_EQ(b->world().room_name(), "Main_Room");
  EXPECT_FALSE(audio.is_playing("time_trial_alarm"));
}

TEST(Pause, HomeAndReplayLeaveBehindTheWhiteCoverAndCountOnlyClassicAndTimeTrial) {
  struct Case {
    int mode;
    bool home;
    const char* room;
    // True where leaving adds the run to the lifetime counters, which happens in modes 1 and 2 but
    // not in 3 and 4.
    bool counted;
  };
  for (const Case& c :
       {Case{1, true, "Main_Room", true}, Case{2, false, "New_room", true}, Case{3, true, "Main_Room", false},
        Case{3, false, "New_room", false}, Case{4, false, "New_room", false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.home ? " home" : " replay"));
    auto b = run_under_way(c.mode);
    World& w = b->world();
    b->game().key(Key::back);
    b->step(25);
    // The two buttons have different types, and a conditional needs one common type. Casting one
    // arm to the base makes both refer to the instance without a copy.
    const Instance& button =
        c.home ? static_cast<const Instance&>(*w.first<pbutton_home>()) : *w.first<pbutton_replay>();
    b->game().press(button.x, button.y);
    b->step();
    EXPECT_EQ(button.image_index, 1);
    b->game().release(button.x, button.y);
    b->step();
    EXPECT_EQ(b->globals().button_block, 1);
    EXPECT_TRUE(w.exists<starting_shader_in>());
    const double lt_score = b->game().stored(save::kScore, save::kLtScore);
    // The run scored nothing, so a counted one stores 0. An uncounted one still reads -1, which
    // keeps "added zero" apart from "wrote nothing".
    EXPECT_EQ(lt_score, c.counted ? 0 : -1);
    // Marks where the log ends now, so that the search below finds only a room change made after
    // it.
    const std::size_t rooms_before = w.events().size();
    b->step(10);
    EXPECT_TRUE(menu_open(*b)) << "still in the run 10 frames on";
    b->step();
    EXPECT_FALSE(menu_open(*b));
    // Replay leads to the room the run is already in, so the name alone proves nothing there; the
    // "room" event below does.
    EXPECT_EQ(w.room_name(), c.room);
    bool changed = false;
    for (std::size_t i = rooms_before; i < w.events().size(); ++i) changed |= w.events().all()[i].kind == "room";
    EXPECT_TRUE(changed);
    if (!c.home) {
      // Replay from the pause menu keeps modes 3 and 4 as they are. The results screen's button,
      // by contrast, swaps them.
      EXPECT_EQ(b->globals().game_mode, c.mode) << "the same player's run again";
    }
  }
}

// A run ends once: whatever is pressed after the hero's death, or with the menu already open when it
// dies, Home and Replay add nothing more to the lifetime counters.
TEST(Pause, ARunIsCountedOnceWhateverIsPressedAfterTheDeath) {
  struct Case {
    const char* what;
    Key key;
    bool menu_before_death;
    bool home;
  };
  const Case cases[] = {
      {"Back, then Home", Key::back, false, true},
      {"P, then Home", Key::p, false, true},
      {"Back, then Replay", Key::back, false, false},
      {"P, then Replay", Key::p, false, false},
      {"menu open at the death, Home", Key::back, true, true},
      {"menu open at the death, Replay", Key::back, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The run will hold 35 bombs and 267 points, so one count gives 100 + 35 = 135 and 1000 + 267
    // = 1267. Counting twice would give 170 and 1534.
    auto b = run_under_way(1, played_before("highscore_adventure=1000\nlt_bombs=100\nlt_score=1000\n"));
    World& w = b->world();
    b->ctl().bobombs_collected = 35;
    b->globals().skoras = 267;
    if (c.menu_before_death) {
      b->game().key(c.key);
      b->step();
      ASSERT_TRUE(menu_open(*b));
    }
    // The blast is aimed at the cell the hero stands in now, so it dies in the next frame whether
    // or not the menu is open.
    const auto [col, row] = b->hero_cell();
    b->blast(col, row);
    b->step();
    ASSERT_FALSE(b->hero_alive());
    // Tries the key at frames 1, 5, 9, 13, 17 and 21 after the death and stops once a menu is
    // open, as another press would close it. When the menu was open before the death, the loop
    // does nothing.
    for (int frame = 1; frame < 23 && !menu_open(*b); frame += 4) {
      b->game().key(c.key);
      b->step(4);
    }
    // The menu may have refused to open after the death. The counters must come out the same
    // either way, so they are checked outside this branch.
    if (menu_open(*b)) {
      b->step(20);
      const Instance& button =
          c.home ? static_cast<const Instance&>(*w.first<pbutton_home>()) : *w.first<pbutton_replay>();
      b->game().tap(button.x, button.y);
    }
    EXPECT_EQ(b->game().stored(save::kScore, "lt_bombs"), 135);
    EXPECT_EQ(b->game().stored(save::kScore, "lt_score"), 1267);
  }
}

TEST(Pause, BarRisesOncePlayIsUnderWayAndArmsTheStageBanners) {
  PlayBoard b(1);
  pause_bar& bar = *b.world().first<pause_bar>();
  EXPECT_EQ(bar.VIEW_WIDTH, 700);
  b.step(20);
  EXPECT_EQ(bar.y, 2000) << "below the screen until play is under way";
  b.swipe_and_hold(40, 0);
  b.lift();
  for (int i = 0; i < 60 && b.hero().tutorialstep != 7; ++i) b.step();
  ASSERT_EQ(b.hero().tutorialstep, 7);
  // The loop above stops in the very frame that tutorialstep becomes 7, and the bar has already
  // made its first step in it. That is why the next loop counts from 2.
  const double after_first = bar.slide_now;
  EXPECT_NEAR(after_first, 0.04, 1e-9);
  for (int n = 2; n <= 26; ++n) {
    b.step();
    // Progress is full at frame 25, since 25 * 0.04 = 1. The bar passes y 1150 on frame 14: about
    // 1156.5 at frame 13 and 1142.7 at frame 14.
    const double p = std::min(1.0, 0.04 * n);
    EXPECT_NEAR(bar.y, 1400 + std::sin(p * 90 * kDegToRad) * (1066 - 1400), 1e-6) << n;
    // The banners are asked for 27 frames after the bar comes above y 1150.
    EXPECT_EQ(bar.notification, bar.y < 1150 ? 1 : 0) << n;
  }
  EXPECT_EQ(bar.y, 1066);
  EXPECT_GT(bar.timer[pause_bar::timer_notifications], 0);
  // The victory bar lowers it with the same rule.
  bar.slide_from = 1066;
  // Setting from, to and progress restarts the slide: the same 25 steps now take the bar from 1066
  // down to 1210.
  bar.slide_to = 1210;
  bar.slide_now = 0;
  b.step(25);
  EXPECT_EQ(bar.y, 1210);
}

TEST(Pause, PauseButtonStandsInTheBarsRightFifth) {
  for (int w : {700, 1080}) {
    // Two widths are used because x and the horizontal scale follow the view width while y and the
    // vertical scale stay fixed.
    testing::GameWorld game(played_before(), w == 700 ? OsKind::desktop : OsKind::android, w, 2340);
    game.start_run(1);
    const kontroleris& c = *game.world().first<kontroleris>();
    const pause_button& p = *game.world().first<pause_button>();
    // At a view width of 700 this is 560 - 2 = 558, so the box starts two units before the last
    // fifth of the bar.
    EXPECT_DOUBLE_EQ(p.x, c.VIEW_WIDTH / 700 * 560 - 2) << w;
    EXPECT_EQ(p.y, 1130);
    EXPECT_DOUBLE_EQ(p.image_xscale, c.VIEW_WIDTH / 700);
    EXPECT_EQ(p.image_yscale, 1.3);
    // The box has to reach the bottom right corner, and the next line shows that it ends at the
    // left edge x. Together they pin where a tap counts.
    EXPECT_TRUE(p.world_box().contains(c.VIEW_WIDTH - 1, 1279)) << w;
    EXPECT_FALSE(p.world_box().contains(p.x - 1, 1200)) << w;
  }
}

TEST(Pause, SmallPauseButtonSlidesUpAndOpensTheMenu) {
  auto b = run_under_way(1);
  pauziuke_indriuke& small = b->world().create<pauziuke_indriuke>(0, 0);
  // The position given to create is ignored: the button places itself 105 from the right edge and
  // starts below the screen.
  EXPECT_EQ(small.x, 700 - 105);
  EXPECT_EQ(small.y, 1400);
  b->step(24);
  // After 24 of 25 frames it is less than one unit short of its place, so the slide eases in and
  // ends exactly on the next frame.
  EXPECT_LT(small.y - 1175, 1);
  EXPECT_GT(small.y, 1175);
  b->step();
  EXPECT_EQ(small.y, 1175);
  // This point would open the menu if the small button were absent, so a menu here would mean that
  // both buttons answer at once.
  b->game().tap(690, 1260);  // on the bar's button, off the small one
  EXPECT_FALSE(menu_open(*b)) << "the bar's button gives way to the small one";
  b->game().tap(small.x, small.y);
  EXPECT_TRUE(menu_open(*b));
  b->game().key(Key::back);
  b->step();
  // At step 6 the bar's button refuses a tap, so the menu that opens below can only come from the
  // small button's looser condition.
  b->hero().tutorialstep = 6;  // unlike the bar's button, it asks only for the one hero
  b->step(5);
  b->game().tap(small.x, small.y);
  EXPECT_TRUE(menu_open(*b));
}

TEST(Pause, LosingFocusOnTheMenuOpensNothing) {
  testing::GameWorld game(played_before());
  game.start_menu();
  game.step(5);
  // The main menu has no run to pause, so losing focus must create neither the pause menu nor its
  // dimmer.
  game.focus_lost();
  game.step();
  EXPECT_FALSE(game.world().exists<pause_menu>());
  EXPECT_FALSE(game.world().exists<shader_object>());
  EXPECT_EQ(game.world().room_name(), "Main_Room");
}

}  // namespace
}  // namespace vk
