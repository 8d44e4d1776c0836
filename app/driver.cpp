#include "app/driver.h"

#include <chrono>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/control_lines.h"
#include "app/stop_signals.h"
#include "base/globals.h"
#include "frontend/menu.h"
#include "platform/bindings.h"
#include "platform/pending_files.h"
#include "platform/safe_file.h"
#include "runend/local_scores.h"
#include "runend/own_services.h"
#include "runend/share_buttons.h"

namespace vk {

WorldConfig world_config(const Options& options, const std::string& save_dir) {
  WorldConfig config;
  config.os = options.platform;
  config.display_w = options.display_w;
  config.display_h = options.display_h;
  config.save_dir = save_dir;
  config.seeded = options.seeded;
  config.seed = options.seeded
                    ? options.seed
                    : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return config;
}

bool claim_save_folder(SaveFolderLock& lock, WorldConfig& config) {
  switch (lock.take(config.save_dir)) {
    case SaveFolderLock::State::held:
      // Only the copy that holds the folder writes in it, so no other writer's file is taken for a
      // leftover.
      remove_stale_temporaries(config.save_dir, {"savedata.ini", "window.ini", kResultsPicture, kVictoryPicture,
                                                 kAchievementsFile, kLeaderboardsFile});
      return true;
    case SaveFolderLock::State::held_elsewhere:
      config.saving = false;
      return false;
    case SaveFolderLock::State::unavailable:
      return true;  // saving goes on, and its failures are told as they come
  }
  return true;
}

void start_game(World& world, int start_mode) {
  if (start_mode <= 0) {
    world.start("Main_Room");
    return;
  }
  load_menu_progress(world);
  static_cast<Globals&>(world.state()).game_mode = start_mode;
  world.start("New_room");
}

FrameDriver::FrameDriver(World& world, Canvas& canvas, const Options& options, InputScript* script, std::ostream* err)
    : world_(world), canvas_(canvas), options_(options), script_(script), err_(err), ticks_(world.frames_run()) {
  for (const auto& s : options_.screenshots) shot_frames_.insert(s.frame);
  if (!options_.dump_file.empty()) {
    dump_.open(options_.dump_file, std::ios::trunc);
    if (!dump_) error_ = "cannot write the dump file \"" + options_.dump_file + "\".";
  }
}

void FrameDriver::queue_input(const InputEvent& e) {
  if (!watch_) return world_.queue_input(e);
  InputEvent in = e;
  // A key by its name means to the watch what the player's bindings say it means in the game.
  if (e.type == InputEvent::Type::key && !e.input.empty()) {
    const Heard h = hear_input(world_.bindings(), e.input, e.up);
    if (h.what != Heard::What::key) return;
    in.key = h.key;
    in.input.clear();
    in.up = false;
  }
  watch_input_.push_back(in);
}

void FrameDriver::run_one() {
  const long f = ticks_++;
  const bool shot = shot_frames_.count(f) != 0;
  canvas_.set_discard_screen(options_.headless && !shot);
  if (watch_) {
    if (script_) {
      // Scripted input is the player's: its keys by name go through the bindings as a window's do.
      std::vector<InputEvent> scripted;
      script_->feed(watch_->world(), f, &scripted);
      for (const InputEvent& e : scripted) queue_input(e);
    }
    run_watch_frame(shot);
  } else {
    if (script_) script_->feed(world_, f);
    world_.frame(&canvas_);
    report_failed_writes();
    start_watch();
  }
  if (shot)
    for (const auto& s : options_.screenshots)
      if (s.frame == f && !canvas_.save_screen_png(s.path)) {
        failed_ = true;
        if (err_) *err_ << "vulknogg: could not save the screenshot \"" << s.path << "\".\n";
      }
  if (dump_.is_open() && options_.dump_every > 0 && (f + 1) % options_.dump_every == 0) dump_line();
}

void FrameDriver::start_watch() {
  OwnServices* own = own_services(world_);
  std::optional<WatchRequest> request = own ? own->take_watch_request() : std::nullopt;
  if (!request) return;
  std::string error;
  watch_ = RunWatch::start(*request, watch_audio_ ? *watch_audio_ : no_sound_, canvas_, error);
  if (!watch_) own->watch_failed(error);
}

void FrameDriver::run_watch_frame(bool shot) {
  std::vector<InputEvent> input;
  input.swap(watch_input_);
  watch_->frame(input, !options_.headless || shot);
  // What the watched run could not write was its own, in a folder that goes with it.
  for (const FailedWrite& f : canvas_.take_failed_writes()) watch_->world().save_report().save_failed(f.path, f.reason);
  if (!watch_->over()) return;
  watch_.reset();
  // The game goes on where it was, with its own volume and its whole picture.
  world_.audio().set_master_volume(world_.audio().master_volume());
  world_.set_canvas(&canvas_);
}

std::string FrameDriver::current_dump_line() {
  if (!watch_) return world_.dump_line();
  // The watched run's world, marked as one.
  const std::string line = watch_->world().dump_line();
  return "{\"watch\": " + watch_->dump_fields() + ", " + line.substr(1);
}

void FrameDriver::run_until(long frames) {
  while (ticks_ < frames && !world_.quit_requested() && !stop_requested()) run_one();
}

void FrameDriver::dump_line() {
  if (!dump_.is_open()) return;
  dump_ << current_dump_line() << "\n";
  dump_.flush();
  last_dumped_ = ticks_;
  if (!dump_) {
    // A full disk or a file that refuses writes: say so once and stop dumping.
    failed_ = true;
    if (err_) *err_ << "vulknogg: cannot write the dump file \"" << options_.dump_file << "\".\n";
    dump_.close();
  }
}

void FrameDriver::report_failed_writes() {
  for (const FailedWrite& f : canvas_.take_failed_writes()) world_.save_report().save_failed(f.path, f.reason);
}

bool FrameDriver::finish() {
  // Pictures still being written are finished first, so that a failure among them is told too.
  pending_files::wait_all();
  report_failed_writes();
  if (dump_.is_open() && last_dumped_ != ticks_) dump_line();
  for (const auto& s : options_.screenshots)
    if (s.frame >= ticks_) {
      failed_ = true;
      if (err_)
        *err_ << "vulknogg: the screenshot of frame " << s.frame << " (\"" << s.path
              << "\") was not taken: the run ended after " << ticks_ << " frames.\n";
    }
  return !failed_;
}

bool FrameDriver::run_control(std::istream& in, std::ostream& out) {
  ControlLineReader reader(in);
  std::string line;
  for (;;) {
    const ControlLineReader::Result got = reader.next(line);
    if (got == ControlLineReader::Result::end) break;
    if (got != ControlLineReader::Result::line) {
      out << "error: the command is too long" << std::endl;
      if (got == ControlLineReader::Result::flood) {
        if (err_) *err_ << "vulknogg: the commands on standard input have no line ends; stopping.\n";
        return false;
      }
      continue;
    }
    const ControlCommand c = parse_control_command(line);
    switch (c.kind) {
      case ControlCommand::Kind::none:
        continue;
      case ControlCommand::Kind::error:
        out << "error: " << (script_ ? c.error : "no scripted input") << std::endl;
        continue;
      case ControlCommand::Kind::quit:
        out << "ok" << std::endl;
        return true;
      case ControlCommand::Kind::dump:
        out << current_dump_line() << "\nok" << std::endl;
        continue;
      case ControlCommand::Kind::step:
        for (std::int64_t i = 0; i < c.frames && !world_.quit_requested() && !stop_requested(); ++i) {
          run_one();
          if (options_.frames >= 0 && ticks_ >= options_.frames) break;
        }
        out << "ok" << std::endl;
        if (world_.quit_requested() || stop_requested()) return true;
        continue;
      case ControlCommand::Kind::events:
        if (!script_) {
          out << "error: no scripted input" << std::endl;
        } else if (script_->queued() + c.events.size() > kMaxQueuedEvents) {
          out << "error: too many events are queued; step first" << std::endl;
        } else {
          script_->add(ticks_, c.events);
          out << "ok" << std::endl;
        }
        continue;
    }
  }
  if (stop_requested()) return true;
  // The input ended; a read that failed (rather than reaching its end) is an error.
  if (in.bad()) {
    if (err_) *err_ << "vulknogg: standard input could not be read.\n";
    return false;
  }
  return true;
}

}  // namespace vk
