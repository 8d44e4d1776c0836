/*
 * Plays a recorded run back on screen, under a strip with a speed button and a way out. start
 * reads the record, builds a private save folder and an offline world wrapped in filtering audio
 * and canvas objects, and puts that world in the run's starting state. After that, frame is the
 * way in: the viewer's input goes to take, which changes speed, paused or over_, and step_run
 * feeds the recorded inputs to the world. The two input streams stay apart, so the viewer can't
 * disturb the run. The world calls back into draw_overlay for the strip.
 */
#include "app/run_watch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/kinds.h"
#include "app/replay.h"
#include "base/globals.h"
#include "platform/json.h"
#include "platform/pending_files.h"
#include "platform/safe_file.h"

namespace vk {
namespace {

// The strip's height and the side of a square button, in the units of the world's view.
constexpr double kStrip = 150, kButton = 96;
constexpr Color kStripInk{255, 255, 255}, kStripGrey{200, 200, 206};

// The watch's sounds go to the game's sound device, but never its volume (the player's setting), and
// not at all while the run plays fast.
class WatchAudio : public AudioBackend {
 public:
  explicit WatchAudio(AudioBackend& inner) : inner_(inner) {}
  void play(const std::string& name, bool loop) override {
    // Only the start of a sound is held back. Stops and pauses still pass, so a sound begun at
    // normal speed can be ended while the run plays fast.
    if (!quiet) inner_.play(name, loop);
  }
  void stop(const std::string& name) override { inner_.stop(name); }
  void pause(const std::string& name) override { inner_.pause(name); }
  void resume(const std::string& name) override { inner_.resume(name); }
  void pause_all() override { inner_.pause_all(); }
  void resume_all() override { inner_.resume_all(); }
  void set_master_volume(double) override {}
  bool quiet = false;

 private:
  AudioBackend& inner_;
};

// Draws on the screen's canvas, but answers the text measures the rules read outside drawing as the
// machine that played the run answered them, so that the run plays as it was played.
class RecordedMeasureCanvas : public Canvas {
 public:
  RecordedMeasureCanvas(Canvas& inner, const std::vector<TextMeasure>& measures) : inner_(inner) {
    // emplace keeps the first value if the same text, font and dimension appear twice.
    for (const TextMeasure& m : measures) values_.emplace(std::make_tuple(m.width, m.font, m.text), m.value);
  }
  void sprite(const std::string& name, int frame, double x, double y, double xscale, double yscale, double angle,
              Color color, double alpha, Blend blend) override {
    inner_.sprite(name, frame, x, y, xscale, yscale, angle, color, alpha, blend);
  }
  void sprite_stretched(const std::string& name, int frame, double x, double y, double w, double h, Color color,
                        double alpha) override {
    inner_.sprite_stretched(name, frame, x, y, w, h, color, alpha);
  }
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) override {
    inner_.rect(x1, y1, x2, y2, color, alpha, outline);
  }
  void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override {
    inner_.line(x1, y1, x2, y2, width, color, alpha);
  }
  void text(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
            Color color, double alpha, double xscale, double yscale, double angle) override {
    inner_.text(font, s, x, y, halign, valign, color, alpha, xscale, yscale, angle);
  }
  void text_gradient(const std::string& font, const std::string& s, double x, double y, HAlign halign, VAlign valign,
                     const TextGradient& gradient, double alpha, double xscale, double yscale) override {
    inner_.text_gradient(font, s, x, y, halign, valign, gradient, alpha, xscale, yscale);
  }
  double text_width(const std::string& font, const std::string& s) override { return measure(true, font, s); }
  double text_height(const std::string& font, const std::string& s) override { return measure(false, font, s); }
  int surface_create(int w, int h) override { return inner_.surface_create(w, h); }
  bool surface_exists(int id) const override { return inner_.surface_exists(id); }
  void surface_free(int id) override { inner_.surface_free(id); }
  void surface_set_target(int id) override { inner_.surface_set_target(id); }
  void surface_reset_target() override { inner_.surface_reset_target(); }
  void draw_surface(int id, double x, double y, double alpha) override { inner_.draw_surface(id, x, y, alpha); }
  bool surface_save_png(int id, int x, int y, int w, int h, const std::string& path) override {
    return inner_.surface_save_png(id, x, y, w, h, path);
  }
  std::vector<FailedWrite> take_failed_writes() override { return inner_.take_failed_writes(); }
  void begin_frame(int w, int h, Color background) override {
    // Raised before the inner call and lowered after the inner end_frame, the same span in which
    // the recording side ignores measures. Both sides must agree on it, or the rules could get an
    // answer the record never held.
    drawing_ = true;
    inner_.begin_frame(w, h, background);
  }
  void end_frame() override {
    inner_.end_frame();
    drawing_ = false;
  }
  void begin_camera(int index, const Camera& camera) override { inner_.begin_camera(index, camera); }
  void end_camera() override { inner_.end_camera(); }
  int current_camera() const override { return inner_.current_camera(); }
  void flush_textures() override { inner_.flush_textures(); }
  bool layer_begin(const std::string& key, double x, double y, double w, double h, bool opaque) override {
    return inner_.layer_begin(key, x, y, w, h, opaque);
  }
  void layer_end() override { inner_.layer_end(); }
  void set_discard_screen(bool discard) override { inner_.set_discard_screen(discard); }
  bool save_screen_png(const std::string& path) override { return inner_.save_screen_png(path); }

