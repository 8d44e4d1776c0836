#include "frontend/menu.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/screen.h"
#include "frontend/menu_buttons.h"
#include "frontend/promotion.h"

namespace vk {

void main_menu_controller::on_create() {
  depth = depth::kMenuArtwork;
  g().button_block = 0;
  g().game_mode = 0;
  seed_random();
  set_up_view();
  progress = load_menu_progress(*this);
  fill_rank_table();
  world().create<data_changer>(0, 0);
  world().create<starting_shader_out>(0, 0);
  test_script();
  world().create<promoter_controller>(0, 0);
}

// A fresh sequence every launch; a seed from the command line makes runs repeatable instead.
void main_menu_controller::seed_random() {
  const WorldConfig& c = world().config();
  const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  world().random().seed_with(c.seeded ? c.seed : clock);
}

// The menu is drawn 1280 px high and as wide as the display's shape allows, centred on the room, so it
// fills a tall phone and a desktop window alike. On a display narrower than 700 by 1280 it stays 700
// wide and the view grows taller instead, the extra height above and below the menu.
void main_menu_controller::set_up_view() {
  const WorldConfig& c = world().config();
  const double shorter = std::min(c.display_w, c.display_h), longer = std::max(c.display_w, c.display_h);
  const double extra = tall_extra_height(c.display_w, c.display_h);
  VIEW_WIDTH = extra > 0 ? kBoardWidth : (shorter > 0 && longer > 0) ? 1280.0 * shorter / longer : kMenuRoomWidth;
  const double left = view_left(), w = std::floor(VIEW_WIDTH), h = kMenuRoomHeight + extra;
  auto& cams = world().cameras();
  cams = {};
  cams[0] = {true, left, -extra / 2, w, h, 0, 0, w, h, 0, 0, 0, 0};
  world().set_single_view(left, VIEW_WIDTH, -extra / 2, h);
}

void main_menu_controller::fill_rank_table() {
  rank_name = {"BEGINNER", "AVERAGE", "SKILLED",        "KNIGHT",   "MASTER",
               "GENERAL",  "MARSHAL", "GENERALLISIMUS", "VULKNOGG", "VULKNOGG"};
  rank_lower = kRankLower;
  rank_lower_time = kRankLowerTime;
}

double main_menu_controller::artwork_scale() const { return std::min(1.0, VIEW_WIDTH / 700); }

void main_menu_controller::on_key(Key key) {
  if (key == Key::escape) world().quit();
  // While a popup is open it answers Back itself.
  if (key == Key::back && !world().exists<shader_object>()) world().quit();
}

void main_menu_controller::on_draw(Canvas& canvas) {
  const double s = artwork_scale();
  canvas.sprite("menu_artwork", 0, artwork_left(), kArtworkTop, s, s);
}

void main_menu_controller::on_room_end() {
  if (Canvas* canvas = world().canvas()) canvas->flush_textures();
}

void main_menu_controller::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, progress.bombs_defused, progress.highscoras, progress.highscoras_time_trial, progress.tutorial_complete,
            progress.k, progress.k_time, VIEW_WIDTH, rank_name, rank_lower, rank_lower_time);
}

}  // namespace vk
