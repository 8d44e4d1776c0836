// A game world for frame tests: a fresh save folder (optionally with a savedata.ini), the null canvas
// and silent audio, and helpers to start a room, step frames and feed the finger.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/driver.h"
#include "app/kinds.h"
#include "base/globals.h"
#include "frontend/menu.h"
#include "platform/ini_file.h"
#include "platform/null_canvas.h"
#include "platform/world.h"
#include "recording_canvas.h"

namespace vk::testing {

inline std::string fresh_dir(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string dir = std::string(VULKNOGG_TEST_TMP) + "/" + name;
  if (info) dir += std::string("_") + info->test_suite_name() + "_" + info->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// savedata.ini texts for tests. Keys keep the order given, and the first of two equal keys wins, so
// the lines a test passes come after the defaults they are meant to add to.
inline std::string savedata(const std::string& score_lines = "", const std::string& other_sections = "") {
  return "[score_section]\n" + score_lines + other_sections;
}
// One "key=value" line, the value written as the game writes numbers.
inline std::string ini_line(const std::string& key, double value) {
  return key + "=" + IniFile::format_number(value) + "\n";
}
// A player who has finished the tutorial.
inline std::string past_tutorial(const std::string& score_lines = "", const std::string& other_sections = "") {
  return savedata("tutorial_completion=1\n" + score_lines, other_sections);
}
// A player past the tutorial with no shop tip or feature message pending, who has met a Lemonka
// (so that it neither pauses the run nor marks the HUD) unless `lemonka_check` is 0.
inline std::string played_before(const std::string& score_lines = "", int lemonka_check = 1) {
  return past_tutorial("shop_tutorial_complete=1\nnew_message=0\n" + ini_line("lemonka_check", lemonka_check) +
                       score_lines);
}

class GameWorld {
 public:
  explicit GameWorld(const std::string& savedata = "", OsKind os = OsKind::desktop, int display_w = 700,
                     int display_h = 1280, std::uint64_t seed = 7, ServiceMode services = ServiceMode::fake,
                     bool touch = false) {
    config_.os = os;
    config_.touch = touch;
    config_.display_w = display_w;
    config_.display_h = display_h;
    config_.save_dir = fresh_dir("game");
    config_.seed = seed;
    config_.seeded = true;
    if (!savedata.empty()) std::ofstream(config_.save_dir + "/savedata.ini") << savedata;
    world_ = make_game_world(config_, audio_, services);
    world_->set_canvas(&canvas_);
    driver_ = std::make_unique<FrameDriver>(*world_, canvas_);
  }
  // Loads progress as the menu does, then starts a run in the mode.
  void start_run(int game_mode) { start_game(*world_, game_mode); }
  void start_menu() { start_game(*world_, 0); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) driver_->run_one();
  }
  // Draws every later frame on `canvas` instead of the null canvas (it must outlive the world's use).
  void draw_on(Canvas& canvas) {
    world_->set_canvas(&canvas);
    driver_ = std::make_unique<FrameDriver>(*world_, canvas);
  }
  World& world() { return *world_; }
  Globals& globals() { return static_cast<Globals&>(world_->state()); }
  NullCanvas& canvas() { return canvas_; }
  const std::string& save_dir() const { return config_.save_dir; }
  std::string save_path() const { return config_.save_dir + "/savedata.ini"; }
  void press(double x, double y) { world_->queue_input({InputEvent::Type::press, x, y, Key::back}); }
  void move(double x, double y) { world_->queue_input({InputEvent::Type::move, x, y, Key::back}); }
  void release(double x, double y) { world_->queue_input({InputEvent::Type::release, x, y, Key::back}); }
  void key(Key k) { world_->queue_input({InputEvent::Type::key, 0, 0, k}); }
  // A key in the next frame, and that frame run.
  void press_key(Key k) {
    key(k);
    step();
  }
  // A key or button by its name ("k", "escape", "pad_y"), heard through the player's bindings: a key
  // goes down and comes up within the next frame, a button goes down; that frame is run.
  void press_input(const std::string& input) {
    InputEvent e;
    e.type = InputEvent::Type::key;
    e.input = input;
    world_->queue_input(e);
    if (input.compare(0, 4, "pad_") != 0) {
      e.up = true;
      world_->queue_input(e);
    }
    step();
  }
  // The button the keyboard focus is on, or null.
  Instance* focused() const { return world_->focus().focused(*world_); }
  std::string focused_name() const {
    const Instance* f = focused();
    return f ? f->object_name() : "";
  }
  // Whether the focus ring, as it would be drawn now, lies wholly on the screen (its lines' full width
  // inside the view); false when no ring is drawn.
  bool focus_ring_on_screen() const {
    RecordingCanvas rec;
    world_->focus().draw(*world_, rec);
    const World& w = *world_;
    bool inside = !rec.lines.empty();
    for (const auto& l : rec.lines) {
      const double half = l.width / 2;
      for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
        inside = inside && x - half >= w.view_x() - 1e-9 && x + half <= w.view_x() + w.view_w() + 1e-9 &&
                 y - half >= w.view_y() - 1e-9 && y + half <= w.view_y() + w.view_h() + 1e-9;
    }
    return inside;
  }
  // Moves the focus with the arrow keys until it is on the first T, heading for it at each step.
  // False when the keys cannot reach it.
  template <class T>
  bool focus_on() {
    T* target = world_->first<T>();
    if (!target) return false;
    press_key(Key::down);  // the first key only shows the ring
    for (int i = 0; i < 16 && focused() != target; ++i) {
      const Instance* f = focused();
      if (!f) return false;
      const double dx = target->x - f->x, dy = target->y - f->y;
      const bool across = std::abs(dx) > std::abs(dy);
      const Key ahead = across ? (dx > 0 ? Key::right : Key::left) : (dy > 0 ? Key::down : Key::up);
      press_key(ahead);
      if (focused() == f)  // nothing that way: try the other axis
        press_key(across ? (dy > 0 ? Key::down : Key::up) : (dx > 0 ? Key::right : Key::left));
    }
    return focused() == target;
  }
  // A finger swipe in the band under the board: down, moved (dx, dy) a frame later, lifted a frame later.
  void swipe(double dx, double dy, double x = 350, double y = 1100) {
    press(x, y);
    step();
    move(x + dx, y + dy);
    step();
    release(x + dx, y + dy);
    step();
  }
  void focus_lost() { world_->queue_input({InputEvent::Type::focus_lost, 0, 0, Key::back}); }
  // A tap at (x, y): pressed in the next frame, released in the one after; both frames are run.
  void tap(double x, double y) {
    press(x, y);
    step();
    release(x, y);
    step();
  }
  // A number of savedata.ini as the file holds it now, or `fallback` when the key is not there.
  double stored(const char* section, const std::string& key, double fallback = -1) const {
    return IniFile(save_path()).read_real(section, key, fallback);
  }
  std::string file_text() const {
    std::ifstream in(save_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool played(const std::string& sound) const { return sound_count(sound) > 0; }
  // The events of one kind ("service", "url", "message", "room", ...), in order.
  std::vector<Event> events_of(const std::string& kind) const {
    std::vector<Event> out;
    for (const auto& e : world_->events().all())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  int sound_count(const std::string& sound) const {
    int n = 0;
    for (const auto& e : world_->events().all())
      if (e.kind == "sound" && e.name == sound) ++n;
    return n;
  }

 private:
  WorldConfig config_;
  NullAudioBackend audio_;
  NullCanvas canvas_;
  std::unique_ptr<World> world_;
  std::unique_ptr<FrameDriver> driver_;
};

}  // namespace vk::testing
