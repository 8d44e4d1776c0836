// Real sound through the browser's Web Audio. Every sound of the registry is synthesised once (the same
// samples as on the desktop) and handed to the page as a buffer. The page's audio starts silent and is
// unlocked by the player's first tap or key; the game's own Audio state never depends on it.
#pragma once

#include "platform/assets.h"
#include "platform/audio.h"

namespace vk {

class WebAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  explicit WebAudioBackend(const AssetRegistry& assets);

  // Playing a sound that is already playing restarts it.
  void play(const std::string& name, bool loop) override;
  void stop(const std::string& name) override;
  void pause(const std::string& name) override;
  void resume(const std::string& name) override;
  void pause_all() override;
  void resume_all() override;
  void set_master_volume(double v) override;
};

}  // namespace vk
