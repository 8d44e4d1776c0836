// The game's side of the score server: the player's identity in the save folder, the outbox that keeps
// what could not be sent, and the services that post a run's end with its record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <mutex>

#include "../game_fixture.h"
#include "app/player_identity.h"
#include "app/score_client.h"
#include "app/replay.h"
#include "app/score_services.h"

namespace vk {
namespace {

using testing::GameWorld;

// Answers from a list (then `otherwise`) and keeps every request.
class FakeTransport : public HttpTransport {
 public:
  // The client owns its transport and destroys it, so what was sent lives in a state shared with
  // the test, which reads it after the client is gone. The mutex is there because send can run on
  // the client's thread.
  struct State {
    std::mutex mutex;
    std::vector<HttpRequest> sent;
    std::deque<int> statuses;
    int otherwise = 200;
  };
  explicit FakeTransport(std::shared_ptr<State> state) : state_(std::move(state)) {}
  // Status 0 stands for no network: no body, only an error. Any status but 200 carries the error
  // "no", the text a test then expects in the refused post's answer.
  HttpAnswer send(const HttpRequest& r) override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->sent.push_back(r);
    int status = state_->otherwise;
    if (!state_->statuses.empty()) {
      status = state_->statuses.front();
      state_->statuses.pop_front();
    }
    if (status == 0) return {0, "", "no route to the server"};
    return {status, status == 200 ? R"({"accepted": true, "board": "x", "rank": 1, "score": 1})" : R"({"error": "no"})", ""};
  }

 private:
  std::shared_ptr<State> state_;
};

// Returns a copy made under the lock, so the caller can walk through it while the client goes on
// sending.
std::vector<HttpRequest> sent(FakeTransport::State& s) {
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.sent;
}

// The second load must find the file the first one wrote, hence the same id and secret. A damaged
// file is no failure: the call succeeds and makes a new player.
TEST(PlayerIdentity, IsMadeOnceKeptPrivateAndRemadeWhenDamaged) {
  const std::string dir = testing::fresh_dir("identity");
  PlayerIdentity a, b;
  std::string error;
  ASSERT_TRUE(load_or_make_identity(dir, a, error)) << error;
  ASSERT_TRUE(load_or_make_identity(dir, b, error)) << error;
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.secret, b.secret);
  EXPECT_EQ(a.id.size(), 32u);
  EXPECT_EQ(a.secret.size(), 64u);
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/player.ini").c_str(), &st), 0);
  // The mask drops the file type bits that stat returns in the same field. 0600 lets the owner
  // read and write and gives others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The unnamed stream closes at the end of this statement, so the damaged text is on the disk
  // before the next load reads it.
  std::ofstream(dir + "/player.ini") << "[player]\nid=not hex\n";
  PlayerIdentity c;
  ASSERT_TRUE(load_or_make_identity(dir, c, error));
  EXPECT_NE(c.id, a.id);
  EXPECT_EQ(c.id.size(), 32u);
}

TEST(ScoreOptions, AddressesAndNamesAreChecked) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--score-server", "http://127.0.0.1:8080"}, true},
      {{"--score-server", "https://scores.example.org/"}, true},
      {{"--score-server", "ftp://example.org"}, false},
      {{"--score-server", "http://host/path?x=1"}, false},
      {{"--score-server", "http://a b"}, false},
      {{"--player-name", "Ann"}, true},
      {{"--player-name", "Ann\x01"}, false},
      {{"--player-name", " Ann"}, false},
      {{"--player-name", std::string(21, 'a')}, false},
  };
  // Fresh options for each case, so that an address or name accepted before cannot affect the
  // next. The second argument is the value under test and names the case when it fails.
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(parse_options(c.args, o, error), c.ok) << c.args[1];
  }
}

