// The extras panel, its buttons, the authors panel, and the way into combat: two clocked runs and the
// results screen that names the winner.
#include <gtest/gtest.h>

#include <functional>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "base/depths.h"
#include "base/settings.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "frontend/extras.h"
#include "runend/leaderboards.h"
#include "runend/results.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::MenuRoom;
using testing::savedata;

// The tests tap through the menu on a simulated clock, then read back the world, the event log,
// the save file or a recorded drawing. Most start from this save, where the tutorial is done and
// lemonka_check is 0. The opening helpers build on each other: the authors panel is reached
// through the extras panel, whose buttons must first have arrived. The combat test plays two runs
// in one room session, because the first score has to survive until the second results screen.
const std::string kPlayed = savedata("tutorial_completion=1\nlemonka_check=0\n");

// The menu with the extras panel arrived and its buttons live.
void open_extras(MenuRoom& m) {
  // The menu's own buttons have to be in before one of them can be tapped.
  m.step_until_buttons_in();
  m.tap(m.the<xtras_button>());
  // The panel's buttons appear on the 19th frame after the tap, so 20 frames leave one to spare.
  m.game.step(20);
}

void open_authors(MenuRoom& m) {
  open_extras(m);
  m.tap(m.the<xtras_authors>());
  m.game.step(20);
}

int rooms_entered(const MenuRoom& m, const std::string& room) {
  int n = 0;
  // The comparison adds 1 or 0, so entering the same room twice counts as 2.
  for (const auto& e : m.game.events_of("room")) n += e.name == room;
  return n;
}

TEST(ExtrasPanel, SlidesInThenCreatesItsFiveButtons) {
  MenuRoom m(kPlayed);
  m.step_until_buttons_in();
  m.tap(m.the<xtras_button>());
  xtras_menu& panel = m.the<xtras_menu>();
  EXPECT_TRUE(m.exists<shader_object>());
  EXPECT_EQ(m.sound_count("interesting_whoosh"), 1);
  // 19 frames of slide: still drawing its buttons' pictures itself, and a tap on them meets nothing.
  m.game.step(18);
  EXPECT_EQ(panel.draw_buttons, 1);
  EXPECT_FALSE(m.exists<xtras_combat>());
  testing::RecordingCanvas sliding;
  panel.on_draw(sliding);
  for (const char* s :
       {"spr_xtras_combat#0", "spr_xtras_help#0", "spr_xtras_authors#0", "spr_xtras_back#0", "spr_xtras_controls#0"})
    EXPECT_TRUE(sliding.has_sprite(s)) << s;
  // This is the 19th frame, on which the panel stops at its final height and hands its button
  // pictures over to real button objects.
  m.game.step();
  EXPECT_DOUBLE_EQ(panel.y, extras_layout::kTo);
  EXPECT_EQ(panel.draw_buttons, 0);
  // Counting pbutton takes in all five buttons of the row, whatever their own types.
  EXPECT_EQ(m.game.world().count<pbutton>(), 5);
  EXPECT_TRUE(m.exists<xtras_controls>());
  testing::RecordingCanvas arrived;
  panel.on_draw(arrived);
  // The panel must stop drawing these pictures once the buttons exist, or each would be drawn
  // twice.
  EXPECT_FALSE(arrived.has_sprite("spr_xtras_combat#0"));
  // A second tap on the extras button opens no second panel.
  m.game.world().destroy_all<pbutton>();
  m.tap(m.the<xtras_button>());
  EXPECT_EQ(m.game.world().count<xtras_menu>(), 1);
}

