// The menu room: its controller loads the saved progress into the globals and works out the ranks.
#pragma once

#include "board/game_object.h"

namespace vk {

// What the menu's set-up reads from savedata.ini, beyond what goes straight into the globals.
struct MenuProgress {
  double bombs_defused = 0;
  double highscoras = 0;             // Classic best
  double highscoras_time_trial = 0;  // Time Trial best
  int tutorial_complete = 0;
  int k = 0, k_time = 0;             // rank indexes in Classic and Time Trial
};

// Loads the progress into the globals exactly as the menu does when it starts (one open and close of
// the file), sets the master volume from the audio setting and works out both rank indexes. Values that
// would index a table read as their default when out of range.
MenuProgress load_menu_progress(GameObject& self);
// The same for callers without an object (the command line's --start).
MenuProgress load_menu_progress(World& world);

class main_menu_controller : public GameObject {
  VK_OBJECT(main_menu_controller)

 public:
  void on_create() override;
  void dump_fields(FieldWriter& out) const override;
  MenuProgress progress;
  double VIEW_WIDTH = 1000;
};

}  // namespace vk
