// The window rows of build/bench/perf_table, each measured in a child process of its own (the program
// run again with the part's name), so that its start-up is from exec and its memory its own: the
// game's window from exec to the first present, a play paced as the desktop program paces it, a long
// play for memory that grows, the drawing in the window; and the floors beside them, a bare window of
// its own surface and a bare GL window (named after the GL that draws it).
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "bench/perf_common.h"
#include "platform/pacer.h"
#include "platform/pending_files.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "runend/results.h"

namespace vk::bench {

// ---- children and their one line of figures -----------------------------------------------------

inline void print_figures(const std::string& part, const std::vector<double>& n, const std::string& words = "") {
  std::printf("figures %s", part.c_str());
  for (double v : n) std::printf(" %.6f", v);
  std::printf(" |%s\n", words.c_str());
  std::fflush(stdout);
}

struct Figures {
  bool ok = false;
  std::vector<double> n;
  std::string words;
  double started_ms = 0;  // the monotonic clock just before the child was started
  double at(std::size_t i) const { return i < n.size() ? n[i] : -1; }
};

inline Figures run_child(const char* self, const std::string& part) {
  Figures f;
  const std::string command = std::string("exec '") + self + "' " + part + "-child";
  f.started_ms = monotonic_ms();
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return f;
  char line[4096];
  const std::string tag = "figures " + part + " ";
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    if (s.rfind(tag, 0) != 0) continue;
    const auto bar = s.find('|');
    std::string nums = s.substr(tag.size(), bar == std::string::npos ? std::string::npos : bar - tag.size());
    if (bar != std::string::npos) f.words = s.substr(bar + 1, s.find('\n', bar) - bar - 1);
    char* at = nums.data();
    for (;;) {
      char* end = nullptr;
      const double v = std::strtod(at, &end);
      if (end == at) break;
      f.n.push_back(v);
      at = end;
    }
    f.ok = true;
  }
  if (pclose(p) != 0) f.ok = f.ok && !f.n.empty();
  return f;
}

// ---- the children -------------------------------------------------------------------------------

inline std::string save_folder(const char* name, const char* savedata) {
  const std::string dir = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/savedata.ini") << savedata;
  return dir;
}

// From exec to the first presented frame of the game's window with sound, as the desktop program
// starts: libraries, window, canvas, sound, world, menu and its first frame. Then the resident memory.
inline void startup_child() {
  std::string error;
  if (!sdl_init_libraries(true, error)) return print_figures("startup", {}, error);
  double first = -1, rss = -1;
  std::string how;
  {
    SdlWindow window(700.0 / 1280.0, error);
    if (window.ok()) {
      auto canvas = window_canvas(window, game_assets());
      SdlAudioBackend audio(game_assets());
      WorldConfig config;
      config.save_dir = save_folder("vulknogg_perf_table_start", "");
      auto world = make_game_world(config, audio, ServiceMode::unavailable, &window);
      world->set_canvas(canvas.get());
      start_game(*world, 0);
      FrameDriver driver(*world, *canvas);
      driver.run_one();
      first = monotonic_ms();
      rss = status_mb("VmRSS");
      how = window.renderer_description();
      world.reset();
    }
  }
  sdl_quit_libraries();
  print_figures("startup", {first, rss}, how);
}

// The window's own floor: a bare window of the game's size drawn through its surface, one fill.
inline void bare_surface_child() {
  double first = -1, rss = -1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the system's own surface, not SDL's GL one
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Rect area{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &area);
    const int h = static_cast<int>(std::lround(area.h * 0.9)), w = static_cast<int>(std::lround(h * 700.0 / 1280));
    if (SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0)) {
      if (SDL_Surface* s = SDL_GetWindowSurface(win)) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
        SDL_UpdateWindowSurface(win);
        first = monotonic_ms();
        rss = status_mb("VmRSS");
      }
      SDL_DestroyWindow(win);
    }
    SDL_Quit();
  }
  print_figures("bare-surface", {first, rss});
}

