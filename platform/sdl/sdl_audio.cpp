#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/synth.h"

namespace vk {

SdlAudioBackend::SdlAudioBackend(const AssetRegistry& assets) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    started_subsystem_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The mixer may settle on another rate or channel count; the sample format stays 16-bit.
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  rate_ = freq;
  Mix_AllocateChannels(kChannels);

  for (const auto& [name, info] : assets.sounds()) {
    const std::vector<std::int16_t> mono = synthesise(info, rate_);
    if (mono.empty()) continue;
    Sound& s = sounds_[name];
    s.samples.resize(mono.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < mono.size(); ++i)
      std::fill_n(s.samples.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(channels)), channels,
                  mono[i]);
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                static_cast<Uint32>(s.samples.size() * sizeof(std::int16_t)));
  }
}

SdlAudioBackend::~SdlAudioBackend() {
  if (open_) {
    Mix_HaltChannel(-1);
    // Quick-loaded chunks do not own their samples: this frees only the chunk itself.
    for (auto& [name, s] : sounds_)
      if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
  }
  if (started_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Sound* SdlAudioBackend::find(const std::string& name) {
  if (!open_) return nullptr;
  auto it = sounds_.find(name);
  return it == sounds_.end() || !it->second.chunk ? nullptr : &it->second;
}

// A channel keeps its last chunk after it stops, and may have been taken by another sound since.
bool SdlAudioBackend::on_channel(const Sound& s) {
  return s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk && Mix_Playing(s.channel);
}

bool SdlAudioBackend::is_playing(const std::string& name) const {
  if (!open_) return false;
  auto it = sounds_.find(name);
  return it != sounds_.end() && it->second.chunk && on_channel(it->second);
}

void SdlAudioBackend::play(const std::string& name, bool loop) {
  Sound* s = find(name);
  if (!s) return;
  const int loops = loop ? -1 : 0;
  s->channel = Mix_PlayChannel(on_channel(*s) ? s->channel : -1, s->chunk, loops);
}

void SdlAudioBackend::stop(const std::string& name) {
  Sound* s = find(name);
  if (!s || s->channel < 0) return;
  if (Mix_GetChunk(s->channel) == s->chunk) Mix_HaltChannel(s->channel);
  s->channel = -1;
}

void SdlAudioBackend::pause(const std::string& name) {
  Sound* s = find(name);
  if (s && on_channel(*s)) Mix_Pause(s->channel);
}

void SdlAudioBackend::resume(const std::string& name) {
  Sound* s = find(name);
  if (s && on_channel(*s)) Mix_Resume(s->channel);
}

void SdlAudioBackend::pause_all() {
  if (!open_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudioBackend::resume_all() {
  if (!open_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

void SdlAudioBackend::set_master_volume(double v) {
  if (!open_) return;
  if (!(v >= 0)) v = 0;  // also NaN
  const int volume = static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
  Mix_Volume(-1, volume);
  Mix_VolumeMusic(volume);
}

}  // namespace vk
