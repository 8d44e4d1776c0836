// Hostile requests to the score server, each answered by its 4xx with a reason and leaving every player
// and every board as it was: oversized bodies, malformed JSON, unknown boards, forged secrets, names
// with control characters, SQL in every field, edited records and too many posts. On SQLite, and on a
// PostgreSQL cluster of the test's own when PostgreSQL is installed.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "app/player_identity.h"
#include "server/storage.h"

namespace vk {
namespace {

using namespace vk::testing;

// Every player and every entry, as text (the rate limit's counters are left out: they count every
// request, refused ones included).
std::string database_text(const std::string& db) {
  server::DbPool pool(db);
  std::string out;
  pool.transaction(server::Access::read, [&](server::Tx& tx) {
    for (const server::Statement* s : {&server::sql::kAllPlayers, &server::sql::kAllEntries})
      for (const server::Row& row : tx.run(*s, {})) {
        for (const std::string& c : row) out += c + "|";
        out += "\n";
      }
  });
  return out;
}

std::string with_credentials(const std::string& id, const std::string& secret, const std::string& object) {
  return "{\"player\": \"" + id + "\", \"secret\": \"" + secret + "\"" + (object.size() > 2 ? ", " + object.substr(1) : "}");
}

struct Case {
  std::string what, method, path, body;
  int status;
  std::string reason;  // a piece of the answer's error
};

void hostile_table(const std::string& db, const std::string& dir) {
  ServerProcess server(db, dir, {"--player-posts", "1000"});
  ASSERT_FALSE(server.url().empty()) << server.errors();
  const std::string id = random_hex(16), secret = random_hex(32), other = random_hex(32);

  // A player with a real run on the Classic board and a report on the lifetime board.
  GameWorld game(played_before("highscore_adventure=100\n"), OsKind::desktop, 700, 1280, 3);
  game.record_runs();
  game.start_run(1);
  ASSERT_TRUE(game.play_until_over(20000, 3));
  const RunRecord run = *RunCapture::of(game.world())->snapshot(game.world(), game.globals().skoras);
  const std::string record = write_record(run);
  const std::string good_run = with_credentials(id, secret, "{\"board\": \"classic\", " + record.substr(1));
  ASSERT_EQ(http("POST", server.url() + "/api/runs", good_run).status, 200);
  ASSERT_EQ(http("POST", server.url() + "/api/runs",
                 with_credentials(id, secret, R"({"board": "lifetime_bombs", "score": 40})"))
                .status,
            200);
  ASSERT_EQ(http("PUT", server.url() + "/api/players/" + id, "{\"secret\": \"" + secret + "\", \"name\": \"Ann\"}").status,
            200);

  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string r = record;
    const auto at = r.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) r.replace(at, from.size(), to);
    return with_credentials(id, secret, "{\"board\": \"classic\", " + r.substr(1));
  };
  const auto post_of = [&](const RunRecord& r) {
    return with_credentials(id, secret, "{\"board\": \"classic\", " + write_record(r).substr(1));
  };
  RunRecord fewer = run;
  fewer.inputs.resize(10);
  const std::string sql = "x'; DROP TABLE players; --";
  const std::string score_text = "\"score\": " + exact_number(run.score);
  const std::string frames_text = "\"frames\": " + std::to_string(run.frames);
  const std::vector<Case> cases = {
      {"an oversized body", "POST", "/api/runs", std::string(2u << 20, ' '), 413, "too long"},
      {"malformed JSON", "POST", "/api/runs", "{\"player\": ", 400, "not JSON"},
      {"JSON that is no object", "POST", "/api/runs", "[1, 2, 3]", 400, "not a JSON object"},
      {"JSON nested too deeply", "POST", "/api/runs", std::string(100, '[') + std::string(100, ']'), 400, "deeply"},
      {"an unknown board", "GET", "/api/boards/fastest", "", 404, "no board named"},
      {"a post to an unknown board", "POST", "/api/runs",
       with_credentials(id, secret, R"({"board": "fastest", "score": 1})"), 404, "no board named"},
      {"a forged secret on a run", "POST", "/api/runs", with_credentials(id, other, "{\"board\": \"classic\", " + record.substr(1)),
       403, "secret does not match"},
      {"a forged secret on a report", "POST", "/api/runs",
       with_credentials(id, other, R"({"board": "lifetime_bombs", "score": 99})"), 403, "secret does not match"},
      {"a forged secret on a name", "PUT", "/api/players/" + id, "{\"secret\": \"" + other + "\", \"name\": \"Eve\"}",
       403, "secret does not match"},
      {"a name with a control character", "PUT", "/api/players/" + id,
       "{\"secret\": \"" + secret + "\", \"name\": \"Ann\\u0007\"}", 400, "control"},
      {"a name with a line break", "PUT", "/api/players/" + id, "{\"secret\": \"" + secret + "\", \"name\": \"A\\nB\"}",
       400, "control"},
      {"a name that turns text around", "PUT", "/api/players/" + id,
       "{\"secret\": \"" + secret + "\", \"name\": \"Ann\\u202e\"}", 400, "invisible"},
      {"a name of spaces", "PUT", "/api/players/" + id, "{\"secret\": \"" + secret + "\", \"name\": \"   \"}", 400,
       "empty"},
      {"a name too long", "PUT", "/api/players/" + id,
       "{\"secret\": \"" + secret + "\", \"name\": \"" + std::string(21, 'n') + "\"}", 400, "longer"},
      {"SQL for a player id", "POST", "/api/runs", with_credentials(sql, secret, R"({"board": "lifetime_bombs", "score": 1})"),
       400, "player id"},
      {"SQL for a secret", "POST", "/api/runs", with_credentials(id, sql, R"({"board": "lifetime_bombs", "score": 1})"),
       400, "secret"},
      {"SQL for a board", "POST", "/api/runs", with_credentials(id, secret, "{\"board\": \"" + sql + "\", \"score\": 1}"),
       404, "no board named"},
      {"SQL for a score", "POST", "/api/runs",
       with_credentials(id, secret, "{\"board\": \"lifetime_bombs\", \"score\": \"" + sql + "\"}"), 400, "score"},
      {"SQL in the address of a board", "GET", "/api/boards/classic%27%3B%20DROP%20TABLE%20entries", "", 404,
       "no board named"},
      {"SQL for a limit", "GET", "/api/boards/classic?limit=1;DROP%20TABLE%20entries", "", 400, "limit"},
      {"SQL for around", "GET", "/api/boards/classic?around=x%27%20OR%201=1", "", 400, "around"},
      {"SQL in the address of a player", "PUT", "/api/players/x%27%3B%20DROP%20TABLE%20players",
       "{\"secret\": \"" + secret + "\", \"name\": \"Ann\"}", 404, "no player id"},
      {"SQL in a record's field", "POST", "/api/runs", edited("\"platform\": \"desktop\"", "\"platform\": \"" + sql + "\""),
       400, "platform"},
      {"SQL as a record's field name", "POST", "/api/runs", edited("\"mode\": 1", "\"mode\": 1, \"" + sql + "\": 1"), 400,
       "unknown field"},
      {"a record's score edited", "POST", "/api/runs", edited(score_text, "\"score\": " + exact_number(run.score + 50)),
       422, "the replay reaches"},
      {"a record with inputs left out", "POST", "/api/runs", post_of(fewer), 422, ""},
      {"a record cut short", "POST", "/api/runs", edited(frames_text, "\"frames\": 50"), 400,
       "after the run's last frame"},
      {"a record of an older version", "POST", "/api/runs",
       edited("\"version\": \"" VULKNOGG_VERSION "\"", "\"version\": \"0.0.1\""), 422, "older version"},
      {"a Classic run sent to the Time Trial board", "POST", "/api/runs",
       with_credentials(id, secret, "{\"board\": \"time_trial\", " + record.substr(1)), 400, "cannot go to"},
      {"a report with an unknown field", "POST", "/api/runs",
       with_credentials(id, secret, R"({"board": "progress", "score": 3, "bonus": 1})"), 400, "unknown field"},
      {"a report for too many runs", "POST", "/api/runs",
       with_credentials(id, secret, R"({"board": "progress", "score": 3, "runs": 51})"), 400, "runs"},
      {"a fractional report", "POST", "/api/runs", with_credentials(id, secret, R"({"board": "progress", "score": 2.5})"),
       400, "score"},
      {"a record asked of a report board", "GET", "/api/records/lifetime_bombs/" + id, "", 404, "no board of runs"},
      {"an address that is nothing", "GET", "/api/everything", "", 404, "nothing at this address"},
      {"a method the address does not take", "DELETE", "/api/runs", "", 404, "nothing at this address"},
  };
  for (const Case& c : cases) {
    const std::string before = database_text(db);
    const HttpAnswer a = http(c.method, server.url() + c.path, c.body);
    EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.substr(0, 200);
    const JsonValue v = json_of(a.body);
    const JsonValue* why = v.get("error");
    EXPECT_TRUE(why && why->is_string()) << c.what << ": " << a.body.substr(0, 200);
    if (why && why->is_string()) {
      EXPECT_NE(why->text.find(c.reason), std::string::npos) << c.what << ": " << why->text;
    }
    EXPECT_EQ(database_text(db), before) << c.what;
  }

