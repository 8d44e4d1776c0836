// Sound by name. The engine keeps the state of every voice in game frames (what plays, for how long,
// paused or not), so "is it playing" has the same answer in a window and headless; a backend turns the
// calls into real sound, or into nothing.
#pragma once

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/events.h"

namespace vk {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const std::string& name, bool loop) = 0;
  virtual void stop(const std::string& name) = 0;
  // One sound stands still where it is, and later goes on from there.
  virtual void pause(const std::string& name) = 0;
  virtual void resume(const std::string& name) = 0;
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
  virtual void set_master_volume(double v) = 0;
};

class NullAudioBackend : public AudioBackend {
 public:
  void play(const std::string&, bool) override {}
  void stop(const std::string&) override {}
  void pause(const std::string&) override {}
  void resume(const std::string&) override {}
  void pause_all() override {}
  void resume_all() override {}
  void set_master_volume(double) override {}
};

class Audio {
 public:
  Audio(const AssetRegistry& assets, AudioBackend& backend, EventLog& events, const long& frame)
      : assets_(assets), backend_(backend), events_(events), frame_(frame) {}

  void play(const std::string& name, bool loop = false);
  void stop(const std::string& name);
  void stop_all();
  // A paused sound still counts as playing: it goes on when resumed.
  bool is_playing(const std::string& name) const;
  // Pausing or resuming a sound that is not playing does nothing.
  void pause(const std::string& name);
  void resume(const std::string& name);
  bool is_paused(const std::string& name) const;
  // Everything stands still (the window has lost focus); sounds paused one by one stay paused after.
  void pause_all();
  void resume_all();
  void set_master_volume(double v);
  double master_volume() const { return volume_; }
  // Advances every voice by one frame; called by the frame loop.
  void tick();

 private:
  const AssetRegistry& assets_;
  AudioBackend& backend_;
  EventLog& events_;
  const long& frame_;
  struct Voice {
    int frames_left = 0;
    bool loop = false;
    bool paused = false;
  };
  std::map<std::string, Voice> voices_;
  bool paused_ = false;
  double volume_ = 1;
};

}  // namespace vk
