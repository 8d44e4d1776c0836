// The leaderboards panel of the game's own services: this device's boards with their days, a server's
// top with the player's rank and neighbours, tabs, a run asked for to watch, the panel over a results
// screen, the offline panel before it when the server is away, and the name entry.
#include <gtest/gtest.h>

#include <fstream>

#include "../recording_canvas.h"
#include "base/settings.h"
#include "base/covers.h"
#include "frontend/menu_buttons.h"
#include "runend/leaderboards.h"
#include "runend/leaderboards_panel.h"
#include "runend/name_entry.h"
#include "runend/share_buttons.h"
#include "../game_fixture.h"

namespace vk {
namespace {

using namespace testing;
using testing::FakeOnline;
using testing::online_entry;

// The menu of a player with three Classic bests and a lifetime total on this device.
std::unique_ptr<GameWorld> own_menu() {
  auto game = std::make_unique<GameWorld>(past_tutorial(), OsKind::desktop, 700, 1280, 7, ServiceMode::own);
  std::ofstream(game->save_dir() + "/leaderboards.ini")
      << "[classic_best]\nscore1=412\ndate1=1741780800\nscore2=140\ndate2=1741680800\nscore3=60\ndate3=1741580800\n"
         "[lifetime_bombs]\nscore1=612\ndate1=1741780800\n";
  game->start_menu();
  game->step(45);
  return game;
}

leaderboards_panel& open_from_menu(GameWorld& game) {
  const leaders_button* b = game.world().first<leaders_button>();
  game.tap(b->x, b->y);
  game.step(20);
  leaderboards_panel* panel = game.world().first<leaderboards_panel>();
  if (!panel) throw std::runtime_error("no panel");
  return *panel;
}

std::vector<std::string> shown(GameWorld& game) {
  std::vector<std::string> out;
  for (const board_entry* e : game.world().all<board_entry>())
    if (e->visible) out.push_back(e->line.rank == 0 ? "..." : std::to_string(e->line.rank) + " " + e->line.name + " " + e->line.score);
  return out;
}

TEST(LeaderboardsPanel, ThisDevicesBoardsWithTheirDaysAndTabsByTapOrKey) {
  auto game = own_menu();
  leaderboards_panel& panel = open_from_menu(*game);
  EXPECT_TRUE(panel.arrived());
  EXPECT_EQ(panel.status, "ON THIS DEVICE");
  EXPECT_EQ(shown(*game), (std::vector<std::string>{"1 YOU 412", "2 YOU 140", "3 YOU 60"}));
  testing::RecordingCanvas canvas;
  for (board_entry* e : game->world().all<board_entry>()) e->on_draw(canvas);
  EXPECT_TRUE(canvas.has_text("12 MAR 2025"));
  for (const board_entry* e : game->world().all<board_entry>()) EXPECT_FALSE(e->focus_ready()) << "nothing to watch";

  // Time Trial (no run yet) and the lifetime board by taps on their tabs; the progress board, which
  // the menu's button has just brought up to date, by keys.
  const auto tab_of = [&](int which) {
    for (const board_tab* t : game->world().all<board_tab>())
      if (t->which == which) return t;
    return static_cast<const board_tab*>(nullptr);
  };
  game->tap(tab_of(1)->x, tab_of(1)->y);
  EXPECT_TRUE(shown(*game).empty());
  EXPECT_EQ(panel.hint, "NO RUNS YET: GO AND PLAY ONE!");
  game->tap(tab_of(2)->x, tab_of(2)->y);
  EXPECT_EQ(panel.tab, 2);
  EXPECT_EQ(shown(*game), (std::vector<std::string>{"1 YOU 612"}));
  EXPECT_EQ(panel.hint, "YOUR TOTAL SO FAR");
  ASSERT_TRUE(game->focus_on<board_tab>());  // the first tab; then to the right, past the lifetime one
  for (int i = 0; i < 3; ++i) game->press_key(Key::right);
  game->press_key(Key::enter);
  game->step();
  EXPECT_EQ(panel.tab, 3);
  EXPECT_EQ(shown(*game), (std::vector<std::string>{"1 YOU 2"})) << "two top-rank counters of 1, two ranks of 0";
  ASSERT_TRUE(game->focus_on<services_back>());
  game->press_key(Key::enter);
  game->step();
  EXPECT_FALSE(game->world().exists<leaderboards_panel>());
  EXPECT_FALSE(game->world().exists<board_entry>());
}

TEST(LeaderboardsPanel, AServersTopWithThePlayersRankAndNeighbours) {
  auto game = own_menu();
  FakeOnline& server = testing::attach_fake_online(*game);
  OnlineBoard b;
  b.state = OnlineBoard::State::ready;
  for (int r = 1; r <= 10; ++r) b.top.push_back(online_entry(r, "P" + std::to_string(r), 1000 - r));
  b.has_player = true;
  b.player = online_entry(15, "Ann", 500, "me");
  for (int r = 13; r <= 17; ++r) b.around.push_back(online_entry(r, r == 15 ? "Ann" : "N" + std::to_string(r), 600 - r, r == 15 ? "me" : ""));
  server.boards["classic"] = b;
  leaderboards_panel& panel = open_from_menu(*game);
  EXPECT_EQ(server.boards_asked, std::vector<std::string>{"classic"});
  EXPECT_EQ(panel.status, "ONLINE");
  EXPECT_EQ(panel.hint, "YOUR RANK: 15  -  TAP A RUN TO WATCH IT");
  EXPECT_EQ(shown(*game), (std::vector<std::string>{"1 P1 999", "2 P2 998", "3 P3 997", "4 P4 996", "5 P5 995", "...",
                                                    "13 N13 587", "14 N14 586", "15 Ann 585", "16 N16 584",
                                                    "17 N17 583"}));
  int mine = 0;
  for (const board_entry* e : game->world().all<board_entry>()) mine += e->line.mine;
  EXPECT_EQ(mine, 1);

  // A board the server could not give falls back to this device's, and says so.
  server.boards["time_trial"] = FakeOnline::board_in(OnlineBoard::State::failed);
  panel.choose(1);
  game->step();
  EXPECT_EQ(panel.status, "OFFLINE  -  ON THIS DEVICE");
  EXPECT_TRUE(shown(*game).empty());
  // One still on its way shows this device's meanwhile.
  panel.choose(2);
  game->step();
  EXPECT_EQ(panel.status, "LOADING THE BOARD...");
  EXPECT_EQ(shown(*game), std::vector<std::string>{"1 YOU 612"});
}

TEST(LeaderboardsPanel, ARunOfAVerifiedBoardIsAskedForAndHandedOverToWatch) {
  auto game = own_menu();
  FakeOnline& server = testing::attach_fake_online(*game);
  OnlineBoard b = FakeOnline::board_in(OnlineBoard::State::ready);
  b.top = {online_entry(1, "Bob", 900, "bob"), online_entry(2, "Ann", 800, "me")};
  server.boards["classic"] = b;
  leaderboards_panel& panel = open_from_menu(*game);
  ASSERT_TRUE(game->focus_on<board_entry>());
  EXPECT_EQ(static_cast<board_entry*>(game->focused())->line.name, "Bob");
  game->press_key(Key::enter);
  game->step();
  EXPECT_EQ(server.records_asked, std::vector<std::string>{"classic/bob"});
  EXPECT_EQ(panel.hint, "LOADING THE RUN...");
  OwnServices& own = *own_services(game->world());
  EXPECT_FALSE(own.take_watch_request());
  server.the_record.state = FetchedRecord::State::ready;
  server.the_record.text = "{\"the\": \"record\"}";
  // The panel hands it over and the frame driver takes it to play (app/run_watch.h); this one it
  // cannot read, and says so.
  game->world().frame(nullptr);
  const std::optional<WatchRequest> w = own.take_watch_request();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->record, server.the_record.text);
  EXPECT_EQ(w->name, "Bob");
  EXPECT_EQ(w->score, 900);
  own.request_watch(*w);
  game->step(2);
  EXPECT_EQ(panel.note.rfind("THIS RUN CANNOT BE WATCHED: ", 0), 0u) << panel.note;
  game->step(130);