// A bare GL window: SDL's GL renderer draws one blended picture into a target and copies it to the
// screen; its first present, its resident memory then, and its blend rate (sprite-sized blended
// copies, finished by reading a pixel). The words name the GL when it is the processor's.
inline void bare_gl_child() {
  std::string error, gl;
  double first = -1, rss = -1, best = -1;
  if (sdl_init_libraries(true, error)) {
    {
      SdlWindow window(700.0 / 1280.0, error, "", false, true, RendererWish::gl);
      if (SDL_Renderer* r = window.renderer()) {
        SDL_RenderSetVSync(r, 0);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Texture* frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sprite, nullptr, SDL_MapRGBA(sprite->format, 240, 120, 60, 200));
        SDL_Texture* pic = SDL_CreateTextureFromSurface(r, sprite);
        SDL_SetTextureBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, frame);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, pic, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        SDL_RenderPresent(r);
        first = monotonic_ms();
        rss = status_mb("VmRSS");
        gl = processor_gl(r);
        Uint32 one = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        best = 1e9;
        for (int round = 0; round < 3; ++round) {
          SDL_SetRenderTarget(r, frame);
          const double t = time_ms([&] {
            for (int i = 0; i < 1000; ++i) {
              const SDL_Rect at{(i * 37) % (w - 100), (i * 53) % (h - 100), 100, 100};
              SDL_RenderCopy(r, pic, nullptr, &at);
            }
            SDL_RenderReadPixels(r, &corner, SDL_PIXELFORMAT_ARGB8888, &one, 4);
          });
          best = std::min(best, t * 1e6 / (1000.0 * 100 * 100));
        }
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(pic);
        SDL_FreeSurface(sprite);
        SDL_DestroyTexture(frame);
      }
    }
    sdl_quit_libraries();
  }
  print_figures("bare-gl", {first, rss, best}, gl.substr(0, gl.find(' ')));
}

// A play in the window as the desktop program plays it: window events polled, one frame run (its
// update, drawing and present), then a sleep to the next frame's slot (unless `paced` is false); a
// seeded swipe every 15 frames and the replay button taken as soon as it shows.
// Each present's time after its slot, and why one came late: its frame's work ran past the slot, the
// wait woke late (the sleep, or the processor taken by another program), or the present itself took
// long (the X server's copy of the surface).
struct Presents {
  std::vector<double> offsets, woke, took, work;
  void add(Clock::time_point slot, Clock::time_point woken, Clock::time_point presented, double work_ms) {
    offsets.push_back(ms(slot, presented));
    woke.push_back(ms(slot, woken));
    took.push_back(ms(woken, presented));
    work.push_back(work_ms);
  }
  // A present keeps its rhythm when it lands within 2 ms of its slot's usual (median) offset: the
  // time a present itself takes.
  double usual() const {
    std::vector<double> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
  struct Count {
    double on_slot = 0, work = 0, woke = 0, took = 0;
  };
  Count count() const {
    Count c;
    const double u = usual();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      if (std::abs(offsets[i] - u) <= 2.0)
        ++c.on_slot;
      else if (woke[i] <= 1.0)
        ++c.took;
      else if (work[i] > 1000.0 / 30)  // the slot had passed before the wait began
        ++c.work;
      else
        ++c.woke;
    }
    return c;
  }
};

struct Play {
  long frames = 0, presents = 0, on_slot = 0;
  double late_work = 0, late_woke = 0, late_took = 0;
  int runs = 0;
  double worst_ms = 0, usual_late_ms = 0, rss_half_second = -1, rss_first_run = -1, rss_minute = -1, rss_end = -1;
  std::string worst_room;
};

