// One table of the game's speed, every figure beside its goal, measured in one run:
//   - every frame of a whole-board chain, the update on the null canvas and the drawing apart on the
//     software canvas, each drawing beside its floor (a bare clear and present of the same target);
//   - the heaviest update with 1, 10, 25 and 49 bombs, and how it grows;
//   - headless real play (a swipe every 15 frames, replays taken) in frames per second;
//   - start-up to the first presented frame with sound, and the worst frame of the results screen;
//   - the victory sweep on a full board;
//   - in a real window (skipped without a display): drawing beside the window's own floor, then a
//     play paced as the desktop program paces it, for its peak memory and the regularity of presents.
// Run it as `build/bench/perf_table` (set SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy without a
// display or sound card; the window rows want a display, e.g. under
// `xvfb-run -a -s "-screen 0 1280x1440x24"`).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "assets/game_assets.h"
#include "bench/bomb_room.h"
#include "bench/victory_room.h"
#include "bombs/explosions.h"
#include "platform/null_canvas.h"
#include "platform/pacer.h"
#include "platform/pending_files.h"
#include "platform/raster.h"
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
// This machine's fastest blending: a sprite-sized picture, half of it translucent, copied at its own
// size onto a screen-sized target; nanoseconds per pixel painted.
double blend_ns_per_pixel() {
  vk::raster::Image target(700, 1280, 0xFFD0D0D0u), sprite(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) sprite.row(y)[x] = vk::raster::premultiply(240, 120, 60, (x + y) % 2 ? 255 : 128);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto before = vk::raster::pixels_painted();
    const double t = time_ms([&] {
      for (int i = 0; i < 400; ++i)
        vk::raster::draw(
            target, vk::raster::whole(target), sprite,
            vk::raster::Placement{static_cast<float>(i % 600), static_cast<float>((i * 7) % 1180), 100, 100},
            vk::raster::Modulate{}, vk::raster::Mode::over);
    });
    best = std::min(best, t * 1e6 / static_cast<double>(vk::raster::pixels_painted() - before));
  }
  return best;
}

// The floor: a bare clear and present of the same kind of target and size, nothing drawn: the
// window's own screen, or a picture in memory.
double floor_ms(vk::Painter& painter, bool window) {
  vk::Picture* target = window ? nullptr : painter.target(700, 1280);
  double best = 1e9;
  for (int i = 0; i < 20; ++i)
    best = std::min(best, time_ms([&] {
                      if (target) {
                        painter.bind(target, nullptr);
                        painter.clear(vk::kBlack, 255);
                      }
                      painter.show(nullptr);
                      painter.flip();
                    }));
  painter.destroy(target);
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
  double worst_pixels = 0;  // the pixels the heaviest frame paints (drawing in memory)
};

DrawRun draw_run(vk::SdlCanvas& canvas, double floor) {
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
    run.idle = DrawTimes{t[15], floor};
  }
  std::vector<double> best(kChainFrames, 1e9), pixels(kChainFrames, 0);
  for (int round = 0; round < 3; ++round) {
    BombRoom room;
    room.fill_board(49);
    for (int f = 0; f < kChainFrames; ++f) {
      room.step(1);
      const auto before = vk::raster::pixels_painted();
      best[static_cast<std::size_t>(f)] = std::min(best[static_cast<std::size_t>(f)], draw_ms(room, canvas));
      pixels[static_cast<std::size_t>(f)] = static_cast<double>(vk::raster::pixels_painted() - before);
    }
  }
  const auto heaviest = std::max_element(best.begin(), best.end());
  run.worst = DrawTimes{*heaviest, floor};
  run.worst_frame = static_cast<int>(heaviest - best.begin()) + 1;
  run.worst_pixels = pixels[static_cast<std::size_t>(heaviest - best.begin())];
  return run;
}