TEST(ExtrasPanel, BackClosesThePopupOnTopOnly) {
  struct Case {
    const char* popup;
    bool extras_left;  // after one Back
  };
  // Only the authors panel lies over another panel, so it alone leaves the extras panel and its
  // dimmer after one Back.
  for (const Case c : {Case{"extras", false}, Case{"authors", true}, Case{"lock", false}, Case{"offline", false}}) {
    MenuRoom m(kPlayed);
    const std::string popup = c.popup;
    if (popup == "extras") open_extras(m);
    if (popup == "authors") open_authors(m);
    if (popup == "lock") {
      m.step_until_buttons_in();
      // With this save the time trial is locked, so the tap brings up the notification instead of
      // a run.
      m.tap(m.time_trial());
      m.game.step(20);
      ASSERT_TRUE(m.exists<score_notification>());
    }
    if (popup == "offline") {
      m.step_until_buttons_in();
      // The panel is made directly, so this case needs no offline services.
      m.game.world().create<no_internet>(500, no_internet::kFrom);
      m.game.step(20);
    }
    m.game.key(Key::back);
    m.game.step();
    EXPECT_FALSE(m.exists<xtras_authors_menu>()) << popup;
    EXPECT_FALSE(m.exists<score_notification>()) << popup;
    EXPECT_FALSE(m.exists<no_internet>()) << popup;
    EXPECT_EQ(m.exists<xtras_menu>(), c.extras_left) << popup;
    EXPECT_EQ(m.exists<shader_object>(), c.extras_left) << popup;
    // The Back that closes a popup must be used up by it and not also reach the menu, where it
    // would quit.
    EXPECT_FALSE(m.game.world().quit_requested()) << popup;
    if (c.extras_left) {
      // The second Back finds the extras panel on top and closes it together with its buttons.
      m.game.key(Key::back);
      m.game.step();
      EXPECT_FALSE(m.exists<xtras_menu>());
      EXPECT_FALSE(m.exists<pbutton>());
    }
  }
}

