// Runs played through the frame driver are recorded as they play and replayed headless: the replay
// reaches the very score, frame and world of the run, from a fresh start, from the menu, after a
// purchase in the shop and after a run before it in the same session; a record edited after the run
// does not reach the score it claims.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "app/replay.h"
#include "app/run_record.h"
#include "board/kontroleris.h"
#include "frontend/menu_buttons.h"

namespace vk {
namespace {

using testing::GameWorld;

struct Played {
  RunRecord record;
  std::string dump;  // the game's dump line at the run's end
};

// Plays the run now on until it is over and takes its record as a score post would.
Played play_and_record(GameWorld& game, unsigned seed, int max_frames = 20000) {
  EXPECT_TRUE(game.play_until_over(max_frames, seed));
  RunCapture* capture = RunCapture::of(game.world());
  EXPECT_TRUE(capture && capture->complete());
  Played p;
  if (!capture) return p;
  auto snap = capture->snapshot(game.world(), game.globals().skoras);
  EXPECT_TRUE(snap.has_value());
  if (snap) p.record = *snap;
  p.dump = game.world().dump_line();
  return p;
}

// The record through its text, as a server receives it.
RunRecord through_text(const RunRecord& r) {
  RunRecord back;
  std::string error;
  EXPECT_TRUE(read_record(write_record(r), back, error)) << error;
  return back;
}

void expect_exact_replay(const Played& p) {
  const RunRecord r = through_text(p.record);
  std::string dump;
  const ReplayResult result = replay_run(r, testing::fresh_dir("replay_scratch"), RecordLimits::kMaxFrames, &dump);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.ended()) << result.end;
  EXPECT_EQ(result.score, p.record.score);
  EXPECT_EQ(result.frames, p.record.frames);
  const std::string replayed = GameWorld::comparable_dump(dump), played = GameWorld::comparable_dump(p.dump);
  EXPECT_TRUE(replayed == played) << GameWorld::first_difference(replayed, played);
}

TEST(Replay, AClassicRunReplaysToItsScoreAndWorld) {
  GameWorld game(testing::played_before("highscore_adventure=450\n"), OsKind::desktop, 700, 1280, 3);
  game.record_runs();
  game.start_run(1);
  const Played p = play_and_record(game, 3);
  EXPECT_GT(p.record.score, 100);  // past a ruby and a stage
  expect_exact_replay(p);
}

TEST(Replay, ATimeTrialRunReplaysToItsScore) {
  GameWorld game(testing::played_before("highscore_adventure=500\nhighscore_time_trial=150\n"), OsKind::android,
                 1080, 2340, 11);
  game.record_runs();
  game.start_run(2);
  const Played p = play_and_record(game, 2, 4000);
  expect_exact_replay(p);
}

TEST(Replay, ARunFromTheMenuWithAPurchaseInTheShopReplays) {
  GameWorld game(testing::played_before("highscore_adventure=150\n") + "[shop_section]\nhard_currency=100\n");
  game.record_runs();
  game.start_menu();
  game.step(60);
  // To the run by the keyboard: the ring shown, Enter on Classic (its release comes from the engine).
  ASSERT_TRUE(game.focus_on<mm_start>());
  game.press_key(Key::enter);
  game.step(80);
  ASSERT_EQ(game.world().room_name(), "New_room");
  // The cart, two skins to the right, buy, then wear it.
  game.tap(650, 1080);
  game.step(40);
  game.tap(530, 490);
  game.step(20);
  game.tap(530, 490);
  game.step(20);
  game.tap(350, 752);
  game.step(20);
  game.tap(350, 752);
  game.step(30);
  EXPECT_EQ(game.globals().hard_currency, 0);
  const Played p = play_and_record(game, 3);
  expect_exact_replay(p);
}

// Keys are heard through the player's bindings: a run moved by keys the player rebound (K for up, the
// up arrow then bound to nothing) replays to its world with the bindings it started with.
TEST(Replay, ARunPlayedByReboundKeysReplays) {
  GameWorld game(testing::played_before("highscore_adventure=450\n"), OsKind::desktop, 700, 1280, 7);
  game.world().bindings().bind(Action::move_up, 0, "k");
  game.record_runs();
  game.start_run(1);
  game.step(40);
  for (const char* key : {"k", "right", "up", "k", "left"}) {
    game.press_input(key);
    game.step(12);
  }
  const Played p = play_and_record(game, 7);
  EXPECT_NE(p.record.bindings, Bindings::defaults());
  expect_exact_replay(p);
}

TEST(Replay, ARunAfterARunInTheSameSessionReplays) {
  GameWorld game(testing::played_before("highscore_adventure=300\n"), OsKind::desktop, 700, 1280, 5);
  game.record_runs();
  game.start_run(1);
  const Played first = play_and_record(game, 4);
  // The results screen's replay button, once it takes taps.
  for (int i = 0; i < 2000; ++i, game.step())
    if (const Replay* r = game.world().first<Replay>(); r && r->tally_complete()) break;
  game.step(12);
  replay_button* again = game.world().first<replay_button>();
  ASSERT_NE(again, nullptr);
  game.tap(again->x, again->y);
  game.step(30);
  ASSERT_TRUE(game.world().exists<Hero_object>());
  const Played second = play_and_record(game, 5);
  expect_exact_replay(first);
  expect_exact_replay(second);
  EXPECT_NE(write_record(first.record), write_record(second.record));
}

// Text measured as a real font measures it: wider and taller than the null canvas's guess.
class FontCanvas : public NullCanvas {
 public:
  double text_width(const std::string&, const std::string& s) override { return 33.0 * static_cast<double>(s.size()); }
  double text_height(const std::string&, const std::string&) override { return 45; }
};

TEST(Replay, TheMachinesTextMeasuresTravelWithTheRecord) {
  FontCanvas fonts;
  GameWorld game(testing::played_before("highscore_adventure=100\n"), OsKind::desktop, 700, 1280, 3);
  game.draw_on(fonts);
  game.record_runs();
  game.start_run(1);
  const Played p = play_and_record(game, 3);
  ASSERT_GT(p.record.score, 100);  // a ruby flew to the counter
  // Only what the rules read outside drawing: the ruby counter's width and a banner's height.
  std::vector<std::string> measured;
  for (const TextMeasure& m : p.record.measures) measured.push_back(m.font + "=" + exact_number(m.value));
  EXPECT_EQ(measured, (std::vector<std::string>{"notification_font=45", "indicator_font=33"}));
  expect_exact_replay(p);
  // Measured as the null canvas measures instead, the same inputs play another world: the record
  // played on both canvases side by side parts somewhere on the way.
  NullCanvas guess;
  GameWorld a(p.record.savedata, OsKind::desktop, 700, 1280, 3), b(p.record.savedata, OsKind::desktop, 700, 1280, 3);
  a.draw_on(fonts);
  b.draw_on(guess);
  start_recorded_run(a.world(), p.record);
  start_recorded_run(b.world(), p.record);
  bool parted = false;
  std::size_t next = 0;
  for (std::int32_t f = 0; f < p.record.frames && !parted; ++f) {
    for (; next < p.record.inputs.size() && p.record.inputs[next].frame == f; ++next) {
      a.world().queue_input(p.record.inputs[next].event);
      b.world().queue_input(p.record.inputs[next].event);
    }
    a.step();
    b.step();
    parted = GameWorld::comparable_dump(a.world().dump_line()) != GameWorld::comparable_dump(b.world().dump_line());
  }
  EXPECT_TRUE(parted);
}

TEST(Replay, AnEditedRecordDoesNotReachItsClaim) {
  GameWorld game(testing::played_before("highscore_adventure=450\n"));
  game.record_runs();
  game.start_run(1);
  const Played p = play_and_record(game, 6);
  ASSERT_GT(p.record.score, 10);
  ASSERT_GT(p.record.inputs.size(), 10u);
  const std::string scratch = testing::fresh_dir("replay_scratch");

  RunRecord more = p.record;
  more.score += 10;  // the score edited after the run
  EXPECT_NE(replay_run(more, scratch).score, more.score);

  RunRecord moved = p.record;
  // One swipe turned the other way.
  for (auto& in : moved.inputs)
    if (in.event.type == InputEvent::Type::move && in.frame > 30) {
      in.event.x = 2 * 350 - in.event.x;
      in.event.y = 2 * 1100 - in.event.y;
      break;
    }
  const ReplayResult after_move = replay_run(moved, scratch);
  EXPECT_FALSE(after_move.ended() && after_move.score == p.record.score && after_move.frames == p.record.frames);

  RunRecord richer = p.record;
  // A save edited to a higher rank plays other rules.
  richer.savedata = testing::played_before("highscore_adventure=2900\n");
  const ReplayResult after_save = replay_run(richer, scratch);
  EXPECT_FALSE(after_save.ended() && after_save.score == p.record.score && after_save.frames == p.record.frames);
}

}  // namespace
}  // namespace vk
