#include "runend/share_picture.h"

#include <cmath>

#include "board/kontroleris.h"

namespace vk {

namespace {

constexpr int kShareTop = 30, kShareHeight = 1148;

}  // namespace

bool save_share_picture(kontroleris& ctl, const char* name) {
  World& w = ctl.world();
  Canvas* canvas = w.canvas();
  if (!canvas || !canvas->surface_exists(ctl.surf) || !w.saving()) return false;
  if (!canvas->surface_save_png(ctl.surf, 0, kShareTop, static_cast<int>(std::floor(ctl.VIEW_WIDTH)), kShareHeight,
                                w.save_file(name)))
    return false;
  w.events().add(w.frame_number(), "file", name);
  return true;
}

}  // namespace vk
