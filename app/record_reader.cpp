// The strict reader of a run's record: every field present, of its type and within its range, nothing
// unknown, the right format and game version. A record that would make the replay index past a table
// or run without end never gets that far.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/options.h"
#include "app/record_fields.h"
#include "app/run_record.h"
#include "app/script_input.h"

namespace vk {
namespace {

// The highest focus id, instance number and score taken here, so that each also fits a double
// exactly.
constexpr double kCount = 9007199254740992.0;
constexpr std::size_t kMaxFocusLayers = 16;
constexpr double kMaxMeasure = 100000;
constexpr std::size_t kMaxFontBytes = 64, kMaxMeasuredText = 256;

// The names a record may hold at its top level. A new field must be added here too, or read_record
// refuses it as unknown.
const char* const kFields[] = {"format",  "version", "platform", "display",  "mode",   "services",
                               "controls", "random",  "savedata", "globals",  "world",  "measures",
                               "inputs",   "score",   "frames"};

// Carries the caller's error text through the read functions. `fail` writes the reason and returns
// false, so a check can end in "return r.fail(...)". Callers chain these with || and stop at the
// first failure, whose reason is the one kept.
struct Reader {
  std::string& error;
  bool fail(const std::string& why) {
    error = why;
    return false;
  }
  // Finds a field and checks its type in one step. The pointer leads into `o`, so it is good only
  // as long as that JSON value lives; null means the error is already written.
  const JsonValue* need(const JsonValue& o, const char* key, JsonValue::Type type, const char* what) {
    const JsonValue* v = o.get(key);
    if (!v || v->type != type) {
      error = std::string("the record's ") + what + " is missing or not " +
              (type == JsonValue::Type::string   ? "a text"
               : type == JsonValue::Type::number ? "a number"
               : type == JsonValue::Type::array  ? "a list"
               : type == JsonValue::Type::boolean ? "true or false"
                                                   : "an object");
      return nullptr;
    }
    return v;
  }
  // `key` is both the name looked up and the name in the message; `out` is written only for a
  // value from lo to hi, both included.
  bool number(const JsonValue& o, const char* key, double lo, double hi, double& out) {
    const JsonValue* v = need(o, key, JsonValue::Type::number, key);
    if (!v) return false;
    if (v->number < lo || v->number > hi) return fail(std::string("the record's ") + key + " is out of range");
    out = v->number;
    return true;
  }
  bool whole(const JsonValue& o, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    const JsonValue* v = need(o, key, JsonValue::Type::number, key);
    if (!v) return false;
    if (!v->whole(lo, hi, out)) return fail(std::string("the record's ") + key + " is not a whole number in range");
    return true;
  }
  bool flag(const JsonValue& o, const char* key, bool& out) {
    const JsonValue* v = need(o, key, JsonValue::Type::boolean, key);
    if (!v) return false;
    out = v->boolean;
    return true;
  }
};

// Dotted version numbers, compared part by part: -1 older, 0 the same, 1 newer; 2 when unreadable.
int compare_versions(const std::string& a, const std::string& b) {
  // Splits into numbers so that "1.10" comes after "1.9", {1, 10} against {1, 9}, where text order
  // would put it before.
  const auto parts = [](const std::string& s, std::vector<long long>& out) {
    out.clear();
    std::string cur;
    // Runs one step past the end so that the last part is closed by the same branch as the others.
    // An empty part, as in "1..2" or "1.", is refused, and at most nine digits keep atoll within
    // range.
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size() || s[i] == '.') {
        if (cur.empty() || cur.size() > 9) return false;
        out.push_back(std::atoll(cur.c_str()));
        cur.clear();
      } else if (s[i] >= '0' && s[i] <= '9') {
        cur += s[i];
      } else {
        return false;
      }
    }
    return !out.empty() && out.size() <= 4;
  };
  std::vector<long long> pa, pb;
  if (!parts(a, pa) || !parts(b, pb)) return 2;
  // Vectors compare part by part, and one that is only the beginning of another is the smaller:
  // "1.2" counts as older than "1.2.0".
  return pa < pb ? -1 : pa > pb ? 1 : 0;
}