DrawRun draw_run(bool sdl_software) {
  Drawing d(sdl_software);
  auto painter = d.renderer ? vk::renderer_painter(d.renderer) : vk::memory_painter();
  return draw_run(d.canvas, floor_ms(*painter, false));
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

// ---- In a window: the game's own window and canvas, presenting every frame ----------------------

// A figure of /proc/self/status in megabytes (VmHWM, VmRSS), or -1.
double status_mb(const char* key) {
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

struct WindowResult {
  std::string skipped;  // why the window rows did not run
  std::string renderer;
  int out_w = 0, out_h = 0;
  DrawTimes idle, worst;
  int worst_frame = 0;
  double hwm_mb = -1, rss_half_second_mb = -1, rss_first_run_mb = -1, rss_end_mb = -1;
  long presents = 0, on_slot = 0;
  double worst_frame_ms = 0, game_seconds = 0, usual_latency_ms = 0;
  std::string worst_room;
  int runs = 0;
  double on_slot_share() const { return presents ? static_cast<double>(on_slot) / presents : 0; }
};

// A play in the window as the desktop program plays it: window events polled, one frame run (its
// update, drawing and present), then a sleep to the next frame's slot; a seeded swipe every 15 frames
// and the replay button taken as soon as it shows. Each present's time is held against its slot
// (slots 1/30 s apart from the first present, laid afresh after a stall the way the desktop program
// gives up catching up), and resident memory is sampled.
void window_play(vk::SdlWindow& window, vk::SdlCanvas& canvas, long frames, WindowResult& r) {
  vk::SdlAudioBackend audio(vk::game_assets());
  vk::WorldConfig config;
  config.save_dir = (std::filesystem::temp_directory_path() / "vulknogg_perf_table_window").string();
  std::filesystem::create_directories(config.save_dir);
  std::ofstream(config.save_dir + "/savedata.ini") << "[score_section]\ntutorial_completion=1\n";
  config.seeded = true;
  auto world = vk::make_game_world(config, audio, vk::ServiceMode::unavailable, &window);
  world->set_canvas(&canvas);
  vk::start_game(*world, 1);
  vk::InputScript script;
  vk::FrameDriver driver(*world, canvas, vk::Options{}, &script);
  std::mt19937 rng(11);
  const char* dirs[] = {"up", "down", "left", "right"};
  const auto start = Clock::now();
  vk::FramePacer pacer;
  canvas.hold_presents(true);
  std::vector<double> offsets;  // each present's time after its slot
  for (long f = 0; f < frames && !world->quit_requested(); ++f) {
    if (f % 15 == 0) {
      std::string line = std::string("swipe ") + dirs[rng() % 4];
      if (auto* b = world->first<vk::replay_button>(); b && b->visible) {
        line = "tap " + std::to_string(b->x) + " " + std::to_string(b->y);
        if (r.runs++ == 0) r.rss_first_run_mb = status_mb("VmRSS");
      }
      std::vector<std::pair<int, vk::ScriptEvent>> events;
      std::string error;
      if (vk::InputScript::parse_event(line, events, error)) script.add(world->frames_run(), events);
    }
    const std::string before = world->room_name();
    const auto a = Clock::now();
    std::vector<vk::InputEvent> input;
    window.poll(input, canvas, world->view_x(), world->view_y());
    for (const auto& e : input) world->queue_input(e);
    driver.run_one();
    const double t = ms(a, Clock::now());
    if (t > r.worst_frame_ms) r.worst_frame_ms = t, r.worst_room = before + " -> " + world->room_name();
    const auto slot = pacer.slot();
    pacer.wait_for_slot();
    const bool shown = canvas.present_held();
    const auto presented = Clock::now();
    const double off = ms(slot, presented);
    if (shown) offsets.push_back(off);  // a frame like the last is not presented at all
    if (std::getenv("PERF_TABLE_SLOW") && t > 10)
      std::fprintf(stderr, "window frame %ld %s: %.2f ms, presented %.2f ms after its slot\n", f, before.c_str(), t,
                   off);
    if (std::getenv("PERF_TABLE_SLOW") && f % 100 == 0)
      std::fprintf(stderr, "window frame %ld %s: resident %.1f MB\n", f, world->room_name().c_str(),
                   status_mb("VmRSS"));
    if (r.rss_half_second_mb < 0 && ms(start, presented) >= 500) r.rss_half_second_mb = status_mb("VmRSS");
  }
  canvas.hold_presents(false);
  // A present keeps its rhythm when it lands within 2 ms of its slot's usual (median) offset: the
  // time a present itself takes.
  std::vector<double> sorted = offsets;
  std::sort(sorted.begin(), sorted.end());
  const double usual = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  r.presents = static_cast<long>(offsets.size());
  for (double o : offsets)
    if (std::abs(o - usual) <= 2.0) ++r.on_slot;
  r.usual_latency_ms = usual;
  r.game_seconds = static_cast<double>(world->frames_run()) / 30.0;
  r.rss_end_mb = status_mb("VmRSS");
  r.hwm_mb = status_mb("VmHWM");
  vk::pending_files::wait_all();
  world.reset();
}

// The window rows: drawing of the idle board and of every frame of the whole-board chain beside a bare
// clear and present of the same window, then the paced play. Vsync is off so that a present is timed
// rather than waited for.
WindowResult window_part() {
  WindowResult r;
  const bool tell = std::getenv("PERF_TABLE_SLOW") != nullptr;
  const auto mark = [&](const char* what) {
    if (tell) std::fprintf(stderr, "window rows: resident %.1f MB %s\n", status_mb("VmRSS"), what);
  };
  mark("at the start");
  std::string error;
  if (!vk::sdl_init_libraries(true, error)) {
    r.skipped = error;
    return r;
  }
  {
    vk::SdlWindow window(700.0 / 1280.0, error);
    if (!window.ok()) {
      r.skipped = error;
    } else {
      mark("with the window");
      SDL_RenderSetVSync(window.renderer(), 0);
      SDL_RendererInfo info;
      if (SDL_GetRendererInfo(window.renderer(), &info) == 0 && info.name) r.renderer = info.name;
      vk::SdlCanvas canvas(window.renderer(), vk::game_assets());
      window.drawable_size(r.out_w, r.out_h);
      canvas.set_output(r.out_w, r.out_h);
      canvas.set_present(true);
      const DrawRun drawn = draw_run(canvas, floor_ms(*vk::renderer_painter(window.renderer()), true));
      r.idle = drawn.idle, r.worst = drawn.worst, r.worst_frame = drawn.worst_frame;
      mark("after drawing the chain");
      window_play(window, canvas, 1000, r);
    }
  }
  vk::sdl_quit_libraries();
  return r;
}

// The window rows run in a process of their own, so that its memory is the window's alone: the child
// prints its figures on one line that the whole table reads back.
constexpr const char* kWindowLine = "window-figures";

void print_window_figures(const WindowResult& r) {
  std::printf("%s %d %d %.6f %.6f %.6f %.6f %d %.3f %.3f %.3f %.3f %ld %ld %.3f %.3f %.3f %d %s|%s|%s\n", kWindowLine,
              r.out_w, r.out_h, r.idle.draw, r.idle.floor, r.worst.draw, r.worst.floor, r.worst_frame, r.hwm_mb,
              r.rss_half_second_mb, r.rss_first_run_mb, r.rss_end_mb, r.presents, r.on_slot, r.worst_frame_ms,
              r.game_seconds, r.usual_latency_ms, r.runs, r.renderer.c_str(), r.worst_room.c_str(), r.skipped.c_str());
}

WindowResult window_part_apart(const char* self) {
  WindowResult r;
  const std::string command = std::string("'") + self + "' window-child";
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) {
    r.skipped = "the window rows could not be started";
    return r;
  }
  char line[2048];
  bool read = false;
  while (std::fgets(line, sizeof line, p)) {
    if (std::strncmp(line, kWindowLine, std::strlen(kWindowLine)) != 0) continue;
    char names[1024] = "";
    read = std::sscanf(line + std::strlen(kWindowLine),
                       "%d %d %lf %lf %lf %lf %d %lf %lf %lf %lf %ld %ld %lf %lf %lf %d %1023[^\n]", &r.out_w, &r.out_h,
                       &r.idle.draw, &r.idle.floor, &r.worst.draw, &r.worst.floor, &r.worst_frame, &r.hwm_mb,
                       &r.rss_half_second_mb, &r.rss_first_run_mb, &r.rss_end_mb, &r.presents, &r.on_slot,
                       &r.worst_frame_ms, &r.game_seconds, &r.usual_latency_ms, &r.runs, names) >= 17;
    const std::string all = names;
    const auto a = all.find('|'), b = all.find('|', a == std::string::npos ? a : a + 1);
    if (a != std::string::npos && b != std::string::npos) {
      r.renderer = all.substr(0, a);
      r.worst_room = all.substr(a + 1, b - a - 1);
      r.skipped = all.substr(b + 1);
    }
  }
  if (pclose(p) != 0 || !read)
    r.skipped = r.skipped.empty() ? "the window rows stopped before their figures" : r.skipped;
  return r;
}

// The machine's floor for a window: from nothing to the first present of a bare window of the game's
// renderer that draws one blended picture into a target and copies that to the screen, and its
// resident memory then. Run in a process of its own, like the window rows.
constexpr const char* kBareLine = "bare-window-figures";

void print_bare_window() {
  const auto a = Clock::now();
  std::string error;
  double first = -1;
  if (vk::sdl_init_libraries(true, error)) {
    {
      vk::SdlWindow window(700.0 / 1280.0, error);
      if (window.ok()) {
        SDL_Renderer* r = window.renderer();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Texture* frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 200, 100, 50, 128));
        SDL_Texture* pic = SDL_CreateTextureFromSurface(r, dot);
        SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, frame);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, pic, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        SDL_RenderPresent(r);
        first = ms(a, Clock::now());
        const double rss = status_mb("VmRSS");
        // Its blend rate: many sprite-sized blended copies into the frame, finished by reading a pixel.
        SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sprite, nullptr, SDL_MapRGBA(sprite->format, 240, 120, 60, 200));
        SDL_Texture* copy = SDL_CreateTextureFromSurface(r, sprite);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        Uint32 one = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
          SDL_SetRenderTarget(r, frame);
          const double t = time_ms([&] {
            for (int i = 0; i < 1000; ++i) {
              const SDL_Rect at{(i * 37) % (w - 100), (i * 53) % (h - 100), 100, 100};
              SDL_RenderCopy(r, copy, nullptr, &at);
            }
            SDL_RenderReadPixels(r, &corner, SDL_PIXELFORMAT_ARGB8888, &one, 4);
          });
          best = std::min(best, t * 1e6 / (1000.0 * 100 * 100));
        }
        SDL_SetRenderTarget(r, nullptr);
        std::printf("%s %.3f %.3f %.4f\n", kBareLine, first, rss, best);
        SDL_DestroyTexture(copy);
        SDL_FreeSurface(sprite);
        SDL_DestroyTexture(pic);
        SDL_DestroyTexture(frame);
        SDL_FreeSurface(dot);
      }
    }
    vk::sdl_quit_libraries();
  }
}