  // A record the game cannot play is said in place of the hint, for a while.
  const board_entry* ann = nullptr;
  for (const board_entry* e : game->world().all<board_entry>())
    if (e->line.name == "Ann") ann = e;
  game->tap(ann->x, ann->y);
  server.the_record.state = FetchedRecord::State::failed;
  server.the_record.error = "it was played on another version of the game";
  game->step();
  EXPECT_EQ(panel.note, "THIS RUN CANNOT BE WATCHED: it was played on another version of the game");
  EXPECT_FALSE(own.take_watch_request());
  game->step(130);
  EXPECT_TRUE(panel.note.empty());
}

TEST(LeaderboardsPanel, OverAResultsScreenItBorrowsItsDimmerAndHoldsItsButtons) {
  auto game = std::make_unique<GameWorld>(past_tutorial(), OsKind::android, 720, 1280, 7, ServiceMode::own);
  game->start_run(1);
  game->step_past_entry();
  add_score(*game->world().first<kontroleris>(), 30);
  game->step();
  kill_hero(*game);
  ASSERT_NE(run_to_complete_tally(*game), nullptr);
  game->step(12);
  const button_leaders* b = game->world().first<button_leaders>();
  ASSERT_NE(b, nullptr);
  game->tap(b->x, b->y);
  game->step(20);
  leaderboards_panel* panel = game->world().first<leaderboards_panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(game->world().count<shader_object>(), 1);
  EXPECT_EQ(panel->made_dimmer, 0);
  EXPECT_EQ(game->globals().button_block, 1);
  EXPECT_EQ(shown(*game), std::vector<std::string>{"1 YOU 30"}) << "the run's best, posted on the way in";
  game->press_key(Key::back);
  game->step(3);
  EXPECT_FALSE(game->world().exists<leaderboards_panel>());
  EXPECT_EQ(game->world().room_name(), "New_room") << "Back closed the panel only";
  EXPECT_TRUE(game->world().exists<shader_object>()) << "the results screen keeps its dimmer";
  EXPECT_EQ(game->globals().button_block, 0);
}

TEST(LeaderboardsPanel, AnUnreachableServerPutsUpTheOfflinePanelFirst) {
  auto game = own_menu();
  FakeOnline& server = testing::attach_fake_online(*game);
  server.up = false;
  const leaders_button* b = game->world().first<leaders_button>();
  game->tap(b->x, b->y);
  game->step(25);
  ASSERT_TRUE(game->world().exists<no_internet>());
  leaderboards_panel* panel = game->world().first<leaderboards_panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->waiting());
  game->press_key(Key::back);
  game->step(25);
  EXPECT_FALSE(game->world().exists<no_internet>());
  EXPECT_TRUE(panel->arrived());
}

