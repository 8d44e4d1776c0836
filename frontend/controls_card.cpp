/*
 * Runs the card on which a player rebinds keys and switches reduced motion. Opening it takes the
 * tap lock and the dimmer and creates the buttons, which follow the card as it slides in and pass
 * their releases back to it. Choosing a slot arms the world's input capture; the step then hands
 * what was heard to hear(), which binds it, words the notice and saves. Destroying the card
 * removes the buttons and gives back the capture, the lock and the dimmer's depth.
 */
#include "frontend/controls_card.h"

#include <algorithm>

#include "base/depths.h"
#include "base/ease.h"
#include "base/covers.h"
#include "frontend/extras.h"
#include "platform/key_names.h"
#include "platform/player_settings.h"
#include "runend/pause.h"

namespace vk {
namespace {

using namespace controls_layout;

constexpr double kEpsilon = 1e-9;
constexpr const char* kNothingChanged = "NOTHING CHANGED";

// An empty name means an empty slot, or nothing freed, and reads as NOTHING.
std::string label_of(const std::string& input) { return input.empty() ? "NOTHING" : input_label(input); }

const char* kind_of(int slot) { return slot == Bindings::kPadSlot ? "BUTTON" : "KEY"; }

}  // namespace

const char* action_title(Action a) {
  // Indexed by the value of Action, so the order must follow the enum. An action without an entry
  // would yield a null pointer, here and in the captions below.
  static const char* const titles[kActionCount] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT",
                                                   "PRESS",   "BACK",      "PAUSE",     "FULLSCREEN"};
  return titles[static_cast<int>(a)];
}

const char* action_caption(Action a) {
  static const char* const captions[kActionCount] = {
      "BOT AND RING GO UP",     "BOT AND RING GO DOWN",   "BOT AND RING GO LEFT", "BOT AND RING GO RIGHT",
      "TAPS THE RINGED BUTTON", "CLOSES, PAUSES, LEAVES", "PAUSES A RUN",         "FULL SCREEN ON OR OFF"};
  return captions[static_cast<int>(a)];
}

void open_controls_card(GameObject& self, int from) {
  World& w = self.world();
  // One card at a time: a second call changes nothing, not even opened_from of the open card.
  if (w.exists<controls_card>()) return;
  controls_card& card = w.create<controls_card>(w.view_x() + w.view_w() / 2, kFrom);
  card.opened_from = from;
}

// ---- The card ----

void controls_card::on_create() {
  depth = depth::kControlsCard;
  World& w = world();
  // keys, pads and fullscreen_row must be settled before place_buttons(), which chooses its layout
  // by them.
  keys = on_phone() ? 0 : 1;
  // A page hears no controllers, and its browser has its own fullscreen.
  pads = keys && !w.config().browser ? 1 : 0;
  fullscreen_row = pads;
  play("interesting_whoosh");
  // It covers the panel that opened it: the dimmer comes in front of that, and the tap lock keeps the
  // panel's buttons still (none of them reacts while a screen holds the lock).
  if (!w.exists<shader_object>()) w.create<shader_object>(0, 0);
  if (shader_object* dimmer = w.first<shader_object>()) dimmer->depth = depth::kDimmerAuthors;
  g().button_block = 1;
  place_buttons();
}

double controls_card::left() const { return x - (keys ? kWidth : kTouchWidth) / 2; }

// Positions are given from the card's left edge and top, but stored from its centre x. With keys,
// half is 330, so the first key column at 362 gets dx = 32.
void controls_card::place_buttons() {
  World& w = world();
  const double half = (keys ? kWidth : kTouchWidth) / 2;
  auto make = [&](auto& button, double from_left, double from_top) {
    button.dx = from_left - half;
    button.dy = from_top;
    button.x = x + button.dx;
    button.y = y + button.dy;
    // The box is fitted again here because on_create ran before the slot number was set, and a
    // controller slot is narrower than a key slot.
    button.fit_box();
  };
  if (keys) {
    int row = 0;
    for (Action a : kActions) {
      if (a == Action::fullscreen && !fullscreen_row) continue;
      // row goes up only for rows that are shown, so a skipped action leaves no gap. The rows
      // stand at 252, 320, 388 and so on.
      const double ry = kFirstRowY + kRowPitch * row++;
      for (int s = 0; s < Bindings::kSlots; ++s) {
        if (s == Bindings::kPadSlot && !pads) continue;
        controls_slot& slot = w.create<controls_slot>(x, y);
        slot.action = static_cast<int>(a);
        slot.slot = s;
        make(slot, s == Bindings::kPadSlot ? kPadX : (pads ? kKeyX : kKeyXNoPad)[s], ry);
      }
    }
    make(w.create<controls_motion>(x, y), kWidth - 40 - kSwitchW / 2, kMotionY);
    make(w.create<controls_defaults>(x, y), half - kButtonGap, kButtonsY);
    make(w.create<controls_back>(x, y), half + kButtonGap, kButtonsY);
  } else {
    make(w.create<controls_motion>(x, y), kTouchWidth - 40 - kSwitchW / 2, kTouchMotionY);
    make(w.create<controls_back>(x, y), half, kTouchBackY);
  }
}

