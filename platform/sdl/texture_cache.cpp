#include "platform/sdl/texture_cache.h"

namespace vk {

const Tex* TextureLru::get(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->second;
}

const Tex& TextureLru::put(const std::string& key, Tex t) {
  const std::size_t size = bytes_of(t);
  while (!order_.empty() && (order_.size() >= capacity_ || bytes_ + size > max_bytes_)) {
    bytes_ -= bytes_of(order_.back().second);
    painter_.destroy(order_.back().second.texture);
    index_.erase(order_.back().first);
    order_.pop_back();
  }
  bytes_ += size;
  order_.emplace_front(key, t);
  index_[key] = order_.begin();
  return order_.front().second;
}

void TextureLru::clear() {
  for (auto& e : order_) painter_.destroy(e.second.texture);
  order_.clear();
  index_.clear();
  bytes_ = 0;
}

std::size_t TextureLru::bytes_of(const Tex& t) {
  return t.texture ? static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 : 0;
}

}  // namespace vk
