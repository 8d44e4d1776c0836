// The state of the one finger (mouse and touch are the same thing here) and of the keys, as seen in
// the current frame. The frame loop feeds it; objects read it in their step.
#pragma once

namespace vk {

enum class Key { back, escape, up, down, left, right, w, a, s, d };

struct Input {
  double x = 0, y = 0;    // the finger's last known point, room pixels of the current view
  bool held = false;      // the finger is down
  bool pressed = false;   // it went down in this frame
  bool released = false;  // it was lifted in this frame
  double press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

}  // namespace vk
