// What the score server accepted it keeps: players post runs and reports from several threads, the
// server is killed with SIGKILL in the middle of it and started again on the same database, and every
// post it had answered with "accepted" is on its board. (The speed of this is measured in
// bench/load_server, never here.)
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "../game_fixture.h"
#include "app/player_identity.h"

namespace vk {
namespace {

using namespace vk::testing;

struct Poster {
  std::string id = random_hex(16), secret = random_hex(32);
  double best_run = -1, best_report = -1;  // the highest values answered with "accepted"
};

double score_on(const std::string& url, const std::string& board, const std::string& id) {
  const JsonValue v = json_of(http("GET", url + "/api/boards/" + board + "?limit=1&around=" + id).body);
  const JsonValue* p = v.get("player");
  return p && p->is_object() ? p->get("score")->number : -1;
}

void kill_during_posts(const std::string& db, const std::string& dir) {
  // A few real runs of the bot, each with its score.
  std::vector<std::pair<std::string, double>> runs;
  for (unsigned seed : {3u, 13u, 31u}) {
    GameWorld game(played_before("highscore_adventure=100\n"), OsKind::desktop, 700, 1280, seed);
    game.record_runs();
    game.start_run(1);
    game.play_until_over(20000, seed);
    runs.emplace_back(write_record(*RunCapture::of(game.world())->snapshot(game.world(), game.globals().skoras)),
                      game.globals().skoras);
  }
  // The replays' save folders in the test's own folder: a killed server cannot remove its own.
  std::filesystem::create_directories(dir + "/scratch");
  const std::vector<std::string> options = {"--player-posts", "100000", "--scratch", dir + "/scratch"};
  auto server = std::make_unique<ServerProcess>(db, dir, options);
  ASSERT_FALSE(server->url().empty()) << server->errors();
  std::mutex mutex;
  std::string url = server->url();
  std::atomic<bool> stop{false};
  std::atomic<int> answered{0};
  std::vector<Poster> posters(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < posters.size(); ++i)
    threads.emplace_back([&, i] {
      Poster& p = posters[i];
      auto transport = make_curl_transport();
      for (int n = 0; !stop; ++n) {
        const bool report = n % 2 == 1;
        const double value = report ? n : runs[(i + static_cast<std::size_t>(n)) % runs.size()].second;
        const std::string body =
            report ? "{\"board\": \"lifetime_bombs\", \"score\": " + std::to_string(n) + "}"
                   : "{\"board\": \"classic\", " + runs[(i + static_cast<std::size_t>(n)) % runs.size()].first.substr(1);
        std::string to;
        {
          std::lock_guard<std::mutex> lock(mutex);
          to = url;
        }
        const std::string full =
            "{\"player\": \"" + p.id + "\", \"secret\": \"" + p.secret + "\", " + body.substr(1);
        const HttpAnswer a = transport->send({"POST", to + "/api/runs", full, 60, nullptr});
        if (a.status != 200) continue;
        ++answered;
        std::lock_guard<std::mutex> lock(mutex);
        (report ? p.best_report : p.best_run) = std::max(report ? p.best_report : p.best_run, value);
      }
    });
  while (answered < 40) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::vector<Poster> before;
  {
    std::lock_guard<std::mutex> lock(mutex);
    server->kill9();
    before = posters;
  }
  server = std::make_unique<ServerProcess>(db, dir, options);
  ASSERT_FALSE(server->url().empty()) << server->errors();
  for (const Poster& p : before) {
    if (p.best_run >= 0) {
      EXPECT_GE(score_on(server->url(), "classic", p.id), p.best_run);
    }
    if (p.best_report >= 0) {
      EXPECT_GE(score_on(server->url(), "lifetime_bombs", p.id), p.best_report);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    url = server->url();
  }
  const int after_restart = answered + 20;
  while (answered < after_restart) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stop = true;
  for (auto& t : threads) t.join();
  for (const Poster& p : posters) {
    EXPECT_GE(score_on(server->url(), "classic", p.id), p.best_run);
    EXPECT_GE(score_on(server->url(), "lifetime_bombs", p.id), p.best_report);
  }
}

TEST(ServerDurability, AServerStartingSweepsAwayReplayFoldersAKilledServerLeft) {
  const std::string dir = fresh_dir("sweep");
  std::filesystem::create_directories(dir + "/scratch/vulknogg-replay-old");
  std::filesystem::create_directories(dir + "/scratch/vulknogg-replay-new");
  std::filesystem::create_directories(dir + "/scratch/something-else");
  std::filesystem::last_write_time(dir + "/scratch/vulknogg-replay-old",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  ServerProcess server("sqlite:" + dir + "/scores.db", dir, {"--scratch", dir + "/scratch"});
  ASSERT_FALSE(server.url().empty()) << server.errors();
  EXPECT_FALSE(std::filesystem::exists(dir + "/scratch/vulknogg-replay-old"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/scratch/vulknogg-replay-new"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/scratch/something-else"));
}

TEST(ServerDurability, AKilledServerLosesNoAcceptedPostOnSqlite) {
  const std::string dir = fresh_dir("durability");
  kill_during_posts("sqlite:" + dir + "/scores.db", dir);
}

TEST(ServerDurability, AKilledServerLosesNoAcceptedPostOnPostgresql) {
  if (PostgresCluster::bin_dir().empty())
    GTEST_SKIP() << "PostgreSQL is not installed (Debian's postgresql package; ./scripts/setup.sh installs it)";
  const std::string dir = fresh_dir("durability_pg");
  PostgresCluster pg(dir);
  ASSERT_TRUE(pg.started()) << pg.why_not();
  kill_during_posts(pg.url(), dir);
}

}  // namespace
}  // namespace vk
