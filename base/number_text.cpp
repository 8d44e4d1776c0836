/*
 * Turns a double into whole-number text: the style's steps run in order, so clamping comes before
 * the count check and rounding before the zero check.
 */
#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ini_file.h"

namespace vk {

std::string whole_text(double v, const WholeStyle& style) {
  // The order of the arguments matters: with 0.0 first, NaN and minus zero both come out as 0.0.
  if (style.clamp_at_zero) v = std::max(0.0, v);
  if (style.counts_only && (!std::isfinite(v) || v < 0)) return "0";
  const double whole = style.toward_zero ? std::trunc(v) : std::floor(v);
  if (style.unsigned_zero && whole == 0) return "0";
  if (style.short_form) return IniFile::format_number(whole);
  char buf[32];  // the digits of a number up to 1e31
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

}  // namespace vk
