/*
 * Queues unlocked achievement ids on one banner instance and shows the front one for 100 frames.
 * announce_achievement finds or makes that instance and hands the id to add, which starts the show
 * if nothing was on. From then on on_step counts the frames, moves the banner and drops the front
 * id, and on_draw paints it where on_step left it.
 */
#include "runend/achievement_banner.h"

#include <algorithm>

#include "base/depths.h"
#include "base/ease.h"
#include "runend/achievement_table.h"

namespace vk {
namespace {

constexpr Color kCaption{150, 150, 156};

// The medal's frame follows the row's place in the table and repeats after six: rows 0 and 6 both
// give 1, row 7 gives 2.
int colour_of(const std::string& id) {
  const auto& table = achievement_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (id == table[i].id) return 1 + static_cast<int>(i % 6);
  return 1;
}

}  // namespace

void announce_achievement(World& world, const std::string& id) {
  if (!find_achievement(id)) return;
  if (achievement_banner* b = world.first<achievement_banner>()) {
    b->add(id);
    return;
  }
  world.create<achievement_banner>(0, 0).add(id);
}

void achievement_banner::on_create() {
  depth = depth::kAchievementBanner;
  visible = false;
}

void achievement_banner::add(const std::string& id) {
  queue.push_back(id);
  // Only an id that finds the queue empty starts at once; restarting for a later one would cut
  // short the one on screen.
  if (queue.size() == 1) start_next();
}

void achievement_banner::start_next() {
  frames = 0;
  visible = true;
  play("achievement_unlocked");
}

void achievement_banner::on_step() {
  if (queue.empty()) {
    destroy();
    return;
  }
  ++frames;
  // In with the panels' ease, a moment's stay, and back out the same way.
  const double hidden = world().view_y() - kHeight - 20, shown = world().view_y() + kGap;
  // At frame 6 p is 0.5, from 12 to 90 it is 1, at 95 it is 0.5 again and at 100 it is 0, so the
  // next id starts from above the view.
  double p = 1;
  if (frames <= kInFrames)
    p = static_cast<double>(frames) / kInFrames;
  else if (frames > kInFrames + kStayFrames)
    p = 1 - static_cast<double>(frames - kInFrames - kStayFrames) / kOutFrames;
  x = world().view_x() + world().view_w() / 2;
  y = slide_ease(hidden, shown, std::clamp(p, 0.0, 1.0));
  if (frames >= kInFrames + kStayFrames + kOutFrames) {
    queue.erase(queue.begin());
    if (queue.empty())
      destroy();
    else
      start_next();
  }
}

void achievement_banner::on_draw(Canvas& canvas) {
  // This must come before showing(), which reads the front of the queue and needs at least one
  // entry.
  if (queue.empty()) return;
  const AchievementInfo* a = find_achievement(showing());
  if (!a) return;
  const double w = std::min(kWidth, world().view_w() - 40), left = x - w / 2;
  canvas.sprite_stretched("achievement_banner", 0, left, y, w, kHeight, kWhite, 1);
  canvas.sprite("achievement_medal", colour_of(showing()), left + 62, y + kHeight / 2);
  const double tx = left + 112, room = w - 112 - 24;
  canvas.text("little_font", "ACHIEVEMENT UNLOCKED", tx, y + 36, HAlign::left, VAlign::middle, kCaption, 1, 0.74, 0.74);
  const double measured = canvas.text_width("button_font", a->name) * 0.8;
  // A name too wide for its room is shrunk to fit: with 344 pixels of room and 430 measured, the
  // scale drops from 0.8 to 0.64.
  const double s = measured > room && measured > 0 ? 0.8 * room / measured : 0.8;
  canvas.text("button_font", a->name, tx, y + 72, HAlign::left, VAlign::middle, kTextGrey, 1, s, s);
}

void achievement_banner::dump_fields(FieldWriter& o) const {
  const std::string id = queue.empty() ? "" : queue.front();
  const int waiting = queue.empty() ? 0 : static_cast<int>(queue.size()) - 1;
  VK_FIELDS(o, id, waiting, frames);
}

}  // namespace vk
