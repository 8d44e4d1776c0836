// The menu room: its controller loads the saved progress into the globals and works out the ranks.
#pragma once

#include <array>
#include <string>

#include "base/game_object.h"
#include "base/ranks.h"

namespace vk {

// What the menu's set-up reads from savedata.ini, beyond what goes straight into the globals.
struct MenuProgress {
  double bombs_defused = 0;
  double highscoras = 0;             // Classic best
  double highscoras_time_trial = 0;  // Time Trial best
  int tutorial_complete = 0;
  int k = 0, k_time = 0;  // rank indexes in Classic and Time Trial
};

// Loads the progress into the globals exactly as the menu does when it starts (one open and close of
// the file), sets the master volume from the audio setting and works out both rank indexes. Values that
// would index a table read as their default when out of range.
MenuProgress load_menu_progress(GameObject& self);
// The same for callers without an object (the command line's --start).
MenuProgress load_menu_progress(World& world);

// The menu room is 1000 px wide; the visible part is centred on it.
inline constexpr double kMenuRoomWidth = 1000;
inline constexpr double kMenuRoomHeight = 1280;

// Where the artwork's eye sits, in the artwork's own pixels (it is 700 by 560, drawn from its corner):
// the top-left corner of the eyelid that the blink draws.
inline constexpr double kArtworkEyeX = 420, kArtworkEyeY = 210;
inline constexpr double kArtworkTop = 50;

// The first object of the menu room. It lays out the view for the display, loads the player's progress,
// works out the ranks the buttons show, draws the menu artwork behind everything and answers the Back
// and Escape keys. The mode and round buttons are placed in the room after it and read its fields.
class main_menu_controller : public GameObject {
  VK_OBJECT(main_menu_controller)

 public:
  void on_create() override;
  void on_key(Key key) override;
  void on_draw(Canvas& canvas) override;
  void on_room_end() override;
  void dump_fields(FieldWriter& out) const override;

  // The visible part of the room: its left edge and its centre.
  double view_left() const { return (kMenuRoomWidth - VIEW_WIDTH) / 2; }
  double view_centre() const { return kMenuRoomWidth / 2; }
  // The artwork shrinks on screens narrower than itself so that nothing of it is cut off.
  double artwork_scale() const;
  double artwork_left() const { return view_centre() - 350 * artwork_scale(); }

  MenuProgress progress;
  double VIEW_WIDTH = kMenuRoomWidth;
  // The menu's own copy of the rank table; only the two rank indexes come from it.
  std::array<std::string, kRankRows> rank_name{};
  std::array<double, kRankRows> rank_lower{};
  std::array<double, kRankRows> rank_lower_time{};

 private:
  void seed_random();
  void set_up_view();
  void fill_rank_table();
};

}  // namespace vk
