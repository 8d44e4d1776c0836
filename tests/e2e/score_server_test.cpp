// The score server with the game itself: the server on 127.0.0.1, two players playing headless runs of
// the real program with --score-server and --input scripts. The boards list both in order with their
// names and each player's own rank; a post whose score was edited after the run is refused and listed
// nowhere. On SQLite, and on a PostgreSQL cluster the test starts itself.
#include <gtest/gtest.h>

#include "../e2e/run_binary.h"
#include "../game_fixture.h"
#include "app/player_identity.h"
#include "app/record_fields.h"

namespace vk {
namespace {

using namespace vk::testing;

struct Player {
  std::string dir, name, id, secret;
  double best = 0;
};

// Plays one Classic run of the program against the server and returns who played and the best it made.
Player play(const std::string& root, const std::string& url, const std::string& name, unsigned seed) {
  Player p;
  p.name = name;
  p.dir = root + "/" + name;
  std::filesystem::create_directories(p.dir);
  // A best of 100 (the second rank): a run past it earns a ruby on its way (which flies to a counter as
  // wide as the program's font makes it) and ends caught by a blast, which posts the new best.
  const std::string save = played_before("highscore_adventure=100\n");
  std::ofstream(p.dir + "/savedata.ini") << save;
  const std::string script = bot_script(save, 1, seed, seed);
  std::ofstream(p.dir + "/in.txt") << script;
  const auto r = run_vulknogg("--headless --start 1 --frames 6000 --seed " + std::to_string(seed) + " --save-dir " +
                                  p.dir + " --input " + p.dir + "/in.txt --dump " + p.dir + "/dump.jsonl" +
                                  " --score-server " + url + " --player-name " + name,
                              p.dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const auto lines = read_lines(p.dir + "/dump.jsonl");
  if (!lines.empty()) p.best = field(lines.back(), "highscoras");
  std::tie(p.id, p.secret) = identity_in(p.dir);
  return p;
}

// The board's entries as (name, score), top first, and the player's own rank (0 when absent).
struct Board {
  std::vector<std::pair<std::string, double>> entries;
  double rank = 0;
};

Board board(const std::string& url, const std::string& name, const std::string& around) {
  const HttpAnswer a = http("GET", url + "/api/boards/" + name + "?limit=20&around=" + around);
  EXPECT_EQ(a.status, 200) << a.body;
  const JsonValue v = json_of(a.body);
  Board b;
  if (const JsonValue* e = v.get("entries"))
    for (const JsonValue& entry : e->items) {
      b.entries.emplace_back(entry.get("name")->text, entry.get("score")->number);
      EXPECT_EQ(entry.get("rank")->number, static_cast<double>(b.entries.size()));
    }
  if (const JsonValue* p = v.get("player"); p && p->is_object()) b.rank = p->get("rank")->number;
  return b;
}

// The kept record of a player's best, its score edited, posted with the player's own credentials.
HttpAnswer post_edited(const std::string& url, const Player& p, const std::string& as_id, const std::string& as_secret,
                       double extra) {
  RunRecord r;
  std::string error;
  EXPECT_TRUE(read_record(read_file(p.dir + "/best_classic.json"), r, error)) << error;
  r.score += extra;
  const std::string text = write_record(r);
  const std::string body =
      "{\"player\": \"" + as_id + "\", \"secret\": \"" + as_secret + "\", \"board\": \"classic\", " + text.substr(1);
  return http("POST", url + "/api/runs", body);
}

void end_to_end(const std::string& db, const std::string& root) {
  ServerProcess server(db, root);
  ASSERT_FALSE(server.url().empty()) << server.errors();
  const Player alice = play(root, server.url(), "Alice", 3);
  const Player bob = play(root, server.url(), "Bob", 31);
  ASSERT_GT(alice.best, 100);
  ASSERT_GT(bob.best, 100);
  ASSERT_NE(alice.best, bob.best) << "the two runs should end apart";
  // Everything went; nothing waits in either outbox.
  EXPECT_EQ(read_file(alice.dir + "/outbox.jsonl"), "");
  EXPECT_EQ(read_file(bob.dir + "/outbox.jsonl"), "");

  const Player& first = alice.best > bob.best ? alice : bob;
  const Player& second = alice.best > bob.best ? bob : alice;
  const Board for_first = board(server.url(), "classic", first.id);
  const Board for_second = board(server.url(), "classic", second.id);
  const std::vector<std::pair<std::string, double>> expected = {{first.name, first.best}, {second.name, second.best}};
  EXPECT_EQ(for_first.entries, expected);
  EXPECT_EQ(for_first.rank, 1);
  EXPECT_EQ(for_second.rank, 2);
  // The lifetime and progress reports of both went too.
  for (const char* name : {"lifetime_bombs", "progress"}) EXPECT_EQ(board(server.url(), name, "").entries.size(), 2u);

  // The best record with its score raised after the run: refused, and on no board.
  const HttpAnswer edited = post_edited(server.url(), second, second.id, second.secret, 1000);
  EXPECT_EQ(edited.status, 422) << edited.body;
  EXPECT_NE(json_of(edited.body).get("error")->text.find("the replay reaches"), std::string::npos) << edited.body;
  // From a newcomer too, who is then on no board either.
  const std::string newcomer = random_hex(16), newcomer_secret = random_hex(32);
  EXPECT_EQ(post_edited(server.url(), second, newcomer, newcomer_secret, 1).status, 422);
  EXPECT_EQ(board(server.url(), "classic", second.id).entries, expected);
  for (const char* name : {"classic", "time_trial", "lifetime_bombs", "progress"}) {
    const Board b = board(server.url(), name, newcomer);
    EXPECT_EQ(b.rank, 0) << name;
    for (const auto& [who, score] : b.entries) EXPECT_NE(score, second.best + 1000) << name;
  }
  // The same record unedited is the run it was: accepted again, at the same place.
  const HttpAnswer honest = post_edited(server.url(), second, second.id, second.secret, 0);
  EXPECT_EQ(honest.status, 200) << honest.body;
  EXPECT_EQ(json_of(honest.body).get("rank")->number, 2);
}

TEST(ScoreServerEndToEnd, TwoPlayersOnSqlite) {
  const std::string root = fresh_dir("score_e2e");
  end_to_end("sqlite:" + root + "/scores.db", root);
}

TEST(ScoreServerEndToEnd, TwoPlayersOnPostgresql) {
  if (PostgresCluster::bin_dir().empty())
    GTEST_SKIP() << "PostgreSQL is not installed (Debian's postgresql package; ./scripts/setup.sh installs it)";
  const std::string root = fresh_dir("score_e2e_pg");
  PostgresCluster pg(root);
  ASSERT_TRUE(pg.started()) << pg.why_not();
  end_to_end(pg.url(), root);
}

}  // namespace
}  // namespace vk