// A record of another format stops here, before its other fields are read. The range up to 1000000
// lets a foreign format number be read and named in the message.
bool read_version(Reader& r, const JsonValue& o, RunRecord& out, RecordFault* fault) {
  std::int64_t format = 0;
  if (!r.whole(o, "format", 0, 1000000, format)) return false;
  if (format != kRecordFormat)
    return r.fail("the record is of format " + std::to_string(format) + "; this game reads format " +
                  std::to_string(kRecordFormat));
  const JsonValue* v = r.need(o, "version", JsonValue::Type::string, "version");
  if (!v) return false;
  const int c = compare_versions(v->text, VULKNOGG_VERSION);
  if (c == 2) return r.fail("the record names no game version");
  // Set only for a version that could be read and differs; an unreadable one leaves the fault at
  // malformed, as read_record set it.
  if (c != 0 && fault) *fault = RecordFault::version;
  if (c < 0)
    return r.fail("the run was played on an older version of the game (" + v->text + ") than this one (" +
                  VULKNOGG_VERSION + ")");
  if (c > 0)
    return r.fail("the run was played on a newer version of the game (" + v->text + ") than this one (" +
                  VULKNOGG_VERSION + ")");
  out.version = v->text;
  return true;
}

bool read_setting(Reader& r, const JsonValue& o, RunRecord& out) {
  const JsonValue* p = r.need(o, "platform", JsonValue::Type::string, "platform");
  if (!p) return false;
  if (!parse_os_kind(p->text, out.platform)) return r.fail("the record names no known platform");
  const JsonValue* d = r.need(o, "display", JsonValue::Type::array, "display");
  if (!d) return false;
  std::int64_t w = 0, h = 0;
  // The || works from left to right, so w and h are read and in range before the longer side is
  // divided by the shorter.
  if (d->items.size() != 2 || !d->items[0].whole(kMinDisplaySide, kMaxDisplaySide, w) ||
      !d->items[1].whole(kMinDisplaySide, kMaxDisplaySide, h) ||
      static_cast<double>(std::max(w, h)) / static_cast<double>(std::min(w, h)) > kMaxDisplayAspect)
    return r.fail("the record's display is not a screen's size");
  out.display_w = static_cast<int>(w);
  out.display_h = static_cast<int>(h);
  std::int64_t mode = 0;
  if (!r.whole(o, "mode", 1, 4, mode)) return false;
  out.mode = static_cast<int>(mode);
  const JsonValue* s = r.need(o, "services", JsonValue::Type::object, "services");
  if (!s) return false;
  if (!r.flag(*s, "available", out.services_available) || !r.flag(*s, "everywhere", out.services_everywhere))
    return false;
  // Both known fields were found above, so a count of two leaves no room for an unknown one. A new
  // field must raise the count. The counts further down work the same way.
  if (s->keys.size() != 2) return r.fail("the record's services hold an unknown field");
  const JsonValue* c = r.need(o, "controls", JsonValue::Type::object, "controls");
  if (!c) return false;
  if (!r.flag(*c, "touch", out.touch) || !r.flag(*c, "browser", out.browser)) return false;
  const JsonValue* b = r.need(*c, "bindings", JsonValue::Type::string, "bindings");
  if (!b) return false;
  if (b->text.size() > 1024 || !record::decode_bindings(b->text, out.bindings))
    return r.fail("the record's bindings are not the controls a player can set");
  if (c->keys.size() != 3) return r.fail("the record's controls hold an unknown field");
  return true;
}

// Sixteen lower-case hex digits, exactly one 64-bit word; capitals are refused. "00000000000000ff"
// gives 15 * 16 + 15 = 255.
bool hex_word(const std::string& s, std::uint64_t& out) {
  if (s.size() != 16) return false;
  out = 0;
  for (char c : s) {
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) return false;
    out = out * 16 + static_cast<std::uint64_t>(v);
  }
  return true;
}

// The seed and the state words are texts because a JSON number held as a double is exact only up
// to 2^53, and these use 64 bits.
bool read_random(Reader& r, const JsonValue& o, RunRecord& out) {
  const JsonValue* rnd = r.need(o, "random", JsonValue::Type::object, "random state");
  if (!rnd) return false;
  const JsonValue* seed = rnd->get("seed");
  const JsonValue* words = rnd->get("words");
  if (!seed || !seed->is_string() || seed->text.empty() || seed->text.size() > 20 ||
      seed->text.find_first_not_of("0123456789") != std::string::npos || !words || !words->is_array() ||
      words->items.size() != 4 || rnd->keys.size() != 2)
    return r.fail("the record's random state is malformed");
  out.random.seed = std::strtoull(seed->text.c_str(), nullptr, 10);
  for (std::size_t i = 0; i < 4; ++i)
    if (!words->items[i].is_string() || !hex_word(words->items[i].text, out.random.words[i]))
      return r.fail("the record's random state is malformed");
  if ((out.random.words[0] | out.random.words[1] | out.random.words[2] | out.random.words[3]) == 0)
    return r.fail("the record's random state is all zeros");
  return true;
}

