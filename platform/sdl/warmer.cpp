/*
 * Rasterises SVG text on a worker thread, where a key moves from waiting_ to ready_ under the
 * mutex unless take withdraws it first.
 */
#include "platform/sdl/warmer.h"

#include <SDL_image.h>

namespace vk {

SDL_Surface* rasterise(const std::string& svg) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return surface;
}

void Warmer::start(std::vector<std::pair<std::string, std::string>> jobs) {
  // Joins any earlier thread: assigning over a joinable std::thread would terminate the program.
  stop();
#ifdef __EMSCRIPTEN__
  (void)jobs;  // no threads in the browser build
#else
  stopping_ = false;
  for (const auto& job : jobs) waiting_.insert(job.first);
  thread_ = std::thread([this, jobs = std::move(jobs)] {
    for (const auto& [key, svg] : jobs) {
      // Checked between jobs, so stop waits for the picture in progress.
      if (stopping_) return;
      {
        std::lock_guard lock(mutex_);
        if (!waiting_.count(key)) continue;
      }
      SDL_Surface* s = rasterise(svg);
      std::lock_guard lock(mutex_);
      // take may have withdrawn the key while the lock was free for rasterising; the pixels are
      // then freed.
      if (s && waiting_.erase(key))
        ready_[key] = s;
      else if (s)
        SDL_FreeSurface(s);
    }
  });
#endif
}

SDL_Surface* Warmer::take(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = ready_.find(key);
  if (it == ready_.end()) {
    waiting_.erase(key);
    return nullptr;
  }
  SDL_Surface* s = it->second;
  ready_.erase(it);
  return s;
}

void Warmer::stop() {
  stopping_ = true;
  // After the join no worker is left, so the maps below need no lock.
  if (thread_.joinable()) thread_.join();
  for (auto& [key, s] : ready_) SDL_FreeSurface(s);
  ready_.clear();
  waiting_.clear();
}

}  // namespace vk