struct BareWindow {
  double first_present_ms = -1, rss_mb = -1, blend_ns = -1;
};

BareWindow bare_window_apart(const char* self) {
  BareWindow b;
  const std::string command = std::string("'") + self + "' bare-window-child";
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, p))
      if (std::strncmp(line, kBareLine, std::strlen(kBareLine)) == 0)
        std::sscanf(line + std::strlen(kBareLine), "%lf %lf %lf", &b.first_present_ms, &b.rss_mb, &b.blend_ns);
    pclose(p);
  }
  return b;
}

// `pixels`: what the chain's heaviest frame paints on a 700 by 1280 screen (from the drawing in memory).
void window_rows(const WindowResult& w, const BareWindow& bare, double pixels) {
  if (!w.skipped.empty()) {
    std::printf("| %-58s | %-30s | %-18s | %-4s |\n", "window rows skipped: no display could be opened",
                w.skipped.substr(0, 30).c_str(), "(xvfb-run -a)", "-");
    return;
  }
  const std::string where = fmt("%.0fx%.0f ", w.out_w, w.out_h) + w.renderer;
  row(("window " + where + ": drawing, idle board, beside its floor").c_str(),
      fmt("%.2f ms / %.3f ms = %.1fx", w.idle.draw, w.idle.floor, w.idle.ratio()), "typical <= 2x",
      w.idle.ratio() <= 2);
  row("window: drawing, chain's heaviest frame, beside its floor",
      fmt("%.2f ms / %.3f ms = %.1fx", w.worst.draw, w.worst.floor, w.worst.ratio()) + fmt(" (f%.0f)", w.worst_frame),
      "heaviest <= 4x", w.worst.ratio() <= 4);
  if (bare.blend_ns > 0 && pixels > 0) {
    const double window_pixels = pixels * w.out_w * w.out_h / (700.0 * 1280.0);
    const double floor_of_pixels = window_pixels * bare.blend_ns / 1e6;
    row("  that frame's pixels at this renderer's blend rate (its floor)",
        fmt("%.1f Mpx x %.2f ns = %.2f ms", window_pixels / 1e6, bare.blend_ns, floor_of_pixels) +
            fmt(" = %.0fx", floor_of_pixels / w.worst.floor),
        "(the machine's)", true);
  }
  const bool flat = w.rss_end_mb <= w.rss_first_run_mb + 2;
  row(fmt("window play, %.0f s of game time, %.0f runs: peak memory", w.game_seconds, w.runs).c_str(),
      fmt("VmHWM %.1f MB", w.hwm_mb), "<= 110 MB", w.hwm_mb > 0 && w.hwm_mb <= 110);
  if (bare.rss_mb > 0)
    row("  a bare window of the same renderer, one blended picture drawn", fmt("%.1f MB resident", bare.rss_mb),
        "(the machine's)", true);
  row("  resident at 0.5 s / after the first run / at the end",
      fmt("%.1f / %.1f / %.1f MB", w.rss_half_second_mb, w.rss_first_run_mb, w.rss_end_mb), "flat after 1st run", flat);
  row("window play paced to 30/s: presents within 2 ms of their slot",
      fmt("%.2f%% of %.0f (usually %.1f ms late)", 100.0 * w.on_slot_share(), static_cast<double>(w.presents),
          w.usual_latency_ms),
      ">= 99%", w.on_slot_share() >= 0.99);
  row("  worst frame of that play (poll, update, draw, present)", fmt("%.2f ms ", w.worst_frame_ms) + w.worst_room,
      "<= 33 ms budget", w.worst_frame_ms <= 33.3);
}

}  // namespace

