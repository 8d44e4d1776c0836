/*
 * The remaining frames and the folder live in the globals, not in the notice object, so the notice
 * can be created afresh in another room and carry on where it stood. A failed save fills both and
 * creates the object; a room start creates it again while frames remain. The object counts the
 * frames down and destroys itself at zero.
 */
#include "runend/save_warning.h"

#include <algorithm>

#include "base/depths.h"
#include "base/globals.h"

namespace vk {
namespace {

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  // A bare file name has no slash and gives ".", while "saves/a.ini" gives "saves".
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

void show_notice(World& world) {
  // At most one may exist: each notice takes a frame off the same shared counter, so two would
  // halve the time shown.
  if (!world.exists<save_warning>()) world.create<save_warning>(0, 0);
}

}  // namespace

void watch_saves(World& world) {
  if (!world.saving()) {
    // Another copy holds the folder: this one says so at its start, and then writes nothing.
    Globals& g = static_cast<Globals&>(world.state());
    // Only the globals are filled here; the object appears when the room start handler below next
    // runs and finds frames left.
    g.save_notice_frames = save_warning::kShowFrames;
    g.save_notice_folder = "Another copy of the game is using " + world.config().save_dir;
  }
  world.save_report().set_first_failure_handler([&world](const std::string& path, const std::string&) {
    Globals& g = static_cast<Globals&>(world.state());
    g.save_notice_frames = save_warning::kShowFrames;
    g.save_notice_folder = folder_of(path);
    show_notice(world);
  });
  world.set_room_start_handler([&world] {
    if (static_cast<Globals&>(world.state()).save_notice_frames > 0) show_notice(world);
  });
}

void save_warning::on_step() {
  depth = depth::kSaveWarning;
  if (g().save_notice_frames > 0) --g().save_notice_frames;
  if (g().save_notice_frames <= 0) destroy();
}

void save_warning::on_draw(Canvas& canvas) {
  // Stays at 1 until fewer than 15 frames are left, then falls: 6 frames give 0.4.
  const double alpha = std::min(1.0, g().save_notice_frames / static_cast<double>(kFadeFrames));
  const double left = world().view_x() + 20, right = world().view_x() + world().view_w() - 20;
  const double mid = (left + right) / 2;
  canvas.rect(left, 20, right, 130, {254, 118, 118}, 0.95 * alpha);
  canvas.text("little_font", "Progress cannot be saved", mid, 55, HAlign::center, VAlign::middle, kWhite, alpha);
  // The floor of 1 avoids a division by zero for an empty name. On a 700 wide view 630 units are
  // free, so a 1260 wide path is drawn at half size.
  const double width = std::max(1.0, canvas.text_width("little_font", g().save_notice_folder));
  const double scale = std::min(0.8, (right - left - 30) / width);
  canvas.text("little_font", g().save_notice_folder, mid, 100, HAlign::center, VAlign::middle, kWhite, alpha, scale,
              scale);
}

void save_warning::dump_fields(FieldWriter& out) const {
  out.num("frames_left", g().save_notice_frames);
  out.str("folder", g().save_notice_folder);
}

}  // namespace vk
