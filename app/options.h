// The program's command line. It is a contract: tests outside the code rely on every option.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/world.h"

namespace vk {

// The largest frame number the command line and scripts take: more than a year of play.
inline constexpr long kMaxFrame = 1000000000;
// Display sizes a real screen has.
inline constexpr int kMinDisplaySide = 200, kMaxDisplaySide = 10000;
inline constexpr double kMaxDisplayAspect = 4.0;

struct Screenshot {
  long frame = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  bool fullscreen = false;  // start the window in borderless fullscreen
  std::string renderer;     // "gl", "software", or "" to choose from the system (platform/sdl/renderer_choice.h)
  bool reduce_motion = false;  // calmer pictures for this run, whatever settings.ini says
  long frames = -1;         // -1: until the game quits (headless without --frames stops at once)
  std::string save_dir;
  bool seeded = false;
  std::uint64_t seed = 0;
  OsKind platform = OsKind::desktop;
  bool display_given = false;
  int display_w = 700, display_h = 1280;
  int start_mode = 0;  // 0: the menu
  std::string scene;   // a testing scene instead of the first room (app/scenes.h)
  ServiceMode services = ServiceMode::own;
  bool services_given = false;  // --services was given
  std::string input_file;
  bool control = false;
  std::string dump_file;
  long dump_every = 0;
  std::vector<Screenshot> screenshots;
  // The score server's address and the display name sent to it (both kept as settings of the save
  // folder once given); empty: as the settings say.
  std::string score_server;
  std::string player_name;
  bool help = false, version = false;
};

// Parses argv. On a bad option returns false with one sentence in `error`.
bool parse_options(const std::vector<std::string>& args, Options& out, std::string& error);
// The page's address parameters ?seed=, ?platform=, ?services= and ?scene=, read as the options of the
// same names: `parameter(name)` gives one's value ("" when absent). One the command line would refuse
// is left out, and its sentence added to `refused`.
void read_page_parameters(const std::function<std::string(const std::string&)>& parameter, Options& out,
                          std::vector<std::string>& refused);
std::string usage_text();
// The services the program plays with: those given, else the game's own on the desktop; a phone's
// platform (--platform) has no services of its own in this program, so there they are unavailable.
ServiceMode program_services(const Options& options);

}  // namespace vk
