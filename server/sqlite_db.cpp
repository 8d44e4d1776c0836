// The SQLite connection: one file in WAL mode, each write committed with a full sync before the
// server answers, statements prepared once per connection and kept.
//
// SQLite has one writer at a time and every synced commit waits for the disk, so the server's writers
// commit in groups: the writer at the head of the line runs the transactions of all who wait behind
// it, each in a savepoint of its own, in one transaction and one sync, and then tells each how its own
// went. A writer whose work fails is rolled back alone.
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>

#include "server/storage.h"

namespace vk::server {
namespace {

// The most transactions one group commits together.
constexpr std::size_t kMaxGroup = 64;

struct Waiting {
  const std::function<void(Tx&)>* work;
  bool done = false;
  std::exception_ptr error;
};

// The line of writers of one database file: they wait here rather than in SQLite's busy handler,
// which backs off by sleeping and lets a writer starve.
struct WriterLine {
  std::mutex mutex;
  std::condition_variable turn;
  std::deque<Waiting*> queue;
};

WriterLine& writer_line(const std::string& path) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<WriterLine>> lines;
  std::lock_guard<std::mutex> lock(guard);
  auto& line = lines[path];
  if (!line) line = std::make_unique<WriterLine>();
  return *line;
}

class SqliteDb : public Db, private Tx {
 public:
  explicit SqliteDb(const std::string& path) : line_(writer_line(path)) {
    if (path.empty()) throw DbError("sqlite: needs a file name");
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw DbError("cannot open the database " + path + ": " + why);
    }
    // Writers queue up behind each other for a while rather than fail at once.
    sqlite3_busy_timeout(db_, 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
  }
  ~SqliteDb() override {
    for (auto& [name, stmt] : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  void transaction(Access access, const std::function<void(Tx&)>& work) override {
    if (access == Access::read) {
      exec("BEGIN");
      try {
        work(*this);
      } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
      exec("COMMIT");
      return;
    }
    Waiting me{&work, false, nullptr};
    std::unique_lock<std::mutex> lock(line_.mutex);
    line_.queue.push_back(&me);
    line_.turn.wait(lock, [&] { return me.done || line_.queue.front() == &me; });
    if (!me.done) {
      // At the head of the line: this writer commits for everyone waiting behind it.
      std::vector<Waiting*> group;
      for (std::size_t i = 0; i < line_.queue.size() && i < kMaxGroup; ++i) group.push_back(line_.queue[i]);
      lock.unlock();
      commit_group(group);
      lock.lock();
      for (std::size_t i = 0; i < group.size(); ++i) {
        line_.queue.pop_front();
        group[i]->done = true;
      }
      line_.turn.notify_all();
    }
    if (me.error) std::rethrow_exception(me.error);
  }

 private:
  // Never throws: each writer's outcome is left in its own Waiting.
  void commit_group(const std::vector<Waiting*>& group) {
    try {
      // A write takes the lock at once, so that two writers never both read and then clash.
      exec("BEGIN IMMEDIATE");
    } catch (...) {
      for (Waiting* w : group) w->error = std::current_exception();
      return;
    }
    for (Waiting* w : group) {
      try {
        exec("SAVEPOINT one");
        (*w->work)(*this);
        exec("RELEASE one");
      } catch (...) {
        w->error = std::current_exception();
        sqlite3_exec(db_, "ROLLBACK TO one", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE one", nullptr, nullptr, nullptr);
      }
    }
    try {
      exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      for (Waiting* w : group)
        if (!w->error) w->error = std::current_exception();
    }
  }

  void exec(const char* text) {
    char* err = nullptr;
    if (sqlite3_exec(db_, text, nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string why = err ? err : sqlite3_errmsg(db_);
      sqlite3_free(err);
      throw DbError(std::string("the database refused ") + text + ": " + why);
    }
  }

  sqlite3_stmt* prepare(const Statement& s) {
    const std::string key = *s.name ? s.name : s.sql;
    if (auto it = prepared_.find(key); it != prepared_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, s.sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw DbError(std::string("the database refused a statement: ") + sqlite3_errmsg(db_));
    prepared_.emplace(key, stmt);
    return stmt;
  }

  std::vector<Row> run(const Statement& s, const std::vector<Param>& params) override {
    sqlite3_stmt* stmt = prepare(s);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const std::string name = "$" + std::to_string(i + 1);
      const int at = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (at == 0) throw DbError("a statement has no parameter " + name);
      const int rc = std::holds_alternative<std::int64_t>(params[i])
                         ? sqlite3_bind_int64(stmt, at, std::get<std::int64_t>(params[i]))
                         : sqlite3_bind_text(stmt, at, std::get<std::string>(params[i]).data(),
                                             static_cast<int>(std::get<std::string>(params[i]).size()),
                                             SQLITE_TRANSIENT);
      if (rc != SQLITE_OK) throw DbError(std::string("the database refused a parameter: ") + sqlite3_errmsg(db_));
    }
    std::vector<Row> rows;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw DbError("the database failed: " + why);
      }
      Row row;
      const int n = sqlite3_column_count(stmt);
      for (int c = 0; c < n; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) : "");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

  WriterLine& line_;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace

std::unique_ptr<Db> open_sqlite(const std::string& path) { return std::make_unique<SqliteDb>(path); }

}  // namespace vk::server
