// The SQLite connection: one file in WAL mode, each write committed with a full sync before the
// server answers, statements prepared once per connection and kept.
#include <sqlite3.h>

#include <map>
#include <mutex>

#include "server/storage.h"

namespace vk::server {
namespace {

// One writer at a time per database file within the server: writers wait their turn in line here
// rather than in SQLite's busy handler, which backs off by sleeping and lets a writer starve.
std::mutex& writer_line(const std::string& path) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<std::mutex>> lines;
  std::lock_guard<std::mutex> lock(guard);
  auto& line = lines[path];
  if (!line) line = std::make_unique<std::mutex>();
  return *line;
}

class SqliteDb : public Db, private Tx {
 public:
  explicit SqliteDb(const std::string& path) : writers_(writer_line(path)) {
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
    std::unique_lock<std::mutex> line(writers_, std::defer_lock);
    if (access != Access::read) {
      line.lock();
      // What is accepted is synced to the disk before the commit returns; counters are not waited for.
      const bool full = access == Access::write;
      if (full != synced_) {
        exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        synced_ = full;
      }
    }
    // A write takes the lock at once, so that two writers never both read and then clash.
    exec(access == Access::read ? "BEGIN" : "BEGIN IMMEDIATE");
    try {
      work(*this);
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    exec("COMMIT");
  }

 private:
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

  std::mutex& writers_;
  bool synced_ = true;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace

std::unique_ptr<Db> open_sqlite(const std::string& path) { return std::make_unique<SqliteDb>(path); }

}  // namespace vk::server
