/*
 * Stamps the controller's surface and writes a strip of it, as wide as the view, to a PNG in the
 * save folder. The stamp is drawn into the surface itself, so it has to precede the save.
 */
#include "runend/share_picture.h"

#include <cmath>

#include "board/kontroleris.h"

namespace vk {

namespace {

constexpr int kShareTop = 30, kShareHeight = 1148;
constexpr double kStampX = -70, kStampY = 1040, kStampUnits = 4;  // the stamp picture is 4 units high

}  // namespace

void draw_capture_stamp(Canvas& canvas, const kontroleris& ctl) {
  if (!canvas.surface_exists(ctl.surf)) return;
  canvas.surface_set_target(ctl.surf);
  // The height scale is (30 + 1148 - 1040) / 4 = 34.5, which makes the stamp 138 units high, the
  // distance from kStampY to the strip's bottom edge at 1178.
  canvas.sprite("just_for_snapshots", 0, kStampX, kStampY, ctl.VIEW_WIDTH * 0.05 + 3,
                (kShareTop + kShareHeight - kStampY) / kStampUnits, 0, kWhite, 1);
  canvas.surface_reset_target();
}

bool save_share_picture(kontroleris& ctl, const char* name) {
  World& w = ctl.world();
  Canvas* canvas = w.canvas();
  // Tested before stamping, so a refused save leaves the surface unchanged.
  if (!canvas || !canvas->surface_exists(ctl.surf) || !w.saving()) return false;
  draw_capture_stamp(*canvas, ctl);
  if (!canvas->surface_save_png(ctl.surf, 0, kShareTop, static_cast<int>(std::floor(ctl.VIEW_WIDTH)), kShareHeight,
                                w.save_file(name)))
    return false;
  w.events().add(w.frame_number(), "file", name);
  return true;
}

}  // namespace vk
