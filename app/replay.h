// Plays a run's record again, headless: a world of the game with no drawing and no real services, in
// a save folder of its own holding the record's savedata.ini, started exactly as the run started, fed
// the record's inputs at their frames, until the run ends or the record's frames are spent. What it
// reports is what the run reached, whatever the record claims.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/run_record.h"

namespace vk {

struct ReplayResult {
  bool ok = false;     // false: the replay could not be set up (`error` says why)
  std::string error;
  double score = 0;    // the run's score when it ended (or when its frames were spent)
  std::int32_t frames = 0;
  // How the run ended: "defeat" (a blast), "time" (the clock), "victory" (the results screen after a
  // victory), "left" (the room was left or restarted), or "unfinished" when its frames ran out first.
  std::string end;
  bool ended() const { return ok && end != "unfinished"; }
};

// Plays `record`, at most `max_frames` frames (and never more than the record's own). The private
// save folder is made under `scratch_dir` and removed afterwards. Safe to call from several threads at
// once, each with its own record.
// With `final_dump`, the world's dump line at the end is kept there (tests compare it with the game's).
ReplayResult replay_run(const RunRecord& record, const std::string& scratch_dir,
                        std::int32_t max_frames = RecordLimits::kMaxFrames, std::string* final_dump = nullptr);

// The game services as a replayed run's rules saw them (there or not, reporting on every platform or
// on Android only); nothing they are told goes anywhere.
std::unique_ptr<GameServices> quiet_services(bool available, bool everywhere);

// A save folder of a replay's own under `parent` ("" for /tmp), private to the user and removed with it.
class ReplayFolder {
 public:
  explicit ReplayFolder(const std::string& parent);
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  // Empty when none could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Sets a world up as the record's run started (globals, generator, finger, focus, numbering, queued
// input) and starts the play room. The world must be the game's, fresh, with the record's platform and
// display. Used by the replay and by whatever plays a record back on screen.
void start_recorded_run(World& world, const RunRecord& record);

}  // namespace vk