 private:
  // A recorded answer is used outside drawing alone. Text measured while drawing has to fit the
  // fonts really on this screen, and a measure the record lacks falls back to them as well.
  double measure(bool width, const std::string& font, const std::string& s) {
    if (!drawing_) {
      const auto it = values_.find(std::make_tuple(width, font, s));
      if (it != values_.end()) return it->second;
    }
    return width ? inner_.text_width(font, s) : inner_.text_height(font, s);
  }
  Canvas& inner_;
  std::map<std::tuple<bool, std::string, std::string>, double> values_;
  bool drawing_ = false;
};

// Notices the run's room ending: the run left for the menu or started again.
class LeaveWatch : public WorldTap {
 public:
  // The first start is the run's own play room and leaves `left` false; the second, whether the
  // menu or a restart, makes it true. The tap therefore has to be in place before the run is
  // started.
  void room_starting(World&, const std::string&) override { left = ++starts_ > 1; }
  void input_queued(World&, const InputEvent&) override {}
  bool left = false;

 private:
  int starts_ = 0;
};

}  // namespace

struct RunWatch::Parts {
  // Made in this order and let go the other way: the world first, the folder last.
  std::unique_ptr<ReplayFolder> folder;
  // The world is built on this object and is handed the address of the canvas below, so both must
  // outlive it.
  std::unique_ptr<WatchAudio> audio;
  std::unique_ptr<RecordedMeasureCanvas> canvas;
  std::unique_ptr<World> world;
  // Owned by the world as its tap; dangling once the world is gone.
  LeaveWatch* leave = nullptr;
};

RunWatch::RunWatch() : parts_(std::make_unique<Parts>()) {}

// A start that fails early also ends here, with no world made yet.
RunWatch::~RunWatch() {
  if (parts_->world) {
    parts_->world->audio().stop_all();
    // Let go before the wait below, so that the world can begin no further write once the wait is
    // over. The folder goes later, with parts_.
    parts_->world.reset();
  }
  // The run's share picture may still be on its way into the folder that goes now.
  pending_files::wait_all();
}