// Walks the table, not the record, so a missing global is an error and out.globals comes out in
// table order whatever the order in the JSON.
bool read_globals(Reader& r, const JsonValue& o, RunRecord& out) {
  const JsonValue* g = r.need(o, "globals", JsonValue::Type::object, "globals");
  if (!g) return false;
  out.globals.clear();
  for (const record::GlobalField& f : record::global_fields()) {
    double v = 0;
    if (!r.number(*g, f.name, f.lo, f.hi, v)) return false;
    if (f.whole && v != std::floor(v)) return r.fail(std::string("the record's ") + f.name + " is not whole");
    // A field marked as not whole is narrowed to four exact values: 0.5 lies between 0 and 2 but
    // is refused.
    if (!f.whole && v != 0 && v != 0.7 && v != 1 && v != 2)
      return r.fail(std::string("the record's ") + f.name + " is not an audio setting");
    out.globals.push_back({f.name, v});
  }
  if (g->keys.size() != out.globals.size()) return r.fail("the record's globals hold an unknown name");
  return true;
}

bool read_world(Reader& r, const JsonValue& o, RunRecord& out) {
  const JsonValue* w = r.need(o, "world", JsonValue::Type::object, "world");
  if (!w) return false;
  const JsonValue* in = r.need(*w, "input", JsonValue::Type::object, "finger");
  if (!in) return false;
  Input& f = out.input;
  constexpr double kFar = 1e6;
  if (!r.number(*in, "x", -kFar, kFar, f.x) || !r.number(*in, "y", -kFar, kFar, f.y) ||
      !r.flag(*in, "held", f.held) || !r.flag(*in, "pressed", f.pressed) || !r.flag(*in, "released", f.released) ||
      !r.number(*in, "press_x", -kFar, kFar, f.press_x) || !r.number(*in, "press_y", -kFar, kFar, f.press_y) ||
      !r.number(*in, "release_x", -kFar, kFar, f.release_x) ||
      !r.number(*in, "release_y", -kFar, kFar, f.release_y))
    return false;
  if (in->keys.size() != 9) return r.fail("the record's finger holds an unknown field");
  const JsonValue* pending = r.need(*w, "pending", JsonValue::Type::string, "pending input");
  if (!pending) return false;
  std::vector<RecordedInput> queued;
  // Pending inputs use the same text form as the run's own. A frame limit of 1 leaves only frame
  // 0: "0,l;0,g" is taken, "1,l" is refused. The frames are then dropped and only the events kept.
  if (!record::decode_inputs(pending->text, RecordLimits::kMaxPending, 1, queued, r.error)) return false;
  out.pending.clear();
  for (const RecordedInput& q : queued) out.pending.push_back(q.event);
  if (!r.flag(*w, "focus_shown", out.focus_shown)) return false;
  const JsonValue* chosen = r.need(*w, "focus_chosen", JsonValue::Type::array, "focus");
  if (!chosen) return false;
  if (chosen->items.size() > kMaxFocusLayers) return r.fail("the record's focus has too many layers");
  out.focus_chosen.clear();
  // Each entry is a pair of layer and id. The layer is read before count looks for it, so a second
  // entry for the same layer is refused instead of replacing the first.
  for (const JsonValue& c : chosen->items) {
    std::int64_t layer = 0, id = 0;
    if (!c.is_array() || c.items.size() != 2 || !c.items[0].whole(0, 1000, layer) ||
        !c.items[1].whole(1, static_cast<std::int64_t>(kCount), id) || out.focus_chosen.count(static_cast<int>(layer)))
      return r.fail("the record's focus is malformed");
    out.focus_chosen[static_cast<int>(layer)] = id;
  }
  // start_recorded_run gives both numbers back to the world, so that ids go on from where the
  // record says.
  std::int64_t next_instance = 0, next_particle = 0;
  if (!r.whole(*w, "next_instance", 1, static_cast<std::int64_t>(kCount), next_instance) ||
      !r.whole(*w, "next_particle", 1, 1000000000, next_particle))
    return false;
  out.next_instance = next_instance;
  out.next_particle = static_cast<int>(next_particle);
  if (w->keys.size() != 6) return r.fail("the record's world holds an unknown field");
  return true;
}

