// The rank tables: names, score thresholds per mode, stage caps and blink limits, shared by the run
// controller, the menu and everything that shows a rank.
#pragma once

#include <array>
#include <string>

namespace vk {

inline constexpr int kRankRows = 10;  // row 9 repeats row 8 so the top rank still has a goal
inline const std::array<std::string, kRankRows> kRankName = {"BEGINNER", "AVERAGE", "SKILLED", "ADVANCED",
                                                             "MASTER",   "GENERAL", "MARSHAL", "GENERALISSIMUS",
                                                             "VULKNOGG", "VULKNOGG"};
inline constexpr std::array<double, kRankRows> kRankLower = {0, 100, 200, 400, 700, 1000, 1500, 2000, 3000, 3000};
inline constexpr std::array<double, kRankRows> kRankLowerTime = {0, 100, 200, 300, 400, 500, 600, 800, 1000, 1000};
inline constexpr std::array<int, 9> kStageMax = {0, 1, 5, 6, 7, 8, 9, 9, 9};
inline constexpr std::array<int, 9> kBlinkingLimit = {25, 25, 50, 100, 100, 100, 100, 100, 100};

// The rank index for a best score in a table: the highest row from 0 to 7 whose threshold the best has
// reached, or 8 at and above the top threshold.
int rank_index(const std::array<double, kRankRows>& table, double best);
inline int rank_index_classic(double best) { return rank_index(kRankLower, best); }
inline int rank_index_time(double best) { return rank_index(kRankLowerTime, best); }

}  // namespace vk
