// One frame of the play room: the update (timers, input, steps, motion, contacts) and the drawing,
// measured separately. The drawing uses the real software canvas that headless runs use.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/kinds.h"
#include "board/globals.h"
#include "frontend/menu.h"
#include "platform/null_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_headless.h"
#include "platform/sdl/sdl_window.h"

namespace {

struct PlayRoom {
  vk::NullAudioBackend audio;
  vk::NullCanvas null_canvas;
  std::unique_ptr<vk::World> world;
  PlayRoom() {
    vk::WorldConfig config;
    config.save_dir = (std::filesystem::temp_directory_path() / "vulknogg_bench").string();
    std::filesystem::create_directories(config.save_dir);
    config.seeded = true;
    world = vk::make_game_world(config, audio, vk::ServiceMode::unavailable);
    world->set_canvas(&null_canvas);
    vk::load_menu_progress(*world);
    static_cast<vk::Globals&>(world->state()).game_mode = 1;
    world->start("New_room");
    for (int i = 0; i < 40; ++i) world->frame(&null_canvas);  // past the white cover and the hero's entry
  }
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
    vk::HeadlessTarget target(700, 1280);
    vk::SdlCanvas canvas(target.renderer(), vk::AssetRegistry::builtin());
    canvas.set_output(700, 1280);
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
