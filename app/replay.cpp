/*
 * Plays a recorded run again with a null canvas and null audio, and reports how it ended and with
 * what score. replay_run puts the saved progress into a scratch folder, builds an offline world
 * whose text measures and services answer from the record, and lets start_recorded_run restore the
 * state. It then queues each input before the frame it belongs to, until the run ends or the
 * frames are used up. The tap and the state must be in place before the room starts.
 */
#include "app/replay.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "app/kinds.h"
#include "base/globals.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "platform/ini_file.h"
#include "platform/null_canvas.h"
#include "runend/results.h"

namespace vk {
namespace {

// Draws nothing and answers each text measure the record holds as the machine that played the run
// answered it; texts it does not hold (those only drawing asks for) are measured as the null canvas does.
class RecordedMeasures : public NullCanvas {
 public:
  explicit RecordedMeasures(const std::vector<TextMeasure>& measures) {
    // emplace keeps the first value if the record holds the same measure twice.
    for (const TextMeasure& m : measures) values_.emplace(std::make_tuple(m.width, m.font, m.text), m.value);
  }
  double text_width(const std::string& font, const std::string& s) override {
    auto it = values_.find(std::make_tuple(true, font, s));
    return it != values_.end() ? it->second : NullCanvas::text_width(font, s);
  }
  double text_height(const std::string& font, const std::string& s) override {
    auto it = values_.find(std::make_tuple(false, font, s));
    return it != values_.end() ? it->second : NullCanvas::text_height(font, s);
  }

 private:
  std::map<std::tuple<bool, std::string, std::string>, double> values_;
};

// The game services as the run's rules saw them (there or not, reporting on every platform or on
// Android only); nothing they are told goes anywhere.
class QuietServices : public GameServices {
 public:
  QuietServices(bool available, bool everywhere) : available_(available), everywhere_(everywhere) {}
  bool available() override { return available_; }
  bool signed_in() override { return available_; }
  void sign_in() override {}
  void post_score(const std::string&, double) override {}
  void unlock_achievement(const std::string&) override {}
  void increment_achievement(const std::string&, int) override {}
  void show_leaderboards() override {}
  void show_achievements() override {}
  bool serves_every_platform() const override { return everywhere_; }

 private:
  bool available_, everywhere_;
};

// Notices a room starting after the run's own: the run was left or restarted, with the score it had.
class EndWatch : public WorldTap {
 public:
  // The first start is the run's own, made by start_recorded_run; the second means the run was
  // left. The score is copied at once, and `left` keeps later starts from overwriting it.
  void room_starting(World& world, const std::string&) override {
    if (++starts_ > 1 && !left) {
      left = true;
      score = static_cast<Globals&>(world.state()).skoras;
    }
  }
  void input_queued(World&, const InputEvent&) override {}
  bool left = false;
  double score = 0;

 private:
  int starts_ = 0;
};

}  // namespace

std::unique_ptr<GameServices> quiet_services(bool available, bool everywhere) {
  return std::make_unique<QuietServices>(available, everywhere);
}

// mkdtemp puts a unique name in place of the X's and makes the folder; if it fails, path_ stays
// empty, which replay_run checks.
ReplayFolder::ReplayFolder(const std::string& parent) {
  std::string pattern = (parent.empty() ? std::string("/tmp") : parent) + "/vulknogg-replay-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ReplayFolder::~ReplayFolder() {
  // With an error code remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// The state is restored before start, so that the room begins from it. The mode is set on its own
// because it is not in the table of globals.
void start_recorded_run(World& world, const RunRecord& r) {
  Globals& g = static_cast<Globals&>(world.state());
  restore_globals(r.globals, g);
  g.game_mode = r.mode;
  world.bindings() = r.bindings;
  world.random().set_state(r.random);
  world.set_input_state(r.input);
  world.focus().set_shown(r.focus_shown);
  world.focus().set_chosen({r.focus_chosen.begin(), r.focus_chosen.end()});
  world.set_next_instance_id(r.next_instance);
  world.particles().set_next_id(r.next_particle);
  for (const InputEvent& e : r.pending) world.queue_input(e);
  world.start("New_room");
}

ReplayResult replay_run(const RunRecord& r, const std::string& scratch_dir, std::int32_t max_frames,
                        std::string* final_dump) {
  ReplayResult result;
  ReplayFolder folder(scratch_dir);
  if (folder.path().empty()) {
    result.error = "no scratch folder could be made in \"" + scratch_dir + "\"";
    return result;
  }
  // Written before the world is made with this folder as its save_dir; empty progress writes no
  // file.
  if (!r.savedata.empty() && !write_file_atomically(folder.path() + "/savedata.ini", r.savedata, &result.error))
    return result;

  WorldConfig config;
  config.os = r.platform;
  config.display_w = r.display_w;
  config.display_h = r.display_h;
  config.touch = r.touch;
  config.browser = r.browser;
  config.save_dir = folder.path();
  config.seed = r.random.seed;
  config.seeded = true;
  NullAudioBackend audio;
  RecordedMeasures canvas(r.measures);
  {
    auto world = make_game_world(config, audio, ServiceMode::offline);
    world->services().game = quiet_services(r.services_available, r.services_everywhere);
    auto watch_owned = std::make_unique<EndWatch>();
    EndWatch& watch = *watch_owned;
    world->set_tap(std::move(watch_owned));
    world->set_canvas(&canvas);
    start_recorded_run(*world, r);

    const Globals& g = static_cast<const Globals&>(world->state());
    const std::int32_t frames = std::min(r.frames, max_frames);
    // decode_inputs gives frames that never go back, so one index moving forward finds the inputs
    // of each frame, several on the same frame included.
    std::size_t next = 0;
    result.end = "unfinished";
    for (std::int32_t f = 0; f < frames; ++f) {
      while (next < r.inputs.size() && r.inputs[next].frame == f) world->queue_input(r.inputs[next++].event);
      world->frame(&canvas);
      result.frames = f + 1;
      // The order of the three checks decides the result. A run that was left is settled first,
      // without looking at the objects of the new room; then a missing hero counts before a
      // victory in the same frame.
      if (watch.left) {
        result.end = "left";
        result.score = watch.score;
        break;
      }
      if (!world->exists<Hero_object>()) {
        const kontroleris* c = world->first<kontroleris>();
        result.end = c && c->timed_mode() && c->time_left <= 0 ? "time" : "defeat";
        break;
      }
      if (world->exists<Replay>()) {
        result.end = "victory";
        break;
      }
    }
    if (result.end != "left") result.score = g.skoras;
    if (final_dump) *final_dump = world->dump_line();
    // The world goes while the canvas, the audio and the folder it was given still exist. `g` and
    // `watch` refer into it, so the score and the dump are taken above.
    world.reset();
  }
  // Says that the replay was carried out, not how the run went: "unfinished" comes with it too.
  result.ok = true;
  return result;
}

}  // namespace vk