  // A name that looks like SQL is only a name: stored and shown as given, the tables all there.
  const std::string bobby = "Rob'); DROP TABLE--";
  const HttpAnswer named = http("PUT", server.url() + "/api/players/" + id,
                                "{\"secret\": \"" + secret + "\", \"name\": \"" + bobby + "\"}");
  EXPECT_EQ(named.status, 200) << named.body;
  const JsonValue b = json_of(http("GET", server.url() + "/api/boards/classic").body);
  ASSERT_EQ(b.get("entries")->items.size(), 1u);
  EXPECT_EQ(b.get("entries")->items[0].get("name")->text, bobby);
}

TEST(HostileRequests, EachGetsItsRefusalAndChangesNothingOnSqlite) {
  const std::string dir = fresh_dir("hostile");
  hostile_table("sqlite:" + dir + "/scores.db", dir);
}

TEST(HostileRequests, EachGetsItsRefusalAndChangesNothingOnPostgresql) {
  if (PostgresCluster::bin_dir().empty())
    GTEST_SKIP() << "PostgreSQL is not installed (Debian's postgresql package; ./scripts/setup.sh installs it)";
  const std::string dir = fresh_dir("hostile_pg");
  PostgresCluster pg(dir);
  ASSERT_TRUE(pg.started()) << pg.why_not();
  hostile_table(pg.url(), dir);
}

