// The menu's leaderboard and achievements buttons, the offline panel, the share texts and the watcher
// that confirms a completed share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../game_fixture.h"
#include "base/covers.h"
#include "runend/leaderboards.h"
#include "runend/share_watcher.h"

namespace vk {
namespace {

using namespace testing;
using testing::MenuRoom;

// Checks the buttons that lead to the leaderboard, achievement and share services, and the texts
// and addresses handed over with them. Most cases tap a button and then read the events the game
// logged; service_names joins each service event's name and arguments into one string, so a single
// comparison covers calls, arguments and order. The service mode given at construction decides
// whether a menu tap is logged as a call (fake) or brings up the offline panel (offline). The
// share cases read message events instead, from a scripted sheet or from the desktop's own.
std::vector<std::string> service_names(const GameWorld& game) {
  std::vector<std::string> out;
  for (const auto& e : game.events_of("service")) {
    std::string line = e.name;
    for (const auto& a : e.args) line += " " + a;
    out.push_back(line);
  }
  return out;
}

// A menu that has had 45 frames to settle before the first tap. The world is a member, so
// everything a test looks up in it lives as long as this object.
struct MenuWorld {
  MenuWorld(OsKind os, ServiceMode services, const std::string& save)
      : game(save, os, os == OsKind::desktop ? 700 : 720, 1280, 7, services) {
    game.start_menu();
    game.step(45);
  }
  // Press and release fall on separate frames, so the game sees both halves of the tap. A T must
  // already exist in the room, because the result of first is dereferenced.
  template <class T>
  void tap() {
    T& b = *game.world().first<T>();
    game.press(b.x, b.y);
    game.step();
    game.release(b.x, b.y);
    game.step();
  }
  GameWorld game;
};

TEST(MenuLeaderboards, PostsTheMenusNumbersAfterOpeningTheScreen) {
  // Classic best 500 (rank 3), Time Trial best 120 (rank 1), two Classic top-rank victories.
  MenuWorld m(OsKind::android, ServiceMode::fake,
              past_tutorial("highscore_adventure=500\nhighscore_time_trial=120\nlt_bombs=321\n",
                            "[victorious]\nclassic_victories=2\n"));
  m.tap<leaders_button>();
  // The victory counters come from the live globals, so only the two ranks, 3 and 1, are fixed
  // here. Counters of 2 and 1, for instance, would make 7.
  const double progress = m.game.globals().victories_c + m.game.globals().victories_t + 3 + 1;
  // Comparing the whole list also fixes the order: the screen opens first and the three posts
  // follow. String arguments are logged with their quotes, numbers without.
  EXPECT_EQ(service_names(m.game),
            (std::vector<std::string>{"show_leaderboards", "post_score \"classic_best\" 500",
                                      "post_score \"lifetime_bombs\" 321",
                                      "post_score \"victory_progress\" " + IniFile::format_number(progress)}));
  EXPECT_FALSE(m.game.world().exists<no_internet>());
}

TEST(MenuLeaderboards, OfflineShowsTheOfflinePanelOnceAndOpensNothing) {
  struct Case {
    const char* button;
    bool leaders;
  };
  for (const Case c : {Case{"leaderboards", true}, Case{"achievements", false}}) {
    // A new world for each button, so the panel and dimmer found below can only come from that
    // button's tap.
    MenuWorld m(OsKind::android, ServiceMode::offline, past_tutorial());
    if (c.leaders)
      m.tap<leaders_button>();
    else
      m.tap<achievements_button>();
    ASSERT_TRUE(m.game.world().exists<no_internet>()) << c.button;
    EXPECT_TRUE(m.game.world().exists<shader_object>()) << c.button;
    EXPECT_TRUE(service_names(m.game).empty()) << c.button;
    // A second tap while the panel slides in brings no second one.
    if (c.leaders) m.tap<leaders_button>();
    // The achievements case makes no second tap, so there the count confirms just the first one.
    EXPECT_EQ(m.game.world().count<no_internet>(), 1) << c.button;
    no_internet& panel = *m.game.world().first<no_internet>();
    m.game.step(20);
    // Twenty frames are enough for the slide to end exactly on kTo. The closing tap is made only
    // after that.
    EXPECT_DOUBLE_EQ(panel.y, no_internet::kTo) << c.button;
    m.game.press(panel.x, panel.y + 100);
    m.game.step();
    // The panel's position is read again here, so it has to outlive the press; it goes once the
    // release is handled.
    m.game.release(panel.x, panel.y + 100);
    m.game.step();
    EXPECT_FALSE(m.game.world().exists<no_internet>()) << c.button;
    EXPECT_FALSE(m.game.world().exists<shader_object>()) << c.button;
  }
}

TEST(MenuLeaderboards, TheTapThatClosesTheOfflinePanelNeverStartsARun) {
  MenuWorld m(OsKind::android, ServiceMode::offline, past_tutorial());
  m.tap<leaders_button>();
  m.game.step(20);
  // The panel's bottom edge overlaps the Classic button: one tap there only closes the panel.
  const mm_start& classic = *m.game.world().first<mm_start>();
  // The panel rests with its y at kTo, so kTo + kHeight is its bottom edge and this point lies 5
  // units inside it.
  const double y = no_internet::kTo + no_internet::kHeight - 5;
  // Without the overlap the tap could not reach the Classic button at all, and the checks below
  // would pass without proving anything.
  ASSERT_TRUE(classic.world_box().contains(classic.x, y));
  m.game.press(classic.x, y);
  m.game.step();
  m.game.release(classic.x, y);
  // Twenty frames instead of one, so that a run started late by the same tap would have time to
  // change the room.
  m.game.step(20);
  EXPECT_FALSE(m.game.world().exists<no_internet>());
  EXPECT_EQ(m.game.globals().button_block, 0);
  EXPECT_EQ(m.game.world().room_name(), "Main_Room");
}

TEST(MenuAchievements, ShowsTheScreenUnlessAPopupIsUp) {
  MenuWorld m(OsKind::android, ServiceMode::fake, past_tutorial());
  m.tap<achievements_button>();
  EXPECT_EQ(service_names(m.game), (std::vector<std::string>{"show_achievements"}));
  // With the dimmer of a popup up, the button does nothing.
  m.game.world().create<shader_object>(0, 0);
  m.tap<achievements_button>();
  // The single event is the first tap's; a button that ignored the dimmer would make it two.
  EXPECT_EQ(service_names(m.game).size(), 1u);
}

TEST(ResultsLeaderboards, OfflineInThePlayRoomShowsNoPanel) {
  Ending e;
  e.os = OsKind::android;
  // Ending supplies only the save and the system here. The world is built by hand because it needs
  // the offline mode.
  auto game = std::make_unique<GameWorld>(e.save, e.os, 720, 1280, 7, ServiceMode::offline);
  game->start_run(1);
  game->step_past_entry();
  // Called directly, with no run played to its end. Unlike a tap in the menu, being offline here
  // must leave neither a panel nor a logged call.
  script4(*game->world().first<kontroleris>());
  EXPECT_FALSE(game->world().exists<no_internet>());
  EXPECT_TRUE(service_names(*game).empty());
}

TEST(ShareTexts, EveryTextWithADamagedScore) {
  struct Case {
    double score;
    const char* shown;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Fractions are cut, not rounded, so 12.7 gives 12. Negative, infinite and NaN scores read as 0,
  // while a huge finite one is kept and goes to exponent form.
  for (const Case c : {Case{140, "140"}, Case{12.7, "12"}, Case{-5, "0"}, Case{std::nan(""), "0"}, Case{inf, "0"},
                       Case{-inf, "0"}, Case{1e300, "1e+300"}}) {
    const std::string tail =
        "! Can you beat it? Get this survival puzzle on Google Play for free: " + std::string(settings::kStoreLink);
    EXPECT_EQ(results_share_text(c.score, false), std::string("Just scored ") + c.shown + " on VULKNOGG" + tail)
        << c.score;
    // The flag changes only how the game's name is spelled; the score and the tail stay the same.
    EXPECT_EQ(results_share_text(c.score, true), std::string("Just scored ") + c.shown + " on VULK NOGG" + tail)
        << c.score;
  }
}

// A share sheet that reports what the test tells it to, once.
class ScriptedShare : public ShareSheet {
 public:
  // The sending half does nothing, since these cases only look at what take_result gives back.
  void begin() override {}
  void add_text(const std::string&) override {}
  void add_picture(const std::string&) override {}
  void launch() override {}
  // Handing over the result also clears it, so a game that asks again on a later frame gets an
  // empty one and does not announce the same share twice.
  ShareResult take_result() override {
    ShareResult r = next;
    next = {};
    return r;
  }
  ShareResult next;
};

TEST(ShareWatcher, NamesTheTargetInTheCompletionMessage) {
  struct Case {
    int target;
    const char* reported;
    bool completed;
    const char* message;  // null: none
  };
  // A known target number wins over the reported name: 4 with "com.mail" still says Mail. Numbers
  // 2 and 57 fall back on the reported name. The last row is a share that was not completed, which
  // must stay silent.
  const Case cases[] = {{0, "", true, "Share completed successfully with Facebook."},
                        {1, "", true, "Share completed successfully with Twitter."},
                        {3, "", true, "Share completed successfully with Messages."},
                        {4, "com.mail", true, "Share completed successfully with Mail."},
                        {10, "", true, "Share completed successfully with Flickr."},
                        {11, "", true, "Share completed successfully with Vimeo."},
                        {2, "Telegram", true, "Share completed successfully with Telegram."},
                        {57, "Signal", true, "Share completed successfully with Signal."},
                        {4, "", false, nullptr}};
  for (const Case& c : cases) {
    GameWorld game(past_tutorial());
    game.start_run(1);
    ASSERT_TRUE(game.world().exists<obj_controller>());
    auto sheet = std::make_unique<ScriptedShare>();
    // Taken before the sheet is moved into the services. Moving a unique_ptr leaves the object
    // where it is, so the reference stays good while the world owns the sheet.
    ScriptedShare& s = *sheet;
    game.world().services().share = std::move(sheet);
    s.next = {true, c.completed, c.target, c.reported, ""};
    // Several frames pass, yet exactly one message may appear.
    game.step(3);
    const auto messages = game.events_of("message");
    if (!c.message) {
      EXPECT_TRUE(messages.empty()) << c.target;
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << c.target;
    EXPECT_EQ(messages[0].name, c.message);
    EXPECT_FALSE(game.world().exists<share_note>());
  }
}

TEST(ShareWatcher, OnTheDesktopTheNoteSaysWhereThePictureIs) {
  auto game = end_run({1, past_tutorial("highscore_adventure=100\n"), 140});  // a defeat below the goal of 200
  run_to_complete_tally(*game);
  game->step(12);
  results_small_button& share = *game->world().first<button_leaders>();
  // The button is looked up as button_leaders, but what a press does hangs on its role, so the
  // role is settled before the tap.
  ASSERT_EQ(share.role(), SmallRole::share);
  game->press(share.x, share.y);
  game->step();
  game->release(share.x, share.y);
  game->step();
  const auto messages = game->events_of("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].name, "Share completed successfully with the clipboard.");
  share_note* note = game->world().first<share_note>();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->picture, game->save_dir() + "/vulknogg_score5.png");
  // One frame past the shown and fading time, by which the note must have removed itself.
  game->step(share_note::kShownFrames + share_note::kFadeFrames + 1);
  EXPECT_FALSE(game->world().exists<share_note>());
}

TEST(Browser, OpensOnlyPlainWebAddresses) {
  for (const char* url : {settings::kFirstAuthorPage, settings::kSecondAuthorPage, settings::kStoreLink,
                          settings::kSupportPage, settings::kOtherGameStorePage})
    EXPECT_TRUE(is_openable_address(url)) << url;
  // Starting with https is not enough: four of these do and are still refused, for a space, a
  // quote, shell characters or a line break.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a.b/ x", "https://a.b/\";rm",
                          "https://a.b/$(id)`", "ftp://a.b", "https://a.b/\n"})
    EXPECT_FALSE(is_openable_address(url)) << url;
}

}  // namespace
}  // namespace vk
