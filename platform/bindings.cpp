/*
 * Maps named keys and pad buttons to actions, and turns raw presses and releases into what the
 * game hears. Each action has a row of slots, the key slots first and then the pad slot. bind is
 * the checked way to change a slot and keeps an input from standing in two places, while set
 * writes without those checks. hear_input deals with the reserved inputs first, then looks up the
 * rest through action_of.
 */
#include "platform/bindings.h"

#include "platform/key_names.h"

namespace vk {
namespace {

// Indexed by the action's numeric value, so the order must match the Action enum; the defaults
// table below depends on the same order.
constexpr const char* kActionNames[kActionCount] = {"move_up", "move_down", "move_left", "move_right",
                                                    "press",   "back",      "pause",     "fullscreen"};

std::size_t index(Action a) { return static_cast<std::size_t>(a); }

bool fits(int slot, const std::string& input) {
  if (slot < 0 || slot >= Bindings::kSlots) return false;
  return slot == Bindings::kPadSlot ? is_pad_name(input) : is_key_name(input);
}

}  // namespace

const char* action_name(Action a) { return kActionNames[index(a)]; }

bool parse_action(const std::string& name, Action& out) {
  for (Action a : kActions)
    if (name == action_name(a)) {
      out = a;
      return true;
    }
  return false;
}

// hear_input answers these before it looks at the bindings, so an action bound to one would never
// be reached by it.
bool is_reserved_input(const std::string& name) {
  return name == "escape" || name == kControlsKey || name == kControlsButton;
}

Bindings Bindings::defaults() {
  Bindings b;
  const char* table[kActionCount][kSlots] = {
      {"up", "w", "pad_up"},       {"down", "s", "pad_down"},  {"left", "a", "pad_left"}, {"right", "d", "pad_right"},
      {"enter", "space", "pad_a"}, {"backspace", "", "pad_b"}, {"p", "", "pad_start"},    {"f11", "", ""},
  };
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (std::size_t s = 0; s < kSlots; ++s) b.slots_[a][s] = table[a][s];
  return b;
}

const std::string& Bindings::at(Action a, int slot) const {
  // The function returns a reference, so a bad slot needs an empty string that outlives the call.
  static const std::string none;
  if (slot < 0 || slot >= kSlots) return none;
  return slots_[index(a)][static_cast<std::size_t>(slot)];
}

bool Bindings::action_of(const std::string& input, Action& out) const {
  // Unused slots hold "", so an empty input would otherwise match the first of them.
  if (input.empty()) return false;
  for (Action a : kActions)
    for (const std::string& s : slots_[index(a)])
      if (s == input) {
        out = a;
        return true;
      }
  return false;
}

void Bindings::set(Action a, int slot, const std::string& input) {
  if (slot >= 0 && slot < kSlots) slots_[index(a)][static_cast<std::size_t>(slot)] = input;
}

Bindings::Change Bindings::bind(Action a, int slot, const std::string& input) {
  Change c;
  // This check also proves the slot is in range before it is used as an index below.
  if (!fits(slot, input)) {
    c.outcome = Outcome::wrong_kind;
    return c;
  }
  if (is_reserved_input(input)) {
    c.outcome = Outcome::reserved;
    return c;
  }
  std::string& mine = slots_[index(a)][static_cast<std::size_t>(slot)];
  if (mine == input) return c;
  // Where it stands now, among the slots of its kind.
  const int first = slot == kPadSlot ? kPadSlot : 0, last = slot == kPadSlot ? kPadSlot : kKeySlots - 1;
  for (Action other : kActions)
    for (int s = first; s <= last; ++s) {
      std::string& theirs = slots_[index(other)][static_cast<std::size_t>(s)];
      if (theirs != input) continue;
      c.other = other;
      // Swapping with an empty slot takes an input away from the other action, so that action must
      // keep another of the same kind. With the defaults, giving "p" to the empty key slot of back
      // is refused, as pause has no other key; giving it "w" works, as move_up keeps "up". A move
      // within one action loses nothing.
      if (mine.empty() && other != a) {
        bool keeps_one = false;
        for (int t = first; t <= last; ++t)
          keeps_one = keeps_one || (t != s && !slots_[index(other)][static_cast<std::size_t>(t)].empty());
        if (!keeps_one) {
          c.outcome = Outcome::last_one;
          return c;
        }
      }
      // The old input has to be handed over before mine is overwritten.
      theirs = mine;
      mine = input;
      c.outcome = Outcome::swapped;
      return c;
    }
  // The input stood nowhere else, so the one it replaces is now left without an action and is
  // reported to the caller.
  c.freed = mine;
  mine = input;
  c.outcome = Outcome::bound;
  return c;
}

std::vector<std::string> Bindings::unbound_defaults() const {
  std::vector<std::string> out;
  const Bindings d = defaults();
  for (Action a : kActions)
    for (const std::string& s : d.slots_[index(a)]) {
      // Needed just as action_of's output; the result that counts is whether the default input
      // still has an action.
      Action ignored;
      if (!s.empty() && !action_of(s, ignored)) out.push_back(s);
    }
  return out;
}

Key Bindings::key_of(Action a) {
  switch (a) {
    case Action::move_up:
      return Key::up;
    case Action::move_down:
      return Key::down;
    case Action::move_left:
      return Key::left;
    case Action::move_right:
      return Key::right;
    case Action::press:
      return Key::enter;
    case Action::back:
      return Key::back;
    case Action::pause:
      return Key::p;
    case Action::fullscreen:
      break;
  }
  return Key::f11;
}

Heard hear_input(const Bindings& bindings, const std::string& input, bool up) {
  Heard h;
  auto heard = [&h](Key k) {
    h.what = Heard::What::key;
    h.key = k;
    return h;
  };
  // Escape acts on release and the controls inputs on press; the other half of each gives an empty
  // Heard.
  if (input == "escape") return up ? heard(Key::escape) : h;
  if (input == kControlsKey || input == kControlsButton) return up ? h : heard(Key::controls);
  Action a;
  if (!bindings.action_of(input, a)) return h;
  // Keys go back as they come up; everything else acts as it goes down.
  const bool acts_on_release = a == Action::back && is_key_name(input);
  // With the defaults, "backspace" gives Key::back when up is true and nothing when it goes down,
  // while "enter" does the opposite.
  if (up != acts_on_release) return h;
  // Fullscreen is reported as its own kind, so key_of is not asked for it here.
  if (a == Action::fullscreen) {
    h.what = Heard::What::fullscreen;
    return h;
  }
  return heard(Bindings::key_of(a));
}

}  // namespace vk
