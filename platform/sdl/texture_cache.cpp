/*
 * Entries sit in a list from most to least recently used, with an index of iterators into it, and
 * every change must keep list, index and byte count in step.
 */
#include "platform/sdl/texture_cache.h"

namespace vk {

const Tex* TextureLru::get(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node without copying it, so the iterator in the index stays valid.
  order_.splice(order_.begin(), order_, it->second);
  it->second->used = now_;
  return &it->second->tex;
}

void TextureLru::drop_last() {
  bytes_ -= bytes_of(order_.back().tex);
  painter_.destroy(order_.back().tex.texture);
  // The key lives in the entry, so the index goes first.
  index_.erase(order_.back().key);
  order_.pop_back();
}

const Tex& TextureLru::put(const std::string& key, Tex t) {
  // A picture bigger than the whole byte limit empties the cache and is then kept alone.
  const std::size_t size = bytes_of(t);
  while (!order_.empty() && (order_.size() >= capacity_ || bytes_ + size > max_bytes_)) drop_last();
  bytes_ += size;
  order_.push_front(Entry{key, t, now_});
  index_[key] = order_.begin();
  return order_.front().tex;
}

void TextureLru::drop_unused(std::uint64_t age) {
  while (!order_.empty() && order_.back().used + age < now_) drop_last();
}

void TextureLru::clear() {
  for (auto& e : order_) painter_.destroy(e.tex.texture);
  order_.clear();
  index_.clear();
  bytes_ = 0;
}

std::size_t TextureLru::bytes_of(const Tex& t) {
  return t.texture ? static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 : 0;
}

}  // namespace vk
