/*
 * Runs one whole session, from the options to an exit code. Input script, save folder and SDL are
 * made ready first, as each can still end the program with one sentence; then come the window,
 * canvas, audio, world and driver, each built from the ones before. A control session, a headless
 * run and a windowed loop all step the same FrameDriver, and all end in its finish(). Teardown
 * goes the other way: the world first, then what it drew and sounded on, then the window, and SDL
 * last.
 */
#include "app/desktop.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "app/driver.h"
#include "app/kinds.h"
#include "app/scenes.h"
#include "app/score_services.h"
#include "app/stop_signals.h"
#include "assets/game_assets.h"
#include "platform/curl/curl_http.h"
#include "platform/pacer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"

namespace vk {
namespace {

// Makes each missing folder from the top down: "/a/b" tries "/a/" and then "/a/b/". An existing
// name is no failure, and empty parts from doubled slashes are skipped. EEXIST does not tell a
// folder from a plain file, so the closing stat decides; it also makes an empty path fail.
bool make_dirs(const std::string& path) {
  std::string partial;
  std::stringstream ss(path);
  std::string part;
  if (!path.empty() && path[0] == '/') partial = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A scene's scratch save folder: made new for this run, private to the user (mkdtemp), so that no
// other user of the machine can plant it or a link in its place, and removed when the run is over.
struct ScratchDir {
  std::string path;
  // An empty path means make() was not called or failed, so nothing is removed. The error code
  // overload keeps a failed removal from throwing out of the destructor.
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  bool make() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : tmp) / "vulknogg-scene-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards. It is copied to path only on success, which keeps the destructor to a folder
    // this run made.
    if (!::mkdtemp(pattern.data())) return false;
    path = pattern;
    return true;
  }
};

}  // namespace

// A variable that is set but empty counts as unset, so XDG_DATA_HOME="" falls through to HOME, and
// with neither the current folder is used.
std::string default_save_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vulknogg";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vulknogg";
  return ".";
}

