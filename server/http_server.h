// The score server on HTTP (cpp-httplib): the API of server/api.h and, when given a folder, the web
// build's page from the same address. Requests are bounded in size and time; the handlers run on the
// library's pool of threads, so replays spread over the machine's cores.
#pragma once

#include <memory>
#include <string>

#include "server/api.h"

namespace httplib {
class Server;
}

namespace vk::server {

struct ServerOptions {
  std::string db = "sqlite:vulknogg.db";
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::string web_dir;
  int threads = 0;  // 0: one per core
  // Behind a load balancer the client's address is the last one it added to X-Forwarded-For.
  bool trust_forwarded_for = false;
  ApiConfig api;
};

class ScoreServer {
 public:
  // Opens the database and makes its schema; throws DbError when it cannot.
  explicit ScoreServer(ServerOptions options);
  ~ScoreServer();
  // Binds the address; false with a sentence in `error`.
  bool bind(std::string& error);
  int port() const { return port_; }
  // Serves until stop() (from another thread or a signal handler's thread).
  void run();
  void stop();

 private:
  void routes();

  ServerOptions options_;
  DbPool pool_;
  Api api_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
};

// The options of the server's command line; false with a sentence in `error`.
bool parse_server_options(int argc, char** argv, ServerOptions& out, std::string& error, bool& help);
std::string server_usage();

}  // namespace vk::server