// Two clients use one save folder in turn, each in its own block. The first must be destroyed
// before its outbox is read and before the second opens the same file.
TEST(ScoreClient, WhatCannotBeSentWaitsInTheOutboxAndGoesAtTheNextChance) {
  const std::string dir = testing::fresh_dir("outbox");
  PlayerIdentity id;
  std::string error;
  ASSERT_TRUE(load_or_make_identity(dir, id, error));
  auto down = std::make_shared<FakeTransport::State>();
  down->otherwise = 0;
  {
    ThreadedScoreClient client("http://scores", dir, id, "", std::make_unique<FakeTransport>(down));
    client.post_value("lifetime_bombs", 40);
    client.post_value("lifetime_bombs", 55);
    client.post_value("progress", 3);
    // With every send failing the posts stay unsent, so drain gives up when its time is over and
    // returns false.
    EXPECT_FALSE(client.drain(0.5));
  }
  // Two reports of one board wait as one, for both runs; the secret never lies on the disk.
  const std::vector<OutboxEntry> waiting = read_outbox(dir + "/outbox.jsonl");
  // Three posts make two entries: 40 and 55 for one board become a single 55 that counts 2 runs,
  // and progress keeps its own.
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[0].board, "lifetime_bombs");
  EXPECT_EQ(waiting[0].score, 55);
  EXPECT_EQ(waiting[0].runs, 2);
  EXPECT_EQ(testing::read_file(dir + "/outbox.jsonl").find(id.secret), std::string::npos);

  auto up = std::make_shared<FakeTransport::State>();
  {
    // The address ends with a slash here and had none above. The URL checked below must still have
    // a single slash before api.
    ThreadedScoreClient client("http://scores/", dir, id, "", std::make_unique<FakeTransport>(up));
    // This client is given no posts of its own, so both requests and both answers can come only
    // from the outbox file.
    EXPECT_TRUE(client.drain(5));
    const auto answers = client.take_answers();
    EXPECT_EQ(answers.size(), 2u);
  }
  const auto requests = sent(*up);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, "http://scores/api/runs");
  const JsonValue body = testing::json_of(requests[0].body);
  EXPECT_EQ(body.get("player")->text, id.id);
  // The secret was absent from the outbox and is present here, so it is added when the post is
  // sent.
  EXPECT_EQ(body.get("secret")->text, id.secret);
  EXPECT_EQ(body.get("score")->number, 55);
  EXPECT_EQ(body.get("runs")->number, 2);
  EXPECT_TRUE(read_outbox(dir + "/outbox.jsonl").empty());
}

TEST(ScoreClient, ARefusedPostIsNotSentAgainAndTheNameGoesFirst) {
  const std::string dir = testing::fresh_dir("refused");
  PlayerIdentity id;
  std::string error;
  ASSERT_TRUE(load_or_make_identity(dir, id, error));
  auto state = std::make_shared<FakeTransport::State>();
  // The statuses are used in the order of sending: 200 for the name, then 422 for the post. If the
  // post went first it would take the 200 and be accepted.
  state->statuses = {200, 422};
  {
    ThreadedScoreClient client("http://scores", dir, id, "Ann", std::make_unique<FakeTransport>(state));
    client.post_value("progress", 3);
    // A refusal settles a post as an acceptance does, so drain succeeds with nothing left waiting.
    // Two requests give one answer, since the name's is not among them.
    EXPECT_TRUE(client.drain(5));
    const auto answers = client.take_answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].accepted);
    EXPECT_EQ(answers[0].error, "no");
  }
  const auto requests = sent(*state);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].url, "http://scores/api/players/" + id.id);
  EXPECT_EQ(testing::json_of(requests[0].body).get("name")->text, "Ann");
  EXPECT_TRUE(read_outbox(dir + "/outbox.jsonl").empty());
  // Loaded again from the folder, which shows that the name sent was saved and not just remembered
  // by the client.
  PlayerIdentity again;
  ASSERT_TRUE(load_or_make_identity(dir, again, error));
  EXPECT_EQ(again.name_sent, "Ann");
}

// A desktop Classic run to its end with the score server's services over a fake transport.
struct ServedRun {
  std::shared_ptr<FakeTransport::State> state = std::make_shared<FakeTransport::State>();
  GameWorld game{testing::played_before(), OsKind::desktop, 700, 1280, 3, ServiceMode::unavailable};

  ServedRun() {
    std::string error;
    // The services go in before the run starts, so the run is recorded from its beginning. The
    // empty player name means no name is sent, and every request is a post.
    EXPECT_TRUE(use_score_server(game.world(), "http://scores", "", std::make_unique<FakeTransport>(state), error));
    game.start_run(1);
  }
  // Neither cast is checked. They hold only because the constructor put the score server's
  // services into this world.
  ThreadedScoreClient& client() {
    return static_cast<ThreadedScoreClient&>(
        static_cast<ScoreServerServices&>(*game.world().services().game).client());
  }
  // Reads a board from every request. A name request has none, so this fits only a player without
  // a name.
  std::vector<std::string> boards() {
    std::vector<std::string> out;
    for (const HttpRequest& r : sent(*state)) out.push_back(testing::json_of(r.body).get("board")->text);
    return out;
  }
};

