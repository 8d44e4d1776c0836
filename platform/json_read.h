// A small, strict JSON reader for text that comes from outside (a run's record, a server's request or
// answer). It takes exactly the JSON grammar: no comments, no trailing commas, no duplicate keys, no
// unescaped control characters, only valid UTF-8, only finite numbers. Every input is bounded: its
// length, its nesting, the number of values and the length of each string, so that hostile text can
// cost neither much memory nor deep recursion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct JsonLimits {
  std::size_t max_bytes = 1u << 20;
  int max_depth = 16;
  std::size_t max_values = 20000;
  std::size_t max_string_bytes = 1u << 20;
};

class JsonValue {
 public:
  enum class Type { null, boolean, number, string, array, object };

  Type type = Type::null;
  bool boolean = false;
  double number = 0;
  std::string text;                 // a string's value
  std::vector<JsonValue> items;     // an array's values, or an object's values in file order
  std::vector<std::string> keys;    // an object's keys, beside its values

  bool is_null() const { return type == Type::null; }
  bool is_bool() const { return type == Type::boolean; }
  bool is_number() const { return type == Type::number; }
  bool is_string() const { return type == Type::string; }
  bool is_array() const { return type == Type::array; }
  bool is_object() const { return type == Type::object; }
  // An object's member, or null when it has none of that name (or is no object).
  const JsonValue* get(const std::string& key) const;
  // A whole number from lo to hi held exactly (no fraction, no exponent beyond it).
  bool whole(std::int64_t lo, std::int64_t hi, std::int64_t& out) const;
};

// Parses `text`. False with one short sentence in `error` (naming the byte offset) when it is not
// one JSON value within the limits.
bool parse_json(const std::string& text, JsonValue& out, std::string& error, const JsonLimits& limits = {});

// Whether `text` is valid UTF-8 (shortest forms only, no surrogates, nothing above U+10FFFF).
bool valid_utf8(const std::string& text);

}  // namespace vk
