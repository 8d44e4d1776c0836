// The score server's storage: one schema and one set of statements, run as prepared statements on
// SQLite (one file, WAL) or on PostgreSQL (libpqxx). The server keeps nothing of its own besides the
// database, so any number of servers may share one PostgreSQL.
//
// Statements are written once, with $1, $2, ... for their parameters; SQLite reads those as named
// parameters, PostgreSQL as positional ones. Every parameter is bound, never spliced into the text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vk::server {

// The database failed or could not be reached.
class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Param = std::variant<std::int64_t, std::string>;
using Row = std::vector<std::string>;  // each column as text; NULL reads as ""

struct Statement {
  const char* name;
  const char* sql;
};

// One transaction on one connection.
class Tx {
 public:
  virtual ~Tx() = default;
  virtual std::vector<Row> run(const Statement& statement, const std::vector<Param>& params) = 0;
};

// What a transaction does: reads only; writes what must outlive any crash (on disk before the commit
// returns); or writes bookkeeping whose loss in a crash does no harm (the rate limit's counters), which
// is not waited for on disk.
enum class Access { read, write, bookkeeping };

// One connection. `transaction` runs `work` in a transaction and commits it when `work` returns; a
// throw rolls it back and goes on up.
class Db {
 public:
  virtual ~Db() = default;
  virtual void transaction(Access access, const std::function<void(Tx&)>& work) = 0;
};

// Opens a connection: "sqlite:PATH" or "postgresql://...". Throws DbError with a reason.
std::unique_ptr<Db> open_db(const std::string& address);
std::unique_ptr<Db> open_sqlite(const std::string& path);
std::unique_ptr<Db> open_postgresql(const std::string& address);

// Connections for the server's threads: a thread takes one for a request and gives it back.
class DbPool {
 public:
  explicit DbPool(std::string address) : address_(std::move(address)) {}
  // Makes the schema (once per database; harmless when it exists). Throws DbError.
  void prepare_schema();
  // Runs `work` in a transaction on a pooled connection. A connection that failed is dropped.
  void transaction(Access access, const std::function<void(Tx&)>& work);

 private:
  std::unique_ptr<Db> take();
  void give_back(std::unique_ptr<Db> db);

  std::string address_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Db>> idle_;
};

// The schema and the statements.
namespace sql {
const std::vector<const char*>& schema();
extern const Statement kFindPlayer, kAddPlayer, kSetName;
extern const Statement kPutEntry, kGetEntry, kRankOf, kBoardPage, kGetRecord;
extern const Statement kCountHit, kPruneHits, kPing;
// For tests and tools: every player and entry, in a fixed order.
extern const Statement kAllPlayers, kAllEntries;
}  // namespace sql

}  // namespace vk::server
