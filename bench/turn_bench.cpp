// The heaviest frame of the turn engine beside an idle one: a board full of bombs going off in one
// chain, at the frame in which most blast pieces are laid at once. The update runs on the null canvas;
// the drawing of the same frame on the real software canvas that headless runs use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/kinds.h"
#include "assets/game_assets.h"
#include "base/globals.h"
#include "bench/bomb_room.h"
#include "bench/play_room.h"
#include "bench/timing.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/targets.h"
#include "board/tutorial.h"
#include "bombs/bombs.h"
#include "bombs/explosions.h"
#include "frontend/menu.h"
#include "platform/null_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"

namespace {

using vk::bench::BombRoom;

// The frame of the chain in which the most pieces are laid, found once by a dry run.
int heaviest_chain_frame() {
  BombRoom room;
  room.fill_board();
  int best = 0, most = -1;
  for (int f = 1; f <= 80; ++f) {
    const int before = room.world->count<vk::wave1>();
    room.step(1);
    const int laid = room.world->count<vk::wave1>() - before;
    if (laid > most) {
      most = laid;
      best = f;
    }
  }
  return best;
}

// Builds the full board and runs it up to (not including) the heaviest frame.
std::unique_ptr<BombRoom> chain_before_heaviest(int heaviest) {
  auto room = std::make_unique<BombRoom>();
  room->fill_board();
  room->step(heaviest - 1);
  return room;
}

void BM_IdleFrameUpdate(benchmark::State& state) {
  BombRoom room;
  room.idle_board();
  for (auto _ : state) room.world->frame(&room.null_canvas);
}
BENCHMARK(BM_IdleFrameUpdate);

void BM_ChainHeaviestFrameUpdate(benchmark::State& state) {
  const int heaviest = heaviest_chain_frame();
  vk::bench::time_one_frame(state, [heaviest] { return chain_before_heaviest(heaviest); });
  state.counters["frame"] = heaviest;
}
BENCHMARK(BM_ChainHeaviestFrameUpdate)->Unit(benchmark::kMicrosecond);

// Drawing with the real canvas: the idle board, and the chain's fullest frame.
void draw_bench(benchmark::State& state, bool chain) {
  vk::bench::time_drawing(
      state,
      [chain] {
        std::unique_ptr<BombRoom> room;
        if (chain) {
          room = chain_before_heaviest(heaviest_chain_frame());
          room->step(1);
        } else {
          room = std::make_unique<BombRoom>();
          room->idle_board();
        }
        return room;
      },
      "instances", [](BombRoom& room) { return room.world->instances().size(); });
}

void BM_IdleFrameDraw(benchmark::State& state) { draw_bench(state, false); }
BENCHMARK(BM_IdleFrameDraw)->Unit(benchmark::kMicrosecond);

void BM_ChainHeaviestFrameDraw(benchmark::State& state) { draw_bench(state, true); }
BENCHMARK(BM_ChainHeaviestFrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
