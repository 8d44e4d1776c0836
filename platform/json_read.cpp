/*
 * Reads a JSON text into a tree of JsonValue by recursive descent. parse_json empties the result,
 * checks the length and hands the text to a Parser, whose value method picks a reader from the
 * next character; object and array call value again for their items. The readers share one
 * position, which only moves forward, and one count of values, and on success each leaves the
 * position just past what it read. A failure travels back as false through the callers, and
 * parse_json then empties the result again, so no half-read tree is left.
 */
#include "platform/json_read.h"

#include <cmath>
#include <cstdlib>

namespace vk {
namespace {

// Holds references to the text and the limits, so both must outlive it. It serves a single parse,
// since the position, the count and the message are not reset.
class Parser {
 public:
  Parser(const std::string& text, const JsonLimits& limits) : s_(text), limits_(limits) {}

  bool parse(JsonValue& out, std::string& error) {
    skip_space();
    if (!value(out, 0)) {
      error = error_ + " at byte " + std::to_string(pos_);
      return false;
    }
    skip_space();
    if (pos_ != s_.size()) {
      error = "text after the value at byte " + std::to_string(pos_);
      return false;
    }
    return true;
  }

 private:
  // Keeps the first message if called again, and returns false so that a check can report and
  // leave in one statement.
  bool fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  bool at_end() const { return pos_ >= s_.size(); }
  // The NUL given at the end matches no character the callers look for, so they fail there without
  // an end test of their own.
  char peek() const { return at_end() ? '\0' : s_[pos_]; }
  void skip_space() {
    while (!at_end() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool literal(const char* word) {
    std::size_t n = 0;
    while (word[n]) ++n;
    // compare stops at the end of the text, so a cut-off word such as "tru" is a mismatch and not
    // a read past the end.
    if (s_.compare(pos_, n, word) != 0) return fail("an unknown word");
    pos_ += n;
    return true;
  }

  bool value(JsonValue& out, int depth) {
    // Containers count as well as what they hold, but keys do not: [1, 2] is three values.
    if (++values_ > limits_.max_values) return fail("too many values");
    switch (peek()) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"':
        out.type = JsonValue::Type::string;
        return string(out.text);
      case 't':
        out.type = JsonValue::Type::boolean;
        out.boolean = true;
        return literal("true");
      case 'f':
        out.type = JsonValue::Type::boolean;
        out.boolean = false;
        return literal("false");
      case 'n':
        out.type = JsonValue::Type::null;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool object(JsonValue& out, int depth) {
    // The outermost container has depth 1, so with max_depth 16 sixteen may nest and the
    // seventeenth is refused before the recursion goes on.
    if (depth > limits_.max_depth) return fail("nested too deeply");
    out.type = JsonValue::Type::object;
    ++pos_;
    skip_space();
    if (peek() == '}') return ++pos_, true;
    for (;;) {
      skip_space();
      if (peek() != '"') return fail("a key that is not a string");
      std::string key;
      if (!string(key)) return false;
      for (const std::string& k : out.keys)
        if (k == key) return fail("a key given twice");
      skip_space();
      if (peek() != ':') return fail("a missing colon");
      ++pos_;
      skip_space();
      // The key and its value are added together, so that keys[i] always names items[i], which get
      // relies on.
      out.keys.push_back(std::move(key));
      out.items.emplace_back();
      if (!value(out.items.back(), depth)) return false;
      skip_space();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == '}') return ++pos_, true;
      return fail("a missing comma or closing brace");
    }
  }

  bool array(JsonValue& out, int depth) {
    if (depth > limits_.max_depth) return fail("nested too deeply");
    out.type = JsonValue::Type::array;
    ++pos_;
    skip_space();
    if (peek() == ']') return ++pos_, true;
    for (;;) {
      skip_space();
      out.items.emplace_back();
      // After a comma a value must follow: in [1,] the closing bracket reaches number, which
      // refuses it.
      if (!value(out.items.back(), depth)) return false;
      skip_space();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') return ++pos_, true;
      return fail("a missing comma or closing bracket");
    }
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool hex4(unsigned& out) {
    // Checked once here, because the loop reads its four characters without looking for the end.
    if (pos_ + 4 > s_.size()) return fail("a short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hex(s_[pos_++]);
      if (h < 0) return fail("a bad \\u escape");
      out = out * 16 + static_cast<unsigned>(h);
    }
    return true;
  }
  // Writes the shortest form for the code point: 0xE9 takes two bytes, 0xC0 | 3 and 0x80 | 0x29,
  // that is C3 A9.
  static void put_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Expects the position on the opening quote, and an empty `out`, since it appends.
  bool string(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (at_end()) return fail("an unterminated string");
      if (out.size() > limits_.max_string_bytes) return fail("a string that is too long");
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        break;
      }
      if (c < 0x20) return fail("a control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        ++pos_;
        continue;
      }
      ++pos_;
      if (at_end()) return fail("an unterminated string");
      const char e = s_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          // A low surrogate means something only after a high one, whose branch below reads both
          // halves.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (s_.compare(pos_, 2, "\\u") != 0) return fail("a lone high surrogate");
            pos_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("a lone high surrogate");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          put_utf8(out, cp);
          break;
        }
        default:
          return fail("an unknown escape");
      }
    }
    if (out.size() > limits_.max_string_bytes) return fail("a string that is too long");
    // Raw bytes from 0x80 up were copied unchecked above, so the finished string is checked as a
    // whole.
    if (!valid_utf8(out)) return fail("a string that is not UTF-8");
    return true;
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // Walks the JSON grammar by hand because strtod alone would also take forms such as "inf" or
  // hexadecimal. A leading 0 ends the whole part: of 012 only the 0 is read, and the caller then
  // stumbles on the 1.
  bool number(JsonValue& out) {
    const std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    if (peek() == '0') {
      ++pos_;
    } else if (digit(peek())) {
      while (digit(peek())) ++pos_;
    } else {
      return fail("an unexpected character");
    }
    if (peek() == '.') {
      ++pos_;
      if (!digit(peek())) return fail("a number with no digit after its point");
      while (digit(peek())) ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!digit(peek())) return fail("a number with no digit in its exponent");
      while (digit(peek())) ++pos_;
    }
    if (pos_ - start > 64) return fail("a number that is too long");
    const std::string digits = s_.substr(start, pos_ - start);
    out.type = JsonValue::Type::number;
    out.number = std::strtod(digits.c_str(), nullptr);
    // strtod gives infinity for a number too large for a double, such as 1e999.
    if (!std::isfinite(out.number)) return fail("a number out of range");
    return true;
  }

