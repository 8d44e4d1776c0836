// The record of one run: everything it needs to be played again exactly, and what it claims to have
// reached. A run starts when the play room starts; it is played again by starting the play room on a
// world in the same state (app/replay.h) and feeding the same inputs at the same frames.
//
// What the start holds: the game's version and the platform and display it was played with (they
// change the views and rules), the mode, what the game services were, the random generator's state, savedata.ini's text, the globals
// carried from the menu, the finger and the keyboard focus as they were, and the numbers the next
// instance and particle system get. Besides the inputs the record keeps the text measures the game's
// rules read from the canvas outside drawing (where a flying ruby aims, how tall a banner is): the
// fonts of the machine that played the run decide them, and a replay needs the same answers.
//
// The record is written as one JSON object; its inputs are one compact string in it (a long run has
// tens of thousands). The reader is strict and bounded: anything malformed, oversized, out of range or
// of another version is refused with one sentence.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json_read.h"
#include "platform/bindings.h"
#include "platform/random.h"
#include "platform/world.h"

namespace vk {

struct Globals;

inline constexpr int kRecordFormat = 2;

struct RecordLimits {
  static constexpr std::size_t kMaxBytes = 768u << 10;
  static constexpr std::size_t kMaxInputs = 60000;
  // An hour of play: longer runs are not sent.
  static constexpr std::int32_t kMaxFrames = 108000;
  static constexpr std::size_t kMaxSavedataBytes = 64u << 10;
  static constexpr std::size_t kMaxMeasures = 256;
  static constexpr std::size_t kMaxPending = 16;
};

struct RecordedInput {
  std::int32_t frame = 0;  // counted from the run's first frame
  InputEvent event;
};

// One text measure the rules read: the width or the height of a text in a font.
struct TextMeasure {
  bool width = true;
  std::string font, text;
  double value = 0;
};

// A global the run reads, as a number (see run_record.cpp for the list and the range of each).
struct CarriedGlobal {
  std::string name;
  double value = 0;
};

struct RunRecord {
  std::string version = VULKNOGG_VERSION;
  OsKind platform = OsKind::desktop;
  int display_w = 700, display_h = 1280;
  int mode = 1;
  // What the game services were to the rules: there at all, and reporting on every platform (the
  // game's own score server) rather than on Android only.
  bool services_available = false, services_everywhere = false;
  // How the player's keys were heard: the system's touch screen and page (they change the texts and the
  // controls card) and the player's bindings when the run started; the run's own keys may change them
  // later, and replay the same changes.
  bool touch = false, browser = false;
  Bindings bindings = Bindings::defaults();
  Random::State random;
  std::string savedata;
  std::vector<CarriedGlobal> globals;
  Input input;
  std::vector<InputEvent> pending;  // queued by the engine itself before the first frame
  bool focus_shown = false;
  std::map<int, std::int64_t> focus_chosen;
  std::int64_t next_instance = 1;
  int next_particle = 1;
  std::vector<TextMeasure> measures;
  std::vector<RecordedInput> inputs;
  // What the run claims: its score and the frames it ran until it was sent.
  double score = 0;
  std::int32_t frames = 0;
};

// The carried globals of `g`, in the record's order; and back.
std::vector<CarriedGlobal> carried_globals(const Globals& g);
void restore_globals(const std::vector<CarriedGlobal>& values, Globals& g);

// The record as one JSON object.
std::string write_record(const RunRecord& record);
// Why a record was refused: it is not one, or it is one of another game version.
enum class RecordFault { malformed, version };
// Reads a record from JSON text. False with one sentence in `error` when it is malformed, too large,
// holds too many inputs, values out of range, or is of another format or game version.
bool read_record(const std::string& json, RunRecord& out, std::string& error, RecordFault* fault = nullptr);
// The same from a parsed object. Keys listed in `envelope` (a request's own fields) are passed over;
// any other unknown key is refused.
bool read_record(const JsonValue& object, RunRecord& out, std::string& error,
                 const std::vector<std::string>& envelope = {}, RecordFault* fault = nullptr);

// A number written so that reading it back gives exactly the same double.
std::string exact_number(double v);

}  // namespace vk
