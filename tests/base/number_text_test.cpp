// The one whole-number formatter: each style writes exactly what its screens have always shown, also
// for the numbers a damaged save or a long run can bring (below zero, minus zero, NaN, infinity, huge).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "base/number_text.h"
#include "platform/ini_file.h"

namespace vk {
namespace {

std::string printf_floor(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
  return buf;
}
std::string count_text(double v) {
  if (!std::isfinite(v) || v < 0) return "0";
  return IniFile::format_number(std::floor(v));
}

TEST(WholeText, EachStyleWritesWhatItsScreensShow) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {
      0,         -0.0,  0.5,    -0.5, 12.7, -12.7, 1234, 7778, 999999999999999.5, 1e15, -1e15, 9007199254740992.0,
      1.2345e20, 1e300, -1e300, inf,  -inf, nan};
  struct Style {
    const char* name;
    WholeStyle style;
    std::function<std::string(double)> shown;
    bool integers_only;  // the formula converts to long long: only numbers that fit have a meaning
  };
  const Style styles[] = {
      {"digits", kWholeDigits, printf_floor, false},
      {"count", kWholeCount, count_text, false},
      {"shown count", kWholeShownCount, [](double v) { return count_text(std::max(0.0, v)); }, false},
      {"target", kWholeTarget, [](double v) { return IniFile::format_number(std::floor(std::max(0.0, v))); }, false},
      {"integer", kWholeInteger, [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); }, true},
      {"cut integer", kWholeCutInteger, [](double v) { return std::to_string(static_cast<long long>(v)); }, true},
  };
  for (const Style& s : styles)
    for (double v : values) {
      if (s.integers_only && !(std::fabs(v) < 9e18)) continue;
      EXPECT_EQ(whole_text(v, s.style), s.shown(v)) << s.name << " of " << v;
    }
}

TEST(WholeText, TheStylesDifferOnlyAtTheEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(whole_text(1234.9), "1234");
  EXPECT_EQ(whole_text(-2.5), "-3");
  EXPECT_EQ(whole_text(-2.5, kWholeCutInteger), "-2");
  EXPECT_EQ(whole_text(-0.0), "-0");
  EXPECT_EQ(whole_text(-0.0, kWholeInteger), "0");
  EXPECT_EQ(whole_text(-0.0, kWholeCount), "-0");
  EXPECT_EQ(whole_text(-0.0, kWholeShownCount), "0");
  EXPECT_EQ(whole_text(-7, kWholeCount), "0");
  EXPECT_EQ(whole_text(inf, kWholeCount), "0");
  EXPECT_EQ(whole_text(inf, kWholeTarget), "inf");
  EXPECT_EQ(whole_text(inf), "inf");
  EXPECT_EQ(whole_text(1e15), "1000000000000000");
  EXPECT_EQ(whole_text(1e15, kWholeCount), "1e+15");
  EXPECT_EQ(whole_text(1e300, kWholeCount), "1e+300");
  // Every digit, up to 31 characters.
  EXPECT_EQ(whole_text(1e300).size(), 31u);
}

}  // namespace
}  // namespace vk
