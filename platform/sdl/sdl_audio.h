// Real sound through SDL_mixer. Every sound of the registry is synthesised once, on a thread started
// when the backend is built, and kept as a ready chunk; a sound asked for before it is ready starts as
// soon as it is. Without an audio device the backend stays silent: the game's own Audio state (what
// plays, for how long) does not depend on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
  // The mixer's channels: the sounds' own one (SDL makes the device's of it).
  int channels() const { return channels_; }

  // Waits until every sound is synthesised (tests and is_playing).
  void wait_until_ready() const;

 private:
  struct Sound {
    std::vector<std::int16_t> samples;  // as synthesised (one channel, unless the mixer has more); the chunk points here
    Mix_Chunk* chunk = nullptr;         // null until synthesised
    int channel = -1;                   // the channel it last started on
    bool pending = false;               // asked for before it was ready
    bool pending_loop = false, pending_paused = false;
  };
  Sound* find(const std::string& name);
  static bool on_channel(const Sound& s);
  void start(Sound& s, bool loop);
  void synthesise_all(const std::map<std::string, SoundInfo>& recipes, int channels);

  bool open_ = false;
  bool started_subsystem_ = false;
  int rate_ = 0, channels_ = 0;
  // The sounds, filled in by the synthesising thread; every use holds the mutex.
  mutable std::mutex mutex_;
  mutable std::condition_variable all_ready_;
  std::map<std::string, Sound> sounds_;
  bool ready_ = false;
  bool all_paused_ = false;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace vk