// Returns 2 for an input script that does not load, 1 for a failed start or run, and 3 when strict
// asset checking finds something missing, which replaces an earlier code.
int run_game(const Options& options, std::ostream& err) {
  InputScript script;
  if (!options.input_file.empty()) {
    std::string error;
    if (!script.load(options.input_file, error)) {
      err << "vulknogg: " << options.input_file << ": " << error << ".\n";
      return 2;
    }
  }
  // A scene marks progress in its save folder: without --save-dir it plays in a scratch one, never the
  // player's.
  ScratchDir scratch;
  if (options.save_dir.empty() && !options.scene.empty() && !scratch.make()) {
    err << "vulknogg: cannot make a scratch save folder for the scene: " << std::strerror(errno) << ".\n";
    return 1;
  }
  const std::string save_dir = !options.save_dir.empty() ? options.save_dir
                               : scratch.path.empty()    ? default_save_dir()
                                                         : scratch.path;
  if (!make_dirs(save_dir)) {
    err << "vulknogg: cannot use the save folder \"" << save_dir << "\".\n";
    return 1;
  }

  const bool headless = options.headless;
  std::string error;
  if (!sdl_init_libraries(!headless, error)) {
    err << "vulknogg: " << error << (headless ? "\n" : " Use --headless to run without a display.\n");
    return 1;
  }

  WorldConfig config = world_config(options, save_dir);
  // A window on a touch screen is played by finger: its texts speak of swipes only.
  config.touch = !headless && SDL_GetNumTouchDevices() > 0;
  SaveFolderLock lock;
  // This has to come before the window is made: a folder held by another copy turns config.saving
  // off, and the window is given that flag together with the path of its own settings file.
  if (!claim_save_folder(lock, config))
    err << "vulknogg: another copy of the game is using the save folder \"" << save_dir
        << "\"; this one plays on without saving.\n";

  const double aspect = static_cast<double>(config.display_w) / config.display_h;
  std::unique_ptr<SdlWindow> window;
  if (!headless) {
    RendererWish wish = RendererWish::automatic;
    parse_renderer(options.renderer, wish);
    window = std::make_unique<SdlWindow>(aspect, error, save_dir + "/window.ini", options.fullscreen, config.saving,
                                         wish);
    if (!window->ok()) {
      err << "vulknogg: cannot open a window: " << error << " Use --headless to run without a display.\n";
      sdl_quit_libraries();
      return 1;
    }
  }

  // Lives outside the block below so that it survives it; the canvas, audio backend and driver are
  // destroyed at the block's closing brace, while the window and SDL are still up.
  int exit_code = 0;
  {
    const AssetRegistry& assets = game_assets();
    std::unique_ptr<SdlCanvas> canvas_kept;
    if (window) {
      canvas_kept = window_canvas(*window, assets);
    } else {
      // Drawn in memory; the screen's shape: 1280 high, or 700 wide on displays taller than that.
      const bool tall = aspect < 700.0 / 1280;
      // A 1080 by 2400 display has aspect 0.45, below 700/1280 (about 0.547), and gets 700 by
      // 1556; a 720 by 1280 one has 0.5625 and gets 720 by 1280. The canvas is thus never narrower
      // than 700 by this rule.
      canvas_kept = tall ? SdlCanvas::in_memory(700, static_cast<int>(std::lround(700 / aspect)), assets)
                         : SdlCanvas::in_memory(static_cast<int>(1280 * aspect), 1280, assets);
    }
    SdlCanvas& canvas = *canvas_kept;
    std::unique_ptr<AudioBackend> audio_backend;
    if (headless)
      audio_backend = std::make_unique<NullAudioBackend>();
    else
      audio_backend = std::make_unique<SdlAudioBackend>(assets);

    auto world = make_game_world(config, *audio_backend, program_services(options), window.get());
    world->set_reduce_motion_asked(options.reduce_motion);
    if (window) world->set_fullscreen_handler([&window] { window->set_fullscreen(!window->fullscreen()); });
    if (std::string online_error; !use_configured_score_server(*world, options, make_curl_transport, online_error))
      err << "vulknogg: " << online_error << "; playing without the score server.\n";
    world->set_canvas(&canvas);
    // A scene that start_scene turns down falls through to the ordinary start.
    if (options.scene.empty() || !start_scene(*world, options.scene)) start_game(*world, options.start_mode);

    FrameDriver driver(*world, canvas, options, &script, &err);
    driver.set_watch_audio(audio_backend.get());
    if (!driver.ok()) {
      err << "vulknogg: " << driver.error() << "\n";
      exit_code = 1;
    } else if (options.control) {
      if (!driver.run_control(std::cin, std::cout)) exit_code = 1;
    } else if (headless) {
      driver.run_until(options.frames < 0 ? 1 : options.frames);
    } else {
      FramePacer pacer;
      // With presents held, a frame drawn by run_one() reaches the screen only at present_held(),
      // after the pacer's wait, so pictures appear at the paced moment rather than whenever
      // drawing ends.
      canvas.hold_presents(true);
      bool running = true;
      while (running && !world->quit_requested() && !stop_requested()) {
        if (options.frames >= 0 && driver.frames_run() >= options.frames) break;
        // A watched run stands on the screen in place of the game, and takes the player's input.
        World& shown = driver.shown_world();
        std::vector<InputEvent> events;
        window->set_text_mode(shown.text_wanted());
        running = window->poll(events, canvas, shown.view_x(), shown.view_y());
        for (const auto& e : events) driver.queue_input(e);
        world->type_text(window->take_text());
        if (window->take_exposed()) canvas.show_again();
        if (window->take_resized()) {
          int w, h;
          window->drawable_size(w, h);
          canvas.set_output(w, h);
        }
        driver.run_one();
        pacer.wait_for_slot();
        canvas.present_held();
      }
    }
    // Called on every path, even after a driver that failed to open its dump file, and before the
    // world goes, since it reports failed writes to the world. A code set earlier is kept.
    if (!driver.finish() && exit_code == 0) exit_code = 1;
    const auto& missing = assets.missing();
    if (!missing.empty() && std::getenv("VULKNOGG_STRICT_ASSETS")) {
      err << "vulknogg: assets with no picture or sound:";
      for (const auto& m : missing) err << " " << m;
      err << "\n";
      exit_code = 3;
    }
    // The world is destroyed while the canvas, audio backend and window it was given still exist.
    // The driver holds a reference to it, so no frame may be run past this point.
    world.reset();
  }
  window.reset();
  sdl_quit_libraries();
  return exit_code;
}

}  // namespace vk
