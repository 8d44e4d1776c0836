/*
 * Puts the API on HTTP: routes() ties each path to an Api call, and answer() turns the result into
 * a response. The constructor prepares the schema, clears old replay folders and registers the
 * routes, so a database failure shows before a port is taken. After that bind() must succeed
 * before run(), which serves until stop() is called from another thread. Handlers run side by side
 * on the pool's threads and share the one Api object. Exceptions and the library's own errors
 * leave as the same kind of JSON as the API's refusals.
 */
#include "server/http_server.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vk::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void answer(httplib::Response& res, const ApiAnswer& a) {
  res.status = a.status;
  res.set_content(a.body, kJson);
}

// Sentences for the statuses the library sets by itself, when no handler has written a body.
std::string why_for_status(int status) {
  switch (status) {
    case 400:
      return "the request is malformed";
    case 404:
      return "there is nothing at this address";
    case 405:
      return "this address does not take that method";
    case 413:
      return "the body is too long";
    case 414:
      return "the address is too long";
    case 431:
      return "the headers are too long";
    default:
      return "the request failed";
  }
}

}  // namespace

namespace {

// A server killed in the middle of replays leaves their save folders behind; a replay lasts seconds,
// so one older than ten minutes belongs to no replay of any server sharing the folder.
void sweep_old_replays(const std::string& scratch) {
  // With an error code a scratch folder that cannot be opened gives an empty loop and not an
  // exception, so it does not stop the server from starting.
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& e : std::filesystem::directory_iterator(scratch, ec)) {
    // rfind from position 0 tests for a prefix; everything else in the folder is left alone.
    if (e.path().filename().string().rfind("vulknogg-replay-", 0) != 0) continue;
    std::error_code age_ec;
    const auto when = std::filesystem::last_write_time(e.path(), age_ec);
    // Failures to remove are ignored: another server may be sweeping the same folder.
    if (!age_ec && now - when > std::chrono::minutes(10)) std::filesystem::remove_all(e.path(), age_ec);
  }
}

}  // namespace

// api_ keeps a reference to pool_, and both are built from options_, so the header must declare
// the three in this order. The initializers read options_ because `options` has been moved from.
ScoreServer::ScoreServer(ServerOptions options)
    : options_(std::move(options)), pool_(options_.db), api_(pool_, options_.api), http_(std::make_unique<httplib::Server>()) {
  pool_.prepare_schema();
  sweep_old_replays(options_.api.scratch_dir);
  routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the whole
// type to delete it.
ScoreServer::~ScoreServer() = default;

std::string client_address(const httplib::Request& req, bool trust_forwarded_for) {
  if (trust_forwarded_for && req.has_header("X-Forwarded-For")) {
    std::string list = req.get_header_value("X-Forwarded-For");
    // "a, b" gives "b": only the last entry counts, as earlier ones may have come with the
    // request.
    const auto comma = list.rfind(',');
    std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    // An empty or overlong entry falls back to the connection's own address, which also bounds the
    // length of the counter's key.
    if (!last.empty() && last.size() <= 64) return last;
  }
  return req.remote_addr;
}

void ScoreServer::routes() {
  httplib::Server& s = *http_;
  // hardware_concurrency may return 0 when the count is unknown; at least two threads are started
  // then.
  const int threads = options_.threads > 0 ? options_.threads
                                           : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  // The library takes ownership of the pool it is handed.
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  s.set_payload_max_length(options_.api.max_body_bytes);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  // A thread serves one connection while it stays open: each answer closes its connection, so that a
  // player waiting for a thread never waits behind another player's idle connection.
  s.set_keep_alive_max_count(1);
  const bool trust = options_.trust_forwarded_for;

  s.Post("/api/runs", [this, trust](const httplib::Request& req, httplib::Response& res) {
    answer(res, api_.post_run(req.body, client_address(req, trust)));
  });
  // Each captured part is one path segment without a slash. An absent query value arrives as an
  // empty string, which get_board takes as not given.
  s.Get(R"(/api/boards/([^/]+))", [this, trust](const httplib::Request& req, httplib::Response& res) {
    answer(res, api_.get_board(req.matches[1], req.get_param_value("limit"), req.get_param_value("around"),
                               client_address(req, trust)));
  });
  s.Put(R"(/api/players/([^/]+))", [this, trust](const httplib::Request& req, httplib::Response& res) {
    answer(res, api_.put_player(req.matches[1], req.body, client_address(req, trust)));
  });
  s.Get(R"(/api/records/([^/]+)/([^/]+))", [this, trust](const httplib::Request& req, httplib::Response& res) {
    answer(res, api_.get_record(req.matches[1], req.matches[2], client_address(req, trust)));
  });
  s.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) { answer(res, api_.healthz()); });

  if (!options_.web_dir.empty()) {
    // The web build's folder holds the build's own files too: only the page's kinds of file are served.
    s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
      const std::string& p = req.path;
      // Unhandled passes the request on to the routes and the mounted folder. API paths must go
      // through here, since they end in none of the kinds below.
      if (p == "/" || p == "/healthz" || p.rfind("/api/", 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
      static const char* const kinds[] = {".html", ".js", ".wasm", ".data", ".svg", ".png", ".ttf", ".webmanifest", ".ico",
                                          ".css"};
      for (const char* k : kinds) {
        const std::string kind = k;
        // The size test asks for at least one character before the ending.
        if (p.size() > kind.size() && p.compare(p.size() - kind.size(), kind.size(), kind) == 0)
          return httplib::Server::HandlerResponse::Unhandled;
      }
      answer(res, Api::error(404, "there is nothing at this address"));
      return httplib::Server::HandlerResponse::Handled;
    });
    // The page knows it was served by the score server, and talks to it, by this mark.
    s.set_mount_point("/", options_.web_dir,
                      {{"Set-Cookie", "vulknogg_score_server=1; Path=/; Max-Age=31536000; SameSite=Strict"}});
    // The web build's page is vulknogg.html; the bare address leads there.
    if (!std::filesystem::exists(options_.web_dir + "/index.html"))
      s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/vulknogg.html"); });
  }

  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      // Rethrown so that the catch clauses can choose by type: a database failure is a 503,
      // anything else a 500.
      std::rethrow_exception(ep);
    } catch (const DbError& e) {
      answer(res, Api::error(503, std::string("the database is not answering: ") + e.what()));
    } catch (const std::exception& e) {
      answer(res, Api::error(500, std::string("the server failed: ") + e.what()));
    } catch (...) {
      answer(res, Api::error(500, "the server failed"));
    }
  });
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // This handler also sees refusals the API has already answered; their body is kept and only an
    // empty one is filled.
    if (res.body.empty()) answer(res, Api::error(res.status, why_for_status(res.status)));
  });
}

bool ScoreServer::bind(std::string& error) {
  if (options_.port == 0) {
    // Port 0 lets the system choose, and port_ then holds the port it chose.
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ > 0) return true;
  } else if (http_->bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
    return true;
  }
  error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
  return false;
}

// Blocks until stop(), and needs a successful bind() first.
void ScoreServer::run() { http_->listen_after_bind(); }

void ScoreServer::stop() { http_->stop(); }

}  // namespace vk::server
