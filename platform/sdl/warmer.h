// Rasterising pictures from their SVG text, and doing it ahead of time for the largest of them.
#pragma once

#include <SDL.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vk {

// The SVG text of a picture rasterised into pixels (the caller's to free); null when it cannot be.
SDL_Surface* rasterise(const std::string& svg);

// The game's largest pictures (panels, menus) take a frame or more each to rasterise, and would stall
// the frame that first shows them. They are rasterised ahead on a thread of their own, once the first
// frame is up, and taken from here when first drawn.
class Warmer {
 public:
  Warmer() = default;
  ~Warmer() { stop(); }
  Warmer(const Warmer&) = delete;
  Warmer& operator=(const Warmer&) = delete;

  // Jobs are the sprite keys and SVG texts to rasterise; the jobs of an earlier start are given up.
  void start(std::vector<std::pair<std::string, std::string>> jobs);
  // The pixels of `key` if they are ready (they are then the caller's to free); not ready, the job is
  // given up (the caller rasterises them itself), so that no copy of them is left behind.
  SDL_Surface* take(const std::string& key);
  // Gives up what is left to do and frees what was not taken.
  void stop();
  // Waits until every job is done or given up (tests).
  void wait_done() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, SDL_Surface*> ready_;
  std::set<std::string> waiting_;  // jobs not done and not given up
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace vk
