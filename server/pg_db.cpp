// The PostgreSQL connection through libpqxx: statements prepared once per connection, every
// parameter sent apart from the statement's text.
#include <pqxx/pqxx>

#include <set>

#include "server/storage.h"

namespace vk::server {
namespace {

// One connection and the names of the statements prepared on it. The two belong together, since
// PostgreSQL keeps prepared statements per session.
class PgDb : public Db {
 public:
  // The try stands around the initializer list, the only way to catch what conn_ throws while
  // connecting.
  explicit PgDb(const std::string& address) try : conn_(address) {
  } catch (const std::exception& e) {
    throw DbError(std::string("cannot reach PostgreSQL: ") + e.what());
  }

  void transaction(Access access, const std::function<void(Tx&)>& work) override {
    try {
      // If `work` throws, `w` is destroyed without a commit and the transaction is rolled back.
      // Exceptions that are not pqxx's pass through unchanged.
      pqxx::work w(conn_);
      // Counters that may be lost in a crash need not wait for the disk.
      if (access == Access::bookkeeping) w.exec("SET LOCAL synchronous_commit TO OFF");
      PgTx tx(*this, w);
      work(tx);
      w.commit();
    } catch (const pqxx::sql_error& e) {
      // sql_error is a kind of failure, so its clause has to come first.
      throw DbError(std::string("PostgreSQL refused a statement: ") + e.what());
    } catch (const pqxx::failure& e) {
      throw DbError(std::string("PostgreSQL failed: ") + e.what());
    }
  }

 private:
  class PgTx : public Tx {
   public:
    PgTx(PgDb& db, pqxx::work& w) : db_(db), w_(w) {}
    std::vector<Row> run(const Statement& s, const std::vector<Param>& params) override {
      pqxx::result r;
      // A statement without a name is sent directly, and its parameters are not used.
      if (!*s.name) {
        r = w_.exec(s.sql);
      } else {
        if (!db_.prepared_.count(s.name)) {
          db_.conn_.prepare(s.name, s.sql);
          // Noted only after prepare() succeeded, so a failed one is tried again.
          db_.prepared_.insert(s.name);
        }
        std::vector<std::string> text;
        for (const Param& p : params)
          text.push_back(std::holds_alternative<std::int64_t>(p) ? std::to_string(std::get<std::int64_t>(p))
                                                                 : std::get<std::string>(p));
        r = w_.exec_prepared(s.name, pqxx::prepare::make_dynamic_params(text));
      }
      std::vector<Row> rows;
      for (const auto& row : r) {
        Row out;
        // A NULL becomes an empty string, so callers cannot tell the two apart.
        for (const auto& field : row) out.emplace_back(field.is_null() ? "" : field.c_str());
        rows.push_back(std::move(out));
      }
      return rows;
    }

   private:
    PgDb& db_;
    pqxx::work& w_;
  };

  pqxx::connection conn_;
  std::set<std::string> prepared_;
};

}  // namespace

std::unique_ptr<Db> open_postgresql(const std::string& address) { return std::make_unique<PgDb>(address); }

}  // namespace vk::server
