// The achievements panel of the game's own services, opened where a phone opens its platform's
// achievements screen (the menu's achievements button). It lists every achievement of the table a
// page at a time: unlocked ones bright with their medal and the day they were unlocked, locked ones
// greyed with what earns them, and the incremental ones with a bar of their progress.
#pragma once

#include "runend/services_panel.h"

namespace vk {

namespace achievements_layout {
inline constexpr int kRowsPerPage = 6;
inline constexpr double kHeight = 1110, kRowsY = 140, kRowH = 124, kPagesY = 930, kBackY = 1030;
inline constexpr double kArrowGap = 200;  // from the middle to each page arrow
}  // namespace achievements_layout

// Opens the panel unless one is open already.
void open_achievements_panel(World& world);

class achievements_panel : public services_panel {
  VK_OBJECT(achievements_panel)

 public:
  double height() const override { return achievements_layout::kHeight; }
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  int pages() const;
  void turn(int by);

  int page = 0;      // 0 up to pages() - 1
  int unlocked = 0;  // how many are unlocked

 protected:
  void make_buttons() override;

 private:
  void draw_row(Canvas& canvas, std::size_t index, double top) const;
};

// The arrows to the page before and after; each greys out where there is none.
class achievements_page_button : public services_button {
 protected:
  virtual int direction() const = 0;
  bool enabled() const override;
  void act() override;
};

class achievements_prev : public achievements_page_button {
  VK_OBJECT(achievements_prev)

 protected:
  std::string picture() const override { return "services_page_prev"; }
  int direction() const override { return -1; }
};

class achievements_next : public achievements_page_button {
  VK_OBJECT(achievements_next)

 public:
  int focus_rank() const override { return 2; }

 protected:
  std::string picture() const override { return "services_page_next"; }
  int direction() const override { return 1; }
};

}  // namespace vk
