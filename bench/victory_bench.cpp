// The heaviest frame of a victory beside an idle one: a top-rank victory on a board full of bombs, so
// that the sweep turns a bomb into a ruby at every step and the banner's fireworks go up in seven
// colours. The heaviest frame is the one with the most instances and particles alive, found once by a
// dry run. The update runs on the null canvas; the drawing of the same frame on the real software
// canvas that headless runs use.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/game_assets.h"
#include "base/globals.h"
#include "base/savedata.h"
#include "bench/play_room.h"
#include "bench/timing.h"
#include "bench/victory_room.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "runend/victory.h"

namespace {

using vk::bench::VictoryRoom;

// Frames after the winning score at which the most is alive, found once.
int heaviest_victory_frame() {
  VictoryRoom room;
  room.fill_board();
  room.win();
  int best = 0;
  std::size_t most = 0;
  for (int f = 1; f <= 700; ++f) {
    room.step(1);
    if (room.load() > most) {
      most = room.load();
      best = f;
    }
  }
  return best;
}

std::unique_ptr<VictoryRoom> victory_before(int frame) {
  auto room = std::make_unique<VictoryRoom>();
  room->fill_board();
  room->win();
  room->step(frame - 1);
  return room;
}

void BM_VictoryIdleFrameUpdate(benchmark::State& state) {
  VictoryRoom room;
  room.fill_board();
  room.step(5);
  for (auto _ : state) room.world->frame(&room.null_canvas);
}
BENCHMARK(BM_VictoryIdleFrameUpdate);

void BM_VictoryHeaviestFrameUpdate(benchmark::State& state) {
  const int heaviest = heaviest_victory_frame();
  vk::bench::time_one_frame(state, [heaviest] { return victory_before(heaviest); });
  state.counters["frame"] = heaviest;
}
BENCHMARK(BM_VictoryHeaviestFrameUpdate)->Unit(benchmark::kMicrosecond);

// Drawing with the real canvas: the idle full board, and the victory's fullest frame.
void draw_bench(benchmark::State& state, bool victory) {
  vk::bench::time_drawing(
      state,
      [victory] {
        std::unique_ptr<VictoryRoom> room;
        if (victory) {
          room = victory_before(heaviest_victory_frame());
          room->step(1);
        } else {
          room = std::make_unique<VictoryRoom>();
          room->fill_board();
          room->step(5);
        }
        return room;
      },
      "alive", [](VictoryRoom& room) { return room.load(); });
}

void BM_VictoryIdleFrameDraw(benchmark::State& state) { draw_bench(state, false); }
BENCHMARK(BM_VictoryIdleFrameDraw)->Unit(benchmark::kMicrosecond);

void BM_VictoryHeaviestFrameDraw(benchmark::State& state) { draw_bench(state, true); }
BENCHMARK(BM_VictoryHeaviestFrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
