// The base of every object of the game: an engine instance with short ways to reach the globals, the
// run controller, sounds, random numbers and the saved-progress file. Handlers get all of this through
// their instance, so a test can build a room with fakes and step it.
#pragma once

#include <string>

#include "base/globals.h"
#include "platform/ini_file.h"
#include "platform/world.h"

namespace vk {

class kontroleris;

class GameObject : public Instance {
 public:
  Globals& g() const { return static_cast<Globals&>(world().state()); }
  // The run controller of the play room, or null outside it.
  kontroleris* ctl() const;
  void play(const std::string& sound, bool loop = false) const { world().audio().play(sound, loop); }
  int irandom(int n) const { return world().random().irandom(n); }
  double random(double x) const { return world().random().random(x); }
  bool on_phone() const { return is_phone(world().os()); }
  // Opens savedata.ini for one access; it is written back and closed when the returned object goes.
  IniFile save_file() const { return world().open_save("savedata.ini"); }
};

}  // namespace vk