void controls_card::on_step() {
  // Checked before anything else, so a card whose panel is gone does not slide or listen for
  // another step.
  World& w = world();
  // It belongs to what opened it: should that go, so does the card.
  if ((opened_from == 2 && !w.exists<pause_menu>()) || (opened_from == 1 && !w.exists<xtras_menu>())) {
    destroy();
    return;
  }
  if (!arrived()) {
    // Twenty steps of 0.05. Rounding may leave the sum just under 1, and arrived() needs a full 1,
    // so the next line snaps it.
    p = std::min(1.0, p + 0.05);
    if (p >= 1 - kEpsilon) p = 1;
    y = slide_ease(kFrom, keys ? kTo : kTouchTo, p);
  }
  if (!waiting()) return;
  InputCapture& capture = w.capture();
  if (!capture.heard.empty()) {
    // Copied and cleared first, since hear() may arm the capture again for another try.
    const std::string heard = capture.heard;
    capture.heard.clear();
    hear(heard);
    return;
  }
  // A tap anywhere but on the waiting slot, or time running out, leaves everything as it was.
  bool on_the_slot = false;
  // A press on the waiting slot is let through: its release reaches pick(), which cancels.
  // Stopping here already would make that same release start a new wait.
  for (controls_slot* s : w.all<controls_slot>())
    on_the_slot = on_the_slot || (s->action == waiting_action && s->slot == waiting_slot && s->has_box() &&
                                  s->world_box().contains(w.input().press_x, w.input().press_y));
  if ((w.input().pressed && !on_the_slot) || --wait_frames <= 0) stop_waiting(kNothingChanged);
}

// Choosing a different slot during a wait simply moves the wait there, with the full time again.
// The notice is cleared so that the prompt can show.
void controls_card::pick(Action action, int slot) {
  if (waiting() && waiting_action == static_cast<int>(action) && waiting_slot == slot) {
    stop_waiting(kNothingChanged);
    return;
  }
  waiting_action = static_cast<int>(action);
  waiting_slot = slot;
  wait_frames = kWaitFrames;
  notice.clear();
  world().capture() = {true, ""};
}

void controls_card::stop_waiting(const std::string& said) {
  // waiting() looks only at waiting_action, so -1 ends the wait; resetting the capture lets input
  // go its usual way again.
  waiting_action = waiting_slot = -1;
  wait_frames = 0;
  notice = said;
  world().capture() = {};
}

// The key or button pressed while waiting.
void controls_card::hear(const std::string& input) {
  // Action and slot are copied now because stop_waiting() sets both to -1, and the messages below
  // still need them.
  const auto action = static_cast<Action>(waiting_action);
  const int slot = waiting_slot;
  const std::string title = action_title(action);
  // Escape cancels, and so does input of the wrong kind: a key for a controller slot, or a
  // controller button for a key slot.
  if (input == "escape" || (slot == Bindings::kPadSlot) != is_pad_name(input)) {
    stop_waiting(kNothingChanged);
    return;
  }
  Bindings& b = world().bindings();
  // Read before bind() changes the slot; the swap messages name what stood here.
  const std::string before = b.at(action, slot);
  const Bindings::Change c = b.bind(action, slot, input);
  const std::string key = label_of(input), other = action_title(c.other);
  using O = Bindings::Outcome;
  // Only bound and swapped leave the switch by break and reach the save at the end; the other
  // outcomes return without saving.
  switch (c.outcome) {
    case O::reserved:
      // Kept for the game: the card goes on waiting for another.
      world().capture() = {true, ""};
      wait_frames = kWaitFrames;
      notice = key + " IS KEPT FOR THE GAME; TRY ANOTHER";
      play("bumpy_bump");
      return;
    case O::last_one:
      stop_waiting(key + " IS THE ONLY " + kind_of(slot) + " OF " + other);
      play("bumpy_bump");
      return;
    case O::unchanged:
    case O::wrong_kind:
      stop_waiting(key + " IS " + title + " ALREADY");
      return;
    case O::bound:
      stop_waiting(key + " IS NOW " + title + (c.freed.empty() ? "" : "; " + label_of(c.freed) + " IS FREE"));
      break;
    case O::swapped:
      // Three kinds of swap: between two slots of the same action, from another action into an
      // empty slot, and a true exchange, where the other action gets the old input.
      if (c.other == action)
        stop_waiting(title + ": " + key + " AND " + label_of(before));
      else if (before.empty())
        stop_waiting(key + " IS NOW " + title + ", NOT " + other);
      else
        stop_waiting(key + " IS NOW " + title + "; " + label_of(before) + " IS " + other);
      break;
  }
  play("button_pressed");
  store_player_settings(world());
}

