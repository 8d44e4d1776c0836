#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/synth.h"

// clang-format off
EM_JS(void, vkw_sound, (const char* name, const std::int16_t* samples, int count, int rate), {
  VKWeb.sound(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(void, vkw_sound_call, (const char* what, const char* name, int flag), {
  VKWeb.soundCall(UTF8ToString(what), UTF8ToString(name), flag);
});
EM_JS(void, vkw_volume, (double v), { VKWeb.volume(v); });
// clang-format on

namespace vk {

WebAudioBackend::WebAudioBackend(const AssetRegistry& assets) {
  for (const auto& [name, info] : assets.sounds()) {
    const std::vector<std::int16_t> samples = synthesise(info, kRate);
    if (!samples.empty()) vkw_sound(name.c_str(), samples.data(), static_cast<int>(samples.size()), kRate);
  }
}

void WebAudioBackend::play(const std::string& name, bool loop) { vkw_sound_call("play", name.c_str(), loop); }
void WebAudioBackend::stop(const std::string& name) { vkw_sound_call("stop", name.c_str(), 0); }
void WebAudioBackend::pause(const std::string& name) { vkw_sound_call("pause", name.c_str(), 0); }
void WebAudioBackend::resume(const std::string& name) { vkw_sound_call("resume", name.c_str(), 0); }
void WebAudioBackend::pause_all() { vkw_sound_call("pause_all", "", 0); }
void WebAudioBackend::resume_all() { vkw_sound_call("resume_all", "", 0); }
void WebAudioBackend::set_master_volume(double v) { vkw_volume(std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0)); }

}  // namespace vk
