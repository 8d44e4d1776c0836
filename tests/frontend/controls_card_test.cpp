// The controls card: where it opens and how it closes, binding keys and buttons with its swaps,
// refusals and cancels, DEFAULTS, the reduced-motion switch, and the phone's card of touches.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../game_fixture.h"
#include "base/covers.h"
#include "base/depths.h"
#include "frontend/controls_card.h"
#include "frontend/extras.h"
#include "platform/player_settings.h"
#include "runend/pause.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::MenuRoom;

// A run paused with the keyboard, its menu at rest.
struct PausedRun {
  GameWorld game{testing::played_before()};
  PausedRun() {
    // The steps after the P press let the pause menu settle before a test sends it anything. P
    // only pauses a run already in play, so the start and its 25 steps come first.
    game.start_run(1);
    game.step(25);
    game.press_key(Key::p);
    game.step(20);
  }
  World& world() { return game.world(); }
  // Null while no card is open, which the tests use to see that it closed.
  controls_card* card() { return world().first<controls_card>(); }
  // The card opened with C and arrived.
  controls_card& open() {
    // The 20 steps cover the card's slide, which ends on the 19th step in the extras panel test.
    // The result is dereferenced unchecked, so call this only while the pause menu is open and
    // hears C.
    game.press_input("c");
    game.step(20);
    return *card();
  }
  controls_slot& slot(Action a, int s) {
    // Finds the slot by its action and its column, since each action has one slot per column. A
    // missing slot throws, so the test stops there instead of going on with a null.
    for (controls_slot* c : world().all<controls_slot>())
      if (c->action == static_cast<int>(a) && c->slot == s) return *c;
    throw std::runtime_error("no such slot");
  }
  // Taps the place where the instance stands, not the instance itself, so whatever covers it or
  // blocks it has its say, as with a real finger.
  void tap(const Instance& on) { game.tap(on.x, on.y); }
  std::string settings_text() {
    // Read afresh on each call, so a check sees what has been saved up to that moment; a file that
    // is not there gives an empty string.
    std::ifstream in(game.save_dir() + "/" + kSettingsFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Draws the card alone into a canvas that records its text. Only what the card's own on_draw
  // writes is found, and the card must be open.
  bool card_says(const std::string& text) {
    testing::RecordingCanvas canvas;
    card()->on_draw(canvas);
    return canvas.has_text(text);
  }
};

TEST(ControlsCard, OpensFromTheExtrasPanelOverItAndBackClosesOnlyTheCard) {
  MenuRoom m(testing::savedata("tutorial_completion=1\n"));
  m.step_until_buttons_in();
  m.tap(m.the<xtras_button>());
  m.game.step(20);
  m.tap(m.the<xtras_controls>());
  controls_card& card = m.the<controls_card>();
  // 1 stands for the extras panel and 2 for the pause menu, as the next test expects.
  EXPECT_EQ(card.opened_from, 1);
  EXPECT_EQ(m.sound_count("interesting_whoosh"), 2);
  World& w = m.game.world();
  EXPECT_EQ(w.first<shader_object>()->depth, depth::kDimmerAuthors) << "the dimmer covers the extras panel";
  EXPECT_EQ(m.game.globals().button_block, 1) << "nothing under the card reacts";
  // 18 steps and then one more pin the arrival to an exact frame: a slide one frame shorter or
  // longer fails one of the two arrived() checks.
  m.game.step(18);
  EXPECT_FALSE(card.arrived());
  EXPECT_FALSE(w.first<controls_back>()->focus_ready()) << "its buttons wait for it to arrive";
  m.game.step();
  EXPECT_TRUE(card.arrived());
  EXPECT_DOUBLE_EQ(card.y, controls_layout::kTo);
  // One slot for each action in each column, the gamepad's column included.
  EXPECT_EQ(w.count<controls_slot>(), kActionCount * Bindings::kSlots);
  EXPECT_NE(w.dump_line().find("\"object\": \"controls_card\""), std::string::npos) << "the card is in the dump";
  // The combat button under it does nothing.
  m.tap(m.the<xtras_combat>());
  // The one event was there before the tap. A room change could come at once or after a delay, so
  // the event count rules out the first and the idle timer, at -1, the second.
  EXPECT_EQ(m.game.events_of("room").size(), 1u);
  EXPECT_EQ(m.the<xtras_combat>().timer[xtras_room_button::timer_room], -1);
  m.game.press_key(Key::back);
  EXPECT_FALSE(m.exists<controls_card>());
  EXPECT_EQ(w.count<controls_button>(), 0);
  EXPECT_TRUE(m.exists<xtras_menu>()) << "only the card closed";
  // Closing has to undo both things that opening did: the dimmer goes back beneath the panel and
  // the block is lifted. Otherwise the second Back below would not find a working panel.
  EXPECT_EQ(w.first<shader_object>()->depth, depth::kDimmer);
  EXPECT_EQ(m.game.globals().button_block, 0);
  m.game.press_key(Key::back);
  EXPECT_FALSE(m.exists<xtras_menu>());
}

TEST(ControlsCard, OpensFromThePauseMenuWithCOrYAndLeavesThePauseMenuAsItWas) {
  // Each key gets a run of its own, because the checks end with the pause menu closed.
  for (const char* key : {"c", "pad_y"}) {
    SCOPED_TRACE(key);
    PausedRun run;
    run.game.press_input(key);
    ASSERT_NE(run.card(), nullptr);
    EXPECT_EQ(run.card()->opened_from, 2);
    run.game.step(20);
    run.game.press_key(Key::p);  // P closes the pause menu, but not under the card
    run.tap(*run.world().first<pbutton_home>());
    EXPECT_TRUE(run.world().exists<pause_menu>());
    // The home button leaves through this timer, so -1 shows that the tap did not even start a
    // departure.
    EXPECT_EQ(run.world().first<pbutton_home>()->timer[pause_leave_button::timer_room], -1);
    run.game.press_input("escape");
    EXPECT_EQ(run.card(), nullptr) << "Escape closes the card";
    EXPECT_TRUE(run.world().exists<pause_menu>());
    run.game.press_key(Key::back);
    EXPECT_FALSE(run.world().exists<pause_menu>()) << "the pause menu hears its keys again";
  }
  // In play, with no pause menu, C does nothing.
  GameWorld game(testing::played_before());
  // The same start as PausedRun's but without the P press, so the missing pause menu is the only
  // difference.
  game.start_run(1);
  game.step(25);
  game.press_input("c");
  EXPECT_FALSE(game.world().exists<controls_card>());
}

TEST(ControlsCard, KeysAloneBindMoveUpToKShowTheArrowUnboundAndDefaultsPutItBack) {
  PausedRun run;
  run.open();
  ASSERT_TRUE(run.game.focus_on<controls_slot>());
  EXPECT_EQ(run.game.focused(), &run.slot(Action::move_up, 0));
  run.game.press_key(Key::enter);
  run.game.step();  // the tap's release: now it waits
  EXPECT_TRUE(run.card()->waiting());
  // The card and the world each keep a waiting flag. They must rise and fall together, or the next
  // input would go to the wrong one.
  EXPECT_TRUE(run.world().capture().waiting);
  EXPECT_TRUE(run.card_says("PRESS THE NEW KEY FOR MOVE UP"));
  run.game.press_input("k");
  run.game.step();
  EXPECT_FALSE(run.card()->waiting());
  EXPECT_EQ(run.world().bindings().at(Action::move_up, 0), "k");
  EXPECT_TRUE(run.card_says("K IS NOW MOVE UP; \xE2\x86\x91 IS FREE"));
  EXPECT_TRUE(run.card_says("NOT BOUND: \xE2\x86\x91"));
  // Only the first column changed, so W stays as the second key: "up w" becomes "k w".
  EXPECT_NE(run.settings_text().find("move_up=k w\n"), std::string::npos) << run.settings_text();
  // K is "move up" now, for the ring too; the arrow moves nothing.
  const Instance* top = run.game.focused();
  // S moves the ring one slot down and gives the later checks two distinct places: the unbound
  // arrow must leave the ring at the lower one, and K must bring it back to the upper one.
  run.game.press_input("s");
  const Instance* below = run.game.focused();
  EXPECT_NE(below, top);
  run.game.press_input("up");
  EXPECT_EQ(run.game.focused(), below);
  run.game.press_input("k");
  EXPECT_EQ(run.game.focused(), top);

  ASSERT_TRUE(run.game.focus_on<controls_defaults>());
  run.game.press_key(Key::enter);
  run.game.step();
  EXPECT_TRUE(run.world().bindings() == Bindings::defaults());
  EXPECT_NE(run.settings_text().find("move_up=up w\n"), std::string::npos) << run.settings_text();
  EXPECT_FALSE(run.card_says("NOT BOUND: \xE2\x86\x91"));
}

TEST(ControlsCard, SwapsRefusalsAndWaitsThatEndWithNothingChanged) {
  struct Case {
    const char* what;
    Action action;
    int slot;
    const char* input;
    // Compared with the card's whole notice, so the wording has to match exactly.
    const char* says;
    const char* now;  // the slot afterwards
    bool still_waiting;
    // Null means that the sound is not checked, not that there must be silence.
    const char* sound;
  };
  const int pad = Bindings::kPadSlot;
  // A taken key is swapped if the slot has one to give back. In the first row PAUSE holds P and
  // takes W, so MOVE UP gets P. In the fourth, BACK's second slot is empty: taking P would leave
  // PAUSE with no key, so it is refused and the slot stays empty.
  const Case cases[] = {
      {"a key of another action", Action::pause, 0, "w", "W IS NOW PAUSE; P IS MOVE UP", "w", false, "button_pressed"},
      {"within the action", Action::move_up, 0, "w", "MOVE UP: W AND \xE2\x86\x91", "w", false, "button_pressed"},
      {"into an empty slot", Action::back, 1, "space", "SPACE IS NOW BACK, NOT PRESS", "space", false,
       "button_pressed"},
      {"the only key of an action", Action::back, 1, "p", "P IS THE ONLY KEY OF PAUSE", "", false, "bumpy_bump"},
      {"a kept key", Action::pause, 1, "c", "C IS KEPT FOR THE GAME; TRY ANOTHER", "", true, "bumpy_bump"},
      {"Escape", Action::pause, 0, "escape", "NOTHING CHANGED", "p", false, nullptr},
      {"a key for a button", Action::pause, pad, "k", "NOTHING CHANGED", "pad_start", false, nullptr},
      {"a free button", Action::pause, pad, "pad_x", "X IS NOW PAUSE; START IS FREE", "pad_x", false, "button_pressed"},
      {"the same key", Action::pause, 0, "p", "P IS PAUSE ALREADY", "p", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the default bindings, so no row depends on the swaps of the rows
    // before it.
    PausedRun run;
    run.open();
    run.tap(run.slot(c.action, c.slot));
    ASSERT_TRUE(run.card()->waiting());
    // Counted after the tap that starts the wait, so only the sound of the answer itself is
    // measured.
    const int sounds = c.sound ? run.game.sound_count(c.sound) : 0;
    run.game.press_input(c.input);
    run.game.step();
    EXPECT_EQ(run.card()->notice, c.says);
    EXPECT_EQ(run.world().bindings().at(c.action, c.slot), c.now);
    EXPECT_EQ(run.card()->waiting(), c.still_waiting);
    EXPECT_EQ(run.world().capture().waiting, c.still_waiting);
    if (c.sound) {
      EXPECT_EQ(run.game.sound_count(c.sound), sounds + 1);
    }
  }
  // A tap elsewhere, five seconds with no key, the same slot again, a stick's push: nothing changes.
  PausedRun run;
  run.open();
  controls_slot& up = run.slot(Action::move_up, 0);
  // All four ways share one run and one slot. Each must end the wait completely, or the next
  // round's tap would cancel the old wait instead of starting a new one.
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    run.tap(up);
    ASSERT_TRUE(run.card()->waiting());
    if (way == 0) run.game.tap(run.card()->x, run.card()->y + controls_layout::kTitleY);
    if (way == 1) run.game.step(controls_layout::kWaitFrames);
    if (way == 2) run.tap(up);
    if (way == 3) run.game.press_key(Key::left);
    EXPECT_FALSE(run.card()->waiting());
    EXPECT_FALSE(run.world().capture().waiting);
    EXPECT_EQ(run.card()->notice, "NOTHING CHANGED");
  }
  // Checked once after all four rounds, so a change made by any of them would still show here.
  EXPECT_TRUE(run.world().bindings() == Bindings::defaults());
  EXPECT_TRUE(run.card()->arrived()) << "and the card stays open";
}

TEST(ControlsCard, TheReducedMotionSwitchIsSavedAndStaysOnWhenAskedFromOutside) {
  PausedRun run;
  run.open();
  controls_motion& sw = *run.world().first<controls_motion>();
  run.tap(sw);
  // One tap flips the switch and the file follows without any further step, so the setting is not
  // held back until the card closes.
  EXPECT_TRUE(run.world().reduce_motion());
  EXPECT_NE(run.settings_text().find("reduce_motion=1"), std::string::npos);
  run.tap(sw);
  EXPECT_FALSE(run.world().reduce_motion());
  EXPECT_NE(run.settings_text().find("reduce_motion=0"), std::string::npos);
  // The request from outside is kept apart from the player's own setting. With it on,
  // reduce_motion() stays true while reduce_motion_own() is still false, and the tap is refused
  // with a bump.
  run.world().set_reduce_motion_asked(true);
  const int bumps = run.game.sound_count("bumpy_bump");
  run.tap(sw);
  EXPECT_TRUE(run.world().reduce_motion());
  EXPECT_FALSE(run.world().reduce_motion_own());
  EXPECT_EQ(run.game.sound_count("bumpy_bump"), bumps + 1);
  EXPECT_TRUE(run.card_says("ASKED FOR BY --reduce-motion"));
}

TEST(ControlsCard, OnAPhoneItTellsWhatTheTouchesDoAndHoldsTheSwitch) {
  MenuRoom m(testing::savedata("tutorial_completion=1\n"), OsKind::android, 720, 1280);
  m.step_until_buttons_in();
  m.tap(m.the<xtras_button>());
  m.game.step(20);
  m.tap(m.the<xtras_controls>());
  m.game.step(20);
  controls_card& card = m.the<controls_card>();
  // With no keys to bind, the card makes neither slots nor a DEFAULTS button; the motion switch is
  // the one setting left on it.
  EXPECT_EQ(card.keys, 0);
  World& w = m.game.world();
  EXPECT_EQ(w.count<controls_slot>(), 0);
  EXPECT_EQ(w.count<controls_defaults>(), 0);
  EXPECT_EQ(w.count<controls_motion>(), 1);
  testing::RecordingCanvas canvas;
  card.on_draw(canvas);
  EXPECT_TRUE(canvas.has_text("SWIPE"));
  EXPECT_TRUE(canvas.has_text("REDUCED MOTION"));
  // Everything stays on the phone's narrower screen.
  const double view_right = w.view_x() + w.view_w();
  for (controls_button* b : w.all<controls_button>()) {
    EXPECT_GE(b->world_box().left, w.view_x());
    EXPECT_LE(b->world_box().right, view_right);
  }
  m.tap(m.the<controls_back>());
  EXPECT_FALSE(m.exists<controls_card>());
}

}  // namespace
}  // namespace vk
