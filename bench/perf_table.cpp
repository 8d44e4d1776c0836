// One table of the game's speed and memory, every figure beside its goal and its floor, measured in
// one run:
//   - every frame of a whole-board chain: the update on the null canvas, and the drawing apart on the
//     canvas in memory beside its floor, the pixels that reach the screen at this machine's fastest
//     blend (and the same drawing painting every operation whole, and on SDL's software renderer);
//   - the heaviest update with 1, 10, 25 and 49 bombs, and how it grows;
//   - the victory sweep on a full board;
//   - headless real play (a swipe every 15 frames, replays taken): frames per second of wall time and
//     of processor time, every thread of the process counted;
//   - in a real window (bench/perf_windows.h, skipped without a display): start-up from exec, drawing,
//     a paced minute of play for memory and presents, a long play for memory growth, each beside a
//     bare window's, and beside a bare GL window's named after the GL that draws it.
// Times of drawing are the drawing thread's processor time, the fastest of several runs: the machine is
// shared, and what others run moves wall times far more. Run it as `build/bench/perf_table` (set
// SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy without a display or sound card; the window rows want
// a display, e.g. under `xvfb-run -a -s "-screen 0 1280x1440x24"`).
#include <SDL.h>

#include <cmath>
#include <random>

#include "app/driver.h"
#include "app/kinds.h"
#include "bench/perf_common.h"
#include "bench/perf_windows.h"
#include "bench/victory_room.h"
#include "platform/pending_files.h"
#include "runend/results.h"

namespace {

using namespace vk::bench;

// The update of every frame of a chain of `bombs`, the fastest of `rounds` runs for each frame.
std::vector<double> chain_updates(int bombs, int rounds) {
  std::vector<double> best(kChainFrames, 1e9);
  for (int r = 0; r < rounds; ++r) {
    BombRoom room;
    room.fill_board(bombs);
    for (int f = 0; f < kChainFrames; ++f)
      best[static_cast<std::size_t>(f)] = std::min(best[static_cast<std::size_t>(f)], cpu_ms([&] { room.step(1); }));
  }
  return best;
}

struct PlayResult {
  double fps = 0, cpu_fps = 0, worst_ms = 0;
  std::string worst_room;
  long frames = 0;
  int runs = 0;
};

// Headless play as the headless program plays: the screen discarded, a seeded swipe every 15 frames,
// the replay button taken as soon as it shows; the share pictures written. Processor time counts
// every thread, the PNG writer's and the warmer's too, until the last picture is written.
PlayResult headless_play(long frames) {
  PlayRoom room("vulknogg_perf_table_play", "[score_section]\ntutorial_completion=1\n");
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
  const double cpu_start = process_cpu_s();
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
  }
  vk::pending_files::wait_all();
  r.frames = frames;
  r.fps = static_cast<double>(frames) / (ms(start, Clock::now()) / 1000);
  r.cpu_fps = static_cast<double>(frames) / (process_cpu_s() - cpu_start);
  room.world->set_canvas(&room.null_canvas);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // One part alone (chain, draw, victory, play, window) for a profiler; all by default. The window
  // rows' children are this program again, with their part's name and "-child".
  const std::string only = argc > 1 ? argv[1] : "";
  if (only == "startup-child") return startup_child(), 0;
  if (only == "bare-surface-child") return bare_surface_child(), 0;
  if (only == "bare-gl-child") return bare_gl_child(), 0;
  if (only == "window-draw-child") return window_draw_child(), 0;
  if (only == "play-child") return play_child(false), 0;
  if (only == "long-play-child") return play_child(true), 0;
  const auto part = [&](const char* name) { return only.empty() || only == name; };
  const WindowFigures window = part("window") ? window_figures(argv[0]) : WindowFigures{};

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

  // The drawing of every frame of the whole-board chain and of the idle board: in memory, in memory
  // painting every operation whole, and on SDL's software renderer, for comparison.
  const double blend_ns = part("draw") || part("window") ? blend_ns_per_pixel() : 0;
  const double clear_floor = clear_floor_ms(700, 1280);
  DrawRun ours, plain, sdl_software;
  if (only == "memory-draw") {  // the drawing in memory alone, again and again, for a profiler
    const int runs = std::getenv("PERF_TABLE_ONCE") ? 1 : 10;  // once under callgrind
    for (int i = 0; i < runs; ++i) {
      Drawing d(std::getenv("PERF_TABLE_PLAIN") ? Drawing::memory_plain : Drawing::memory);
      const DrawRun r = draw_run(d.canvas);
      std::printf("heaviest %.2f ms (f%d), %.2f Mpx\n", r.worst, r.worst_frame, r.worst_pixels / 1e6);
    }
    return 0;
  }
  if (part("draw")) {
    Drawing a, b(Drawing::memory_plain), c(Drawing::sdl_software);
    ours = draw_run(a.canvas);
    plain = draw_run(b.canvas);
    sdl_software = draw_run(c.canvas);
  }

