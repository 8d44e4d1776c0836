/*
 * Keeps one flag per registered sound so that synthesis runs at most once for each, while playback
 * calls pass straight to the page by name without consulting the flags.
 */
#include "platform/web/web_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/synth.h"
#include "platform/web/bridge.h"

namespace vk {

WebAudioBackend::WebAudioBackend(const AssetRegistry& assets) : assets_(assets) {
  for (const auto& entry : assets.sounds()) handed_[entry.first] = false;
}

void WebAudioBackend::hand_over(const std::string& name) {
  auto it = handed_.find(name);
  if (it == handed_.end() || it->second) return;
  // Set before the work, so a sound that yields no samples still counts as done; otherwise
  // hand_over_next would pick it forever.
  it->second = true;
  const SoundInfo* info = assets_.sound(name);
  if (!info) return;
  const std::vector<std::int16_t> samples = synthesise(*info, kRate);
  // The samples die on return, so the pointer is good only during this call.
  if (!samples.empty()) vkw_sound(name.c_str(), samples.data(), static_cast<int>(samples.size()), kRate);
}

bool WebAudioBackend::hand_over_next() {
  for (const auto& [name, handed] : handed_)
    if (!handed) {
      hand_over(name);
      return true;
    }
  return false;
}

void WebAudioBackend::play(const std::string& name, bool loop) { vkw_sound_play(name.c_str(), loop); }
void WebAudioBackend::stop(const std::string& name) { vkw_sound_stop(name.c_str()); }
void WebAudioBackend::pause(const std::string& name) { vkw_sound_pause(name.c_str()); }
void WebAudioBackend::resume(const std::string& name) { vkw_sound_resume(name.c_str()); }
void WebAudioBackend::pause_all() { vkw_sound_pause_all(); }
void WebAudioBackend::resume_all() { vkw_sound_resume_all(); }
// NaN is tested first because clamp would pass it through.
void WebAudioBackend::set_master_volume(double v) { vkw_sound_volume(std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0)); }

}  // namespace vk
