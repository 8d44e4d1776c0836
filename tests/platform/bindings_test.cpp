// The player's controls: the defaults, binding a key with its swaps and refusals, what a key event is
// heard as, and the world hearing named keys through the bindings (a key the card waits for included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/game_assets.h"
#include "platform/bindings.h"
#include "platform/key_names.h"
#include "platform/null_canvas.h"
#include "platform/world.h"

namespace vk {
namespace {

// Looks each name up through action_of, which returns whether the name is bound and writes the
// action through its second argument. Several names may lead to one action: up, w and pad_up are
// all move_up.
TEST(Bindings, TheDefaultsAreTheKeysTheGameAlwaysHad) {
  const Bindings b = Bindings::defaults();
  struct Case {
    const char* input;
    Action action;
  };
  for (const Case c : {Case{"up", Action::move_up}, Case{"w", Action::move_up}, Case{"s", Action::move_down},
                       Case{"a", Action::move_left}, Case{"right", Action::move_right}, Case{"enter", Action::press},
                       Case{"space", Action::press}, Case{"backspace", Action::back}, Case{"p", Action::pause},
                       Case{"f11", Action::fullscreen}, Case{"pad_up", Action::move_up}, Case{"pad_a", Action::press},
                       Case{"pad_b", Action::back}, Case{"pad_start", Action::pause}}) {
    Action a;
    // ASSERT_TRUE leaves the test when the lookup fails, so the action is compared only after
    // action_of has reported finding one.
    ASSERT_TRUE(b.action_of(c.input, a)) << c.input;
    EXPECT_EQ(a, c.action) << c.input;
  }
  Action a;
  EXPECT_FALSE(b.action_of("k", a));
  EXPECT_FALSE(b.action_of("escape", a)) << "Escape is the game's, not a binding";
  // An empty slot reads as an empty string through at(), so an empty name must not be taken for a
  // match with such a slot.
  EXPECT_FALSE(b.action_of("", a));
  EXPECT_TRUE(b.unbound_defaults().empty());
  // Every default is a real key or button, in a slot of its kind.
  for (Action act : kActions)
    for (int s = 0; s < Bindings::kSlots; ++s)
      if (const std::string& n = b.at(act, s); !n.empty()) {
        EXPECT_TRUE(s == Bindings::kPadSlot ? is_pad_name(n) : is_key_name(n)) << n;
      }
}

// Each row binds one input on a fresh set of defaults, then looks at two slots: the one bound and
// one other that should have given up, received or kept its key.
TEST(Bindings, ABoundKeyIsSwappedNeverLostAndTheLastKeyOfAnActionStays) {
  using O = Bindings::Outcome;
  struct Case {
    const char* what;
    Action action;
    int slot;
    const char* input;
    O outcome;
    // The slot afterwards, and where the old key went.
    const char* now;
    // For swapped and last_one this is also the action that bind must report in change.other. For
    // the other outcomes it just names a slot to look at.
    Action other;
    int other_slot;
    const char* other_now;
  };
  // By default move_up holds up and w, so binding w to slot 0 puts up in slot 1. Press can give
  // space away because it still has enter. Pause has p as its last key, and slot 1 of back is
  // empty, so a swap would leave pause with no key at all and is refused. Buttons are counted
  // apart from keys: pause may not lose pad_start although it has p.
  const Case cases[] = {
      {"a free key takes the slot; the arrow is free", Action::move_up, 0, "k", O::bound, "k", Action::move_up, 1, "w"},
      {"a key of another action swaps with it", Action::move_up, 0, "p", O::swapped, "p", Action::pause, 0, "up"},
      {"within one action the slots swap", Action::move_up, 0, "w", O::swapped, "w", Action::move_up, 1, "up"},
      {"into an empty slot it moves, the other keeps a key", Action::back, 1, "space", O::swapped, "space",
       Action::press, 1, ""},
      {"the last key of an action is refused", Action::back, 1, "p", O::last_one, "", Action::pause, 0, "p"},
      {"buttons swap among buttons", Action::press, Bindings::kPadSlot, "pad_b", O::swapped, "pad_b", Action::back,
       Bindings::kPadSlot, "pad_a"},
      {"an empty button slot may not take the only button", Action::fullscreen, Bindings::kPadSlot, "pad_start",
       O::last_one, "", Action::pause, Bindings::kPadSlot, "pad_start"},
      {"a free button", Action::fullscreen, Bindings::kPadSlot, "pad_select", O::bound, "pad_select", Action::pause,
       Bindings::kPadSlot, "pad_start"},
      {"the same key again", Action::pause, 0, "p", O::unchanged, "p", Action::pause, 0, "p"},
      {"Escape is kept", Action::pause, 1, "escape", O::reserved, "", Action::back, 0, "backspace"},
      {"C is kept", Action::pause, 1, "c", O::reserved, "", Action::pause, 0, "p"},
      {"Y is kept", Action::pause, Bindings::kPadSlot, "pad_y", O::reserved, "pad_start", Action::pause, 0, "p"},
      {"a button is no key", Action::pause, 0, "pad_x", O::wrong_kind, "p", Action::pause, 0, "p"},
      {"a key is no button", Action::pause, Bindings::kPadSlot, "k", O::wrong_kind, "pad_start", Action::pause, 0, "p"},
      {"no such key", Action::pause, 0, "hyper", O::wrong_kind, "p", Action::pause, 0, "p"},
  };
  for (const Case& c : cases) {
    // The bindings are made anew for each row, so no row depends on the swaps of the rows before
    // it.
    Bindings b = Bindings::defaults();
    const Bindings::Change change = b.bind(c.action, c.slot, c.input);
    EXPECT_EQ(change.outcome, c.outcome) << c.what;
    EXPECT_EQ(b.at(c.action, c.slot), c.now) << c.what;
    EXPECT_EQ(b.at(c.other, c.other_slot), c.other_now) << c.what;
    // The other action has a meaning just where another slot was involved, so it is not compared
    // for the remaining outcomes.
    if (c.outcome == O::swapped || c.outcome == O::last_one) {
      EXPECT_EQ(change.other, c.other) << c.what;
    }
    // However it went, no key is in two slots.
    std::vector<std::string> seen;
    for (Action a : kActions)
      for (int s = 0; s < Bindings::kSlots; ++s)
        if (const std::string& n = b.at(a, s); !n.empty()) {
          // Names are gathered slot by slot, and each must be new when it is reached. Empty slots
          // are passed over, since several may be empty at once.
          EXPECT_EQ(std::count(seen.begin(), seen.end(), n), 0) << c.what << ": " << n;
          seen.push_back(n);
        }
  }
  Bindings b = Bindings::defaults();
  const Bindings::Change k = b.bind(Action::move_up, 0, "k");
  // A free key has no slot to send the old key to, so up drops out of the bindings and is handed
  // back in freed.
  EXPECT_EQ(k.freed, "up");
  EXPECT_EQ(b.unbound_defaults(), std::vector<std::string>{"up"}) << "the card shows it unbound";
}

// Feeds single key events to hear_input after move_up has had its arrow replaced by k. The
// keyboard's Back and Escape act on release, while pad_b acts on the press.
TEST(Bindings, KeysActAsTheyGoDownButBackAsItsKeyComesUp) {
  Bindings b = Bindings::defaults();
  b.bind(Action::move_up, 0, "k");
  using W = Heard::What;
  struct Case {
    const char* input;
    bool up;
    W what;
    // Rows that expect nothing or fullscreen carry Key::back here as a filler; it is not compared.
    Key key;
  };
  // The up row is heard as nothing because k took its slot, while w in the other slot still moves
  // up. Escape, c and pad_y give their keys although bind refuses them as reserved.
  const Case cases[] = {
      {"k", false, W::key, Key::up},
      {"k", true, W::nothing, Key::back},
      {"up", false, W::nothing, Key::back},
      {"w", false, W::key, Key::up},
      {"space", false, W::key, Key::enter},
      {"p", false, W::key, Key::p},
      {"backspace", false, W::nothing, Key::back},
      {"backspace", true, W::key, Key::back},
      {"escape", false, W::nothing, Key::back},
      {"escape", true, W::key, Key::escape},
      {"c", false, W::key, Key::controls},
      {"pad_y", false, W::key, Key::controls},
      {"pad_b", false, W::key, Key::back},
      {"pad_a", false, W::key, Key::enter},
      {"f11", false, W::fullscreen, Key::back},
      {"f11", true, W::nothing, Key::back},
      {"x", false, W::nothing, Key::back},
  };
  for (const Case& c : cases) {
    const Heard h = hear_input(b, c.input, c.up);
    EXPECT_EQ(h.what, c.what) << c.input << (c.up ? " up" : " down");
    // The key has a meaning just when the event was heard as a key.
    if (c.what == W::key) {
      EXPECT_EQ(h.key, c.key) << c.input;
    }
  }
}

// Goes from the browser's code to the game's name and from there to the label shown. Enter and
// NumpadEnter share one name, so a binding to enter serves both, while Numpad5 has a name of its
// own. A code with no name gives an empty string, whose label is empty too.
TEST(KeyNames, LabelsAndTheBrowsersKeyCodes) {
  for (const auto& [code, name, label] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"KeyK", "k", "K"},
                                                                      {"Digit0", "0", "0"},
                                                                      {"ArrowUp", "up", "\xE2\x86\x91"},
                                                                      {"Enter", "enter", "ENTER"},
                                                                      {"NumpadEnter", "enter", "ENTER"},
                                                                      {"Numpad5", "kp5", "NUM 5"},
                                                                      {"F11", "f11", "F11"},
                                                                      {"Backspace", "backspace", "BKSP"},
                                                                      {"ShiftLeft", "lshift", "L SHIFT"},
                                                                      {"MetaLeft", "", ""},
                                                                      {"", "", ""}}) {
    EXPECT_EQ(key_from_dom_code(code), name) << code;
    EXPECT_EQ(input_label(name), label) << code;
  }
  EXPECT_EQ(input_label("pad_start"), "START");
  EXPECT_TRUE(is_pad_name("pad_up"));
  // Keys and buttons have separate name checks: pad_up is no key and up is no button. The
  // wrong_kind refusals in the table above follow the same split.
  EXPECT_FALSE(is_key_name("pad_up"));
  EXPECT_FALSE(is_pad_name("up"));
  EXPECT_GT(key_names().size(), 80u);
}

