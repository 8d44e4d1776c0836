// vulknogg: the game's program. See README.md for the command line.
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/options.h"
#include "app/stop_signals.h"

int main(int argc, char** argv) {
  // A file-size limit reached must fail the write, which is told like any other, not end the game.
  std::signal(SIGXFSZ, SIG_IGN);
  vk::catch_stop_signals();
  std::vector<std::string> args(argv + 1, argv + argc);
  vk::Options options;
  std::string error;
  if (!vk::parse_options(args, options, error)) {
    std::cerr << "vulknogg: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << vk::usage_text();
    return 0;
  }
  if (options.version) {
    std::cout << "vulknogg " << VULKNOGG_VERSION << "\n";
    return 0;
  }
  try {
    return vk::run_game(options, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vulknogg: " << e.what() << ".\n";
    return 1;
  }
}
