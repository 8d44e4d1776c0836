#include "platform/audio.h"

#include <cmath>

namespace vk {

void Audio::play(const std::string& name, bool loop) {
  const SoundInfo* info = assets_.sound(name);
  events_.add(frame_, "sound", name);
  const int frames = info ? std::max(1, static_cast<int>(std::ceil(info->length_s() * 30))) : 1;
  voices_[name] = {frames, loop};
  backend_.play(name, loop);
}

void Audio::stop(const std::string& name) {
  if (voices_.erase(name)) backend_.stop(name);
}

void Audio::stop_all() {
  for (const auto& [name, voice] : voices_) backend_.stop(name);
  voices_.clear();
}

bool Audio::is_playing(const std::string& name) const { return voices_.count(name) != 0; }

void Audio::pause_all() {
  paused_ = true;
  backend_.pause_all();
}

void Audio::resume_all() {
  paused_ = false;
  backend_.resume_all();
}

void Audio::set_master_volume(double v) {
  volume_ = v;
  backend_.set_master_volume(v);
}

void Audio::tick() {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop && --it->second.frames_left <= 0)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace vk
