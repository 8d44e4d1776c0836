// Fuzz target for what the score server reads from outside (clang's libFuzzer): a request's body as
// JSON, a run's record in it, the compact text of its inputs and a display name. For any bytes: nothing
// crashes or reads past its bounds; what the JSON reader takes holds only UTF-8 text; a record that is
// read writes back to a text that reads again to the very same record; inputs and names that are taken
// keep to their forms.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/record_fields.h"
#include "app/run_record.h"
#include "platform/json_read.h"
#include "server/players.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void strings_are_utf8(const vk::JsonValue& v) {
  check(vk::valid_utf8(v.text));
  for (const std::string& k : v.keys) check(vk::valid_utf8(k));
  for (const vk::JsonValue& item : v.items) strings_are_utf8(item);
}

void record_round_trip(const vk::RunRecord& r) {
  const std::string text = vk::write_record(r);
  vk::RunRecord again;
  std::string error;
  check(vk::read_record(text, again, error));
  check(vk::write_record(again) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;

  vk::JsonValue v;
  vk::JsonLimits limits;
  limits.max_depth = 8;
  limits.max_values = 4096;
  if (vk::parse_json(text, v, error, limits)) {
    strings_are_utf8(v);
    vk::RunRecord r;
    if (vk::read_record(v, r, error, {"player", "secret", "board"})) record_round_trip(r);
  } else {
    check(!error.empty());
  }

  vk::RunRecord r;
  if (vk::read_record(text, r, error)) record_round_trip(r);

  std::vector<vk::RecordedInput> inputs;
  if (vk::record::decode_inputs(text, 1000, 100000, inputs, error)) {
    std::vector<vk::RecordedInput> again;
    check(vk::record::decode_inputs(vk::record::encode_inputs(inputs), 1000, 100000, again, error));
    check(again.size() == inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      check(again[i].frame == inputs[i].frame && again[i].event.type == inputs[i].event.type);
      check(again[i].event.x == inputs[i].event.x && again[i].event.y == inputs[i].event.y);
    }
  }

  std::string bytes;
  if (vk::record::base64_decode(text, bytes)) check(vk::record::base64_encode(bytes) == text);

  std::string name;
  if (vk::server::clean_name(text, name, error)) {
    check(vk::valid_utf8(name) && !name.empty() && name.front() != ' ' && name.back() != ' ');
    for (unsigned char c : name) check(c >= 0x20 && c != 0x7f);
  }
  return 0;
}
