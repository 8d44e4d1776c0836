// The state of the one finger (mouse and touch are the same thing here) and of the keys, as seen in
// the current frame. The frame loop feeds it; objects read it in their step.
#pragma once

namespace vk {

// What the game's objects hear of a key. The player's bindings (platform/bindings.h) turn keys and
// buttons into these; `controls` opens the controls card from the pause menu.
enum class Key { back, escape, up, down, left, right, w, a, s, d, enter, space, p, f11, controls };

struct Input {
  double x = 0, y = 0;    // the finger's last known point, room pixels of the current view
  bool held = false;      // the finger is down
  bool pressed = false;   // it went down in this frame
  bool released = false;  // it was lifted in this frame
  double press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

}  // namespace vk