TEST(NameEntry, TypingIsTrimmedBoundedAndKeptToWhatTheFontDraws) {
  struct Case {
    std::string before, typed, after;
  };
  const Case cases[] = {
      {"", "Ann", "Ann"},
      {"Ann", "\b\bl", "Al"},
      {"", "\b\b", ""},
      {"", "Zo\xC3\xAB \xF0\x9F\x92\xA3!", "Zo\xC3\xAB !"},  // an emoji is not in the font
      {"", "a\tb\x01\x7F" "c\xE2\x80\x8B" "d", "abcd"},      // controls and a zero-width space
      {"", "\xC3", ""},                                       // half a letter
      {"", std::string(30, 'x'), std::string(20, 'x')},
      {"\xC5\xBD", "\b", ""},  // an erase takes the whole letter
  };
  for (const Case& c : cases) EXPECT_EQ(apply_typing(c.before, c.typed), c.after) << c.typed;
  EXPECT_EQ(trimmed_name("  Ann Lee "), "Ann Lee");
  EXPECT_EQ(trimmed_name("   "), "");
}

TEST(NameEntry, OkKeepsTheNameBackLeavesItAndKeysTypeIt) {
  auto game = own_menu();
  open_from_menu(*game);
  const board_name_button* b = game->world().first<board_name_button>();
  game->tap(b->x, b->y);
  game->step(22);
  name_entry* entry = game->world().first<name_entry>();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(game->world().text_wanted());
  game->world().type_text("  Ann");
  game->step();
  EXPECT_EQ(entry->text, "  Ann");
  // Back leaves the name as it was and the panel open.
  game->press_key(Key::back);
  game->step();
  EXPECT_FALSE(game->world().exists<name_entry>());
  EXPECT_TRUE(game->world().exists<leaderboards_panel>());
  EXPECT_EQ(own_services(game->world())->player_name(), "");

  // Again, by the entry's own keys from the ring, then OK (where the ring starts).
  game->tap(b->x, b->y);
  game->step(22);
  entry = game->world().first<name_entry>();
  ASSERT_TRUE(game->focus_on<name_key>());  // the "1" key
  game->press_key(Key::enter);
  game->step();
  game->world().type_text(" Zed ");
  game->step();
  EXPECT_EQ(entry->text, "1 Zed ");
  name_key* ok = nullptr;
  for (name_key* k : game->world().all<name_key>())
    if (k->label == "OK") ok = k;
  game->tap(ok->x, ok->y);
  EXPECT_FALSE(game->world().exists<name_entry>());
  EXPECT_EQ(own_services(game->world())->player_name(), "1 Zed");
  EXPECT_NE(testing::read_file(game->save_dir() + "/score_server.ini").find("name=1 Zed\n"), std::string::npos);
  EXPECT_EQ(shown(*game).front(), "1 1 Zed 412");
}

}  // namespace
}  // namespace vk
