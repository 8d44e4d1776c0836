/*
 * Turns a run's record into JSON text and moves the carried globals between a Globals and a list
 * of names and values. write_record fills one outer FieldWriter and builds the nested objects with
 * writers of their own, adding their finished text as raw values. Numbers that must survive
 * unchanged go through exact_number or are written as strings.
 */
#include "app/run_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/record_fields.h"
#include "base/globals.h"
#include "platform/json.h"

namespace vk {

std::string exact_number(double v) {
  // JSON has no infinity or NaN, so either becomes 0.
  if (!std::isfinite(v)) return "0";
  // Whole numbers up to 2^53 are written out without an exponent: 1e15 gives 1000000000000000.
  if (v == std::floor(v) && std::fabs(v) <= 9007199254740992.0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[40];
  // The first precision that reads back equal wins: 0.1 stops at 15 digits, while 0.1 + 0.2 needs
  // 17 and gives 0.30000000000000004. Seventeen significant digits are enough for any finite
  // double.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::vector<CarriedGlobal> carried_globals(const Globals& g) {
  std::vector<CarriedGlobal> out;
  for (const record::GlobalField& f : record::global_fields()) out.push_back({f.name, f.get(g)});
  return out;
}

// A name missing from the field table is skipped, and a global not named in `values` is not set.
void restore_globals(const std::vector<CarriedGlobal>& values, Globals& g) {
  for (const CarriedGlobal& v : values)
    if (const record::GlobalField* f = record::global_field(v.name)) f->set(g, v.value);
}

namespace {

// Sixteen digits with leading zeros, so 255 gives 00000000000000ff. As a JSON number, a value
// above 2^53 could be rounded by a reader that uses doubles.
std::string hex64(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string input_json(const Input& in) {
  FieldWriter w;
  w.raw("x", exact_number(in.x));
  w.raw("y", exact_number(in.y));
  w.boolean("held", in.held);
  w.boolean("pressed", in.pressed);
  w.boolean("released", in.released);
  w.raw("press_x", exact_number(in.press_x));
  w.raw("press_y", exact_number(in.press_y));
  w.raw("release_x", exact_number(in.release_x));
  w.raw("release_y", exact_number(in.release_y));
  return w.str();
}

}  // namespace

std::string write_record(const RunRecord& r) {
  FieldWriter w;
  w.num("format", kRecordFormat);
  w.str("version", r.version);
  w.str("platform", os_kind_name(r.platform));
  w.nums("display", {static_cast<double>(r.display_w), static_cast<double>(r.display_h)});
  w.num("mode", r.mode);
  {
    FieldWriter sw;
    sw.boolean("available", r.services_available);
    sw.boolean("everywhere", r.services_everywhere);
    w.raw("services", sw.str());
  }
  {
    FieldWriter cw;
    cw.boolean("touch", r.touch);
    cw.boolean("browser", r.browser);
    cw.str("bindings", record::encode_bindings(r.bindings));
    w.raw("controls", cw.str());
  }
  {
    FieldWriter rnd;
    rnd.str("seed", std::to_string(r.random.seed));
    rnd.strs("words", {hex64(r.random.words[0]), hex64(r.random.words[1]), hex64(r.random.words[2]),
                       hex64(r.random.words[3])});
    w.raw("random", rnd.str());
  }
  w.str("savedata", record::base64_encode(r.savedata));
  {
    FieldWriter gw;
    for (const CarriedGlobal& g : r.globals) gw.raw(g.name, exact_number(g.value));
    w.raw("globals", gw.str());
  }
  {
    FieldWriter ww;
    ww.raw("input", input_json(r.input));
    std::vector<RecordedInput> pending;
    // Frame 0 is a filler that lets the input encoder be reused; these events were queued before
    // the first frame.
    for (const InputEvent& e : r.pending) pending.push_back({0, e});
    ww.str("pending", record::encode_inputs(pending));
    ww.boolean("focus_shown", r.focus_shown);
    std::string chosen = "[";
    // A size above 1 means a pair is already there: layers 0 and 2 with ids 7 and 9 give [[0, 7],
    // [2, 9]], and an empty map gives [].
    for (const auto& [layer, id] : r.focus_chosen)
      chosen += (chosen.size() > 1 ? ", [" : "[") + std::to_string(layer) + ", " + std::to_string(id) + "]";
    ww.raw("focus_chosen", chosen + "]");
    ww.num("next_instance", static_cast<double>(r.next_instance));
    ww.num("next_particle", r.next_particle);
    w.raw("world", ww.str());
  }
  {
    std::string m = "[";
    for (const TextMeasure& t : r.measures) {
      if (m.size() > 1) m += ", ";
      m += "[" + json_string(t.width ? "w" : "h") + ", " + json_string(t.font) + ", " + json_string(t.text) + ", " +
           exact_number(t.value) + "]";
    }
    w.raw("measures", m + "]");
  }
  w.str("inputs", record::encode_inputs(r.inputs));
  w.raw("score", exact_number(r.score));
  w.num("frames", r.frames);
  return w.str();
}

}  // namespace vk