// One panel at a time: a tap that would open a panel while another is up, or while one slides in, opens
// nothing, and the panel left on screen keeps its dimmer and, once arrived, its buttons.
TEST(MenuPanels, NoPanelOpensOverAnother) {
  struct Case {
    const char* what;
    OsKind os;
    ServiceMode services;
    // The first action puts a panel up or starts it sliding; the second is the tap that must not
    // open another.
    std::function<void(MenuRoom&)> first, then;
    const char* left;  // the panel on screen afterwards, or ""
  };
  auto lock_popup = [](MenuRoom& m) {
    m.tap(m.time_trial());
    // 25 frames let the popup come to rest, so the next tap meets a panel that has arrived.
    m.game.step(25);
  };
  auto extras = [](MenuRoom& m) { m.tap(m.the<xtras_button>()); };
  auto offline_panel = [](MenuRoom& m) {
    m.tap(m.the<achievements_button>());
    m.game.step(25);
  };
  auto extras_sliding_in = [](MenuRoom& m) {
    m.tap(m.the<xtras_button>());
    // After 3 of its 19 frames the extras panel is still sliding and has no buttons of its own
    // yet.
    m.game.step(3);
  };
  auto time_trial = [](MenuRoom& m) { m.tap(m.time_trial()); };
  auto leaders = [](MenuRoom& m) { m.tap(m.the<leaders_button>()); };
  // The phone is here because its leaderboard button opens the authors panel instead of a service.
  const OsKind desktop = OsKind::desktop, phone = OsKind::windowsphone;
  const ServiceMode fake = ServiceMode::fake, offline = ServiceMode::offline;
  // An empty last field means the second tap closed the first panel and opened nothing. With the
  // lock popup up, a tap on extras leaves no panel and no dimmer. With extras still sliding in,
  // the time trial tap is ignored and extras stays.
  const Case cases[] = {
      {"extras over the lock popup", desktop, fake, lock_popup, extras, ""},
      {"extras over the offline panel", desktop, offline, offline_panel, extras, "offline"},
      {"the lock popup over the extras sliding in", desktop, fake, extras_sliding_in, time_trial, "extras"},
      {"the offline panel over the extras sliding in", desktop, offline, extras_sliding_in, leaders, "extras"},
      {"the offline panel over the lock popup", desktop, offline, lock_popup, leaders, ""},
      {"the authors panel over the lock popup", phone, fake, lock_popup, leaders, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuRoom m(kPlayed, c.os, 720, 1280, c.services);
    m.step_until_buttons_in();
    c.first(m);
    c.then(m);
    // 30 frames are enough for a panel wrongly opened by the second tap to show up in the count,
    // and for the extras panel to finish its slide.
    m.game.step(30);
    World& w = m.game.world();
    // The authors panel is counted only without the extras panel, since over it the two belong to
    // one stack and count as one.
    const int panels = w.count<score_notification>() + w.count<no_internet>() + w.count<xtras_menu>() +
                       (w.exists<xtras_menu>() ? 0 : w.count<xtras_authors_menu>());
    const std::string left = c.left;
    EXPECT_EQ(panels, left.empty() ? 0 : 1);
    // A dimmer without a panel would leave the menu dark, and a panel without one would leave it
    // bright, so the two must agree.
    EXPECT_EQ(m.exists<shader_object>(), !left.empty());
    if (left == "extras") {
      EXPECT_EQ(w.count<pbutton>(), 5);
    } else if (left == "lock") {
      EXPECT_TRUE(m.exists<score_notification>());
    } else if (left == "offline") {
      EXPECT_TRUE(m.exists<no_internet>());
    }
    if (left.empty()) {
      // Back reaches the menu only if no popup is left to take it, so quitting also shows that
      // nothing lingers.
      m.game.key(Key::back);
      m.game.step();
      EXPECT_TRUE(w.quit_requested()) << "Back from the bare menu quits";
    }
  }
}

TEST(ExtrasPanel, BackButtonShrinksItsLabelAndCloses) {
  MenuRoom m(kPlayed);
  open_extras(m);
  xtras_back& back = m.the<xtras_back>();
  // The finger stays down here, so the pressed look can be checked before the release closes the
  // panel.
  m.game.press(back.x, back.y);
  m.game.step();
  EXPECT_EQ(back.image_index, 1);
  EXPECT_DOUBLE_EQ(back.label_scale, 0.9);
  m.game.release(back.x, back.y);
  m.game.step();
  EXPECT_FALSE(m.exists<xtras_menu>());
  EXPECT_FALSE(m.exists<pbutton>());
  EXPECT_FALSE(m.exists<shader_object>());
}

TEST(AuthorsPanel, ButtonsOfTheExtrasPanelIgnoreTaps) {
  MenuRoom m(kPlayed);
  open_authors(m);
  const int clicks = m.sound_count("button_pressed");
  // The handlers are called directly through the common base type, because a real tap at these
  // places would have to get past the authors panel.
  for (Instance* b : std::initializer_list<Instance*>{&m.the<xtras_combat>(), &m.the<xtras_help>(),
                                                      &m.the<xtras_authors>(), &m.the<xtras_back>()}) {
    // The authors panel lies over the row; press and release the buttons through it as the finger would.
    b->on_press();
    b->on_release();
    // Frame 0 after the press shows that the button never took on its pressed look.
    EXPECT_EQ(b->image_index, 0) << b->object_name();
  }
  EXPECT_EQ(m.sound_count("button_pressed"), clicks);
  // An accepted tap would have set the mode to 3 for combat or 1 for help.
  EXPECT_EQ(m.game.globals().game_mode, 0);
  EXPECT_EQ(m.game.world().count<xtras_authors_menu>(), 1);
  EXPECT_TRUE(m.exists<xtras_menu>());
}

TEST(AuthorsPanel, PushesTheDimmerInFrontOfTheExtrasPanelWhileOpen) {
  MenuRoom m(kPlayed);
  open_extras(m);
  EXPECT_DOUBLE_EQ(m.the<shader_object>().depth, depth::kDimmer);
  m.tap(m.the<xtras_authors>());
  const double dimmer = m.the<shader_object>().depth;
  EXPECT_DOUBLE_EQ(dimmer, depth::kDimmerAuthors);
  // A larger depth lies further back. The extras panel and its Back button must end up behind the
  // dimmer, and the authors panel and its own Back button in front of it.
  EXPECT_GT(m.the<xtras_menu>().depth, dimmer);
  EXPECT_GT(m.the<xtras_back>().depth, dimmer);
  EXPECT_LT(m.the<xtras_authors_menu>().depth, dimmer);
  EXPECT_LT(m.the<we_back>().depth, dimmer);
  m.game.step(20);
  EXPECT_DOUBLE_EQ(m.the<xtras_authors_menu>().y, extras_layout::kAuthorsTo);
  we_back& back = m.the<we_back>();
  // The button's height is the panel's resting height plus a fixed offset, so it has to travel
  // with the panel.
  EXPECT_DOUBLE_EQ(back.y, extras_layout::kAuthorsTo + extras_layout::kAuthorsBackY);
  m.tap(back);
  EXPECT_FALSE(m.exists<xtras_authors_menu>());
  EXPECT_FALSE(m.exists<xtras_we_zelkor>());
  EXPECT_FALSE(m.exists<we_back>());
  // Closing puts the dimmer back behind the extras panel; otherwise that panel would stay
  // darkened.
  EXPECT_DOUBLE_EQ(m.the<shader_object>().depth, depth::kDimmer);
}

TEST(AuthorsPanel, LinksShowWhilePressedAndOpenTheAuthorsPages) {
  MenuRoom m(kPlayed);
  open_authors(m);
  struct Case {
    Instance* button;
    const char* page;
  };
  // The pointers stay valid through both cases because pressing a link leaves the authors panel
  // open.
  for (const Case c : {Case{&m.the<xtras_we_zelkor>(), settings::kFirstAuthorPage},
                       Case{&m.the<xtras_we_tovish>(), settings::kSecondAuthorPage}}) {
    // The link is invisible at rest and still takes the press that follows.
    EXPECT_FALSE(c.button->visible);
    m.game.press(c.button->x, c.button->y);
    m.game.step();
    EXPECT_TRUE(c.button->visible) << c.page;
    m.game.release(c.button->x, c.button->y);
    m.game.step();
    EXPECT_FALSE(c.button->visible) << c.page;
    const auto urls = m.game.events_of("url");
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.back().name, c.page);
  }
  // Two links and two events in total: neither press nor release opens a page twice.
  EXPECT_EQ(m.game.events_of("url").size(), 2u);
  EXPECT_TRUE(m.exists<xtras_authors_menu>());
}

