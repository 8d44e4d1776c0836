#include "platform/player_settings.h"

namespace vk {
namespace {

constexpr const char* kMotion = "motion";
constexpr const char* kReduceMotion = "reduce_motion";

}  // namespace

PlayerSettings read_player_settings(const std::string& path, std::string& problem) {
  problem.clear();
  PlayerSettings out;
  const IniFile f(path);
  out.reduce_motion = f.read_real(kMotion, kReduceMotion, 0) == 1;
  return out;
}

void write_player_settings(IniFile& file, const PlayerSettings& settings) {
  file.write_real(kMotion, kReduceMotion, settings.reduce_motion ? 1 : 0);
}

}  // namespace vk