// Returns null with a sentence in `error` when the watch can't be set up. `audio` and `canvas` are
// kept by reference, so they must outlive the watch.
std::unique_ptr<RunWatch> RunWatch::start(const WatchRequest& request, AudioBackend& audio, Canvas& canvas,
                                          std::string& error) {
  std::unique_ptr<RunWatch> w(new RunWatch());
  RecordFault fault = RecordFault::malformed;
  if (!read_record(request.record, w->record_, error, &fault)) {
    // A record of another version gets a sentence meant for the player in place of the reader's
    // own.
    if (fault == RecordFault::version) error = "it was played on another version of the game";
    return nullptr;
  }
  w->request_ = request;
  Parts& p = *w->parts_;
  p.folder = std::make_unique<ReplayFolder>("");
  // The comma sets `error` first and then returns null.
  if (p.folder->path().empty()) return error = "no scratch folder could be made for it", nullptr;
  // With no saved text no file is written, and the world finds its folder without a savedata.ini,
  // as the record describes.
  if (!w->record_.savedata.empty() &&
      !write_file_atomically(p.folder->path() + "/savedata.ini", w->record_.savedata, &error))
    return nullptr;
  WorldConfig config;
  config.os = w->record_.platform;
  config.display_w = w->record_.display_w;
  config.display_h = w->record_.display_h;
  config.save_dir = p.folder->path();
  config.seed = w->record_.random.seed;
  config.seeded = true;
  p.audio = std::make_unique<WatchAudio>(audio);
  p.canvas = std::make_unique<RecordedMeasureCanvas>(canvas, w->record_.measures);
  p.world = make_game_world(config, *p.audio, ServiceMode::offline);
  World& world = *p.world;
  // Put in before the run starts, because rules that ask about the services must get the answers
  // they got in the recorded run.
  world.services().game = quiet_services(w->record_.services_available, w->record_.services_everywhere);
  auto leave = std::make_unique<LeaveWatch>();
  // Taken before the move, which leaves `leave` empty.
  p.leave = leave.get();
  world.set_tap(std::move(leave));
  world.set_canvas(p.canvas.get());
  // The raw pointer stays good after the return: moving the unique_ptr out does not move the
  // RunWatch it points to.
  RunWatch* self = w.get();
  world.set_overlay([self](Canvas& c) { self->draw_overlay(c); });
  // Tap, canvas and overlay are set by now, so the room's start is counted and texts measured
  // during it can get the recorded answers.
  start_recorded_run(world, w->record_);
  // draw_overlay reads world_, so nothing may draw before this line.
  w->world_ = &world;
  return w;
}

// Input is taken first, so a BACK released in this frame ends the watch before another step is
// run. While paused the world is drawn without advancing, and its frame count stands still.
void RunWatch::frame(const std::vector<InputEvent>& input, bool draw) {
  for (const InputEvent& e : input) take(e);
  if (over_) return;
  if (paused) {
    if (draw) world_->draw_only(*parts_->canvas);
    return;
  }
  step_run(draw);
}

// Runs `speed` world frames for one frame on screen and stops early once the watch is over. The
// rules still go through the same single frames as at normal speed, which keeps the replay exact.
void RunWatch::step_run(bool draw) {
  parts_->audio->quiet = speed > 1;
  for (int i = 0; i < speed && !over_; ++i) {
    const auto f = static_cast<std::int32_t>(world_->frames_run());
    // Inputs are matched by equality and taken in order, so they must be sorted by frame, and the
    // fresh world must count from 0. With inputs at 12, 12 and 15, frame 12 queues two of them and
    // the third waits for 15.
    if (f < record_.frames) {
      while (next_input_ < record_.inputs.size() && record_.inputs[next_input_].frame == f)
        world_->queue_input(record_.inputs[next_input_++].event);
    } else {
      // With its recorded frames spent, the run plays on without input for a while, so that its
      // ending can be seen.
      ++extra_frames_;
    }
    // Only the last step of the batch is drawn: at a speed of 3, steps 0 and 1 get no canvas and
    // step 2 does.
    world_->frame(draw && i == speed - 1 ? parts_->canvas.get() : nullptr);
    over_ = parts_->leave->left || world_->quit_requested() || extra_frames_ > kEndFrames;
  }
}

// Handles the viewer's own input. pressed_ remembers the button a press began on, 0 for speed, 1
// for back and -1 for neither, and is cleared at the release.
void RunWatch::take(const InputEvent& e) {
  const bool ended = world_->frames_run() >= record_.frames;
  switch (e.type) {
    case InputEvent::Type::press:
      pressed_ = on_button(0, e.x, e.y) ? 0 : on_button(1, e.x, e.y) ? 1 : -1;
      if (pressed_ >= 0) world_->audio().play("button_pressed");
      break;
    case InputEvent::Type::release:
      // A button acts when the finger is lifted on the one it was pressed on; sliding off cancels
      // it. Once the recorded frames are spent, a tap off the buttons leaves as well.
      if (pressed_ == 0 && on_button(0, e.x, e.y))
        speed = speed == 1 ? kFastSpeed : 1;
      else if ((pressed_ == 1 && on_button(1, e.x, e.y)) || (pressed_ < 0 && ended))
        over_ = true;
      pressed_ = -1;
      break;
    case InputEvent::Type::key:
      if (e.key == Key::back || e.key == Key::escape)
        over_ = true;
      else if (e.key == Key::enter || e.key == Key::space)
        speed = speed == 1 ? kFastSpeed : 1;
      else if (e.key == Key::p)
        paused = !paused;
      break;
    // Away from the window the run stands still, and its sounds with it.
    case InputEvent::Type::focus_lost:
      // This is the same flag the P key flips, so step_run is not reached while the window is
      // away.
      paused = true;
      world_->audio().pause_all();
      break;
    case InputEvent::Type::focus_gained:
      paused = false;
      world_->audio().resume_all();
      break;
    default:
      break;
  }
}