TEST(AuthorsPanel, OnWindowsPhoneTheLeaderboardButtonOpensItWithItsOwnDimmer) {
  MenuRoom m(kPlayed, OsKind::windowsphone, 720, 1280);
  m.step_until_buttons_in();
  m.tap(m.the<leaders_button>());
  EXPECT_TRUE(m.exists<xtras_authors_menu>());
  EXPECT_TRUE(m.exists<shader_object>());
  // The button must open the panel without also calling the leaderboard service.
  EXPECT_TRUE(m.game.events_of("service").empty());
  m.game.step(20);
  m.game.key(Key::back);
  m.game.step();
  EXPECT_FALSE(m.exists<xtras_authors_menu>());
  // There is no extras panel beneath here, so the dimmer must go with the authors panel.
  EXPECT_FALSE(m.exists<shader_object>());
  EXPECT_FALSE(m.game.world().quit_requested());
}

TEST(ExtrasPanel, CombatAndHelpLeaveForAClockedOrTaughtRun) {
  struct Case {
    const char* button;
    int game_mode;
    double tutorial_completion, lemonka_check;  // -1: not written
  };
  // The save starts with the tutorial at 1 and lemonka_check at 0. Combat turns the second to 1,
  // while help turns the first to 0, so each button changes a different key.
  for (const Case c : {Case{"combat", 3, 1, 1}, Case{"help", 1, 0, 0}}) {
    MenuRoom m(kPlayed);
    open_extras(m);
    const std::string button = c.button;
    // The cast gives both branches one type, because the two button classes could not otherwise
    // share a conditional expression.
    Instance& b = button == "combat" ? static_cast<Instance&>(m.the<xtras_combat>()) : m.the<xtras_help>();
    m.tap(b);
    m.tap(b);  // a second tap within the 17 frames changes nothing
    EXPECT_EQ(m.game.globals().game_mode, c.game_mode) << button;
    EXPECT_EQ(m.game.globals().button_block, 1) << button;
    EXPECT_TRUE(m.exists<starting_shader_in>()) << button;
    // The file is read before the room changes, so the values must be written at the tap.
    const IniFile f(m.game.save_path());
    EXPECT_EQ(f.read_real("score_section", "tutorial_completion", -1), c.tutorial_completion) << button;
    EXPECT_EQ(f.read_real("score_section", "lemonka_check", -1), c.lemonka_check) << button;
    m.game.step(14);  // 16 frames after the first tap's release
    EXPECT_EQ(m.game.world().room_name(), "Main_Room") << button;
    // The 17th frame makes the switch, and a second tap that restarted the wait would delay it.
    m.game.step();
    EXPECT_EQ(m.game.world().room_name(), "New_room") << button;
    EXPECT_EQ(rooms_entered(m, "New_room"), 1) << button;
    const kontroleris& ctl = *m.game.world().first<kontroleris>();
    // The new room's controller must start from the values just saved.
    EXPECT_EQ(ctl.tutorial_complete, c.tutorial_completion) << button;
    EXPECT_EQ(ctl.lemonka_has_appeared_check, c.lemonka_check) << button;
  }
}