void controls_card::restore_defaults() {
  // Ends the wait first, so that no late key is bound over the restored defaults.
  if (waiting()) stop_waiting("");
  world().bindings() = Bindings::defaults();
  notice = "EVERY KEY IS BACK WHERE IT WAS";
  store_player_settings(world());
}

void controls_card::toggle_motion() {
  World& w = world();
  if (waiting()) stop_waiting("");
  // An outside request cannot be switched off here: the press only sounds, and the player's own
  // setting stays unsaved and unchanged.
  if (w.reduce_motion_asked()) {
    play("bumpy_bump");
    return;
  }
  w.set_reduce_motion(!w.reduce_motion_own());
  notice = w.reduce_motion() ? "REDUCED MOTION IS ON" : "REDUCED MOTION IS OFF";
  store_player_settings(w);
}

// Back or Escape during a wait ends only the wait; closing the card takes another press, and only
// once the card has arrived.
void controls_card::on_key(Key key) {
  // A key the card hears while it waits is one it does not take (a stick's push, a phone's Back).
  if (waiting()) {
    stop_waiting(kNothingChanged);
    return;
  }
  if (arrived() && (key == Key::back || key == Key::escape)) destroy();
}

// Every way of closing ends here, so what on_create took is given back in one place. The dimmer is
// not destroyed, only put back to its usual depth.
void controls_card::on_destroy() {
  World& w = world();
  w.destroy_all<controls_button>();
  w.capture() = {};
  g().button_block = 0;
  if (shader_object* dimmer = w.first<shader_object>()) dimmer->depth = depth::kDimmer;
}

// The capture belongs to the world, not to the card, so it must not stay armed after the room.
void controls_card::on_room_end() { world().capture() = {}; }

void controls_card::dump_fields(FieldWriter& o) const {
  o.num("p", p);
  o.num("opened_from", opened_from);
  o.num("keys", keys);
  o.num("pads", pads);
  o.num("fullscreen_row", fullscreen_row);
  o.num("waiting_action", waiting_action);
  o.num("waiting_slot", waiting_slot);
  o.num("wait_frames", wait_frames);
  o.str("notice", notice);
}

// ---- Its buttons ----

controls_card* controls_button::card() const { return world().first<controls_card>(); }

bool controls_button::focus_ready() const {
  const controls_card* c = card();
  return c && c->arrived();
}

void controls_button::on_create() {
  depth = depth::kControlsButton;
  fit_box();
}

void controls_button::fit_box() { set_box(-box_w() / 2, -box_h() / 2, box_w() / 2, box_h() / 2); }

// The offsets stay fixed and the card moves, so the buttons slide in with it.
void controls_button::on_step() {
  if (const controls_card* c = card()) {
    x = c->x + dx;
    y = c->y + dy;
  }
}

void controls_button::on_press() {
  if (!focus_ready()) return;
  image_index = 1;
  play("button_pressed");
}

void controls_button::on_release_anywhere() { image_index = 0; }

// Arrival is tested again because a release can come without an accepted press. Nothing may use
// the card after act(), since BACK destroys it.
void controls_button::on_release() {
  if (controls_card* c = card(); c && c->arrived()) act(*c);
}

void controls_button::dump_fields(FieldWriter& o) const { o.num("image_index", image_index); }

void controls_slot::act(controls_card& card) { card.pick(static_cast<Action>(action), slot); }

void controls_slot::dump_fields(FieldWriter& o) const {
  controls_button::dump_fields(o);
  o.str("action", action_name(static_cast<Action>(action)));
  o.num("slot", slot);
  o.str("input", world().bindings().at(static_cast<Action>(action), slot));
}

double controls_slot::box_w() const { return slot == Bindings::kPadSlot ? kPadCellW : kCellW; }
double controls_slot::box_h() const { return kCellH; }
double controls_motion::box_w() const { return kSwitchW; }
double controls_motion::box_h() const { return kSwitchH; }
double controls_defaults::box_w() const { return kButtonW; }
double controls_defaults::box_h() const { return kButtonH; }
double controls_back::box_w() const { return kButtonW; }
double controls_back::box_h() const { return kButtonH; }

}  // namespace vk
