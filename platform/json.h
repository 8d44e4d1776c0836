// A tiny JSON writer for the dump: objects of numbers, texts, booleans and lists, written in order.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// Collects the named fields of one object: `{"a": 1, "b": "x"}`.
class FieldWriter {
 public:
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
  void add(const std::string& name, const std::string& value) {
    if (!body_.empty()) body_ += ", ";
    body_ += json_string(name) + ": " + value;
  }
  std::string body_;
};

}  // namespace vk