// The world is handed a state object when it is made; this one has nothing to write when dumped.
struct NoState : WorldState {
  void dump(FieldWriter&) const override {}
};

// Keeps the keys the world passes to on_key, in the order they arrive, so a test can compare the
// whole sequence.
class Ear : public Instance {
  VK_OBJECT(Ear)

 public:
  std::vector<Key> heard;
  void on_key(Key k) override { heard.push_back(k); }
};

// A running world with one Ear in it. The world is declared after the registry, audio and canvas,
// so it is destroyed before them and the references it was given stay good for its whole life.
struct WorldKeys : ::testing::Test {
  KindRegistry kinds;
  NullAudioBackend audio;
  NullCanvas canvas;
  std::unique_ptr<World> world;
  // Points at an instance made by the world; the fixture does not delete it.
  Ear* ear = nullptr;
  void SetUp() override {
    // The kind is registered before the world is built and before create asks for an Ear. The room
    // is likewise defined before start names it.
    kinds.add<Ear>();
    WorldConfig config;
    config.os = OsKind::android;  // no focus: the keys reach the instances as they are heard
    world = std::make_unique<World>(
        config, kinds, game_assets(), audio,
        [](EventLog& e, const long& f) { return make_services(ServiceMode::fake, e, f, nullptr); },
        std::make_unique<NoState>());
    world->define_room({"Test", 700, 1280, kBlack, {}});
    world->start("Test");
    ear = &world->create<Ear>(0, 0);
  }
  // Puts the event in the world's queue and no more; the Ear hears nothing until a frame is run.
  void named(const std::string& input, bool up) {
    InputEvent e;
    e.type = InputEvent::Type::key;
    e.input = input;
    e.up = up;
    world->queue_input(e);
  }
  // A key pressed and let go, and the frame run.
  std::vector<Key> stroke(const std::string& input) {
    // Clearing first means the result holds this stroke alone. Press and release go into the same
    // frame, so a key appears once whether it acts going down or coming up.
    ear->heard.clear();
    named(input, false);
    named(input, true);
    world->frame(&canvas);
    return ear->heard;
  }
};

