// A run's record through its text: it reads back exactly, and the reader refuses a table of records
// that are malformed, oversized, out of range or of another version, each with its reason.
#include <gtest/gtest.h>

#include <regex>

#include "app/record_fields.h"
#include "app/run_record.h"
#include "base/globals.h"

namespace vk {
namespace {

// The refusal cases edit this record's text by its literal values, such as mode 2, skin_is 14 or
// frames 92. A value changed here must change in their patterns too, or the edit finds nothing and
// the record is read as good.
RunRecord sample() {
  RunRecord r;
  r.platform = OsKind::android;
  r.display_w = 1080;
  r.display_h = 2340;
  r.mode = 2;
  // The largest 64-bit number. A double holds every whole number only up to 2^53, so a seed passed
  // through a JSON number would come back changed.
  r.random.seed = 18446744073709551615ull;
  // This word begins with a zero digit in hex, so it reads back only if the text keeps its full
  // width or the reader pads it. A short word such as "12" is refused below.
  r.random.words[0] = 0x0123456789abcdefull;
  r.random.words[1] = 1;
  r.random.words[3] = 0xffffffffffffffffull;
  // The bytes 0xff and 0x01 cannot stand raw in JSON text: one is not valid UTF-8, the other is a
  // control character. They come back only because the save travels as base64.
  r.savedata = "[score_section]\ntutorial_completion=1\n\xff odd bytes \x01";
  Globals g;
  g.hard_currency = 77;
  g.sound_playing = 0.7;
  g.skin_is = 14;
  r.globals = carried_globals(g);
  r.input.x = 350.25;
  // A third has no finite binary or decimal form, so this value comes back equal only if enough
  // digits are written.
  r.input.y = 1100.0 / 3.0;
  r.input.held = true;
  r.pending = {{InputEvent::Type::release, 10, 20, Key::back}};
  r.focus_shown = true;
  r.focus_chosen = {{0, 100004}, {2, 100099}};
  r.next_instance = 100321;
  r.next_particle = 44;
  r.measures = {{true, "indicator_font", "77", 31.5}, {false, "banner_font", "M", 44}};
  // Frames count from 0 and may repeat, as the two inputs of frame 3 do, which keep their order.
  // The last input is at 91, the last frame of a run of 92.
  r.inputs = {{0, {InputEvent::Type::press, 350, 1100, Key::back}},
              {1, {InputEvent::Type::move, 350.1, 1060.7, Key::back}},
              {3, {InputEvent::Type::release, 350.1, 1060.7, Key::back}},
              {3, {InputEvent::Type::key, 0, 0, Key::f11}},
              {90, {InputEvent::Type::focus_lost, 0, 0, Key::back}},
              {91, {InputEvent::Type::focus_gained, 0, 0, Key::back}}};
  r.score = 140;
  r.frames = 92;
  return r;
}

// Comparing the two texts covers the whole record at once, but a field the writer left out would
// be missing from both. The checks on single fields after it catch that.
TEST(RunRecord, ReadsBackExactly) {
  const RunRecord r = sample();
  const std::string text = write_record(r);
  RunRecord back;
  std::string error;
  ASSERT_TRUE(read_record(text, back, error)) << error;
  EXPECT_EQ(write_record(back), text);
  EXPECT_EQ(back.savedata, r.savedata);
  EXPECT_EQ(back.input.y, r.input.y);
  EXPECT_EQ(back.inputs[1].event.y, 1060.7);
  EXPECT_EQ(back.random.words[3], r.random.words[3]);
  EXPECT_EQ(back.random.seed, r.random.seed);
  EXPECT_EQ(back.focus_chosen.at(2), 100099);
  // A fresh Globals, so the values checked below can come only from the record and not from the
  // one the sample filled.
  Globals g;
  restore_globals(back.globals, g);
  EXPECT_EQ(g.hard_currency, 77);
  EXPECT_EQ(g.sound_playing, 0.7);
  EXPECT_EQ(g.skin_is, 14);
}

// Equality here is meant to be exact, with no tolerance: a replay repeats the run's arithmetic,
// and one lost bit in a coordinate could part the two worlds.
TEST(RunRecord, ExactNumbersKeepEveryBit) {
  for (double v : {0.1, 1.0 / 3.0, 350.25, -2.5e-7, 1e300, 9007199254740992.0, 123456789.123456789})
    EXPECT_EQ(std::strtod(exact_number(v).c_str(), nullptr), v) << exact_number(v);
}

// The sample's text with one change.
std::string edited(const std::string& pattern, const std::string& replacement) {
  // Only the first match changes. A pattern that matches nothing returns the good text as it was,
  // which shows up as a record accepted where a refusal was expected. Brackets in a pattern need
  // escaping, and a dollar sign in a replacement would be read as a group.
  return std::regex_replace(write_record(sample()), std::regex(pattern), replacement,
                            std::regex_constants::format_first_only);
}

// Each text must be refused for its own reason. Checking only that it was refused would let a case
// pass on some other fault that its edit brought in by accident.
TEST(RunRecord, RefusesMalformedRecords) {
  std::string many_inputs;
  // The loop runs up to and including the limit, so the list holds exactly one input more than is
  // allowed. The table below holds one measure too many in the same way.
  for (std::size_t i = 0; i <= RecordLimits::kMaxInputs; ++i) many_inputs += i ? ";0,l" : "0,l";
  std::string many_measures = "[";
  for (std::size_t i = 0; i <= RecordLimits::kMaxMeasures; ++i)
    many_measures += std::string(i ? ", " : "") + "[\"w\", \"f\", \"" + std::to_string(i) + "\", 1]";
  many_measures += "]";
  struct Case {
    std::string text;
    const char* reason;  // a piece of the refusal
  };
  // Inputs are counted from 1 in the reasons: "0,p,1,2;" has a good first input and an empty one
  // after the semicolon, so input 2 is named. The input "92,l" is well formed but comes too late,
  // as 92 frames end at frame 91.
  const Case cases[] = {
      {"not json", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {std::string(RecordLimits::kMaxBytes + 1, ' '), "longer than"},
      {edited("\"format\": 2", "\"format\": 1"), "format 1"},
      {edited("\"version\": \"[^\"]*\"", "\"version\": \"0.0.1\""), "older version"},
      {edited("\"version\": \"[^\"]*\"", "\"version\": \"99.0\""), "newer version"},
      {edited("\"version\": \"[^\"]*\"", "\"version\": \"latest\""), "no game version"},
      {edited("\"mode\": 2", "\"mode\": 2, \"cheat\": 1"), "unknown field"},
      {edited("\"platform\": \"android\"", "\"platform\": \"amiga\""), "platform"},
      {edited("\"display\": \\[1080, 2340\\]", "\"display\": [100, 2340]"), "display"},
      {edited("\"display\": \\[1080, 2340\\]", "\"display\": [1000, 9000]"), "display"},
      {edited("\"mode\": 2", "\"mode\": 7"), "mode"},
      {edited("\"everywhere\": false", "\"elsewhere\": false"), "everywhere"},
      {edited("\"browser\": false", "\"browser\": 1"), "browser"},
      {edited("\"bindings\": \"[^\"]*\"", "\"bindings\": \"up w\""), "bindings"},
      {edited("\"bindings\": \"up w pad_up", "\"bindings\": \"up up pad_up"), "bindings"},
      {edited("\"bindings\": \"up w pad_up", "\"bindings\": \"escape w pad_up"), "bindings"},
      {edited("\"bindings\": \"up w pad_up", "\"bindings\": \"pad_a w pad_up"), "bindings"},
      {edited("\"words\": \\[[^\\]]*\\]",
              "\"words\": [\"0000000000000000\", \"0000000000000000\", \"0000000000000000\", \"0000000000000000\"]"),
       "all zeros"},
      {edited("\"words\": \\[\"[0-9a-f]*\"", "\"words\": [\"12\""), "random state"},
      {edited("\"savedata\": \"[^\"]*\"", "\"savedata\": \"not base64!\""), "base64"},
      {edited("\"savedata\": \"[^\"]*\"", "\"savedata\": \"" + record::base64_encode(std::string(70000, 'x')) + "\""),
       "base64"},
      {edited("\"skin_is\": 14", "\"skin_is\": 99"), "skin_is"},
      {edited("\"hard_currency\": 77", "\"hard_currency\": 77.5"), "hard_currency"},
      {edited("\"sound_playing\": 0.7", "\"sound_playing\": 0.5"), "audio setting"},
      {edited("\"skin_is\": 14, ", ""), "skin_is"},
      {edited("\"skin_is\": 14", "\"skin_is\": 14, \"extra\": 1"), "unknown name"},
      {edited("\"x\": 350.25", "\"x\": 1e9"), "out of range"},
      {edited("\"next_particle\": 44", "\"next_particle\": 0"), "next_particle"},
      {edited("\"focus_chosen\": \\[\\[0, 100004\\]", "\"focus_chosen\": [[0, -4]"), "focus"},
      {edited("\"measures\": \\[", "\"measures\": [[\"x\", \"f\", \"t\", 1], "), "text measure"},
      {edited("\"measures\": \\[\\[[^\\]]*\\], \\[[^\\]]*\\]\\]", "\"measures\": " + many_measures), "too many text measures"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"" + many_inputs + "\""), "more than"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,p,1,2;\""), "input 2"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,p,1\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,k,tab\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,n,nokey\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,u\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,x\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"-1,l\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"0,p,NaN,2\""), "input 1"},
      {edited("\"inputs\": \"[^\"]*\"", "\"inputs\": \"92,l\""), "after the run's last frame"},
      {edited("\"score\": 140", "\"score\": 140.5"), "score"},
      {edited("\"score\": 140", "\"score\": -1"), "score"},
      {edited("\"frames\": 92", "\"frames\": 0"), "frames"},
      {edited("\"frames\": 92", "\"frames\": 99999999"), "frames"},
      {edited("\"frames\": 92", "\"frames\": \"92\""), "frames"},
  };
  // The record and the error are new for each case, so no reason is left over from the case
  // before. The checks do not stop the test, so one run shows all the cases that fail.
  for (const Case& c : cases) {
    RunRecord r;
    std::string error;
    EXPECT_FALSE(read_record(c.text, r, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "\"" << error << "\" should say " << c.reason;
  }
}

// A post carries the record's fields and the sender's in one object. The reader still refuses
// names it does not know, unless the caller lists them.
TEST(RunRecord, EnvelopeKeysArePassedOver) {
  JsonValue v;
  std::string error;
  const std::string text = write_record(sample());
  // Dropping the last character takes off the closing brace so that one more field fits in. This
  // relies on write_record ending its text with the brace, with no line break after it.
  ASSERT_TRUE(parse_json(text.substr(0, text.size() - 1) + ", \"player\": \"p\"}", v, error));
  RunRecord r;
  EXPECT_FALSE(read_record(v, r, error));
  EXPECT_TRUE(read_record(v, r, error, {"player"})) << error;
}

}  // namespace
}  // namespace vk
