// The state of the one finger (mouse and touch are the same thing here) and of the keys, as seen in
// the current frame. The frame loop feeds it; objects read it in their step.
#pragma once

namespace vk {

enum class Key { back, escape, up, down, left, right, w, a, s, d, enter, space, p, f11 };

// A game controller's buttons, as the desktop hears them.
enum class PadButton { a, b, start, up, down, left, right };
// The key each pad button stands for: A presses (Enter), B is Back, Start pauses (P), the d-pad moves.
inline Key pad_key(PadButton b) {
  switch (b) {
    case PadButton::a:
      return Key::enter;
    case PadButton::b:
      return Key::back;
    case PadButton::start:
      return Key::p;
    case PadButton::up:
      return Key::up;
    case PadButton::down:
      return Key::down;
    case PadButton::left:
      return Key::left;
    case PadButton::right:
      break;
  }
  return Key::right;
}

struct Input {
  double x = 0, y = 0;    // the finger's last known point, room pixels of the current view
  bool held = false;      // the finger is down
  bool pressed = false;   // it went down in this frame
  bool released = false;  // it was lifted in this frame
  double press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

}  // namespace vk