  const std::string& s_;
  const JsonLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
  std::string error_;
};

}  // namespace

// The pointer leads into `items`, so it holds only while this value lives and its items are not
// changed.
const JsonValue* JsonValue::get(const std::string& key) const {
  if (type != Type::object) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

bool JsonValue::whole(std::int64_t lo, std::int64_t hi, std::int64_t& out) const {
  // Judged by value and not by spelling: 2e3 passes as 2000 and 2.0 as 2, while 2.5 is refused.
  // `out` is left alone on false.
  if (type != Type::number || number != std::floor(number)) return false;
  if (number < static_cast<double>(lo) || number > static_cast<double>(hi)) return false;
  out = static_cast<std::int64_t>(number);
  return true;
}

// Takes the length of each sequence from its first byte, gathers six bits from each byte that
// follows, then checks the code point as a whole.
bool valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    unsigned cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // The sequence needs extra + 1 bytes; this keeps the loop below inside the text.
    if (n - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned b = p[i + static_cast<std::size_t>(k)];
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // `min` refuses longer forms than needed: C0 AF decodes to 0x2F, below the 0x80 that two bytes
    // must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

bool parse_json(const std::string& text, JsonValue& out, std::string& error, const JsonLimits& limits) {
  out = JsonValue{};
  if (text.size() > limits.max_bytes) {
    error = "the text is longer than " + std::to_string(limits.max_bytes) + " bytes";
    return false;
  }
  Parser p(text, limits);
  if (!p.parse(out, error)) {
    out = JsonValue{};
    return false;
  }
  return true;
}

}  // namespace vk
