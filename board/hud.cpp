#include "board/hud.h"

#include "board/kontroleris.h"

namespace vk {

void draw_hud(kontroleris&, Canvas&) {}

}  // namespace vk
