// The pieces of a run's record that its writer and its reader share: the globals it carries with the
// range each may hold, the compact text of its inputs, and base64 for the saved progress.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/run_record.h"

namespace vk::record {

struct GlobalField {
  const char* name;
  double lo, hi;
  bool whole;  // a whole number (every global but the audio setting)
  std::function<double(const Globals&)> get;
  std::function<void(Globals&, double)> set;
};

// Every global a run reads, in the record's order.
const std::vector<GlobalField>& global_fields();
const GlobalField* global_field(const std::string& name);

// Inputs as text: entries "DELTA,KIND[,X,Y|,KEY|,NAME]" joined by ';', DELTA the frames since the entry
// before (the first counts from the run's start), KIND p(ress), m(ove), r(elease), k(ey, heard as it
// is), n (a named key or button going down, heard through the bindings), u (one coming up), l(ost
// focus) or g(ained focus).
std::string encode_inputs(const std::vector<RecordedInput>& inputs);
// False with a sentence in `error` for anything but that form, more than `max_inputs` entries, a frame
// beyond `max_frame` or a coordinate beyond any screen.
bool decode_inputs(const std::string& text, std::size_t max_inputs, std::int32_t max_frame,
                   std::vector<RecordedInput>& out, std::string& error);

// The bindings as text: per action in its order, its slots' keys and button joined by ' ' ("-" for an
// empty slot), the actions joined by ';'. The reader takes only what a player can set: names of keys
// in the key slots and of buttons in the button slot, no reserved one and none twice.
std::string encode_bindings(const Bindings& bindings);
bool decode_bindings(const std::string& text, Bindings& out);

std::string key_name(Key key);
bool parse_key_name(const std::string& name, Key& out);

std::string base64_encode(const std::string& bytes);
bool base64_decode(const std::string& text, std::string& out);

// A plain decimal number (the JSON grammar), read exactly.
bool parse_plain_number(const std::string& text, double& out);

}  // namespace vk::record
