// The player's controls: which keys and controller buttons stand for each action of the game. Each
// action has two key slots and one controller-button slot; a key or button is in at most one slot.
//
// Binding a key that another slot holds swaps the two slots' contents, so no key in use is ever lost:
// the other slot takes the key it gives up for. A swap that would take the last key (or the last button)
// of another action is refused. Escape (always Back, and on the menu it quits), C and the controller's
// Y (the controls card, from the pause menu) are kept for the game and are never bound.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/input.h"

namespace vk {

enum class Action { move_up, move_down, move_left, move_right, press, back, pause, fullscreen };
inline constexpr int kActionCount = 8;
inline constexpr Action kActions[kActionCount] = {Action::move_up,    Action::move_down, Action::move_left,
                                                  Action::move_right, Action::press,     Action::back,
                                                  Action::pause,      Action::fullscreen};

// The action's name in settings.ini ("move_up").
const char* action_name(Action a);
bool parse_action(const std::string& name, Action& out);
// Keys and buttons that are never bound: their meaning belongs to the game.
bool is_reserved_input(const std::string& name);
inline constexpr const char* kControlsKey = "c";
inline constexpr const char* kControlsButton = "pad_y";

class Bindings {
 public:
  static constexpr int kKeySlots = 2;
  static constexpr int kPadSlot = kKeySlots;  // the slot after the keys holds a controller button
  static constexpr int kSlots = kKeySlots + 1;

  // The arrows and W, A, S, D move; Enter and Space press; Backspace goes back; P pauses; F11 is
  // fullscreen. On a controller the d-pad moves, A presses, B goes back and Start pauses.
  static Bindings defaults();

  // The key or button in a slot, "" for an empty slot.
  const std::string& at(Action a, int slot) const;
  // The action a key or button stands for; false when it stands for none.
  bool action_of(const std::string& input, Action& out) const;

  enum class Outcome {
    bound,       // it was free: the slot's old key (if any) is free now
    swapped,     // it came from another slot, which took the slot's old key
    unchanged,   // it was already there
    wrong_kind,  // a button for a key slot, or a key for the button slot, or no input at all
    reserved,    // Escape, C or the controller's Y
    last_one,    // the swap would leave another action without any key (or button)
  };
  struct Change {
    Outcome outcome = Outcome::unchanged;
    Action other = Action::move_up;  // where it came from, when swapped or refused
    std::string freed;               // the key or button now bound to nothing, when bound
  };
  // Puts `input` into the slot, as the player does on the controls card.
  Change bind(Action a, int slot, const std::string& input);
  // Sets a slot as it stands, with no swap (for reading a file; the caller checks for duplicates).
  void set(Action a, int slot, const std::string& input);

  // Default keys and buttons that stand for nothing now, in the defaults' order: what the card shows
  // as unbound.
  std::vector<std::string> unbound_defaults() const;
  // What the key names in a `Key` for the game's objects, for the actions that objects hear.
  static Key key_of(Action a);

  bool operator==(const Bindings& other) const { return slots_ == other.slots_; }
  bool operator!=(const Bindings& other) const { return !(*this == other); }

 private:
  // No "{}" here: clang 14 crashes on a braced member of nested arrays of strings (they start empty anyway).
  std::array<std::array<std::string, kSlots>, kActionCount> slots_;
};

// What a key or button event means under the bindings. Keys act as they go down, but for Back, which
// acts as its key comes up (as a phone's Back does); a controller's buttons act as they go down.
struct Heard {
  enum class What { nothing, key, fullscreen } what = What::nothing;
  Key key = Key::back;
};
Heard hear_input(const Bindings& bindings, const std::string& input, bool up);

}  // namespace vk