int main(int argc, char** argv) {
  // One part alone (startup, chain, draw, victory, play, window) for a profiler; all by default.
  const std::string only = argc > 1 ? argv[1] : "";
  const auto part = [&](const char* name) { return only.empty() || only == name; };
  if (only == "window-child") {
    print_window_figures(window_part());
    return 0;
  }
  if (only == "bare-window-child") {
    print_bare_window();
    return 0;
  }
  const BareWindow bare =
      (only.empty() || only == "window" || only == "startup") ? bare_window_apart(argv[0]) : BareWindow{};
  const double startup_ms = part("startup") ? start_up() : -1;
  WindowResult window;
  if (only == "window")
    window = window_part();
  else if (only.empty())
    window = window_part_apart(argv[0]);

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
  const double blend_ns = part("draw") ? blend_ns_per_pixel() : 0;
  const DrawTimes& idle = ours.idle;
  const DrawTimes& worst = ours.worst;
  const int worst_frame = ours.worst_frame;

  // The victory sweep: its heaviest update and drawing.
  double victory_update = 0;
  DrawTimes victory_draw;
  victory_draw.draw = 0, victory_draw.floor = 1;
  if (part("victory")) {
    Drawing d;
    const double floor = floor_ms(*vk::memory_painter(), false);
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
  {
    const double floor_of_pixels = ours.worst_pixels * blend_ns / 1e6;
    row("  that frame's pixels at this machine's fastest blend (its floor)",
        fmt("%.1f Mpx x %.2f ns = %.2f ms", ours.worst_pixels / 1e6, blend_ns, floor_of_pixels) +
            fmt(" = %.0fx", floor_of_pixels / worst.floor),
        "(the machine's)", true);
  }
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
  if (bare.first_present_ms > 0)
    row("  a bare window's first present on this machine (its floor)", fmt("%.0f ms", bare.first_present_ms),
        "(the machine's)", true);
  if (part("window")) window_rows(window, bare, ours.worst_pixels);
  return 0;
}