inline Play window_play(SdlWindow& window, SdlCanvas& canvas, long frames, bool paced) {
  Play r;
  SdlAudioBackend audio(game_assets());
  WorldConfig config;
  config.save_dir = save_folder("vulknogg_perf_table_window", "[score_section]\ntutorial_completion=1\n");
  config.seeded = true;
  auto world = make_game_world(config, audio, ServiceMode::unavailable, &window);
  world->set_canvas(&canvas);
  start_game(*world, 1);
  InputScript script;
  FrameDriver driver(*world, canvas, Options{}, &script);
  std::mt19937 rng(11);
  const char* dirs[] = {"up", "down", "left", "right"};
  const auto start = Clock::now();
  FramePacer pacer;
  canvas.hold_presents(true);
  Presents presents;
  for (long f = 0; f < frames && !world->quit_requested(); ++f) {
    if (f % 15 == 0) {
      std::string line = std::string("swipe ") + dirs[rng() % 4];
      if (auto* b = world->first<replay_button>(); b && b->visible) {
        line = "tap " + std::to_string(b->x) + " " + std::to_string(b->y);
        if (r.runs++ == 0) r.rss_first_run = status_mb("VmRSS");
      }
      std::vector<std::pair<int, ScriptEvent>> events;
      std::string error;
      if (InputScript::parse_event(line, events, error)) script.add(world->frames_run(), events);
    }
    if (f == 1800) r.rss_minute = status_mb("VmRSS");  // a minute of game time
    const std::string before = world->room_name();
    const auto a = Clock::now();
    std::vector<InputEvent> input;
    window.poll(input, canvas, world->view_x(), world->view_y());
    for (const auto& e : input) world->queue_input(e);
    driver.run_one();
    const double t = ms(a, Clock::now());
    if (t > r.worst_ms) r.worst_ms = t, r.worst_room = before + " -> " + world->room_name();
    if (std::getenv("PERF_TABLE_SLOW") && t > 10)
      std::fprintf(stderr, "window frame %ld %s -> %s: %.2f ms\n", f, before.c_str(), world->room_name().c_str(), t);
    const auto slot = pacer.slot();
    if (paced) pacer.wait_for_slot();
    const auto woke = Clock::now();
    const bool shown = canvas.present_held();
    const auto presented = Clock::now();
    if (shown && paced) presents.add(slot, woke, presented, t);  // a frame like the last is not presented
    if (std::getenv("PERF_TABLE_SLOW") && shown && ms(slot, presented) > 2.5)
      std::fprintf(stderr, "window frame %ld presented %.2f ms after its slot (woke %.2f ms late, work %.2f ms)\n", f,
                   ms(slot, presented), ms(slot, woke), t);
    if (r.rss_half_second < 0 && ms(start, presented) >= 500) r.rss_half_second = status_mb("VmRSS");
  }
  canvas.hold_presents(false);
  r.usual_late_ms = presents.usual();
  r.presents = static_cast<long>(presents.offsets.size());
  const Presents::Count c = presents.count();
  r.on_slot = static_cast<long>(c.on_slot);
  r.late_work = c.work, r.late_woke = c.woke, r.late_took = c.took;
  r.frames = world->frames_run();
  r.rss_end = status_mb("VmRSS");
  pending_files::wait_all();
  world.reset();
  return r;
}

// A minute of play paced: its peak memory and presents; or ten minutes of game time run as fast as
// they go (every frame presented), for the memory of minute 1 and minute 10.
inline void play_child(bool long_play) {
  std::string error;
  const char* part = long_play ? "long-play" : "play";
  if (!sdl_init_libraries(true, error)) return print_figures(part, {}, error);
  Play p;
  std::string how;
  {
    SdlWindow window(700.0 / 1280.0, error);
    if (!window.ok()) return print_figures(part, {}, error);
    auto canvas = window_canvas(window, game_assets());
    if (window.renderer()) SDL_RenderSetVSync(window.renderer(), 0);
    how = window.renderer_description();
    p = window_play(window, *canvas, long_play ? 18000 : 1800, !long_play);
  }
  const double hwm = status_mb("VmHWM");
  sdl_quit_libraries();
  print_figures(part,
                {hwm, p.rss_half_second, p.rss_first_run, p.rss_minute, p.rss_end, static_cast<double>(p.presents),
                 static_cast<double>(p.on_slot), p.usual_late_ms, p.worst_ms, static_cast<double>(p.frames),
                 static_cast<double>(p.runs), p.late_work, p.late_woke, p.late_took},
                how + "|" + p.worst_room);
}

