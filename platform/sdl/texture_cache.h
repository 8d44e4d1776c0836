// Pictures a canvas made and keeps by key (sprites at a scale, lines of text at a font size), bounded by
// their count and by the bytes their pixels hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdl/painter.h"

namespace vk {

// A picture and its size in pixels; a null picture means making it failed, and it is not tried again.
struct Tex {
  Picture* texture = nullptr;
  int w = 0, h = 0;
};

// Pictures by key, least recently used dropped first once there are `capacity` of them or they hold
// more than `max_bytes` of pixels. The pictures are the painter's, destroyed through it.
class TextureLru {
 public:
  TextureLru(Painter& painter, std::size_t capacity, std::size_t max_bytes)
      : painter_(painter), capacity_(capacity), max_bytes_(max_bytes) {}
  ~TextureLru() { clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  // The picture of `key`, now the most recently used; null when there is none.
  const Tex* get(const std::string& key);
  // Keeps `t` as the picture of `key` (not kept yet), letting the least recently used go as needed.
  const Tex& put(const std::string& key, Tex t);
  void clear();
  // The time (a frame count) that get and put stamp their pictures with, and the pictures not used for
  // `age` of it let go: pictures of passing texts (a score a moment ago) go, instead of piling up to
  // the bounds for as long as the game runs.
  void set_now(std::uint64_t now) { now_ = now; }
  void drop_unused(std::uint64_t age);

 private:
  static std::size_t bytes_of(const Tex& t);
  Painter& painter_;
  std::size_t capacity_, max_bytes_;
  std::size_t bytes_ = 0;
  std::uint64_t now_ = 0;
  struct Entry {
    std::string key;
    Tex tex;
    std::uint64_t used;
  };
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  void drop_last();
};

}  // namespace vk
