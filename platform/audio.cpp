/*
 * Tracks one voice per sound name and passes each change on to the backend. Voices have their own
 * paused flag, apart from the global one, so the two kinds of pause can overlap. One-shot voices
 * are dropped by tick when their frames run out, without a call to the backend.
 */
#include "platform/audio.h"

#include <cmath>

namespace vk {

void Audio::play(const std::string& name, bool loop) {
  const SoundInfo* info = assets_.sound(name);
  events_.add(frame_, "sound", name);
  // Lengths are counted at 30 frames a second and rounded up: 0.35 s is 10.5, so 11 frames. An
  // unknown sound still gets one frame.
  const int frames = info ? std::max(1, static_cast<int>(std::ceil(info->length_s() * 30))) : 1;
  voices_[name] = {frames, loop, false};
  backend_.play(name, loop);
  // A sound started while everything stands still waits with the rest.
  if (paused_) backend_.pause(name);
}

void Audio::stop(const std::string& name) {
  if (voices_.erase(name)) backend_.stop(name);
}

void Audio::stop_all() {
  for (const auto& [name, voice] : voices_) backend_.stop(name);
  voices_.clear();
}

bool Audio::is_playing(const std::string& name) const { return voices_.count(name) != 0; }

void Audio::pause(const std::string& name) {
  auto it = voices_.find(name);
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  backend_.pause(name);
}

void Audio::resume(const std::string& name) {
  auto it = voices_.find(name);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // During a global pause just the flag is cleared; resume_all then lets the sound go on.
  if (!paused_) backend_.resume(name);
}

bool Audio::is_paused(const std::string& name) const {
  auto it = voices_.find(name);
  return it != voices_.end() && it->second.paused;
}

void Audio::pause_all() {
  paused_ = true;
  backend_.pause_all();
}

void Audio::resume_all() {
  paused_ = false;
  backend_.resume_all();
  // This must follow the backend's resume_all, which would otherwise leave individually paused
  // sounds running.
  for (const auto& [name, voice] : voices_)
    if (voice.paused) backend_.pause(name);
}

void Audio::set_master_volume(double v) {
  volume_ = v;
  backend_.set_master_volume(v);
}

void Audio::tick() {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.paused)
      ++it;
    else if (!it->second.loop && --it->second.frames_left <= 0)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace vk
