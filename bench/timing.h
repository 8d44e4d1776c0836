// The two ways the benchmarks time a room: one frame of a room made afresh for every iteration (the
// making is not timed), and the drawing alone of a room on the software canvas that headless runs use.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/game_assets.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"

namespace vk::bench {

// `make()` returns a room standing just before the frame to time.
template <class MakeRoom>
void time_one_frame(benchmark::State& state, MakeRoom make) {
  for (auto _ : state) {
    state.PauseTiming();
    auto room = make();
    state.ResumeTiming();
    room->world->frame(&room->null_canvas);
    state.PauseTiming();
    room.reset();
    state.ResumeTiming();
  }
}

// `make()` returns the room to draw; `count(room)` the figure reported beside the time, as `counter`.
template <class MakeRoom, class Count>
void time_drawing(benchmark::State& state, MakeRoom make, const char* counter, Count count) {
  std::string error;
  if (!sdl_init_libraries(false, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    auto room = make();
    auto drawn = SdlCanvas::in_memory(700, 1280, game_assets());
    SdlCanvas& canvas = *drawn;
    room->world->set_canvas(&canvas);
    room->world->draw_only(canvas);  // warm the texture caches
    for (auto _ : state) room->world->draw_only(canvas);
    state.counters[counter] = static_cast<double>(count(*room));
    room.reset();
  }
  sdl_quit_libraries();
}

}  // namespace vk::bench
