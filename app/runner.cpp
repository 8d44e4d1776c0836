/*
 * Turns the command line's options into a running game and an exit code. run_game loads the input
 * script, prepares the save folder and SDL, builds a canvas on a window or a headless target,
 * makes the world and starts a room. One of three loops then drives the frames: commands on
 * standard input, a headless run to a frame count, or a window loop paced by the clock. All of
 * them step through FrameDriver, which feeds scripted input before each frame and takes
 * screenshots and dumps after it. Teardown order matters: the world goes before the canvas and
 * audio it uses, and those go before SDL is shut down.
 */
#include "app/runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "app/kinds.h"
#include "app/script_input.h"
#include "board/globals.h"
#include "frontend/menu.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_headless.h"
#include "platform/sdl/sdl_window.h"

namespace vk {
namespace {

// Creates each folder of the path in turn, so "a/b//c" tries "a/", "a/b/" and "a/b/c/"; a leading
// slash is kept and empty parts are skipped. An empty path creates nothing and fails at the final
// stat.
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
  // mkdir also answers EEXIST when a plain file holds the name, so only this check proves that the
  // path is a folder.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Plays the frames: one call per frame, with scripted input, dumps and screenshots around it.
class FrameDriver {
 public:
  // A dump file that cannot be opened clears ok_, which run_game must test before it runs a frame.
  // The world, canvas, options and script are held by reference and must outlive the driver.
  FrameDriver(World& world, SdlCanvas& canvas, const Options& options, InputScript& script, std::ostream& err)
      : world_(world), canvas_(canvas), options_(options), script_(script), err_(err) {
    for (const auto& s : options.screenshots) shot_frames_.insert(s.frame);
    if (!options.dump_file.empty()) {
      dump_.open(options.dump_file, std::ios::trunc);
      if (!dump_) ok_ = false, err_ << "vulknogg: cannot write the dump file \"" << options.dump_file << "\".\n";
    }
  }
  bool ok() const { return ok_; }

  // Runs one frame; `show` presents it in the window.
  void run_one(bool headless) {
    // The count is read before the frame runs, so input and screenshots go by the number of frames
    // already played. The dump test below uses f + 1: with dump_every at 30, lines come after the
    // frames where f is 29, 59 and so on.
    const long f = world_.frames_run();
    script_.feed(world_, f);
    const bool shot = shot_frames_.count(f) != 0;
    // Without a window the screen drawing is thrown away, except on a frame that has a screenshot
    // to save.
    canvas_.set_discard_screen(headless && !shot);
    world_.frame(&canvas_);
    for (const auto& s : options_.screenshots)
      if (s.frame == f && !canvas_.save_screen_png(s.path))
        err_ << "vulknogg: could not save the screenshot \"" << s.path << "\".\n";
    if (dump_ && options_.dump_every > 0 && (f + 1) % options_.dump_every == 0) dump_line();
  }
  void dump_line() {
    if (!dump_) return;
    dump_ << world_.dump_line() << "\n";
    // Flushed line by line, so that a reader can follow the dump while the game runs.
    dump_.flush();
    last_dumped_ = world_.frames_run();
  }
  // The dump's closing line, unless the last frame was just dumped.
  void finish() {
    if (dump_ && last_dumped_ != world_.frames_run()) dump_line();
  }

 private:
  World& world_;
  SdlCanvas& canvas_;
  const Options& options_;
  InputScript& script_;
  std::ostream& err_;
  std::set<long> shot_frames_;
  std::ofstream dump_;
  // The frame count at the last dump. It starts at -1, which no count equals, so finish() writes a
  // line even when no frame was dumped.
  long last_dumped_ = -1;
  bool ok_ = true;
};

// --control: commands on standard input, each answered by its output and "ok" or "error: ...".
void run_control(World& world, FrameDriver& driver, InputScript& script, bool headless, const Options& options) {
  std::string line;
  // The loop ends on "quit", at the end of the input, or after a step in which the world asked to
  // quit. std::endl flushes each answer, because the other side may be waiting for it before it
  // sends more.
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty()) continue;
    if (command == "quit") {
      std::cout << "ok" << std::endl;
      return;
    }
    if (command == "dump") {
      std::cout << world.dump_line() << "\nok" << std::endl;
      continue;
    }
    if (command == "step") {
      // A bare "step" runs one frame. The end pointer must reach the end of the word, so "3x" is
      // refused; "step 0" is accepted and runs nothing.
      long n = 1;
      std::string rest;
      if (words >> rest) {
        char* end = nullptr;
        n = std::strtol(rest.c_str(), &end, 10);
        if (end != rest.c_str() + rest.size() || n < 0 || n > 1000000) {
          std::cout << "error: step takes a whole number of frames" << std::endl;
          continue;
        }
      }
      for (long i = 0; i < n && !world.quit_requested(); ++i) {
        driver.run_one(headless);
        // Reaching the frame limit cuts the step short, and it is still answered with "ok".
        if (options.frames >= 0 && world.frames_run() >= options.frames) break;
      }
      std::cout << "ok" << std::endl;
      if (world.quit_requested()) return;
      continue;
    }
    // Any other line is read as a script event. It is filed under the current frame count, the
    // number the next run_one reads, so it takes effect on the next step.
    std::vector<std::pair<int, ScriptEvent>> events;
    std::string error;
    if (!InputScript::parse_event(line, events, error)) {
      std::cout << "error: " << error << std::endl;
      continue;
    }
    script.add(world.frames_run(), events);
    std::cout << "ok" << std::endl;
  }
}

}  // namespace

