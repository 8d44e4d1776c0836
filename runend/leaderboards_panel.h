// The leaderboards panel of the game's own services, opened where a phone opens its platform's
// leaderboards screen (the menu's leaderboard button, the results screen's). Four tabs choose a board;
// the board shows this device's best entries with their days, or, with a score server that answers,
// the top of the server's board, the player's own rank and the entries around it. A run of a verified
// board (Classic, Time Trial) can be opened to watch it; the player's display name is chosen here.
#pragma once

#include <vector>

#include "runend/online_scores.h"
#include "runend/services_panel.h"

namespace vk {

namespace leaderboards_layout {
inline constexpr double kHeight = 1150, kStatusY = 120, kTabsY = 182, kListY = 250, kRowH = 52, kHintY = 862;
inline constexpr double kNameY = 945, kBackY = 1055;
inline constexpr int kRows = 11;
}  // namespace leaderboards_layout

// One board of the panel: the setting the game posts to, the server's name, its tab.
struct BoardTab {
  const char* setting;
  const char* server;
  const char* label;
  bool verified;  // its runs are replayed by the server, so they can be watched
};
const std::vector<BoardTab>& board_tabs();

// One line of the list as the panel shows it.
struct BoardLine {
  std::int64_t rank = 0;  // 0: the gap between the top and the entries around the player
  std::string name, score, date, player;
  double value = 0;
  bool mine = false, watchable = false;
};

// Opens the panel unless one is open already.
void open_leaderboards_panel(World& world);

class leaderboards_panel : public services_panel {
  VK_OBJECT(leaderboards_panel)

 public:
  enum : int { timer_note = 0 };
  double height() const override { return leaderboards_layout::kHeight; }
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // Shows another board (0 to 3).
  void choose(int tab);
  // Asks for a line's run to watch it.
  void watch(const BoardLine& line);
  bool online() const;

  int tab = 0;
  std::string status;  // where the board comes from, or what it waits for
  std::string hint;    // under the list: the player's rank, what to tap
  std::string note;    // a passing word in the hint's place (a run that cannot be watched)
  int waiting_for_run = 0;
  std::vector<BoardLine> lines;
  std::string watched_name;  // whose run is on its way
  double watched_score = 0;

 protected:
  void make_buttons() override;

 private:
  std::vector<BoardLine> local_lines() const;
  std::vector<BoardLine> online_lines(const OnlineBoard& b) const;
  void refresh();
  void place_lines();
  void follow_watch();
};

// A board's tab.
class board_tab : public services_button {
  VK_OBJECT(board_tab)

 public:
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  int which = 0;

 protected:
  std::string picture() const override { return "board_tab"; }
  void act() override;
};

// One line of the list. Lines of a verified board online are buttons that open the run; the others
// only show.
class board_entry : public services_button {
  VK_OBJECT(board_entry)

 public:
  bool focus_ready() const override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  BoardLine line;

 protected:
  std::string picture() const override { return "board_entry_row"; }
  void box_size(double& w, double& h) const override;
  bool enabled() const override { return line.watchable; }
  void act() override;
};

// The player's display name: opens the name entry.
class board_name_button : public services_button {
  VK_OBJECT(board_name_button)

 protected:
  std::string picture() const override { return "board_name_button"; }
  void act() override;
  void draw_label(Canvas& canvas) const override;
};

}  // namespace vk