// Gives a button's centre and size; drawing and hit testing both use it, so they can't drift
// apart. In a view whose right edge is 700 and bottom edge 1280, the centres are (510, 1205) and
// (626, 1205), which leaves 20 units between the two squares.
void RunWatch::button_place(int which, double& x, double& y, double& w, double& h) const {
  const double right = world_->view_x() + world_->view_w(), bottom = world_->view_y() + world_->view_h();
  w = h = kButton;
  x = right - (which == 0 ? 190 : 74);
  y = bottom - kStrip / 2;
}

bool RunWatch::on_button(int which, double px, double py) const {
  double x, y, w, h;
  button_place(which, x, y, w, h);
  // x and y are the centre, so a point up to 48 units away on both axes counts, edges included.
  return std::abs(px - x) <= w / 2 && std::abs(py - y) <= h / 2;
}

void RunWatch::draw_overlay(Canvas& canvas) const {
  const double left = world_->view_x(), right = left + world_->view_w(), bottom = world_->view_y() + world_->view_h();
  const double mid = bottom - kStrip / 2;
  // Nearly opaque: the run's own pause button lies under the strip's BACK.
  canvas.rect(left - 5, bottom - kStrip, right + 5, bottom + 5, kBlack, 0.9);
  canvas.rect(left - 5, bottom - kStrip, right + 5, bottom - kStrip + 5, {254, 118, 118}, 1);
  canvas.sprite("replay_marker", 0, left + 22 + 95, mid);
  canvas.text("little_font", "REPLAY", left + 22 + 112, mid, HAlign::center, VAlign::middle, kWhite, 1, 1.05, 1.05);
  // The name's space ends 250 units from the right edge, short of the speed button, which begins
  // at 238. A view 700 wide leaves 220 units.
  const double tx = left + 230, room = right - 250 - tx;
  const std::string who = request_.name.empty() ? "A PLAYER'S RUN" : request_.name;
  const double measured = canvas.text_width("little_font", who);
  // Long names shrink to fit and short ones are not enlarged: 440 units measured in a space of 220
  // give a scale of 0.5. The test for a positive width keeps zero out of the division.
  const double s = measured > room && measured > 0 ? room / measured : 1;
  canvas.text("little_font", who, tx, mid - 18, HAlign::left, VAlign::middle, kStripInk, 1, s, s);
  const bool ended = world_->frames_run() >= record_.frames;
  // Paused wins over ended, and ended over the score. The score shown is the one that came with
  // the request, not what the replayed world has reached.
  const std::string line = paused ? "PAUSED" : ended ? "THE END: TAP TO LEAVE" : "SCORE " + json_number(request_.score);
  canvas.text("little_font", line, tx, mid + 18, HAlign::left, VAlign::middle, kStripGrey, 1, 0.72, 0.72);
  for (int which = 0; which < 2; ++which) {
    double x, y, w, h;
    button_place(which, x, y, w, h);
    canvas.sprite(which == 0 ? "watch_speed" : "watch_back", pressed_ == which ? 1 : 0, x, y);
    // The speed label is drawn over its button and moves 4 units down with it while pressed, from
    // y - 3 to y + 1.
    if (which == 0)
      canvas.text("button_font", speed == 1 ? "x1" : "x3", x, y + (pressed_ == 0 ? 1 : -3), HAlign::center,
                  VAlign::middle, kWhite, 1, 0.8, 0.8);
  }
}

// The watch's state as JSON text, with the request's name, board and score beside the current
// speed and pause; `paused` is written as 1 or 0.
std::string RunWatch::dump_fields() const {
  FieldWriter w;
  w.str("name", request_.name);
  w.str("board", request_.board);
  w.num("score", request_.score);
  w.num("speed", speed);
  w.num("paused", paused ? 1 : 0);
  w.num("recorded_frames", record_.frames);
  return w.str();
}

}  // namespace vk