// The drawing in the window (vsync off, so that a present is timed rather than waited for): the idle
// board and the heaviest frame of the chain, then the chain paced as the desktop program paces it,
// every frame of its work and present held against its slot.
inline void window_draw_child() {
  std::string error;
  if (!sdl_init_libraries(true, error)) return print_figures("window-draw", {}, error);
  std::vector<double> n;
  std::string how;
  {
    SdlWindow window(700.0 / 1280.0, error);
    if (!window.ok()) return print_figures("window-draw", {}, error);
    if (window.renderer()) SDL_RenderSetVSync(window.renderer(), 0);
    auto canvas = window_canvas(window, game_assets());
    how = window.renderer_description();
    int w = 0, h = 0;
    window.drawable_size(w, h);
    const DrawRun drawn = draw_run(*canvas);
    // The chain paced: each frame's work, then its present on the slot.
    BombRoom room;
    room.fill_board(49);
    room.world->set_canvas(canvas.get());
    FrameDriver driver(*room.world, *canvas);
    FramePacer pacer;
    canvas->hold_presents(true);
    Presents presents;
    double worst_work = 0;
    for (int f = 0; f < kChainFrames + 20; ++f) {
      const double t = time_ms([&] { driver.run_one(); });
      worst_work = std::max(worst_work, t);
      const auto slot = pacer.slot();
      pacer.wait_for_slot();
      const auto woke = Clock::now();
      if (canvas->present_held()) presents.add(slot, woke, Clock::now(), t);
    }
    canvas->hold_presents(false);
    const Presents::Count c = presents.count();
    n = {static_cast<double>(w), static_cast<double>(h), drawn.idle, drawn.worst, static_cast<double>(drawn.worst_frame),
         drawn.worst_pixels, static_cast<double>(presents.offsets.size()), c.on_slot, worst_work, c.work, c.woke, c.took};
    room.world->set_canvas(&room.null_canvas);
  }
  sdl_quit_libraries();
  print_figures("window-draw", n, how);
}

// ---- the rows -----------------------------------------------------------------------------------

struct WindowFigures {
  Figures startup, bare_surface, bare_gl, draw, play, long_play;
};

inline WindowFigures window_figures(const char* self) {
  WindowFigures w;
  w.bare_surface = run_child(self, "bare-surface");
  w.bare_gl = run_child(self, "bare-gl");
  w.startup = run_child(self, "startup");
  w.draw = run_child(self, "window-draw");
  w.play = run_child(self, "play");
  w.long_play = run_child(self, "long-play");
  return w;
}

// Why the presents that missed their slot missed it (Presents::count).
inline void late_row(double work, double woke, double took) {
  row("  the late ones: work past the slot / woke late / slow present",
      fmt("%.0f / %.0f / %.0f", work, woke, took), "(ours / machine / X)", true);
}