  // The victory sweep: its heaviest update and drawing.
  double victory_update = 0, victory_draw = 0;
  if (part("victory")) {
    Drawing d;
    VictoryRoom room;
    room.fill_board();
    room.win();
    draw_ms(room, d.canvas);  // the first drawing of a new look rasterises it
    for (int f = 1; f <= 700; ++f) {
      victory_update = std::max(victory_update, cpu_ms([&] { room.step(1); }));
      victory_draw = std::max(victory_draw, draw_ms(room, d.canvas));
    }
  }

  const PlayResult play = part("play") ? headless_play(30000) : PlayResult{};
  vk::sdl_quit_libraries();

  std::printf("| %-62s | %-40s | %-22s | %-4s |\n", "what", "now", "goal", "met");
  std::printf("| %s | %s | %s | %s |\n", std::string(62, '-').c_str(), std::string(40, '-').c_str(),
              std::string(22, '-').c_str(), "----");
  if (part("chain")) {
    row("chain of 49 bombs: heaviest update (null canvas)", fmt("%.3f ms (frame %.0f)", heaviest[3], heaviest_frame),
        "<= 0.33 ms", heaviest[3] <= 0.33);
    row("heaviest update with 1 / 10 / 25 / 49 bombs",
        fmt("%.3f / %.3f / %.3f / %.3f ms", heaviest[0], heaviest[1], heaviest[2], heaviest[3]), "about linear",
        growth <= 1.2);
    row("  growth exponent from 10 to 49 bombs", fmt("N^%.2f", growth), "about N^1", growth <= 1.2);
  }
  if (part("draw")) {
    row("drawing in memory, idle board, beside a bare clear of the screen",
        fmt("%.3f ms / %.3f ms = %.1fx", ours.idle, clear_floor, ours.idle / clear_floor), "<= 2x",
        ours.idle <= 2 * clear_floor);
    const double floor = ours.worst_pixels * blend_ns / 1e6;
    row("drawing in memory, chain's heaviest frame, beside its floor",
        fmt("%.2f ms / %.2f ms = %.2fx (f%.0f)", ours.worst, floor, ours.worst / floor, ours.worst_frame),
        "<= 1.5x and <= 3 ms", ours.worst <= 1.5 * floor && ours.worst <= 3);
    row("  its floor: the pixels that reach the screen x fastest blend",
        fmt("%.2f Mpx x %.2f ns", ours.worst_pixels / 1e6, blend_ns), "(the machine's)", true);
    row("  painting every operation whole (for comparison)",
        fmt("%.2f ms, %.2f Mpx (f%.0f)", plain.worst, plain.worst_pixels / 1e6, plain.worst_frame), "", true);
    row("  on SDL's software renderer (for comparison)",
        fmt("%.2f ms idle, %.2f ms heaviest", sdl_software.idle, sdl_software.worst), "", true);
  }
  if (part("victory")) {
    row("victory sweep: heaviest update", fmt("%.3f ms", victory_update), "within 33 ms", victory_update <= 33);
    row("victory sweep: heaviest drawing in memory", fmt("%.2f ms", victory_draw), "within 33 ms", victory_draw <= 33);
  }
  if (part("play")) {
    row("headless real play (swipe every 15 frames, replays)",
        fmt("%.0f frames/s (%.0f replay taps)", play.fps, play.runs), ">= 50,000 frames/s", play.fps >= 50000);
    row("  per second of processor time, every thread counted", fmt("%.0f frames/s", play.cpu_fps),
        ">= 60,000 frames/s", play.cpu_fps >= 60000);
    row("  worst single frame of that play", fmt("%.2f ms ", play.worst_ms) + play.worst_room, "<= 33 ms budget",
        play.worst_ms <= 33);
  }
  if (part("window")) window_rows(window, blend_ns);
  return 0;
}