TEST(ScoreServices, ARunsEndPostsItsBestWithItsRecordAndTheReports) {
  ServedRun run;
  ASSERT_TRUE(run.game.play_until_over(20000, 3));
  const double score = run.game.globals().skoras;
  ASSERT_GT(score, 0);
  ASSERT_TRUE(run.client().drain(5));
  EXPECT_EQ(run.boards(), (std::vector<std::string>{"classic", "lifetime_bombs", "progress"}));
  // The best's post is the run's own record, which replays to its score.
  RunRecord r;
  std::string error;
  // The body is the record with three more fields around it, and without this list the reader
  // would refuse them as unknown. The first request is the classic one, by the order checked
  // above.
  ASSERT_TRUE(read_record(testing::json_of(sent(*run.state)[0].body), r, error, {"player", "secret", "board"})) << error;
  EXPECT_EQ(r.score, score);
  // Replayed as the server replays it, to the very world the run ended in.
  std::string dump;
  EXPECT_EQ(replay_run(r, testing::fresh_dir("served_scratch"), RecordLimits::kMaxFrames, &dump).score, score);
  const std::string replayed = GameWorld::comparable_dump(dump),
                    played = GameWorld::comparable_dump(run.game.world().dump_line());
  EXPECT_TRUE(replayed == played) << GameWorld::first_difference(replayed, played);
  // The desktop reports achievements as a phone does, and keeps this device's best run.
  EXPECT_FALSE(run.game.events_of("service").empty());
  EXPECT_TRUE(std::filesystem::exists(run.game.save_dir() + "/best_classic.json"));
}

TEST(ScoreServices, ABestPostedLaterCarriesTheKeptRecordOnce) {
  ServedRun run;
  ASSERT_TRUE(run.game.play_until_over(20000, 3));
  const double score = run.game.globals().skoras;
  // The first session must have sent everything before another client opens the folder. A post
  // left in the outbox would go out with the second client and spoil its count of requests.
  ASSERT_TRUE(run.client().drain(5));
  // Another session posts the same best from the menu, with no run of its own to show for it.
  auto later = std::make_shared<FakeTransport::State>();
  PlayerIdentity id;
  std::string error;
  ASSERT_TRUE(load_or_make_identity(run.game.save_dir(), id, error));
  {
    ThreadedScoreClient client("http://scores", run.game.save_dir(), id, "", std::make_unique<FakeTransport>(later));
    client.post_best("classic", score, std::nullopt);
    client.post_best("classic", score, std::nullopt);      // again: it went already
    client.post_best("classic", score + 1, std::nullopt);  // a best with no record kept for it
    ASSERT_TRUE(client.drain(5));
  }
  const auto requests = sent(*later);
  // Of three calls one is sent: the kept record has exactly this score, the repeat adds nothing,
  // and score + 1 matches no record.
  ASSERT_EQ(requests.size(), 1u);
  RunRecord r;
  ASSERT_TRUE(read_record(testing::json_of(requests[0].body), r, error, {"player", "secret", "board"})) << error;
  EXPECT_EQ(r.score, score);
}

TEST(ScoreServices, WithoutAServerTheDesktopStillReportsNothing) {
  GameWorld game(testing::played_before(), OsKind::desktop, 700, 1280, 3, ServiceMode::fake);
  std::string error;
  Options options;
  options.services = ServiceMode::fake;
  // The factory returns no transport, and the call must still succeed: having no score server is a
  // valid setup, not an error.
  ASSERT_TRUE(use_configured_score_server(game.world(), options, [] { return std::unique_ptr<HttpTransport>(); },
                                          error));
  game.start_run(1);
  ASSERT_TRUE(game.play_until_over(20000, 3));
  EXPECT_TRUE(game.events_of("service").empty());
  // With nobody to post to, the run is not recorded either, so there is no capture to find.
  EXPECT_EQ(RunCapture::of(game.world()), nullptr);
}

}  // namespace
}  // namespace vk
