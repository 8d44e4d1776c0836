// Keyboard and gamepad focus on the desktop: the arrow keys move a ring between the buttons of the
// topmost open layer (a popup's over a panel's over the screen's), and Enter, Space or the pad's A
// press the ringed button with the very press and release a tap there would make.
//
// A button opts in by deriving from Focusable beside its GameObject base; the controller finds it by
// that trait. Phones have no focus at all.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/instance.h"

namespace vk {

class World;

class Focusable {
 public:
  virtual ~Focusable() = default;
  // 0 the screen; higher layers cover lower ones, and only the topmost layer present is reachable
  // (while its buttons are still arriving, nothing is).
  virtual int focus_layer() const { return 0; }
  // Whether it takes taps now (shown, arrived, enabled).
  virtual bool focus_ready() const { return true; }
  // The focus of a layer starts on its highest-ranked button (the first made among equals).
  virtual int focus_rank() const { return 0; }
  // Buttons that draw themselves only while pressed are reachable while invisible.
  virtual bool focus_when_hidden() const { return false; }
  // Whether Escape means Back while its layer is on top: it closes what is on top, pauses a run and
  // leaves the results. Only the menu's own screen keeps Escape, which quits there.
  virtual bool focus_escape_is_back() const { return true; }
  // Where it is tapped and ringed; by default its own box.
  virtual std::optional<Box> focus_box() const { return std::nullopt; }
};

class FocusController {
 public:
  struct Result {
    bool tap = false;  // tap (tap_x, tap_y): a press now and its release in the next frame
    double tap_x = 0, tap_y = 0;
    Key key = Key::back;  // what the instances hear of the key
  };

  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // A key went down: moves the focus, or taps the focused button, and says what the instances hear
  // (Escape is Back but where the topmost layer keeps it).
  Result on_key(const World& world, Key key);
  // A finger press hides the ring until the next key.
  void on_finger() { shown_ = false; }
  // The focused instance now, or null.
  Instance* focused(const World& world) const;
  bool shown() const { return shown_; }
  void set_shown(bool on) { shown_ = on; }
  void draw(const World& world, Canvas& canvas) const;
  // The button chosen on each layer, for a run that must start with the focus exactly as it was.
  const std::map<int, InstanceId>& chosen() const { return chosen_; }
  void set_chosen(std::map<int, InstanceId> chosen) { chosen_ = std::move(chosen); }

 private:
  struct Candidate {
    Instance* inst;
    const Focusable* f;
    Box box;
  };
  // The ready buttons of the topmost layer present, that layer, and whether Escape is Back there (it is
  // where no button is present at all, as in play).
  std::vector<Candidate> candidates(const World& world, int& layer, bool* escape_is_back = nullptr) const;
  const Candidate* current(const std::vector<Candidate>& list, int layer) const;

  bool enabled_ = false;
  bool shown_ = false;
  std::map<int, InstanceId> chosen_;  // per layer, so that closing a popup gives the focus back
};

}  // namespace vk
