// A verified board's run opened from the leaderboards panel plays again on the screen: the hero makes
// the recorded moves to the recorded score, at normal speed or three times faster, the player's input
// steers only the watch, Back returns to the panel, and the player's save folder does not move.
#include <gtest/gtest.h>

#include <fstream>

#include "../game_fixture.h"
#include "app/run_record.h"
#include "app/run_watch.h"
#include "board/hero.h"
#include "frontend/menu_buttons.h"
#include "runend/leaderboards_panel.h"

namespace vk {
namespace {

using testing::GameWorld;

struct Played {
  std::string record;  // the record's text, as the server keeps it
  std::int32_t frames = 0;
  double score = 0;
  std::string dump;  // the game's dump line at the run's end
};

Played play_one() {
  GameWorld game(testing::played_before("highscore_adventure=450\n"), OsKind::desktop, 700, 1280, 3);
  game.record_runs();
  game.start_run(1);
  EXPECT_TRUE(game.play_until_over(20000, 3));
  auto r = RunCapture::of(game.world())->snapshot(game.world(), game.globals().skoras);
  EXPECT_TRUE(r.has_value());
  Played p;
  if (!r) return p;
  p.record = write_record(*r);
  p.frames = r->frames;
  p.score = r->score;
  p.dump = game.world().dump_line();
  return p;
}

const Played& played() {
  static const Played p = play_one();
  return p;
}

// A player at the menu with a board of the server open, its best entry's run on its way.
struct Watcher {
  std::unique_ptr<GameWorld> game;
  testing::FakeOnline* server = nullptr;
  std::string save_before, boards_before;
  std::size_t posts_before = 0;
};

Watcher watcher_at_panel() {
  Watcher w;
  w.game = std::make_unique<GameWorld>(testing::played_before("highscore_adventure=90\n"), OsKind::desktop, 700, 1280,
                                       9, ServiceMode::own);
  GameWorld& game = *w.game;
  w.server = &testing::attach_fake_online(game);
  OnlineBoard b = testing::FakeOnline::board_in(OnlineBoard::State::ready);
  b.top = {testing::online_entry(1, "Bob", played().score, "bob")};
  w.server->boards["classic"] = b;
  game.start_menu();
  game.step(45);
  const leaders_button* button = game.world().first<leaders_button>();
  game.tap(button->x, button->y);
  game.step(20);
  w.save_before = testing::read_file(game.save_path());
  w.boards_before = testing::read_file(game.save_dir() + "/leaderboards.ini");
  w.posts_before = w.server->posts.size();  // the menu's button brings the progress board up to date
  EXPECT_TRUE(game.focus_on<board_entry>());
  game.press_key(Key::enter);
  game.step();  // the key is read in the frame after
  EXPECT_EQ(w.server->records_asked, std::vector<std::string>{"classic/bob"});
  return w;
}

// Hands the fetched record over and runs the frame the watch starts in.
void record_arrives(Watcher& w, const std::string& text) {
  w.server->the_record.state = FetchedRecord::State::ready;
  w.server->the_record.text = text;
  w.game->step(2);
}

double watched_score(FrameDriver& d) { return static_cast<Globals&>(d.shown_world().state()).skoras; }

TEST(RunWatch, ABoardsRunPlaysItsMovesToItsScoreAndBackReturnsToThePanel) {
  Watcher w = watcher_at_panel();
  GameWorld& game = *w.game;
  FrameDriver& driver = game.driver();
  record_arrives(w, played().record);
  ASSERT_TRUE(driver.watching());
  World& run = driver.shown_world();
  EXPECT_NE(&run, &game.world());
  EXPECT_TRUE(run.exists<Hero_object>());
  EXPECT_NE(driver.dump_now().find("\"watch\": {\"name\": \"Bob\""), std::string::npos);

  // The player's fingers and keys go to the watch, never to the run: the hero makes the recorded moves
  // and the run ends where it was played, to the very world.
  double hero_x = run.first<Hero_object>()->x;
  int moves = 0;
  while (run.frames_run() < played().frames) {
    if (run.frames_run() % 50 == 0) game.tap(350, 1100);
    game.step();
    if (const Hero_object* h = run.first<Hero_object>(); h && h->x != hero_x) ++moves, hero_x = h->x;
  }
  EXPECT_GT(moves, 3);
  EXPECT_EQ(watched_score(driver), played().score);
  const std::string watched = GameWorld::comparable_dump(run.dump_line());
  const std::string recorded = GameWorld::comparable_dump(played().dump);
  EXPECT_TRUE(watched == recorded) << GameWorld::first_difference(watched, recorded);

  // Back leaves: the panel is where it was, and nothing of the player's save folder moved.
  game.press_key(Key::back);
  EXPECT_FALSE(driver.watching());
  game.step(5);
  EXPECT_TRUE(game.world().exists<leaderboards_panel>());
  EXPECT_EQ(game.world().room_name(), "Main_Room");
  EXPECT_EQ(testing::read_file(game.save_path()), w.save_before);
  EXPECT_EQ(testing::read_file(game.save_dir() + "/leaderboards.ini"), w.boards_before);
  EXPECT_EQ(w.server->posts.size(), w.posts_before);
}

TEST(RunWatch, FasterPlaysThreeFramesOfTheRunInOneAndLeavesByItsButton) {
  Watcher w = watcher_at_panel();
  GameWorld& game = *w.game;
  FrameDriver& driver = game.driver();
  record_arrives(w, played().record);
  ASSERT_TRUE(driver.watching());
  World& run = driver.shown_world();
  game.press_key(Key::enter);  // the speed switch
  const long at = run.frames_run();
  game.step(10);
  EXPECT_EQ(run.frames_run() - at, 10 * RunWatch::kFastSpeed);
  game.press_input("enter");  // a keyboard's key by its name, heard through the player's bindings
  const long back_at = run.frames_run();
  game.step(10);
  EXPECT_EQ(run.frames_run() - back_at, 10);

  // Fast to the end: the same score, in a third of the frames.
  game.press_key(Key::enter);
  for (int i = 0; i < played().frames && run.frames_run() < played().frames; ++i) game.step();
  EXPECT_EQ(watched_score(driver), played().score);

  // The strip's BACK button, bottom right of the view.
  game.tap(run.view_x() + run.view_w() - 74, run.view_y() + run.view_h() - 75);
  EXPECT_FALSE(driver.watching());
  EXPECT_TRUE(game.world().exists<leaderboards_panel>());
}

TEST(RunWatch, ARecordTheGameCannotPlayIsSaidOnThePanel) {
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"not a record", "{\"the\": \"record\"}", "THIS RUN CANNOT BE WATCHED: "},
      {"another version", [] {
         std::string t = played().record;
         const auto at = t.find("\"version\": \"") + 12;
         t.replace(at, t.find('"', at) - at, "0.0.1");
         return t;
       }(),
       "THIS RUN CANNOT BE WATCHED: it was played on another version of the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher w = watcher_at_panel();
    record_arrives(w, c.text);
    EXPECT_FALSE(w.game->driver().watching());
    const leaderboards_panel* panel = w.game->world().first<leaderboards_panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->note.rfind(c.said, 0), 0u) << panel->note;
  }
}

}  // namespace
}  // namespace vk
