// The strict JSON reader: what it takes, and a table of what it refuses.
#include <gtest/gtest.h>

#include "platform/json_read.h"

namespace vk {
namespace {

// Feeds text to parse_json and checks both outcomes: the JsonValue tree it fills in, or false with
// something in error. The limits come in as an optional fourth argument, so the table of refusals
// runs against the defaults, and valid_utf8 is also tested directly.
TEST(JsonRead, ReadsEveryKindOfValue) {
  JsonValue v;
  std::string error;
  ASSERT_TRUE(parse_json(R"( {"a": [1, -2.5e2, true, false, null], "b": "x\"\\\/\n\u00e9\ud83d\ude00", "c": {}} )", v,
                         error))
      << error;
  ASSERT_TRUE(v.is_object());
  const JsonValue* a = v.get("a");
  ASSERT_TRUE(a && a->is_array());
  ASSERT_EQ(a->items.size(), 5u);
  EXPECT_EQ(a->items[1].number, -250);
  EXPECT_TRUE(a->items[2].boolean);
  EXPECT_TRUE(a->items[4].is_null());
  EXPECT_EQ(v.get("b")->text, "x\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_TRUE(v.get("c")->is_object());
  EXPECT_EQ(v.get("missing"), nullptr);
  std::int64_t n = 0;
  EXPECT_FALSE(a->items[1].whole(0, 1000, n));
  EXPECT_TRUE(a->items[0].whole(0, 1000, n));
  EXPECT_EQ(n, 1);
}

TEST(JsonRead, RefusesWhatIsNotStrictJson) {
  // Well-formed, as is the 60001-byte list of zeros below, so only the default limits can refuse
  // these two.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  std::string commas = "[";
  for (int i = 0; i < 30000; ++i) commas += i ? ",0" : "0";
  commas += "]";
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "[1,]",
      "{\"a\": 1,}",
      "{\"a\" 1}",
      "{a: 1}",
      "{\"a\": 1, \"a\": 2}",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[+1]",
      "[1e999]",
      "[NaN]",
      "[Infinity]",
      "\"\x01\"",
      "\"\\x41\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\xff\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "[tru]",
      "[1] [2]",
      "// c\n[1]",
      deep,
      commas,
  };
  for (const std::string& text : cases) {
    JsonValue v;
    std::string error;
    EXPECT_FALSE(parse_json(text, v, error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonRead, KeepsToItsLimits) {
  JsonLimits limits;
  limits.max_bytes = 10;
  JsonValue v;
  std::string error;
  EXPECT_FALSE(parse_json("[1, 2, 3, 4, 5]", v, error, limits));
  // Back to the defaults, so that each block tests one limit alone.
  limits = {};
  limits.max_string_bytes = 4;
  EXPECT_FALSE(parse_json("\"abcdef\"", v, error, limits));
  // The limit is inclusive and leaves out the quotes: four bytes pass at 4.
  EXPECT_TRUE(parse_json("\"abcd\"", v, error, limits));
  limits = {};
  limits.max_depth = 2;
  EXPECT_TRUE(parse_json("[[1]]", v, error, limits));
  EXPECT_FALSE(parse_json("[[[1]]]", v, error, limits));
}

TEST(JsonRead, Utf8Validation) {
  EXPECT_TRUE(valid_utf8("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
  // In order: a stray continuation byte, two sequences cut short, a lead byte beyond Unicode,
  // U+110000, and an overlong zero.
  for (const char* bad : {"\x80", "\xc3", "\xe2\x82", "\xf5\x80\x80\x80", "\xf4\x90\x80\x80", "\xe0\x80\x80"})
    EXPECT_FALSE(valid_utf8(bad)) << bad;
}

}  // namespace
}  // namespace vk
