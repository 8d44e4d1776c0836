/*
 * Works out where a layer falls on its target and whether a copy of it may be reused, and keeps
 * the record of which slot holds which layer. A caller asks find first; on -1 it takes a slot from
 * claim, which records the layer as kept at once, and calls forget if the picture could not be
 * made.
 */
#include "platform/kept_layers.h"

#include <cmath>

namespace vk::drawing {

LayerPlace layer_place(const Mapping& m, double x, double y, double w, double h, bool opaque, int max_side,
                       LayerCopy copy) {
  LayerPlace p;
  if (!(w > 0 && h > 0)) return p;
  p.left = m.px(x), p.top = m.py(y), p.right = m.px(x + w), p.bottom = m.py(y + h);
  // Rounded outwards so that partly covered pixels are included: edges at 10.4 and 20.2 give x 10
  // and w 11.
  p.x = static_cast<int>(std::floor(p.left)), p.y = static_cast<int>(std::floor(p.top));
  p.w = static_cast<int>(std::ceil(p.right)) - p.x, p.h = static_cast<int>(std::ceil(p.bottom)) - p.y;
  p.sx = m.sx, p.sy = m.sy;
  p.fx = m.tx - std::floor(m.tx), p.fy = m.ty - std::floor(m.ty);
  if (p.w <= 0 || p.h <= 0 || p.w > max_side || p.h > max_side) return p;
  const auto whole = [](double v) { return v == std::floor(v); };
  p.keep = opaque && (copy == LayerCopy::over || (whole(p.left) && whole(p.top) && whole(p.right) &&
                                                    whole(p.bottom) && whole(m.sx) && whole(m.sy)));
  return p;
}

int KeptLayers::find(const std::string& key, const LayerPlace& place) {
  for (std::size_t n = 0; n < slots_.size(); ++n) {
    Slot& s = slots_[n];
    // The position is not compared: a layer moved by whole pixels keeps its fractions and is still
    // found.
    if (s.keeps && s.key == key && s.sx == place.sx && s.sy == place.sy && s.fx == place.fx && s.fy == place.fy &&
        s.w == place.w && s.h == place.h) {
      s.used = ++clock_;
      return static_cast<int>(n);
    }
  }
  return -1;
}

int KeptLayers::claim(const std::string& key, const LayerPlace& place) {
  std::size_t slot = slots_.size();
  // The key is looked for first, even in a forgotten slot, so no two slots hold the same key.
  for (std::size_t n = 0; n < slots_.size() && slot == slots_.size(); ++n)
    if (slots_[n].key == key) slot = n;
  for (std::size_t n = 0; n < slots_.size() && slot == slots_.size(); ++n)
    if (slots_[n].sx != place.sx || slots_[n].sy != place.sy) slot = n;
  if (slot == slots_.size() && slots_.size() >= capacity_) {
    slot = 0;
    for (std::size_t n = 1; n < slots_.size(); ++n)
      if (slots_[n].used < slots_[slot].used) slot = n;
  }
  if (slot == slots_.size()) slots_.emplace_back();
  slots_[slot] = Slot{key, place.sx, place.sy, place.fx, place.fy, place.w, place.h, ++clock_, true};
  return static_cast<int>(slot);
}

void KeptLayers::forget(int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()) slots_[static_cast<std::size_t>(slot)].keeps = false;
}

}  // namespace vk::drawing
