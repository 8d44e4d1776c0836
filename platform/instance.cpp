#include "platform/instance.h"

#include <atomic>

#include "platform/world.h"

namespace vk {

int detail::new_kind_slot() {
  static std::atomic<int> next{0};
  return next++;
}

Instance::Instance() { timer.fill(-1); }

void Instance::destroy() {
  if (!alive_) return;
  alive_ = false;
  on_destroy();
}

int Instance::image_number() const {
  if (sprite_index.empty() || !world_) return 1;
  return world_->assets().sprite_frames(sprite_index);
}

void Instance::draw_self(Canvas& canvas) const {
  if (sprite_index.empty()) return;
  canvas.sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale, image_angle, image_blend,
                image_alpha);
}

void Instance::set_box(double left, double top, double right, double bottom) {
  has_box_ = true;
  box_ = {left, top, right, bottom};
}

Box Instance::world_box_at(double px, double py) const {
  return {px + box_.left, py + box_.top, px + box_.right, py + box_.bottom};
}

}  // namespace vk
