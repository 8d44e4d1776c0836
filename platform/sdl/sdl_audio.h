// Real sound through SDL_mixer. Every sound of the registry is synthesised once, on a thread started
// when the backend is built, and kept as a ready chunk; the first use of a sound waits for it. Without an audio device
// the backend stays silent: the game's own Audio state (what plays, for how long) does not depend on it.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"

struct Mix_Chunk;

namespace vk {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  explicit SdlAudioBackend(const AssetRegistry& assets);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Playing a sound that is already playing restarts it on its channel.
  void play(const std::string& name, bool loop) override;
  void stop(const std::string& name) override;
  void pause(const std::string& name) override;
  void resume(const std::string& name) override;
  void pause_all() override;
  void resume_all() override;
  void set_master_volume(double v) override;  // 0..1

  // Whether the mixer is sounding it now (false without a device).
  bool is_playing(const std::string& name) const;
  // False when no device could be opened (everything is then silent).
  bool open() const { return open_; }
  int rate() const { return rate_; }

 private:
  struct Sound {
    std::vector<std::int16_t> samples;  // interleaved for the device's channels; the chunk points here
    Mix_Chunk* chunk = nullptr;
    int channel = -1;  // the channel it last started on
  };
  Sound* find(const std::string& name);
  void take_synthesised() const;
  static bool on_channel(const Sound& s);

  bool open_ = false;
  bool started_subsystem_ = false;
  int rate_ = 0;
  mutable std::map<std::string, Sound> sounds_;
  // The samples being synthesised, until the first use of a sound takes them.
  mutable std::future<std::map<std::string, std::vector<std::int16_t>>> synthesised_;
};

}  // namespace vk
