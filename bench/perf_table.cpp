// One table of the game's speed, every figure beside its goal, measured in one run:
//   - every frame of a whole-board chain, the update on the null canvas and the drawing apart on the
//     software canvas, each drawing beside its floor (a bare clear and present of the same target);
//   - the heaviest update with 1, 10, 25 and 49 bombs, and how it grows;
//   - headless real play (a swipe every 15 frames, replays taken) in frames per second;
//   - start-up to the first presented frame with sound, and the worst frame of the results screen;
//   - the victory sweep on a full board.
// Run it as `build/bench/perf_table` (set SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy without a
// display or sound card).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "assets/game_assets.h"
#include "bench/bomb_room.h"
#include "bench/victory_room.h"
#include "bombs/explosions.h"
#include "platform/null_canvas.h"
#include "platform/pending_files.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "runend/results.h"

namespace {

using Clock = std::chrono::steady_clock;
using vk::bench::BombRoom;
using vk::bench::VictoryRoom;

// The processor time of the calling thread: steadier than the wall clock on a shared machine.
double thread_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

template <class F>
double time_ms(F&& f) {
  const auto a = Clock::now();
  f();
  return ms(a, Clock::now());
}

constexpr int kChainFrames = 70;

// The update of every frame of a chain of `bombs`, the fastest of `rounds` runs for each frame.
std::vector<double> chain_updates(int bombs, int rounds) {
  std::vector<double> best(kChainFrames, 1e9);
  for (int r = 0; r < rounds; ++r) {
    BombRoom room;
    room.fill_board(bombs);
    for (int f = 0; f < kChainFrames; ++f)
      best[static_cast<std::size_t>(f)] = std::min(best[static_cast<std::size_t>(f)], time_ms([&] { room.step(1); }));
  }
  return best;
}

// The drawing of a world's current state and the floor of the same target, fastest of a few tries.
struct DrawTimes {
  double draw = 1e9, floor = 1e9;
  double ratio() const { return draw / floor; }
};

// The canvas that draws headless frames, in memory; or, for comparison, the same canvas on SDL's
// software renderer.
struct Drawing {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<vk::SdlCanvas> kept;
  vk::SdlCanvas& canvas;
  explicit Drawing(bool sdl_software = false) : kept(make(sdl_software)), canvas(*kept) {}
  ~Drawing() {
    kept.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::unique_ptr<vk::SdlCanvas> make(bool sdl_software) {
    if (!sdl_software) return vk::SdlCanvas::in_memory(700, 1280, vk::game_assets());
    surface = SDL_CreateRGBSurfaceWithFormat(0, 700, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    auto c = std::make_unique<vk::SdlCanvas>(renderer, vk::game_assets());
    c->set_output(700, 1280);
    return c;
  }
};

// Headless play as the headless program plays: the screen discarded, a seeded swipe every 15 frames,
// the replay button taken as soon as it shows. Also the worst single frame (the results screen's).
// The floor: a bare clear and present of a target of the same kind and size, nothing drawn.
double floor_ms(Drawing& d) {
  std::unique_ptr<vk::Painter> painter = d.renderer ? vk::renderer_painter(d.renderer) : vk::memory_painter();
  vk::Picture* target = painter->target(700, 1280);
  double best = 1e9;
  for (int i = 0; i < 20; ++i)
    best = std::min(best, time_ms([&] {
                      painter->bind(target, nullptr);
                      painter->clear(vk::kBlack, 255);
                      painter->present(target);
                    }));
  painter->destroy(target);
  return best;
}

// A drawing of the world's current state after the last one (as frames follow each other in play).
double draw_ms(vk::bench::PlayRoom& room, vk::SdlCanvas& canvas) {
  room.world->set_canvas(&canvas);
  const double t = time_ms([&] { room.world->draw_only(canvas); });
  room.world->set_canvas(&room.null_canvas);
  return t;
}

// The idle board frame after frame (the median of 30), and every frame of a whole-board chain after
// the one before it, the fastest of three chains for each frame; the heaviest beside the floor.
struct DrawRun {
  DrawTimes idle, worst{0, 1};
  int worst_frame = 0;
};

DrawRun draw_run(bool sdl_software) {
  DrawRun run;
  Drawing d(sdl_software);
  const double floor = floor_ms(d);
  {
    BombRoom room;
    room.idle_board();
    std::vector<double> t;
    draw_ms(room, d.canvas);  // the first drawing of a new look rasterises it
    for (int f = 0; f < 30; ++f) {
      room.step(1);
      t.push_back(draw_ms(room, d.canvas));
    }
    std::nth_element(t.begin(), t.begin() + 15, t.end());
    run.idle = DrawTimes{t[15], floor};
  }
  std::vector<double> best(kChainFrames, 1e9);
  for (int round = 0; round < 3; ++round) {
    BombRoom room;
    room.fill_board(49);
    for (int f = 0; f < kChainFrames; ++f) {
      room.step(1);
      best[static_cast<std::size_t>(f)] = std::min(best[static_cast<std::size_t>(f)], draw_ms(room, d.canvas));
    }
  }
  const auto heaviest = std::max_element(best.begin(), best.end());
  run.worst = DrawTimes{*heaviest, floor};
  run.worst_frame = static_cast<int>(heaviest - best.begin()) + 1;
  return run;
}

struct PlayResult {
  double fps = 0, cpu_fps = 0, worst_ms = 0;
  std::string worst_room;
  long frames = 0;
  int runs = 0;
};

PlayResult headless_play(long frames) {
  vk::bench::PlayRoom room("vulknogg_perf_table_play", "[score_section]\ntutorial_completion=1\n");
  Drawing d;
  room.world->set_canvas(&d.canvas);
  vk::Options options;
  options.headless = true;
  vk::InputScript script;
  vk::FrameDriver driver(*room.world, d.canvas, options, &script);
  std::mt19937 rng(11);
  const char* dirs[] = {"up", "down", "left", "right"};
  PlayResult r;
  const auto start = Clock::now();
  const double cpu_start = thread_cpu_s();
  for (long f = 0; f < frames; ++f) {
    if (f % 15 == 0) {
      std::string line = std::string("swipe ") + dirs[rng() % 4];
      if (auto* b = room.world->first<vk::replay_button>(); b && b->visible) {
        line = "tap " + std::to_string(b->x) + " " + std::to_string(b->y);
        ++r.runs;
      }
      std::vector<std::pair<int, vk::ScriptEvent>> events;
      std::string error;
      if (vk::InputScript::parse_event(line, events, error)) script.add(room.world->frames_run(), events);
    }
    const std::string before = room.world->room_name();
    const double t = time_ms([&] { driver.run_one(); });
    if (t > r.worst_ms) r.worst_room = before + " -> " + room.world->room_name();
    r.worst_ms = std::max(r.worst_ms, t);
    if (std::getenv("PERF_TABLE_SLOW") && t > 2)
      std::fprintf(stderr, "frame %ld %s -> %s: %.2f ms\n", f, before.c_str(), room.world->room_name().c_str(), t);
  }
  r.frames = frames;
  r.fps = static_cast<double>(frames) / (ms(start, Clock::now()) / 1000);
  r.cpu_fps = static_cast<double>(frames) / (thread_cpu_s() - cpu_start);
  vk::pending_files::wait_all();
  room.world->set_canvas(&room.null_canvas);
  return r;
}

// From nothing to the first presented frame of a window with sound: libraries, window, canvas, sound,
// world, first room and first frame.
double start_up() {
  const auto a = Clock::now();
  const bool tell = std::getenv("PERF_TABLE_SLOW") != nullptr;
  const auto mark = [&](const char* what) {
    if (tell) std::fprintf(stderr, "start-up: %s at %.1f ms\n", what, ms(a, Clock::now()));
  };
  std::string error;
  if (!vk::sdl_init_libraries(true, error)) return -1;
  double t = -1;
  {
    mark("libraries");
    vk::SdlWindow window(700.0 / 1280.0, error);
    mark("window");
    if (window.ok()) {
      vk::SdlCanvas canvas(window.renderer(), vk::game_assets());
      int w, h;
      window.drawable_size(w, h);
      canvas.set_output(w, h);
      canvas.set_present(true);
      mark("canvas");
      vk::SdlAudioBackend audio(vk::game_assets());
      mark("sound");
      vk::WorldConfig config;
      config.save_dir = "/tmp/vulknogg_perf_table_start";
      std::filesystem::create_directories(config.save_dir);
      auto world = vk::make_game_world(config, audio, vk::ServiceMode::unavailable, &window);
      world->set_canvas(&canvas);
      mark("world");
      vk::start_game(*world, 0);
      mark("first room");
      vk::FrameDriver driver(*world, canvas);
      driver.run_one();
      t = ms(a, Clock::now());
      world.reset();
    }
  }
  vk::sdl_quit_libraries();
  return t;
}

void row(const char* what, const std::string& now, const char* goal, bool met) {
  std::printf("| %-58s | %-30s | %-18s | %-4s |\n", what, now.c_str(), goal, met ? "yes" : "NO");
}

std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  // One part alone (startup, chain, draw, victory, play) for a profiler; all by default.
  const std::string only = argc > 1 ? argv[1] : "";
  const auto part = [&](const char* name) { return only.empty() || only == name; };
  const double startup_ms = part("startup") ? start_up() : -1;

  std::string error;
  if (!vk::sdl_init_libraries(false, error)) {
    std::fprintf(stderr, "perf_table: %s\n", error.c_str());
    return 1;
  }
  // The chain's updates, and their growth.
  const int sizes[] = {1, 10, 25, 49};
  double heaviest[4] = {};
  int heaviest_frame = 0;
  for (int i = 0; i < 4 && part("chain"); ++i) {
    const std::vector<double> t = chain_updates(sizes[i], sizes[i] == 49 ? 15 : 9);
    const auto it = std::max_element(t.begin(), t.end());
    heaviest[i] = *it;
    if (sizes[i] == 49) heaviest_frame = static_cast<int>(it - t.begin()) + 1;
  }
  // Growth: the slope of log(time) over log(bombs) from 10 to 49 bombs, where the chain is real.
  const double growth = std::log(heaviest[3] / heaviest[1]) / std::log(49.0 / 10.0);

  // The drawing of every frame of the whole-board chain, and of the idle board; on SDL's software
  // renderer too, for comparison.
  DrawRun ours, sdl_software;
  if (part("draw")) {
    ours = draw_run(false);
    sdl_software = draw_run(true);
  }
  const DrawTimes& idle = ours.idle;
  const DrawTimes& worst = ours.worst;
  const int worst_frame = ours.worst_frame;

  // The victory sweep: its heaviest update and drawing.
  double victory_update = 0;
  DrawTimes victory_draw;
  victory_draw.draw = 0, victory_draw.floor = 1;
  if (part("victory")) {
    Drawing d;
    const double floor = floor_ms(d);
    VictoryRoom room;
    room.fill_board();
    room.win();
    draw_ms(room, d.canvas);  // the first drawing of a new look rasterises it
    for (int f = 1; f <= 700; ++f) {
      victory_update = std::max(victory_update, time_ms([&] { room.step(1); }));
      const DrawTimes t{draw_ms(room, d.canvas), floor};
      if (t.ratio() > victory_draw.ratio()) victory_draw = t;
    }
  }

  const PlayResult play = part("play") ? headless_play(30000) : PlayResult{};
  vk::sdl_quit_libraries();

  std::printf("| %-58s | %-30s | %-18s | %-4s |\n", "what", "now", "goal", "met");
  std::printf("| %s | %s | %s | %s |\n", std::string(58, '-').c_str(), std::string(30, '-').c_str(),
              std::string(18, '-').c_str(), "----");
  row("chain of 49 bombs: heaviest update (null canvas)", fmt("%.3f ms (frame %.0f)", heaviest[3], heaviest_frame),
      "<= 0.33 ms", heaviest[3] <= 0.33);
  row("heaviest update with 1 / 10 / 25 / 49 bombs",
      fmt("%.3f / %.3f / %.3f", heaviest[0], heaviest[1], heaviest[2]) + fmt(" / %.3f ms", heaviest[3]), "about linear",
      growth <= 1.2);
  row("  growth exponent from 10 to 49 bombs", fmt("N^%.2f", growth), "about N^1", growth <= 1.2);
  row("drawing, idle board, beside its floor", fmt("%.2f ms / %.3f ms = %.1fx", idle.draw, idle.floor, idle.ratio()),
      "<= 2x", idle.ratio() <= 2);
  row("drawing, chain's heaviest frame, beside its floor",
      fmt("%.2f ms / %.3f ms = %.1fx", worst.draw, worst.floor, worst.ratio()) + fmt(" (f%.0f)", worst_frame), "<= 4x",
      worst.ratio() <= 4);
  row("  the same two on SDL's software renderer (for comparison)",
      fmt("%.1fx idle, %.1fx heaviest", sdl_software.idle.ratio(), sdl_software.worst.ratio()), "", true);
  row("victory sweep: heaviest update", fmt("%.3f ms", victory_update), "within 33 ms", victory_update <= 33);
  row("victory sweep: heaviest drawing beside its floor",
      fmt("%.2f ms / %.3f ms = %.1fx", victory_draw.draw, victory_draw.floor, victory_draw.ratio()), "(no goal)", true);
  row("headless real play (swipe every 15 frames, replays)",
      fmt("%.0f frames/s (%.0f replay taps)", play.fps, play.runs), ">= 50,000 frames/s", play.fps >= 50000);
  row("  the same per second of the game thread's processor time", fmt("%.0f frames/s", play.cpu_fps), "", true);
  row("  worst single frame of that play (results screen)", fmt("%.2f ms ", play.worst_ms) + play.worst_room,
      "<= 33 ms budget", play.worst_ms <= 33);
  row("start-up to the first presented frame with sound", fmt("%.0f ms", startup_ms), "<= 100 ms",
      startup_ms >= 0 && startup_ms <= 100);
  return 0;
}
