/*
 * Lists the achievements a page at a time and lets two arrows leaf through them. Each step
 * recounts the unlocked entries from the local progress held by OwnServices, and each draw reads
 * that progress again, so the panel itself keeps only the count and the current page. The arrows
 * are separate buttons that reach the panel through owner(), use pages() to see whether there is
 * anywhere to go and call turn() to go there. When own_services returns null, the count stays 0
 * and the rows are drawn from default progress.
 */
#include "runend/achievements_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/text_wrap.h"
#include "runend/achievement_table.h"
#include "runend/own_services.h"

namespace vk {
namespace {

using namespace achievements_layout;

constexpr Color kGreyName{160, 160, 166}, kGreyLine{150, 150, 156}, kLine{112, 112, 118};
constexpr Color kTrack{226, 226, 230};
const Color kAccents[] = {{239, 131, 68}, {52, 170, 220}, {76, 217, 100}, {197, 148, 249}, {254, 118, 118}, {230, 180, 0}};
constexpr double kLineScale = 0.74, kNameScale = 1.15, kRightScale = 0.78;

// A count with its thousands apart, as the lines write them ("20,000").
std::string grouped(int n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 20000 that is at
    // i = 2, with three left. The i > 0 test keeps 100 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string steps_text(const AchievementInfo& a, int steps) {
  // Both numbers are in units and rounded down, so with a unit of 10, 57 steps of 100 read "5 /
  // 10". The max keeps a unit of 0 from dividing by zero.
  const int unit = std::max(1, a.unit);
  return grouped(steps / unit) + " / " + grouped(a.steps / unit);
}

}  // namespace

void open_achievements_panel(World& world) {
  if (world.exists<achievements_panel>()) return;
  world.create<achievements_panel>(0, 0);
}

// ---- The panel ----

int achievements_panel::pages() const {
  // Rounds up so that a part-filled last page counts: 13 entries give (13 + 5) / 6 = 3 pages, 12
  // give 17 / 6 = 2.
  const int n = static_cast<int>(achievement_table().size());
  return (n + kRowsPerPage - 1) / kRowsPerPage;
}

void achievements_panel::turn(int by) {
  // The clamp makes a turn past either end land on the current page, which then returns without
  // the sound.
  const int to = std::clamp(page + by, 0, pages() - 1);
  if (to == page) return;
  page = to;
  play("menu_pop");
}

void achievements_panel::make_buttons() {
  add_button<achievements_prev>(-kArrowGap, kPagesY);
  add_button<achievements_next>(kArrowGap, kPagesY);
  add_button<services_back>(0, kBackY);
}

void achievements_panel::on_step() {
  services_panel::on_step();
  OwnServices* own = own_services(world());
  unlocked = 0;
  for (const AchievementInfo& a : achievement_table())
    if (own && own->local().progress(a.id).unlocked(a)) ++unlocked;
}

void achievements_panel::on_draw(Canvas& canvas) {
  const auto& table = achievement_table();
  draw_card(canvas, "ACHIEVEMENTS");
  canvas.text("little_font", std::to_string(unlocked) + " OF " + std::to_string(table.size()) + " UNLOCKED", x,
              y + 118, HAlign::center, VAlign::middle, kGreyLine, 1, 0.85, 0.85);
  const std::size_t first = static_cast<std::size_t>(page) * kRowsPerPage;
  for (std::size_t i = first; i < std::min(table.size(), first + kRowsPerPage); ++i)
    draw_row(canvas, i, y + kRowsY + static_cast<double>(i - first) * kRowH);
  canvas.text("little_font", "PAGE " + std::to_string(page + 1) + " OF " + std::to_string(pages()), x, y + kPagesY,
              HAlign::center, VAlign::middle, kGreyLine, 1);
}

void achievements_panel::draw_row(Canvas& canvas, std::size_t index, double top) const {
  const AchievementInfo& a = achievement_table()[index];
  OwnServices* own = own_services(world());
  const AchievementProgress progress = own ? own->local().progress(a.id) : AchievementProgress{};
  const bool open = progress.unlocked(a);
  const Color accent = kAccents[index % 6];
  const double w = width() - 60, left = x - w / 2, h = 116;
  // Frame 0 is the locked look and frames 1 to 6 follow the accents, so index 7 takes accent 1 and
  // frame 2.
  const int colour = open ? 1 + static_cast<int>(index % 6) : 0;
  canvas.sprite_stretched("achievement_row", colour, left, top, w, h, kWhite, 1);
  canvas.sprite("achievement_medal", colour, left + 52, top + h / 2);

  // The name, and at its right the day it was unlocked or how far it has come.
  const double tx = left + 100, tw = w - 100 - 22;
  std::string right;
  if (open)
    right = progress.date > 0 ? date_label(progress.date) : "UNLOCKED";
  else if (a.incremental())
    right = steps_text(a, progress.steps);
  const double right_w = right.empty() ? 0 : canvas.text_width("little_font", right) * kRightScale + 14;
  const double name_w = canvas.text_width("little_font", a.name) * kNameScale;
  // A name too wide for the space beside the right-hand text is shrunk: 400 wide unscaled is 460
  // at 1.15, and with 400 free the scale becomes 1.15 * 400 / 460 = 1.
  const double name_scale = name_w > tw - right_w && name_w > 0 ? kNameScale * (tw - right_w) / name_w : kNameScale;
  canvas.text("little_font", a.name, tx, top + 30, HAlign::left, VAlign::middle, open ? kTextGrey : kGreyName, 1,
              name_scale, name_scale);
  if (!right.empty())
    canvas.text("little_font", right, left + w - 22, top + 31, HAlign::right, VAlign::middle, open ? accent : kGreyName,
                1, kRightScale, kRightScale);

  // What earns it, in up to two lines.
  const std::vector<std::string> lines = wrap_text(canvas, "little_font", a.description, tw / kLineScale);
  for (std::size_t k = 0; k < std::min<std::size_t>(2, lines.size()); ++k)
    canvas.text("little_font", lines[k], tx, top + 62 + static_cast<double>(k) * 21, HAlign::left, VAlign::middle,
                open ? kLine : kGreyLine, 1, kLineScale, kLineScale);

  if (a.incremental()) {
    // The cast avoids an integer division that would leave the bar empty until the last step, and
    // the clamp keeps extra steps from running past the track.
    const double bar_y = top + h - 14, fill = std::clamp(static_cast<double>(progress.steps) / a.steps, 0.0, 1.0);
    canvas.rect(tx, bar_y, tx + tw, bar_y + 7, kTrack, 1);
    if (fill > 0) canvas.rect(tx, bar_y, tx + tw * fill, bar_y + 7, open ? accent : Color{150, 196, 226}, 1);
  }
}

void achievements_panel::dump_fields(FieldWriter& o) const {
  services_panel::dump_fields(o);
  VK_FIELDS(o, page, unlocked);
}

// ---- The page arrows ----

bool achievements_page_button::enabled() const {
  const auto* panel = dynamic_cast<const achievements_panel*>(owner());
  if (!panel) return false;
  const int to = panel->page + direction();
  return to >= 0 && to < panel->pages();
}

void achievements_page_button::act() {
  if (auto* panel = dynamic_cast<achievements_panel*>(owner())) panel->turn(direction());
}

}  // namespace vk
