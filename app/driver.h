// The frame driver: what every backend shares of running the game. It builds the world for a set of
// options and starts its first room (the menu, or a run as `--start` asks), then plays frames one at a
// time, feeding scripted input and writing dumps and screenshots around each one. It talks to the
// `Canvas` interface only; opening a window, pacing frames and polling real input stay with the
// backend's own program. The desktop program, the tests' fixture and the benchmarks all start and step
// the game through here.
#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run_watch.h"
#include "app/script_input.h"
#include "platform/save_lock.h"
#include "platform/world.h"

namespace vk {

// The world's configuration for the command line's options (the seed drawn from the clock when none
// was given) and a save folder that already exists.
WorldConfig world_config(const Options& options, const std::string& save_dir);

// Takes the save folder for this copy of the game: its lock, and once it is held the removal of what a
// kill in the middle of a write left there. When another copy holds the folder, `config.saving` goes
// off and false is returned: this copy plays on, reads the folder and writes nothing into it.
bool claim_save_folder(SaveFolderLock& lock, WorldConfig& config);

// Starts the first room: with `start_mode` 0 the menu; otherwise progress is loaded as the menu loads
// it and New_room starts with that game_mode.
void start_game(World& world, int start_mode);

class FrameDriver {
 public:
  // Plays `world` on `canvas`. Dumps and screenshots follow `options`; scripted input comes from
  // `script` when there is one. Neither is owned; both must outlive the driver.
  // Screenshots that cannot be saved are reported on `err`, one sentence each, when it is given.
  FrameDriver(World& world, Canvas& canvas, const Options& options = {}, InputScript* script = nullptr,
              std::ostream* err = nullptr);
  // False when the dump file could not be opened; `error()` says why in one sentence.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Runs one frame. Headless, the screen is drawn only on frames that are saved as screenshots.
  void run_one();
  // Runs frames until `frames` have run in all or the game quits.
  void run_until(long frames);
  // --control: commands from `in`, each answered on `out` by its output and "ok" or "error: ...".
  // False when the commands could not be read (said on `err`): the program then fails.
  bool run_control(std::istream& in, std::ostream& out);
  // Events queued by --control at most, so that a flood of commands cannot exhaust memory.
  static constexpr std::size_t kMaxQueuedEvents = 100000;
  // The dump's closing line, unless the last frame was just dumped. False when a dump line or a
  // screenshot could not be written or a screenshot's frame never ran (each said on `err`).
  bool finish();

  World& world() { return world_; }

  // The frames run so far, of the game and of the runs watched on its boards.
  long frames_run() const { return ticks_; }
  // Input from the player: the game's, or the watch's while a board's run is watched (app/run_watch.h),
  // which then takes the player's input in place of the game.
  void queue_input(const InputEvent& e);
  // The world on the screen: the watched run's while there is one, the game's otherwise.
  World& shown_world() { return watch_ ? watch_->world() : world_; }
  bool watching() const { return watch_ != nullptr; }
  // The dump line of now (the watched run's while there is one).
  std::string dump_now() { return current_dump_line(); }
  // The sound device a watched run plays on (none by default).
  void set_watch_audio(AudioBackend* audio) { watch_audio_ = audio; }

 private:
  void dump_line();
  std::string current_dump_line();
  void start_watch();
  void run_watch_frame(bool shot);
  // Pictures the canvas could not write go to the world's save report, as failed saves do.
  void report_failed_writes();

  World& world_;
  Canvas& canvas_;
  Options options_;
  InputScript* script_;
  std::set<long> shot_frames_;
  std::ofstream dump_;
  long last_dumped_ = -1;
  std::string error_;
  bool failed_ = false;
  std::ostream* err_;
  long ticks_ = 0;
  std::unique_ptr<RunWatch> watch_;
  std::vector<InputEvent> watch_input_;
  AudioBackend* watch_audio_ = nullptr;
  NullAudioBackend no_sound_;
};

}  // namespace vk