bool read_measures(Reader& r, const JsonValue& o, RunRecord& out) {
  const JsonValue* m = r.need(o, "measures", JsonValue::Type::array, "text measures");
  if (!m) return false;
  if (m->items.size() > RecordLimits::kMaxMeasures) return r.fail("the record holds too many text measures");
  out.measures.clear();
  // An entry is ["w" or "h", font, text, size]: ["w", "f", "12", 34.5] is stored as width = true
  // with 34.5. The type checks stand first, so a text or number is read only from an item of that
  // type. The measured text may be empty, the font name may not.
  for (const JsonValue& e : m->items) {
    if (!e.is_array() || e.items.size() != 4 || !e.items[0].is_string() || !e.items[1].is_string() ||
        !e.items[2].is_string() || !e.items[3].is_number() || (e.items[0].text != "w" && e.items[0].text != "h") ||
        e.items[1].text.empty() || e.items[1].text.size() > kMaxFontBytes ||
        e.items[2].text.size() > kMaxMeasuredText || e.items[3].number < 0 || e.items[3].number > kMaxMeasure)
      return r.fail("a text measure of the record is malformed");
    out.measures.push_back({e.items[0].text == "w", e.items[1].text, e.items[2].text, e.items[3].number});
  }
  return true;
}

}  // namespace

// `out` is cleared first and filled as the reading goes on, so after false it may be partly set.
// `envelope` names further top-level fields that are let through but not read here. `fault` tells
// something only when the result is false.
bool read_record(const JsonValue& o, RunRecord& out, std::string& error, const std::vector<std::string>& envelope,
                 RecordFault* fault) {
  Reader r{error};
  out = RunRecord{};
  if (fault) *fault = RecordFault::malformed;
  if (!o.is_object()) return r.fail("the record is not a JSON object");
  for (const std::string& key : o.keys) {
    const bool known = std::find(std::begin(kFields), std::end(kFields), key) != std::end(kFields) ||
                       std::find(envelope.begin(), envelope.end(), key) != envelope.end();
    if (!known) return r.fail("the record holds an unknown field \"" + printable_excerpt(key) + "\"");
  }
  if (!read_version(r, o, out, fault) || !read_setting(r, o, out) || !read_random(r, o, out)) return false;
  const JsonValue* save = r.need(o, "savedata", JsonValue::Type::string, "saved progress");
  if (!save) return false;
  // Base64 writes each started group of three bytes as four characters, so 4 bytes take (4 + 2) /
  // 3 * 4 = 8. The length is checked first, so overlong text is not decoded.
  if (save->text.size() > (RecordLimits::kMaxSavedataBytes + 2) / 3 * 4 ||
      !record::base64_decode(save->text, out.savedata))
    return r.fail("the record's saved progress is not base64 of at most " +
                  std::to_string(RecordLimits::kMaxSavedataBytes) + " bytes");
  if (!read_globals(r, o, out) || !read_world(r, o, out) || !read_measures(r, o, out)) return false;
  std::int64_t frames = 0, score = 0;
  // Frames must be read before the inputs, since out.frames is the limit each input's frame is
  // checked against.
  if (!r.whole(o, "frames", 1, RecordLimits::kMaxFrames, frames)) return false;
  if (!r.whole(o, "score", 0, static_cast<std::int64_t>(kCount), score)) return false;
  out.frames = static_cast<std::int32_t>(frames);
  out.score = static_cast<double>(score);
  const JsonValue* inputs = r.need(o, "inputs", JsonValue::Type::string, "inputs");
  if (!inputs) return false;
  return record::decode_inputs(inputs->text, RecordLimits::kMaxInputs, out.frames, out.inputs, error);
}

bool read_record(const std::string& json, RunRecord& out, std::string& error, RecordFault* fault) {
  // Set here as well, because a record that is too long or not JSON returns before the other
  // read_record runs.
  if (fault) *fault = RecordFault::malformed;
  if (json.size() > RecordLimits::kMaxBytes) {
    error = "the record is longer than " + std::to_string(RecordLimits::kMaxBytes) + " bytes";
    return false;
  }
  JsonValue v;
  JsonLimits limits;
  limits.max_bytes = RecordLimits::kMaxBytes;
  limits.max_depth = 8;
  limits.max_values = 4096;
  if (!parse_json(json, v, error, limits)) {
    error = "the record is not JSON: " + error;
    return false;
  }
  // No envelope: a record read from text may hold its own fields and no others.
  return read_record(v, out, error, {}, fault);
}

}  // namespace vk