TEST_F(WorldKeys, NamedKeysAreHeardThroughThePlayersBindings) {
  EXPECT_EQ(stroke("up"), std::vector<Key>{Key::up});
  // The change is made on the live world's own bindings and holds from the next stroke, with no
  // restart.
  world->bindings().bind(Action::move_up, 0, "k");
  EXPECT_EQ(stroke("k"), std::vector<Key>{Key::up});
  EXPECT_TRUE(stroke("up").empty()) << "the swapped arrow is bound to nothing";
  EXPECT_EQ(stroke("backspace"), std::vector<Key>{Key::back});
  EXPECT_EQ(stroke("escape"), std::vector<Key>{Key::escape});
  // An event with no name is heard as it is (the phone's Back, a stick's push).
  ear->heard.clear();
  // The input name is left empty here, so the key in the event is passed on without a lookup in
  // the bindings.
  world->queue_input({InputEvent::Type::key, 0, 0, Key::left});
  world->frame(&canvas);
  EXPECT_EQ(ear->heard, std::vector<Key>{Key::left});

  int toggles = 0;
  // The handler is called in place of on_key, which is why the stroke comes back empty. It holds a
  // reference to the local counter, so the strokes that toggle must run within this test.
  world->set_fullscreen_handler([&toggles] { ++toggles; });
  EXPECT_TRUE(stroke("f11").empty());
  EXPECT_EQ(toggles, 1) << "F11 toggles once, as it goes down";
}

// While capture().waiting is set, the next named key is stored in capture().heard instead of
// reaching the instances.
TEST_F(WorldKeys, AKeyTheCardWaitsForIsKeptAndNeitherItNorItsReleaseActs) {
  // Slot 1 of back is empty by default, so q is added beside backspace. A Back key is the telling
  // case: its release would act if just the press were held back.
  world->bindings().bind(Action::back, 1, "q");
  world->capture().waiting = true;
  ear->heard.clear();
  named("q", false);
  world->frame(&canvas);
  EXPECT_TRUE(ear->heard.empty());
  // One key ends the waiting, so later keys go through the bindings again unless waiting is set
  // anew.
  EXPECT_FALSE(world->capture().waiting);
  EXPECT_EQ(world->capture().heard, "q");
  named("q", true);  // Q is Back, which acts as it comes up: not this time
  world->frame(&canvas);
  EXPECT_TRUE(ear->heard.empty());
  EXPECT_EQ(stroke("q"), std::vector<Key>{Key::back}) << "the next stroke acts again";
  // A button is kept the same way.
  world->capture().waiting = true;
  named("pad_x", false);
  world->frame(&canvas);
  EXPECT_EQ(world->capture().heard, "pad_x");
}

}  // namespace
}  // namespace vk
