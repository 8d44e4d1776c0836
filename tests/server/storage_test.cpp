// The server's storage on SQLite and PostgreSQL: the same statements give the same rows, and writers
// that commit together (SQLite commits its waiting writers as one group) each keep or lose their own
// work alone.
#include <gtest/gtest.h>

#include <thread>

#include "../game_fixture.h"
#include "server/storage.h"

namespace vk {
namespace {

using namespace vk::testing;
using server::Access;
using server::Tx;

void writers_commit_alone(const std::string& db) {
  server::DbPool pool(db);
  pool.prepare_schema();
  constexpr int kWriters = 24;
  std::vector<std::thread> threads;
  std::atomic<int> failed{0};
  for (int i = 0; i < kWriters; ++i)
    threads.emplace_back([&, i] {
      const std::string id = "p" + std::to_string(i);
      try {
        pool.transaction(Access::write, [&](Tx& tx) {
          tx.run(server::sql::kAddPlayer, {id, std::string("hash"), std::string("name ") + id, std::int64_t{i}});
          // Every third writer changes its mind after writing.
          if (i % 3 == 0) throw std::runtime_error("changed its mind");
        });
      } catch (const std::runtime_error&) {
        ++failed;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed, (kWriters + 2) / 3);
  std::vector<std::string> ids;
  pool.transaction(Access::read, [&](Tx& tx) {
    for (const server::Row& r : tx.run(server::sql::kAllPlayers, {})) ids.push_back(r[0]);
  });
  std::vector<std::string> expected;
  for (int i = 0; i < kWriters; ++i)
    if (i % 3 != 0) expected.push_back("p" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
  // A statement's text never takes a parameter in: an id that reads as SQL is only an id.
  pool.transaction(Access::write, [&](Tx& tx) {
    tx.run(server::sql::kAddPlayer, {std::string("x'); DELETE FROM players; --"), std::string("h"), std::string("n"),
                                     std::int64_t{0}});
  });
  std::size_t now = 0;
  pool.transaction(Access::read, [&](Tx& tx) { now = tx.run(server::sql::kAllPlayers, {}).size(); });
  EXPECT_EQ(now, expected.size() + 1);
}

TEST(ServerStorage, WritersCommitTogetherButKeepTheirOwnOutcomeOnSqlite) {
  writers_commit_alone("sqlite:" + fresh_dir("storage") + "/scores.db");
}

TEST(ServerStorage, WritersCommitTogetherButKeepTheirOwnOutcomeOnPostgresql) {
  if (PostgresCluster::bin_dir().empty())
    GTEST_SKIP() << "PostgreSQL is not installed (Debian's postgresql package; ./scripts/setup.sh installs it)";
  const std::string dir = fresh_dir("storage_pg");
  PostgresCluster pg(dir);
  ASSERT_TRUE(pg.started()) << pg.why_not();
  writers_commit_alone(pg.url());
}

TEST(ServerStorage, AnAddressOfNoKnownDatabaseIsRefused) {
  EXPECT_THROW(server::open_db("mysql://localhost/x"), server::DbError);
  EXPECT_THROW(server::open_db("sqlite:"), server::DbError);
  EXPECT_THROW(server::open_db("sqlite:/no/such/folder/scores.db"), server::DbError);
}

}  // namespace
}  // namespace vk
