/*
 * Builds the record of the run being played from the calls the world makes on its tap.
 * room_starting copies the start state into run_ and notes the starting frame, input_queued and
 * measured add to it while recording, and snapshot hands out a completed copy. Going past a limit
 * sets overflow_, which stops further additions until the next room starts, so complete() turns
 * false instead of a shortened record passing for a whole one.
 */
#include "app/run_capture.h"

#include "base/globals.h"
#include "platform/ini_file.h"

namespace vk {

// The listener holds `this`, so the object must stay at one address; attach makes it on the heap
// and moves just the pointer.
RunCapture::RunCapture()
    : tap_([this](bool width, const std::string& font, const std::string& text, double value) {
        measured(width, font, text, value);
      }) {}

RunCapture& RunCapture::attach(World& world) {
  std::unique_ptr<RunCapture> owned(new RunCapture());
  RunCapture& capture = *owned;
  world.set_tap(std::move(owned));
  return capture;
}

RunCapture* RunCapture::of(const World& world) { return dynamic_cast<RunCapture*>(world.tap()); }

Canvas* RunCapture::canvas_for(Canvas* canvas) {
  // With the tap as its own inner canvas, a forwarded call would recurse without end.
  if (canvas == &tap_) return canvas;
  tap_.set_inner(canvas);
  return &tap_;
}

void RunCapture::room_starting(World& world, const std::string& room) {
  // Comes before anything is reset, so the listener can still take the old run with snapshot(),
  // also when the play room restarts itself.
  if (recording_ && run_ended_) run_ended_(world);
  recording_ = room == "New_room";
  overflow_ = false;
  measures_.clear();
  if (!recording_) return;
  const Globals& g = static_cast<const Globals&>(world.state());
  RunRecord& r = run_;
  r = RunRecord{};
  r.platform = world.os();
  r.display_w = world.config().display_w;
  r.display_h = world.config().display_h;
  r.mode = g.game_mode;
  if (GameServices* gs = world.services().game.get()) {
    r.services_available = gs->available();
    r.services_everywhere = gs->serves_every_platform();
  }
  r.touch = world.config().touch;
  r.browser = world.config().browser;
  r.bindings = world.bindings();
  r.random = world.random().state();
  std::string text;
  bool truncated = false;
  if (read_regular_file(world.save_file("savedata.ini"), RecordLimits::kMaxSavedataBytes, text, truncated))
    r.savedata = std::move(text);
  // A save too large for a record (or a special file in its place) makes the run one that cannot be sent.
  if (truncated) overflow_ = true;
  r.globals = carried_globals(g);
  r.input = world.input();
  r.pending = world.pending_input();
  if (r.pending.size() > RecordLimits::kMaxPending) overflow_ = true;
  r.focus_shown = world.focus().shown();
  r.focus_chosen = world.focus().chosen();
  r.next_instance = world.next_instance_id();
  r.next_particle = world.particles().next_id();
  // Input frames count from here: with a start at 500, an event queued at 512 is stored as frame
  // 12.
  start_frame_ = world.frames_run();
}

void RunCapture::input_queued(World& world, const InputEvent& e) {
  if (!recording_ || overflow_) return;
  const long frame = world.frames_run() - start_frame_;
  if (frame >= RecordLimits::kMaxFrames) {
    overflow_ = true;
    return;
  }
  auto& inputs = run_.inputs;
  // Moves between two presses or releases of a frame only leave the finger where the last one put it.
  if (e.type == InputEvent::Type::move && !inputs.empty() && inputs.back().frame == frame &&
      inputs.back().event.type == InputEvent::Type::move) {
    inputs.back().event = e;
    return;
  }
  // Checked after the merge above, since replacing a move adds no entry.
  if (inputs.size() >= RecordLimits::kMaxInputs) {
    overflow_ = true;
    return;
  }
  inputs.push_back({static_cast<std::int32_t>(frame), e});
}

void RunCapture::measured(bool width, const std::string& font, const std::string& text, double value) {
  if (!recording_ || overflow_) return;
  auto key = std::make_tuple(width, font, text);
  if (measures_.count(key)) return;
  // The value test is a negated range so that NaN, which fails both comparisons, is refused too.
  if (measures_.size() >= RecordLimits::kMaxMeasures || font.empty() || font.size() > 64 || text.size() > 256 ||
      !valid_utf8(font) || !valid_utf8(text) || !(value >= 0 && value <= 100000)) {
    overflow_ = true;
    return;
  }
  measures_.emplace(std::move(key), value);
}

std::optional<RunRecord> RunCapture::snapshot(const World& world, double score) const {
  if (!recording_) return std::nullopt;
  RunRecord r = run_;
  for (const auto& [key, value] : measures_) r.measures.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), value});
  // With 120 frames run, the last input kept has frame 119 at most. Inputs are stored in frame
  // order, so dropping them from the back is enough.
  r.frames = static_cast<std::int32_t>(std::min<long>(world.frames_run() - start_frame_, RecordLimits::kMaxFrames));
  r.score = score;
  // Input queued for a frame still to come is no part of the run so far.
  while (!r.inputs.empty() && r.inputs.back().frame >= r.frames) r.inputs.pop_back();
  return r;
}

}  // namespace vk
