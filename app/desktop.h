// Runs the game for the command line: builds the world and its platform parts (a window, or headless
// drawing), feeds scripted input or control commands, paces frames, and writes dumps and screenshots.
#pragma once

#include <iosfwd>
#include <string>

#include "app/options.h"

namespace vk {

// Runs the game; returns the process exit code. Errors are one sentence on `err`.
int run_game(const Options& options, std::ostream& err);
// The user's data folder for saved progress.
std::string default_save_dir();

}  // namespace vk
