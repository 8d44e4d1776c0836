// A menu room for frame tests, with short ways to its buttons and to a tap on them.
#pragma once

#include <stdexcept>
#include <string>

#include "../game_fixture.h"
#include "base/families.h"
#include "frontend/menu.h"
#include "frontend/menu_buttons.h"

namespace vk::testing {

inline std::string score_section(const std::string& lines) { return savedata(lines); }

// A popup button as the popups of other screens make them; the menu only asks whether one exists.
class test_pbutton : public pbutton {
  VK_OBJECT(test_pbutton)
};

class MenuRoom {
 public:
  explicit MenuRoom(const std::string& savedata = "", OsKind os = OsKind::desktop, int w = 700, int h = 1280,
                    ServiceMode services = ServiceMode::fake)
      : game(savedata, os, w, h, 7, services) {
    game.start_menu();
  }
  template <class T>
  T& the() {
    T* t = game.world().first<T>();
    if (!t) throw std::runtime_error(std::string("no ") + T::kObjectName);
    return *t;
  }
  main_menu_controller& controller() { return the<main_menu_controller>(); }
  mm_start& classic() { return the<mm_start>(); }
  mm_timetrial& time_trial() { return the<mm_timetrial>(); }
  // Press in one frame, release in the next, on the middle of the instance.
  void tap(const Instance& on) { tap_at(on.x, on.y); }
  void tap_at(double x, double y) {
    game.press(x, y);
    game.step();
    game.release(x, y);
    game.step();
  }
  // Both buttons have popped in and the white cover has lifted.
  void settle() { game.step(45); }
  int played_count(const std::string& sound) const { return game.sound_count(sound); }
  template <class T>
  bool exists() {
    return game.world().exists<T>();
  }

  GameWorld game;
};

}  // namespace vk::testing
