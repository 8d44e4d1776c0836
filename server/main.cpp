// vulknogg-server: the score server. See README.md ("The score server").
#include <csignal>
#include <iostream>
#include <thread>

#include "server/http_server.h"

namespace {

// Set before the signal thread starts, which reads it to find the server to stop.
vk::server::ScoreServer* g_server = nullptr;

// A signal only wakes a thread of ours, which stops the server outside the handler.
void wait_for_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  int sig = 0;
  // sigwait takes a pending signal only if it is blocked, which main() arranges before any thread
  // starts.
  sigwait(&set, &sig);
  if (g_server) g_server->stop();
}

}  // namespace

int main(int argc, char** argv) {
  vk::server::ServerOptions options;
  std::string error;
  bool help = false;
  if (!vk::server::parse_server_options(argc, argv, options, error, help)) {
    std::cerr << "vulknogg-server: " << error << ".\n";
    // A bad command line exits with 2, a server that fails with 1.
    return 2;
  }
  if (help) {
    std::cout << vk::server::server_usage();
    return 0;
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // Threads inherit this mask, so it must be set before the server makes its own; otherwise a
  // signal could end the process at once.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Writing to a connection the client has closed then fails with an error and does not kill the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    vk::server::ScoreServer server(options);
    if (!server.bind(error)) {
      std::cerr << "vulknogg-server: " << error << ".\n";
      return 1;
    }
    g_server = &server;
    std::thread signals(wait_for_signals);
    signals.detach();
    std::cout << "vulknogg-server: listening on http://" << options.host << ":" << server.port() << "/" << std::endl;
    server.run();
    g_server = nullptr;
  } catch (const std::exception& e) {
    std::cerr << "vulknogg-server: " << e.what() << ".\n";
    return 1;
  }
  return 0;
}