// A variable that is set but empty counts as unset; with neither one usable, saves go to the
// current folder.
std::string default_save_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vulknogg";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vulknogg";
  return ".";
}

// Returns 0 for a normal run, 1 when the save folder, SDL, the window, the renderer or the dump
// file fails, and 2 for an input script that does not load. 3 means assets were missing while
// VULKNOGG_STRICT_ASSETS was set.
int run_game(const Options& options, std::ostream& err) {
  InputScript script;
  if (!options.input_file.empty()) {
    std::string error;
    if (!script.load(options.input_file, error)) {
      err << "vulknogg: " << options.input_file << ": " << error << ".\n";
      return 2;
    }
  }
  const std::string save_dir = options.save_dir.empty() ? default_save_dir() : options.save_dir;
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

  WorldConfig config;
  config.os = options.platform;
  config.display_w = options.display_w;
  config.display_h = options.display_h;
  config.save_dir = save_dir;
  // A given seed is passed on as it is; otherwise the steady clock's count stands in, so that runs
  // differ.
  config.seeded = options.seeded;
  config.seed = options.seeded ? options.seed
                               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());

  const double aspect = static_cast<double>(config.display_w) / config.display_h;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<HeadlessTarget> target;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    // The target is 1280 high and at least 700 wide: a 1080 by 1920 display gives 720, while a 1
    // to 2 display would give 640 and is widened to 700.
    target = std::make_unique<HeadlessTarget>(static_cast<int>(1280 * std::max(aspect, 700.0 / 1280)), 1280);
    renderer = target->renderer();
  } else {
    window = std::make_unique<SdlWindow>(aspect, error);
    if (!window->ok()) {
      err << "vulknogg: cannot open a window: " << error << " Use --headless to run without a display.\n";
      sdl_quit_libraries();
      return 1;
    }
    renderer = window->renderer();
  }
  if (!renderer) {
    err << "vulknogg: cannot draw: " << SDL_GetError() << "\n";
    sdl_quit_libraries();
    return 1;
  }

  int exit_code = 0;
  {
    // The canvas, audio, world and driver live in this block, so they are gone before the target
    // or window that supplies the renderer is released.
    const AssetRegistry& assets = AssetRegistry::builtin();
    SdlCanvas canvas(renderer, assets);
    if (window) {
      int w, h;
      window->drawable_size(w, h);
      canvas.set_output(w, h);
      canvas.set_present(true);
    } else {
      canvas.set_output(target->width(), target->height());
    }
    std::unique_ptr<AudioBackend> audio_backend;
    if (headless)
      audio_backend = std::make_unique<NullAudioBackend>();
    else
      audio_backend = std::make_unique<SdlAudioBackend>(assets);

    auto world = make_game_world(config, *audio_backend, options.services, window.get());
    world->set_canvas(&canvas);
    // A start mode skips the menu room, so the menu's progress is loaded here and the mode is set
    // before the room starts.
    if (options.start_mode > 0) {
      load_menu_progress(*world);
      static_cast<Globals&>(world->state()).game_mode = options.start_mode;
      world->start("New_room");
    } else {
      world->start("Main_Room");
    }

    FrameDriver driver(*world, canvas, options, script, err);
    if (!driver.ok()) {
      exit_code = 1;
    } else if (options.control) {
      run_control(*world, driver, script, headless, options);
    } else if (headless) {
      // A negative count means no limit in the other loops; here it becomes one frame, so that a
      // headless run ends by itself.
      const long frames = options.frames < 0 ? 1 : options.frames;
      while (world->frames_run() < frames && !world->quit_requested()) driver.run_one(true);
    } else {
      using clock = std::chrono::steady_clock;
      // About 30 frames a second. The deadline moves by this fixed step, not from the time of
      // waking, so small oversleeps do not add up.
      const auto frame_time = std::chrono::microseconds(33333);
      auto next = clock::now();
      bool running = true;
      while (running && !world->quit_requested()) {
        if (options.frames >= 0 && world->frames_run() >= options.frames) break;
        std::vector<InputEvent> events;
        // When poll returns false, the current frame still runs and the loop ends after it.
        running = window->poll(events, canvas, world->view_x());
        for (const auto& e : events) world->queue_input(e);
        if (window->take_resized()) {
          int w, h;
          window->drawable_size(w, h);
          canvas.set_output(w, h);
        }
        driver.run_one(false);
        next += frame_time;
        // A frame that is late by up to four frame times, about 133 ms, skips the sleep, so the
        // loop catches up.
        const auto now = clock::now();
        if (next > now)
          std::this_thread::sleep_until(next);
        else if (now - next > frame_time * 4)
          next = now;  // fell far behind (a stall): don't race to catch up
      }
    }
    // Needs the world alive, since the closing line is read from it.
    driver.finish();
    const auto& missing = assets.missing();
    if (!missing.empty() && std::getenv("VULKNOGG_STRICT_ASSETS")) {
      err << "vulknogg: assets with no picture or sound:";
      for (const auto& m : missing) err << " " << m;
      err << "\n";
      exit_code = 3;
    }
    // Dropped by hand while the canvas, audio backend and window it was given still exist.
    world.reset();
  }
  target.reset();
  window.reset();
  sdl_quit_libraries();
  return exit_code;
}

}  // namespace vk
