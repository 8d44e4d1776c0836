// What the rows of build/bench/perf_table share: clocks, the process's memory, the canvas drawing in
// memory, and the drawing of a room's frames beside the machine's floor.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "assets/game_assets.h"
#include "bench/bomb_room.h"
#include "platform/raster.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_canvas.h"

namespace vk::bench {

using Clock = std::chrono::steady_clock;

// Processor time of the calling thread, and of the whole process (every thread, live or ended).
inline double thread_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
inline double process_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
// The machine's monotonic clock, the same in every process: for times from one process to another.
inline double monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

template <class F>
double time_ms(F&& f) {
  const auto a = Clock::now();
  f();
  return ms(a, Clock::now());
}

// The same in the calling thread's processor time: what the work itself took, whoever else shares the
// machine.
template <class F>
double cpu_ms(F&& f) {
  const double a = thread_cpu_s();
  f();
  return (thread_cpu_s() - a) * 1000;
}

// A figure of /proc/self/status in megabytes (VmHWM, VmRSS), or -1.
inline double status_mb(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double mb = -1;
  const std::size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
      mb = std::strtod(line + n + 1, nullptr) / 1024.0;
      break;
    }
  std::fclose(f);
  return mb;
}

// This machine's fastest blending: a sprite-sized picture, half of it translucent, copied at its own
// size onto a screen-sized target; nanoseconds per pixel painted.
inline double blend_ns_per_pixel() {
  raster::Image target(700, 1280, 0xFFD0D0D0u), sprite(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) sprite.row(y)[x] = raster::premultiply(240, 120, 60, (x + y) % 2 ? 255 : 128);
  double best = 1e9;
  for (int round = 0; round < 7; ++round) {
    const auto before = raster::pixels_painted();
    const double t = cpu_ms([&] {
      for (int i = 0; i < 400; ++i)
        raster::draw(target, raster::whole(target), sprite,
                     raster::Placement{static_cast<float>(i % 600), static_cast<float>((i * 7) % 1180), 100, 100},
                     raster::Modulate{}, raster::Mode::over);
    });
    best = std::min(best, t * 1e6 / static_cast<double>(raster::pixels_painted() - before));
  }
  return best;
}

// A bare clear of every pixel of a w by h picture in memory: the least a frame drawn whole costs.
inline double clear_floor_ms(int w, int h) {
  raster::Image target(w, h);
  double best = 1e9;
  for (int i = 0; i < 20; ++i) best = std::min(best, cpu_ms([&] { raster::clear(target, 0xFF000000u | i); }));
  return best;
}

// The canvas that draws headless frames, in memory (with or without leaving out what is covered); or,
// for comparison, the same canvas on SDL's software renderer.
struct Drawing {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> kept;
  SdlCanvas& canvas;
  enum Kind { memory, memory_plain, sdl_software };
  explicit Drawing(Kind kind = memory) : kept(make(kind)), canvas(*kept) {}
  ~Drawing() {
    kept.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::unique_ptr<SdlCanvas> make(Kind kind) {
    if (kind == memory) return SdlCanvas::in_memory(700, 1280, game_assets());
    std::unique_ptr<SdlCanvas> c;
    if (kind == memory_plain) {
      c = std::make_unique<SdlCanvas>(memory_painter(false), game_assets());
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 700, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
      c = std::make_unique<SdlCanvas>(renderer, game_assets());
    }
    c->set_output(700, 1280);
    return c;
  }
};

struct DrawTimes {
  double draw = 1e9, floor = 1e9;
  double ratio() const { return draw / floor; }
};

// A drawing of the world's current state after the last one (as frames follow each other in play), in
// the drawing thread's processor time.
inline double draw_ms(PlayRoom& room, SdlCanvas& canvas) {
  room.world->set_canvas(&canvas);
  const double t = cpu_ms([&] { room.world->draw_only(canvas); });
  room.world->set_canvas(&room.null_canvas);
  return t;
}

constexpr int kChainFrames = 70;

// The idle board frame after frame (the median of 30), and every frame of a whole-board chain after
// the one before it, the fastest of five chains for each frame; the heaviest, and the pixels it paints.
struct DrawRun {
  double idle = 0, worst = 0;
  int worst_frame = 0;
  double worst_pixels = 0;
};

inline DrawRun draw_run(SdlCanvas& canvas) {
  DrawRun run;
  {
    BombRoom room;
    room.idle_board();
    std::vector<double> t;
    draw_ms(room, canvas);  // the first drawing of a new look rasterises it
    for (int f = 0; f < 30; ++f) {
      room.step(1);
      t.push_back(draw_ms(room, canvas));
    }
    std::nth_element(t.begin(), t.begin() + 15, t.end());
    run.idle = t[15];
  }
  std::vector<double> best(kChainFrames, 1e9), pixels(kChainFrames, 0);
  for (int round = 0; round < 5; ++round) {
    BombRoom room;
    room.fill_board(49);
    for (int f = 0; f < kChainFrames; ++f) {
      room.step(1);
      // Painting what shows only, the pixels painted are those that reach the screen.
      const auto before = raster::pixels_painted();
      const auto i = static_cast<std::size_t>(f);
      best[i] = std::min(best[i], draw_ms(room, canvas));
      pixels[i] = static_cast<double>(raster::pixels_painted() - before);
    }
  }
  const auto heaviest = std::max_element(best.begin(), best.end());
  run.worst = *heaviest;
  run.worst_frame = static_cast<int>(heaviest - best.begin()) + 1;
  run.worst_pixels = pixels[static_cast<std::size_t>(heaviest - best.begin())];
  return run;
}

inline std::string fmt(const char* f, double a, double b = 0, double c = 0, double d = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return buf;
}

inline void row(const std::string& what, const std::string& now, const char* goal, bool met) {
  std::printf("| %-62s | %-40s | %-22s | %-4s |\n", what.c_str(), now.c_str(), goal, met ? "yes" : "NO");
}

}  // namespace vk::bench
