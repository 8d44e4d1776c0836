// One frame of the play room: the update (timers, input, steps, motion, contacts) and the drawing,
// measured separately. The drawing uses the real software canvas that headless runs use.
#include <benchmark/benchmark.h>

#include "assets/game_assets.h"
#include "bench/play_room.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A run of a player past the tutorial, after the white cover and the hero's entry.
struct PlayRoom : vk::bench::PlayRoom {
  PlayRoom() : vk::bench::PlayRoom("vulknogg_bench", "[score_section]\ntutorial_completion=1\n") { step(40); }
};

void BM_PlayRoomUpdate(benchmark::State& state) {
  PlayRoom room;
  for (auto _ : state) room.world->frame(nullptr);
}
BENCHMARK(BM_PlayRoomUpdate);

void BM_PlayRoomDraw(benchmark::State& state) {
  std::string error;
  if (!vk::sdl_init_libraries(false, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    PlayRoom room;
    auto drawn = vk::SdlCanvas::in_memory(700, 1280, vk::game_assets());
    vk::SdlCanvas& canvas = *drawn;
    room.world->set_canvas(&canvas);
    room.world->draw_only(canvas);  // warm the texture caches
    for (auto _ : state) room.world->draw_only(canvas);
    room.world.reset();
  }
  vk::sdl_quit_libraries();
}
BENCHMARK(BM_PlayRoomDraw);

}  // namespace

BENCHMARK_MAIN();
