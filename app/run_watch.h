// Watching a board's run: its record plays again on screen, as the server played it to check it, in a
// world of its own (a scratch save folder holding the record's savedata.ini, services that report
// nothing, the record's platform and display, the text measures of the machine that played it), so
// that nothing of the player's save folder moves: no best, ruby, tally, achievement or post. The
// player's input never reaches the run: a marker strip at the bottom says REPLAY and whose run it is,
// and holds a speed switch (normal, three times) and BACK; Back, Escape or the pad's B leave, Enter,
// Space or A switch the speed, P pauses. When the recorded frames are spent the run plays on to its
// results screen, and a tap leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/run_record.h"
#include "platform/world.h"
#include "runend/own_services.h"

namespace vk {

class RunWatch {
 public:
  static constexpr int kFastSpeed = 3;
  // Frames the run plays on past its record, to show its end, before the watch closes by itself.
  static constexpr int kEndFrames = 900;

  // The watch of `request`, drawn on `canvas`, sounding through `audio`; null with a sentence in `error`
  // when the record cannot be played here.
  static std::unique_ptr<RunWatch> start(const WatchRequest& request, AudioBackend& audio, Canvas& canvas,
                                         std::string& error);
  ~RunWatch();

  // One frame of the player's time: the player's input (in the watch's view), then one frame of the
  // run, or three when fast; drawn on the canvas when `draw`.
  void frame(const std::vector<InputEvent>& input, bool draw);
  bool over() const { return over_; }
  World& world() { return *world_; }
  // The watch's own state for a dump line.
  std::string dump_fields() const;

  int speed = 1;
  bool paused = false;

 private:
  RunWatch();
  void take(const InputEvent& e);
  void step_run(bool draw);
  void draw_overlay(Canvas& canvas) const;
  bool on_button(int which, double x, double y) const;
  // The strip's two buttons: 0 speed, 1 back, at their centres in the view.
  void button_place(int which, double& x, double& y, double& w, double& h) const;

  struct Parts;
  std::unique_ptr<Parts> parts_;
  World* world_ = nullptr;
  RunRecord record_;
  WatchRequest request_;
  std::size_t next_input_ = 0;
  int pressed_ = -1;
  bool over_ = false;
  long extra_frames_ = 0;
};

}  // namespace vk
