/*
 * Holds the SQL that both databases run, chooses the database from the address, and lends out
 * connections. DbPool::transaction takes an idle connection or opens one, runs the work on it and
 * puts it back unless a DbError came out. The mutex guards only the idle list, so threads open
 * connections and run their work side by side.
 */
#include "server/storage.h"

namespace vk::server {

namespace sql {

// The order matters: entries refers to players, and the index needs entries. The index lists its
// columns in the order in which kBoardPage sorts, so a page can be read from it without a sort.
const std::vector<const char*>& schema() {
  static const std::vector<const char*> statements = {
      "CREATE TABLE IF NOT EXISTS players ("
      " id TEXT PRIMARY KEY,"
      " secret_hash TEXT NOT NULL,"
      " name TEXT NOT NULL,"
      " created BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS entries ("
      " board TEXT NOT NULL,"
      " player TEXT NOT NULL REFERENCES players (id),"
      " score BIGINT NOT NULL,"
      " date BIGINT NOT NULL,"
      " record TEXT NOT NULL,"
      " PRIMARY KEY (board, player))",
      "CREATE INDEX IF NOT EXISTS entries_by_rank ON entries (board, score DESC, date, player)",
      "CREATE TABLE IF NOT EXISTS hits ("
      " key TEXT NOT NULL,"
      " slot BIGINT NOT NULL,"
      " count BIGINT NOT NULL,"
      " PRIMARY KEY (key, slot))",
  };
  return statements;
}

const Statement kFindPlayer{"find_player", "SELECT secret_hash, name FROM players WHERE id = $1"};
// An id that is already there keeps its hash and name, so adding it again cannot replace a secret.
const Statement kAddPlayer{"add_player",
                           "INSERT INTO players (id, secret_hash, name, created) VALUES ($1, $2, $3, $4) "
                           "ON CONFLICT (id) DO NOTHING"};
const Statement kSetName{"set_name", "UPDATE players SET name = $2 WHERE id = $1"};
// A board keeps each player's highest value; an equal or lower one changes nothing.
const Statement kPutEntry{"put_entry",
                          "INSERT INTO entries (board, player, score, date, record) VALUES ($1, $2, $3, $4, $5) "
                          "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, date = excluded.date, "
                          "record = excluded.record WHERE excluded.score > entries.score"};
const Statement kGetEntry{"get_entry", "SELECT score, date FROM entries WHERE board = $1 AND player = $2"};
// Ties go to the earlier entry, then to the lower player id, so that every entry has one rank.
const Statement kRankOf{"rank_of",
                        "SELECT COUNT(*) FROM entries WHERE board = $1 AND (score > $2 OR (score = $2 AND "
                        "(date < $3 OR (date = $3 AND player < $4))))"};
// The sort matches what kRankOf counts: with OFFSET 20, the first row of the page has 20 entries
// ahead of it.
const Statement kBoardPage{"board_page",
                           "SELECT e.player, p.name, e.score, e.date FROM entries e JOIN players p ON p.id = e.player "
                           "WHERE e.board = $1 ORDER BY e.score DESC, e.date, e.player LIMIT $2 OFFSET $3"};
const Statement kGetRecord{"get_record", "SELECT record FROM entries WHERE board = $1 AND player = $2"};
// Counts and reads in one statement, so no other hit slips in between: the third hit in a slot
// returns 3.
const Statement kCountHit{"count_hit",
                          "INSERT INTO hits (key, slot, count) VALUES ($1, $2, 1) ON CONFLICT (key, slot) "
                          "DO UPDATE SET count = hits.count + 1 RETURNING count"};
// The slot $1 itself stays; only lower ones go.
const Statement kPruneHits{"prune_hits", "DELETE FROM hits WHERE slot < $1"};
const Statement kPing{"ping", "SELECT 1"};
const Statement kAllPlayers{"all_players", "SELECT id, secret_hash, name, created FROM players ORDER BY id"};
const Statement kAllEntries{"all_entries",
                            "SELECT board, player, score, date, record FROM entries ORDER BY board, player"};

}  // namespace sql

// The 7 is the length of "sqlite:", so "sqlite:/data/s.db" opens "/data/s.db".
std::unique_ptr<Db> open_db(const std::string& address) {
  if (address.rfind("sqlite:", 0) == 0) return open_sqlite(address.substr(7));
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) return open_postgresql(address);
  throw DbError("the database address must start with sqlite: or postgresql://");
}

void DbPool::prepare_schema() {
  // Two servers starting at once on one PostgreSQL may race to make a table: the second try sees it.
  for (int attempt = 0;; ++attempt) {
    try {
      transaction(Access::write, [](Tx& tx) {
        // With no name given, the SQLite connection files each statement under its SQL text, so
        // these do not collide.
        for (const char* s : sql::schema()) tx.run({"", s}, {});
      });
      return;
    } catch (const DbError&) {
      // Attempts count from 0, so the third failure goes up to the caller.
      if (attempt >= 2) throw;
    }
  }
}

// The inner block ends the lock before open_db, so a slow connection does not hold up the other
// threads. The number of connections has no upper limit here.
std::unique_ptr<Db> DbPool::take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<Db> db = std::move(idle_.back());
      idle_.pop_back();
      return db;
    }
  }
  return open_db(address_);
}

void DbPool::give_back(std::unique_ptr<Db> db) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(db));
}

// On SQLite `work` may run on another writer's thread, and it must not start a second write on the
// same database: that one would wait in line behind the writer that is running it.
void DbPool::transaction(Access access, const std::function<void(Tx&)>& work) {
  std::unique_ptr<Db> db = take();
  try {
    db->transaction(access, work);
  } catch (const DbError&) {
    // The connection may be what failed (a restarted database): the next request opens a new one.
    throw;
  } catch (...) {
    // The work threw for a reason of its own and was rolled back, so the connection can serve
    // again.
    give_back(std::move(db));
    throw;
  }
  give_back(std::move(db));
}

}  // namespace vk::server
