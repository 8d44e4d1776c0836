// VK_FIELDS names each dumped member once: it must write exactly what the writer's own calls, naming every
// field twice, wrote before, for every type of member the objects dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

namespace vk {
namespace {

// Members can only be names or paths to them; anything else is refused when the game is built.
static_assert(detail::field_count("a") == 1);
static_assert(detail::field_count("countdown, b.active, progress.k_time") == 3);
static_assert(detail::field_count("visible ? 1 : 0") == 0);
static_assert(detail::field_count("size_tenths / 10.0") == 0);
static_assert(detail::field_count("label()") == 0);
static_assert(detail::field_count("p->x") == 0);

enum Mode : int { mode_rest = 1 };

struct Progress {
  double k_time = 3;
};

// A member of every kind the objects dump.
struct Sample {
  int count = -7;
  double scale = 1.25, big = 1e15, tiny = 1.0 / 3;
  std::int64_t id = 100004;
  bool shown = true;
  Mode mode = mode_rest;
  std::string sprite_index = "alvulk_down";
  const char* rank_name = "Captain \"Nogg\"";
  Color colour{254, 118, 0};
  std::array<double, 3> rank_lower{0, 100, 2.5};
  std::array<int, 2> skin_data{1, 0};
  std::vector<std::int64_t> children{100007, 100009};
  std::array<std::string, 2> skin_name{"Usual Nogg", ""};
  Progress progress;
};

TEST(FieldWriterTest, VkFieldsWritesWhatTheWritersOwnCallsWrote) {
  const Sample s;
  FieldWriter by_hand;
  by_hand.num("count", s.count);
  by_hand.num("scale", s.scale);
  by_hand.num("big", s.big);
  by_hand.num("tiny", s.tiny);
  by_hand.num("id", static_cast<double>(s.id));
  by_hand.num("shown", s.shown ? 1 : 0);
  by_hand.num("mode", s.mode);
  by_hand.str("sprite_index", s.sprite_index);
  by_hand.str("rank_name", s.rank_name);
  by_hand.nums("colour",
               {static_cast<double>(s.colour.r), static_cast<double>(s.colour.g), static_cast<double>(s.colour.b)});
  by_hand.nums("rank_lower", std::vector<double>(s.rank_lower.begin(), s.rank_lower.end()));
  by_hand.nums("skin_data", std::vector<double>(s.skin_data.begin(), s.skin_data.end()));
  by_hand.nums("children", std::vector<double>(s.children.begin(), s.children.end()));
  by_hand.strs("skin_name", std::vector<std::string>(s.skin_name.begin(), s.skin_name.end()));
  by_hand.num("k_time", s.progress.k_time);

  FieldWriter named_once;
  VK_FIELDS(named_once, s.count, s.scale, s.big, s.tiny, s.id, s.shown, s.mode, s.sprite_index, s.rank_name, s.colour,
            s.rank_lower, s.skin_data, s.children, s.skin_name, s.progress.k_time);

  EXPECT_EQ(named_once.str(), by_hand.str());
  EXPECT_EQ(named_once.str(),
            "{\"count\": -7, \"scale\": 1.25, \"big\": 1e+15, \"tiny\": 0.3333333333, \"id\": 100004, "
            "\"shown\": 1, \"mode\": 1, \"sprite_index\": \"alvulk_down\", \"rank_name\": \"Captain \\\"Nogg\\\"\", "
            "\"colour\": [254, 118, 0], \"rank_lower\": [0, 100, 2.5], \"skin_data\": [1, 0], "
            "\"children\": [100007, 100009], \"skin_name\": [\"Usual Nogg\", \"\"], \"k_time\": 3}");
}

// Fields of their own (named otherwise than their member) mix in, in the order written.
TEST(FieldWriterTest, VkFieldsKeepsTheOrderAmongOwnCalls) {
  const int a = 1, b_2 = 2;
  const double c = 0.5;
  FieldWriter o;
  VK_FIELDS(o, a, b_2);
  o.num("half", c * 2);
  VK_FIELDS(o, c);
  EXPECT_EQ(o.str(), "{\"a\": 1, \"b_2\": 2, \"half\": 1, \"c\": 0.5}");
}

}  // namespace
}  // namespace vk
