#include "frontend/menu.h"

#include "frontend/covers.h"

namespace vk {

void main_menu_controller::on_create() {
  g().button_block = 0;
  g().game_mode = 0;
  progress = load_menu_progress(*this);
  world().create<starting_shader_out>(0, 0);
}

void main_menu_controller::dump_fields(FieldWriter& o) const {
  o.num("bombs_defused", progress.bombs_defused);
  o.num("highscoras", progress.highscoras);
  o.num("highscoras_time_trial", progress.highscoras_time_trial);
  o.num("tutorial_complete", progress.tutorial_complete);
  o.num("k", progress.k);
  o.num("k_time", progress.k_time);
  o.num("VIEW_WIDTH", VIEW_WIDTH);
}

}  // namespace vk