inline void window_rows(const WindowFigures& w, double blend_ns) {
  if (!w.startup.ok || w.startup.at(0) < 0) {
    row("window rows skipped: no window could be opened", w.startup.words.substr(0, 40), "(xvfb-run -a)", true);
    return;
  }
  const bool processor = w.startup.words.rfind("the processor", 0) == 0;
  const std::string gl = w.bare_gl.words.empty() ? "GL" : w.bare_gl.words;
  const bool gl_is_processor = !w.bare_gl.words.empty();
  std::printf("| window drawn by %-113s |\n", w.startup.words.substr(0, 113).c_str());
  const double startup = w.startup.at(0) - w.startup.started_ms;
  row("window start-up, exec to the first present with sound", fmt("%.0f ms", startup),
      processor ? "<= 110 ms (no GPU)" : "(with a GPU)", !processor || startup <= 110);
  if (w.bare_surface.ok && w.bare_surface.at(0) > 0)
    row("  a bare window through its surface, one fill (the machine's)",
        fmt("%.0f ms, %.1f MB resident", w.bare_surface.at(0) - w.bare_surface.started_ms, w.bare_surface.at(1)),
        "(the floor)", true);
  if (w.bare_gl.ok && w.bare_gl.at(0) > 0)
    row("  a bare GL window, one blended picture (" + gl + (gl_is_processor ? "'s floor)" : ")"),
        fmt("%.0f ms, %.1f MB resident, %.2f ns/px", w.bare_gl.at(0) - w.bare_gl.started_ms, w.bare_gl.at(1),
            w.bare_gl.at(2)),
        gl_is_processor ? "(that renderer's)" : "(the GPU's)", true);
  if (w.draw.ok && w.draw.n.size() >= 9) {
    const double px = w.draw.at(5), floor = px * blend_ns / 1e6;
    row(fmt("window %.0fx%.0f: drawing, idle board", w.draw.at(0), w.draw.at(1)), fmt("%.2f ms", w.draw.at(2)),
        "(a frame like the last)", true);
    row("window: chain's heaviest frame beside its floor",
        fmt("%.2f ms / %.2f ms = %.2fx (f%.0f)", w.draw.at(3), floor, w.draw.at(3) / floor, w.draw.at(4)),
        processor ? "<= 1.5x, <= 3 ms" : "(GL: no floor)", !processor || (w.draw.at(3) <= 1.5 * floor && w.draw.at(3) <= 3));
    row("  its floor: the pixels that reach the screen x fastest blend",
        fmt("%.2f Mpx x %.2f ns", px / 1e6, blend_ns), "(the machine's)", true);
    if (gl_is_processor && w.bare_gl.at(2) > 0)
      row("  the same pixels at " + gl + "'s blend rate (" + gl + "'s floor)",
          fmt("%.2f ms", px * w.bare_gl.at(2) / 1e6), "(that renderer's)", true);
    row("window: the chain paced, presents within 2 ms of their slot",
        fmt("%.0f of %.0f (worst work %.2f ms)", w.draw.at(7), w.draw.at(6), w.draw.at(8)), "every frame",
        w.draw.at(6) > 0 && w.draw.at(7) == w.draw.at(6));
    if (w.draw.n.size() >= 12 && w.draw.at(7) < w.draw.at(6)) late_row(w.draw.at(9), w.draw.at(10), w.draw.at(11));
  }
  if (w.play.ok && w.play.n.size() >= 11) {
    const Figures& p = w.play;
    row(fmt("window play, %.0f s of game time, %.0f runs: peak memory", p.at(9) / 30, p.at(10)),
        fmt("VmHWM %.1f MB", p.at(0)), processor ? "<= 90 MB (no GPU)" : "(with a GPU)",
        !processor || p.at(0) <= 90);
    if (w.bare_surface.ok) row("  a bare surface window (the machine's)", fmt("%.1f MB", w.bare_surface.at(1)), "(the floor)", true);
    if (w.bare_gl.ok)
      row("  a bare GL window (" + gl + (gl_is_processor ? "'s floor)" : ")"), fmt("%.1f MB", w.bare_gl.at(1)),
          "(that renderer's)", true);
    row("  resident at 0.5 s / after the first run / at the end",
        fmt("%.1f / %.1f / %.1f MB", p.at(1), p.at(2), p.at(4)), "", true);
    const double share = p.at(5) > 0 ? p.at(6) / p.at(5) : 0;
    row("window play paced to 30/s: presents within 2 ms of their slot",
        fmt("%.2f%% of %.0f (usually %.1f ms late)", 100 * share, p.at(5), p.at(7)), ">= 99%", share >= 0.99);
    if (p.n.size() >= 14) late_row(p.at(11), p.at(12), p.at(13));
    const std::string room = p.words.substr(p.words.find('|') == std::string::npos ? 0 : p.words.find('|') + 1);
    row("  worst frame of that play (poll, update, draw, present)", fmt("%.2f ms ", p.at(8)) + room,
        "<= 33 ms budget", p.at(8) <= 33.3);
  }
  if (w.long_play.ok && w.long_play.n.size() >= 11) {
    const Figures& l = w.long_play;
    const double growth = l.at(4) - l.at(3);
    row(fmt("long play, %.0f min of game time unpaced: resident at min 1 / 10", l.at(9) / 1800),
        fmt("%.1f / %.1f MB (%+.1f MB)", l.at(3), l.at(4), growth), "<= 2 MB growth", growth <= 2);
  }
}

}  // namespace vk::bench