TEST(HostileRequests, TooManyPostsFromAPlayerOrAnAddressAreRefused) {
  const std::string dir = fresh_dir("rate");
  const std::string db = "sqlite:" + dir + "/scores.db";
  // The limits count by the minute: the test starts well inside one.
  while (std::time(nullptr) % 60 > 50) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ServerProcess server(db, dir, {"--player-posts", "3", "--address-requests", "8"});
  ASSERT_FALSE(server.url().empty()) << server.errors();
  const std::string id = random_hex(16), secret = random_hex(32);
  const std::string report = with_credentials(id, secret, R"({"board": "progress", "score": 3})");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(http("POST", server.url() + "/api/runs", report).status, 200) << i;
  const std::string before = database_text(db);
  const HttpAnswer player = http("POST", server.url() + "/api/runs", report);
  EXPECT_EQ(player.status, 429);
  EXPECT_NE(json_of(player.body).get("error")->text.find("too many posts from this player"), std::string::npos);
  // Another player from the same address still has the address's few requests left, then not.
  const std::string other = with_credentials(random_hex(16), random_hex(32), R"({"board": "progress", "score": 3})");
  int refused = 0;
  for (int i = 0; i < 6; ++i)
    if (http("POST", server.url() + "/api/runs", other).status == 429) ++refused;
  EXPECT_GE(refused, 1);
  const HttpAnswer address = http("GET", server.url() + "/api/boards/progress");
  EXPECT_EQ(address.status, 429);
  EXPECT_NE(json_of(address.body).get("error")->text.find("too many requests from this address"), std::string::npos);
  EXPECT_NE(database_text(db), before);  // the other player's posts before the limit went in
}

}  // namespace
}  // namespace vk