// Combat from the menu: each player's clock runs 1350 frames from the first move, the replay button
// hands over to the second player, and the second results screen names the winner.
void play_clocked_run(MenuRoom& m, double score) {
  GameWorld& g = m.game;
  g.step(30);
  // The score is set by hand, so the outcome does not depend on how the hero plays.
  g.globals().skoras = score;
  g.press(350, 1100);
  g.step();
  // The 40 pixel drag is the first move, which sets the clock going.
  g.move(350, 1060);
  g.step();
  g.release(350, 1060);
  kontroleris& ctl = *g.world().first<kontroleris>();
  int clock_frames = 0;
  // The cap leaves 150 frames beyond the clock's 1350, so a run that never ends fails the checks
  // below instead of hanging.
  for (int i = 0; i < 1500 && g.world().exists<Hero_object>(); ++i) {
    const double before = ctl.time_left;
    g.step();
    // Only frames on which the clock dropped are counted, so any time it stands still is left out.
    // 1350 frames for 45 seconds makes 30 a second.
    if (ctl.time_left < before) ++clock_frames;
  }
  EXPECT_EQ(clock_frames, 1350);
  EXPECT_FALSE(g.world().exists<Hero_object>());
}

TEST(Combat, TwoRunsOfFortyFiveSecondsAndTheWinner) {
  struct Case {
    double first, second;
    const char* line1;
    const char* line2;
  };
  for (const Case c :
       {Case{80, 50, "PLAYER 1", "HAS WON!"}, Case{20, 50, "PLAYER 2", "HAS WON!"}, Case{40, 40, "IT'S", "A TIE!"}}) {
    MenuRoom m(kPlayed);
    open_extras(m);
    m.tap(m.the<xtras_combat>());
    // 20 frames cover the 17 that the button takes to change rooms.
    m.game.step(20);
    ASSERT_EQ(m.game.world().room_name(), "New_room");
    EXPECT_EQ(m.game.world().first<kontroleris>()->time_left, 1350);
    play_clocked_run(m, c.first);
    Replay* r = nullptr;
    // The results object is looked up again on each pass, since it does not exist until the run
    // has ended. The wait gives up after 600 frames.
    for (int i = 0; i < 600 && !(r && r->tally_complete()); ++i, m.game.step()) r = m.game.world().first<Replay>();
    ASSERT_TRUE(r && r->tally_complete());
    EXPECT_EQ(m.game.globals().first_player_score, c.first);
    replay_button& replay = m.the<replay_button>();
    m.game.step(12);
    EXPECT_EQ(replay.label(), "PLAYER 2");
    m.tap(replay);
    m.game.step(12);
    EXPECT_EQ(m.game.globals().game_mode, 4);
    play_clocked_run(m, c.second);
    // The pointer still refers to the first results screen, whose tally was complete, so it is
    // cleared before waiting for the second.
    r = nullptr;
    for (int i = 0; i < 600 && !(r && r->tally_complete()); ++i, m.game.step()) r = m.game.world().first<Replay>();
    ASSERT_TRUE(r && r->tally_complete());
    testing::RecordingCanvas canvas;
    r->on_draw(canvas);
    // Only the two expected texts are kept, in drawing order, so the comparison also fails if one
    // is drawn twice or they are swapped. For 80 against 50 the list must be PLAYER 1, then HAS
    // WON!
    std::vector<std::string> lines;
    for (const auto& t : canvas.texts)
      if (t.s == c.line1 || t.s == c.line2) lines.push_back(t.s);
    EXPECT_EQ(lines, (std::vector<std::string>{c.line1, c.line2})) << c.first << " " << c.second;
  }
}

}  // namespace
}  // namespace vk
