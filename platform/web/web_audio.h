// Real sound through the browser's Web Audio. Every sound of the registry is synthesised once (the same
// samples as on the desktop) and handed to the page as a buffer when the page asks for it: once its
// audio is unlocked by the player's first tap or key, one at a time while it has time to spare, or at
// once for a sound played before it came. The game's own Audio state never depends on it.
#pragma once

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/audio.h"

namespace vk {

class WebAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  explicit WebAudioBackend(const AssetRegistry& assets);

  // Hands the page a sound (once), or the next one not handed over yet; false when every one has been.
  void hand_over(const std::string& name);
  bool hand_over_next();

  // Playing a sound that is already playing restarts it.
  void play(const std::string& name, bool loop) override;
  void stop(const std::string& name) override;
  void pause(const std::string& name) override;
  void resume(const std::string& name) override;
  void pause_all() override;
  void resume_all() override;
  void set_master_volume(double v) override;

 private:
  const AssetRegistry& assets_;
  std::map<std::string, bool> handed_;  // every sound of the registry: whether the page has it
};

}  // namespace vk
