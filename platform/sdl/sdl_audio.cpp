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
  // The sounds are synthesised in one channel at 44.1 kHz, and the mixer runs as they are: SDL turns
  // its output into whatever the device takes, rather than every sound being kept once per channel.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) return;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  rate_ = freq;
  channels_ = channels;
  Mix_AllocateChannels(kChannels);
  // The recipes are synthesised on a thread of their own, off the first frame's path.
#ifdef __EMSCRIPTEN__
  synthesise_all(assets.sounds(), channels);
#else
  worker_ = std::thread([this, recipes = assets.sounds(), channels] { synthesise_all(recipes, channels); });
#endif
}

void SdlAudioBackend::synthesise_all(const std::map<std::string, SoundInfo>& recipes, int channels) {
  for (const auto& [name, info] : recipes) {
    if (stopping_) break;
    std::vector<std::int16_t> mono = synthesise(info, rate_);
    if (mono.empty()) continue;
    std::vector<std::int16_t> samples;
    if (channels == 1) {
      samples = std::move(mono);
    } else {
      samples.resize(mono.size() * static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < mono.size(); ++i)
        std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(channels)), channels,
                    mono[i]);
    }
    std::lock_guard lock(mutex_);
    Sound& s = sounds_[name];
    s.samples = std::move(samples);
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                static_cast<Uint32>(s.samples.size() * sizeof(std::int16_t)));
    if (s.pending) start(s, s.pending_loop);
  }
  {
    std::lock_guard lock(mutex_);
    ready_ = true;
  }
  all_ready_.notify_all();
}

SdlAudioBackend::~SdlAudioBackend() {
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
  if (open_) {
    Mix_HaltChannel(-1);
    // Quick-loaded chunks do not own their samples: this frees only the chunk itself.
    for (auto& [name, s] : sounds_)
      if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
  }
  if (started_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A sound asked for before its samples are ready starts as soon as they are (the first sounds of a
// start-up come a few milliseconds late rather than on the first frame's path).
void SdlAudioBackend::start(Sound& s, bool loop) {
  s.pending = false;
  s.channel = Mix_PlayChannel(on_channel(s) ? s.channel : -1, s.chunk, loop ? -1 : 0);
  if (s.channel >= 0 && (s.pending_paused || all_paused_)) Mix_Pause(s.channel);
  s.pending_paused = false;
}

SdlAudioBackend::Sound* SdlAudioBackend::find(const std::string& name) {
  if (!open_) return nullptr;
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

// A channel keeps its last chunk after it stops, and may have been taken by another sound since.
bool SdlAudioBackend::on_channel(const Sound& s) {
  return s.chunk && s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk && Mix_Playing(s.channel);
}

void SdlAudioBackend::wait_until_ready() const {
  if (!open_) return;
  std::unique_lock lock(mutex_);
  all_ready_.wait(lock, [this] { return ready_; });
}

bool SdlAudioBackend::is_playing(const std::string& name) const {
  if (!open_) return false;
  wait_until_ready();
  std::lock_guard lock(mutex_);
  auto it = sounds_.find(name);
  return it != sounds_.end() && on_channel(it->second);
}

void SdlAudioBackend::play(const std::string& name, bool loop) {
  if (!open_) return;
  std::lock_guard lock(mutex_);
  if (!ready_) {
    Sound& s = sounds_[name];
    if (!s.chunk) {
      s.pending = true;
      s.pending_loop = loop;
      s.pending_paused = false;
      return;
    }
  }
  Sound* s = find(name);
  if (!s || !s->chunk) return;
  start(*s, loop);
}

void SdlAudioBackend::stop(const std::string& name) {
  std::lock_guard lock(mutex_);
  Sound* s = find(name);
  if (!s) return;
  s->pending = false;
  if (!s->chunk || s->channel < 0) return;
  if (Mix_GetChunk(s->channel) == s->chunk) Mix_HaltChannel(s->channel);
  s->channel = -1;
}

void SdlAudioBackend::pause(const std::string& name) {
  std::lock_guard lock(mutex_);
  Sound* s = find(name);
  if (!s) return;
  if (s->pending) s->pending_paused = true;
  if (on_channel(*s)) Mix_Pause(s->channel);
}

void SdlAudioBackend::resume(const std::string& name) {
  std::lock_guard lock(mutex_);
  Sound* s = find(name);
  if (!s) return;
  if (s->pending) s->pending_paused = false;
  if (on_channel(*s)) Mix_Resume(s->channel);
}

void SdlAudioBackend::pause_all() {
  if (!open_) return;
  std::lock_guard lock(mutex_);
  all_paused_ = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudioBackend::resume_all() {
  if (!open_) return;
  std::lock_guard lock(mutex_);
  all_paused_ = false;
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
