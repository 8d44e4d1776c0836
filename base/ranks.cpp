/*
 * Finds the rank row by walking up the thresholds until one exceeds the best.
 */
#include "base/ranks.h"

namespace vk {

int rank_index(const std::array<double, kRankRows>& table, double best) {
  if (best >= table[8]) return 8;
  // In kRankLower a best of 450 stops at row 3, because row 4 needs 700.
  int k = 0;
  while (k < 7 && table[static_cast<std::size_t>(k) + 1] <= best) ++k;
  return k;
}

}  // namespace vk
