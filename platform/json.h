// A tiny JSON writer for the dump: objects of numbers, texts, booleans and lists, written in order.
#pragma once

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/geometry.h"

namespace vk {

inline std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

inline std::string json_number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

namespace detail {
// The number of names in a stringised list of members ("a, b, progress.k"), or 0 when an entry is not a
// member or a path to one, so that VK_FIELDS refuses expressions at compile time.
constexpr std::size_t field_count(std::string_view list) {
  std::size_t n = 1;
  for (char c : list) {
    const bool name_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == ',')
      ++n;
    else if (!name_char && c != '.' && c != ' ')
      return 0;
  }
  return n;
}
}  // namespace detail

// Collects the named fields of one object: `{"a": 1, "b": "x"}`.
class FieldWriter {
 public:
  // One field named after the member it comes from (VK_FIELDS below), written by the member's type:
  // numbers, enums and flags as numbers (the design's variables are all numbers), texts as texts, colours
  // as [r, g, b], and arrays or vectors of numbers or texts as lists.
  template <class T>
  void field(std::string_view name, const T& v) {
    const std::string key(name);
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      num(key, static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      str(key, std::string(v));
    } else if constexpr (std::is_same_v<T, Color>) {
      nums(key, {static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b)});
    } else {
      using Item = std::decay_t<decltype(*std::begin(v))>;
      if constexpr (std::is_convertible_v<const Item&, std::string_view>)
        strs(key, std::vector<std::string>(std::begin(v), std::end(v)));
      else
        nums(key, std::vector<double>(std::begin(v), std::end(v)));
    }
  }
  // The fields of VK_FIELDS, in order: `names` is its stringised list of members.
  template <std::size_t N, class... Ts>
  void fields(std::string_view names, const Ts&... values) {
    static_assert(N == sizeof...(Ts),
                  "VK_FIELDS takes members or paths to members only; a field named otherwise gets its own call");
    std::size_t at = 0;
    (field(next_name(names, at), values), ...);
  }

  void num(const std::string& name, double v) { add(name, json_number(v)); }
  void str(const std::string& name, const std::string& v) { add(name, json_string(v)); }
  void boolean(const std::string& name, bool v) { add(name, v ? "true" : "false"); }
  void nums(const std::string& name, const std::vector<double>& vs) {
    std::string s = "[";
    for (std::size_t i = 0; i < vs.size(); ++i) s += (i ? ", " : "") + json_number(vs[i]);
    add(name, s + "]");
  }
  void strs(const std::string& name, const std::vector<std::string>& vs) {
    std::string s = "[";
    for (std::size_t i = 0; i < vs.size(); ++i) s += (i ? ", " : "") + json_string(vs[i]);
    add(name, s + "]");
  }
  void raw(const std::string& name, const std::string& json) { add(name, json); }
  std::string str() const { return "{" + body_ + "}"; }
  bool empty() const { return body_.empty(); }

 private:
  // The next entry of a VK_FIELDS list from `at` on, without its path: "progress.k" is named "k".
  static std::string_view next_name(std::string_view names, std::size_t& at) {
    std::size_t end = names.find(',', at);
    if (end == std::string_view::npos) end = names.size();
    std::string_view entry = names.substr(at, end - at);
    at = end + 1;
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    const std::size_t dot = entry.rfind('.');
    return dot == std::string_view::npos ? entry : entry.substr(dot + 1);
  }
  void add(const std::string& name, const std::string& value) {
    if (!body_.empty()) body_ += ", ";
    body_ += json_string(name) + ": " + value;
  }
  std::string body_;
};

}  // namespace vk

// Dumps members under their own names, so that each is named once: VK_FIELDS(out, k, slide_now, progress.k)
// writes "k", "slide_now" and "k" again (a path is named by its last member). A field whose dumped name or
// value differs from its member's is written with its own call (out.num("size", size_tenths / 10.0)).
#define VK_FIELDS(writer, ...) (writer).fields<::vk::detail::field_count(#__VA_ARGS__)>(#__VA_ARGS__, __VA_ARGS__)
