#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <future>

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

  // The recipes are synthesised on a thread of their own, off the first frame's path; the first use of
  // a sound waits for them (by then they are long ready).
  const int rate = rate_;
  auto synth = [recipes = assets.sounds(), rate, channels] {
    std::map<std::string, std::vector<std::int16_t>> out;
    for (const auto& [name, info] : recipes) {
      const std::vector<std::int16_t> mono = synthesise(info, rate);
      if (mono.empty()) continue;
      std::vector<std::int16_t>& samples = out[name];
      samples.resize(mono.size() * static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < mono.size(); ++i)
        std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(channels)), channels,
                    mono[i]);
    }
    return out;
  };
#ifdef __EMSCRIPTEN__
  std::promise<std::map<std::string, std::vector<std::int16_t>>> now;
  now.set_value(synth());
  synthesised_ = now.get_future();
#else
  synthesised_ = std::async(std::launch::async, synth);
#endif
}

// Turns the synthesised samples into the mixer's chunks, once, on the game's thread.
void SdlAudioBackend::take_synthesised() const {
  if (!synthesised_.valid()) return;
  for (auto& [name, samples] : synthesised_.get()) {
    Sound& s = sounds_[name];
    s.samples = std::move(samples);
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                static_cast<Uint32>(s.samples.size() * sizeof(std::int16_t)));
  }
}

SdlAudioBackend::~SdlAudioBackend() {
  if (synthesised_.valid()) synthesised_.wait();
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
  take_synthesised();
  auto it = sounds_.find(name);
  return it == sounds_.end() || !it->second.chunk ? nullptr : &it->second;
}

// A channel keeps its last chunk after it stops, and may have been taken by another sound since.
bool SdlAudioBackend::on_channel(const Sound& s) {
  return s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk && Mix_Playing(s.channel);
}

bool SdlAudioBackend::is_playing(const std::string& name) const {
  if (!open_) return false;
  take_synthesised();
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
