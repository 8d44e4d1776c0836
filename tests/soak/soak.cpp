// The soak driver: plays the game at random from the menu, in process, through the frame driver, and
// checks after every frame that it neither crashed nor hung nor broke what must always hold.
//
//   vulknogg_soak [--runs N] [--seed S] [--frames F] [--dir DIR] [--dump FROM:TO] [--trace] [--verbose]
//   vulknogg_soak --copies 2 [--runs N] [--seed S] [--frames F] [--dir DIR]
//
// Run i plays with the seed S + i; `--seed S+i --runs 1` replays it alone. Each run draws a platform,
// a display, the service mode and a save (none, past the tutorial, just below a goal, high ranks, rich
// in rubies, damaged) from its seed, starts at the menu and lets the bot tap, swipe and play for F
// frames (a random number around F), then walks it home to the menu. The exit status is 0 only when
// every run kept every invariant; each broken one is a line naming the run's seed.
//
// With --copies 2 it plays two copies of the game at once on one save folder, each a process of its
// own drawing on the real canvas (so that share pictures are written), killed (SIGKILL) and restarted
// at random until N copies have run. Between kills it checks the folder: the bests on disk never fall,
// the rubies never get lost (the rubies plus what the owned shop skins cost never fall), and every
// share picture is a whole PNG. Each copy also keeps its own invariants.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../png_check.h"
#include "app/driver.h"
#include "app/kinds.h"
#include "base/globals.h"
#include "base/savedata.h"
#include "board/board.h"
#include "board/danger.h"
#include "board/grid.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/bombs.h"
#include "frontend/controls_card.h"
#include "frontend/extras.h"
#include "frontend/menu.h"
#include "frontend/menu_buttons.h"
#include "frontend/promotion.h"
#include "frontend/reset.h"
#include "frontend/shop.h"
#include "frontend/skins.h"
#include "platform/audio.h"
#include "platform/ini_file.h"
#include "platform/null_canvas.h"
#include "platform/save_lock.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/world.h"
#include "runend/defeat.h"
#include "runend/pause.h"
#include "runend/results.h"
#include "runend/share_buttons.h"
#include "assets/game_assets.h"
#include "runend/victory.h"

// The sanitizers' own report gets the crash line too, when the build has them (g++ says so with a
// macro, clang with a feature test).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_SOAK_SANITIZED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VK_SOAK_SANITIZED 1
#endif
#if defined(VK_SOAK_SANITIZED) && defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define VK_SOAK_SANITIZER_CALLBACK 1
#endif
#endif

namespace vk::soak {

namespace {

// The seed of the run being played, for the last words of a crash.
char g_crash_line[160] = "";

void say_crash_line() {
  if (g_crash_line[0]) {
    const ssize_t n = ::write(2, g_crash_line, std::strlen(g_crash_line));
    (void)n;
  }
}

extern "C" void on_fatal_signal(int sig) {
  say_crash_line();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void install_crash_reporting() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) ::signal(sig, on_fatal_signal);
#ifdef VK_SOAK_SANITIZER_CALLBACK
  __sanitizer_set_death_callback(say_crash_line);
#endif
}

struct Options {
  int runs = 40;
  std::uint64_t seed = 1;
  long frames = 4000;
  std::string dir;
  bool verbose = false;
  bool trace = false;                 // every gesture of the bot
  int copies = 1;                     // 2: two copies of the game on one save folder
  long dump_from = -1, dump_to = -1;  // frames whose world is printed as dump lines
};

// What a run is played on.
struct Setup {
  OsKind os = OsKind::desktop;
  int w = 700, h = 1280;
  ServiceMode services = ServiceMode::fake;
  std::string save_kind;
  std::string save_text;  // empty: no savedata.ini
  long frames = 0;
};

constexpr std::array<std::pair<int, int>, 6> kDisplays = {
    {{700, 1280}, {1080, 1920}, {1080, 2340}, {1440, 3200}, {1200, 1600}, {1280, 700}}};

std::string line(const std::string& key, double v) { return key + "=" + IniFile::format_number(v) + "\n"; }

// The saves a run may start from.
std::string make_save(std::mt19937_64& rng, std::string& kind) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  const std::string played = "tutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\nlemonka_check=1\n";
  switch (pick(8)) {
    case 0:
      kind = "fresh";
      return "";
    case 1:
      kind = "past_tutorial";
      return "[score_section]\ntutorial_completion=1\n";
    case 2: {
      // Just below the first goals, where the bot can win: a victory needs a run's score at the goal.
      kind = "below_goal";
      static constexpr std::array<double, 5> kBests = {0, 60, 99, 150, 199};
      return "[score_section]\n" + played + line("highscore_adventure", kBests[pick(5)]) +
             line("highscore_time_trial", kBests[pick(5)]);
    }
    case 3: {
      kind = "high_ranks";
      static constexpr std::array<double, 4> kClassic = {1990, 2999, 3000, 5000};
      static constexpr std::array<double, 4> kTime = {790, 999, 1000, 1400};
      return "[score_section]\n" + played + line("highscore_adventure", kClassic[pick(4)]) +
             line("highscore_time_trial", kTime[pick(4)]) + "[victorious]\n" + line("classic_victories", pick(4)) +
             line("time_trial_victories", pick(4)) + "[shop_section]\n" + line("hard_currency", 300 + pick(900));
    }
    case 4:
      kind = "rubies";
      return "[score_section]\n" + std::string(pick(2) ? played : "tutorial_completion=1\n") +
             line("highscore_adventure", 100 * pick(40)) + "[shop_section]\n" + line("hard_currency", 7000 + pick(778));
    case 5: {
      kind = "damaged_values";
      static const std::array<std::string, 8> kBad = {"-5",  "1e308", "nan", "abc", "", "3.5", "99999999999999999999",
                                                      "7779"};
      std::string s = "[score_section]\n";
      for (const char* key : {"tutorial_completion", "highscore_adventure", "highscore_time_trial", "lemonka_check",
                              "new_message", "shop_tutorial_complete", "sound", "turn_count_overall"})
        s += std::string(key) + "=" + (pick(3) ? kBad[pick(8)] : std::to_string(pick(3))) + "\n";
      s += "[shop_section]\nhard_currency=" + kBad[pick(8)] + "\ncurrent_skin=" + kBad[pick(8)] + "\n";
      s += "[victorious]\nclassic_victories=" + kBad[pick(8)] + "\n";
      s += "[makeup_section]\n" + std::to_string(pick(30)) + "=" + kBad[pick(8)] + "\n";
      return s;
    }
    case 6: {
      kind = "damaged_bytes";
      std::string s =
          "[score_section]\ntutorial_completion=1\nhighscore_adventure=" + std::to_string(pick(3000)) + "\n";
      const int n = pick(400);
      for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(pick(256)));
      if (pick(2)) s = s.substr(0, static_cast<std::size_t>(pick(static_cast<int>(s.size()) + 1)));
      return s;
    }
    default:
      kind = "played_before";
      return "[score_section]\n" + played + line("highscore_adventure", pick(1200)) +
             line("highscore_time_trial", pick(500)) + "[shop_section]\n" + line("hard_currency", pick(500));
  }
}

Setup draw_setup(std::mt19937_64& rng, long frames) {
  Setup s;
  static constexpr std::array<OsKind, 4> kOs = {OsKind::desktop, OsKind::android, OsKind::ios, OsKind::windowsphone};
  s.os = kOs[rng() % 4];
  const auto& d = kDisplays[rng() % kDisplays.size()];
  s.w = d.first;
  s.h = d.second;
  static constexpr std::array<ServiceMode, 3> kServices = {ServiceMode::fake, ServiceMode::offline,
                                                           ServiceMode::unavailable};
  s.services = kServices[rng() % 3];
  s.save_text = make_save(rng, s.save_kind);
  s.frames = frames / 2 + static_cast<long>(rng() % static_cast<std::uint64_t>(frames + 1));
  return s;
}

struct Stats {
  long runs = 0, frames = 0, victories = 0, purchases = 0, pauses = 0, combats = 0, classic = 0, time_trials = 0,
       tutorials = 0, deaths = 0, quits = 0, resets = 0, turns = 0, defeats = 0, homes = 0, best_score = 0;
  std::map<std::string, long> kinds;  // frames in which each kind lived
  std::map<std::string, long> saves;
  std::vector<std::string> failures;
};

// A button the bot knows: how to find it and how much it likes tapping it.
struct ButtonKind {
  const char* name;
  double weight;
  std::function<std::vector<Instance*>(const World&)> find;
};

template <class T>
ButtonKind button(double weight) {
  return {T::kObjectName, weight, [](const World& w) {
            std::vector<Instance*> out;
            for (T* t : w.all<T>()) out.push_back(t);
            return out;
          }};
}

const std::vector<ButtonKind>& button_kinds() {
  static const std::vector<ButtonKind> kinds = {
      button<mm_start>(6),
      button<mm_timetrial>(4),
      button<xtras_button>(1.5),
      button<achievements_button>(0.5),
      button<leaders_button>(0.5),
      button<data_changer>(0.3),
      button<score_notification>(0.2),
      button<promoter_controller>(1),
      button<cross_promoter>(0.4),
      button<patreon_obj>(0.4),
      button<resetter>(0.6),
      button<restart_no>(3),
      button<restart_yes>(0.25),
      button<xtras_combat>(1.5),
      button<xtras_help>(0.7),
      button<xtras_authors>(0.8),
      button<xtras_back>(1),
      button<xtras_we_zelkor>(0.3),
      button<xtras_we_tovish>(0.3),
      button<we_back>(1.5),
      button<xtras_controls>(0.8),
      button<controls_slot>(0.1),
      button<controls_motion>(0.5),
      button<controls_defaults>(0.5),
      button<controls_back>(3),
      button<shop_button>(0.6),
      button<left_skin>(1.5),
      button<right_skin>(2),
      button<buy_button>(2.5),
      button<pause_button>(0.15),
      button<pbutton_home>(0.6),
      button<pbutton_sound>(0.6),
      button<pbutton_replay>(0.5),
      button<pbutton_back>(4),
      button<pauziuke_indriuke>(0.3),
      button<replay_button>(4),
      button<button_share>(0.8),
      button<button_leaders>(0.6),
      button<victory_share>(0.5),
  };
  return kinds;
}

// The few buttons that lead back to the menu, for the walk home at a run's end.
bool leads_home(const std::string& name) {
  return name == "pause_button" || name == "pbutton_home" || name == "xtras_back" || name == "we_back" ||
         name == "restart_no" || name == "button_share" || name == "pauziuke_indriuke" || name == "controls_back";
}

// The pieces that leave the screen on purpose: covers and panels that slide in from beyond an edge and
// out again, and bars parked below the screen until they are wanted.
const std::set<std::string>& fliers() {
  static const std::set<std::string> kinds = {"pause_bar",
                                              "pause_menu",
                                              "pbutton_home",
                                              "pbutton_sound",
                                              "pbutton_replay",
                                              "pbutton_back",
                                              "shop_menu",
                                              "presenter",
                                              "left_skin",
                                              "right_skin",
                                              "buy_button",
                                              "score_notification",
                                              "no_internet",
                                              "xtras_menu",
                                              "xtras_combat",
                                              "xtras_help",
                                              "xtras_authors",
                                              "xtras_back",
                                              "xtras_authors_menu",
                                              "xtras_we_zelkor",
                                              "xtras_we_tovish",
                                              "we_back",
                                              "xtras_controls",
                                              "controls_card",
                                              "controls_slot",
                                              "controls_motion",
                                              "controls_defaults",
                                              "controls_back",
                                              "level_message_beginning",
                                              "Replay",
                                              "replay_button",
                                              "button_share",
                                              "button_leaders",
                                              "restart_popup",
                                              "restart_yes",
                                              "restart_no"};
  return kinds;
}

class Soak {
 public:
  Soak(const Options& o, std::uint64_t seed, Stats& stats) : opt_(o), seed_(seed), rng_(seed), stats_(stats) {}
  // One of two copies on the shared folder `dir`: it keeps the folder's save as it finds it, draws on
  // the real canvas and never erases the progress (the other copy's checks could not tell a reset).
  void share_folder(const std::string& dir) { shared_dir_ = dir; }

  void play();

 private:
  // Input.
  void queue_at(long frame, InputEvent e) { gestures_.push_back({frame, e}); }
  void tap(double x, double y) {
    trace("tap", x, y);
    queue_at(now_ + 1, {InputEvent::Type::press, x, y, Key::back});
    queue_at(now_ + 2, {InputEvent::Type::release, x, y, Key::back});
    busy_until_ = now_ + 3;
  }
  void swipe(double x, double y, double dx, double dy) {
    trace("swipe", dx, dy);
    queue_at(now_ + 1, {InputEvent::Type::press, x, y, Key::back});
    queue_at(now_ + 2, {InputEvent::Type::move, x + dx, y + dy, Key::back});
    queue_at(now_ + 3, {InputEvent::Type::release, x + dx, y + dy, Key::back});
    busy_until_ = now_ + 4;
  }
  void key(Key k) {
    trace("key", static_cast<int>(k), 0);
    queue_at(now_ + 1, {InputEvent::Type::key, 0, 0, k});
    busy_until_ = now_ + 2;
  }
  void feed_input();
  void trace(const char* what, double a, double b) const {
    if (opt_.trace) std::cout << "bot " << now_ << " " << what << " " << a << " " << b << "\n";
  }
  // The bot.
  void act();
  bool tap_a_button(bool home_only);
  bool play_board();
  int choose_move(Hero_object& hero);
  double chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  // Checks.
  void check_frame();
  void check_bests(bool force);
  void fail(const std::string& what, const std::string& key = "");
  std::string where() const;
  double stored_best(const char* key) const;

  const Options& opt_;
  std::uint64_t seed_;
  std::mt19937_64 rng_;
  Stats& stats_;
  Setup setup_;
  std::string dir_;
  std::unique_ptr<World> world_;
  std::string shared_dir_;
  NullCanvas canvas_;
  std::unique_ptr<SdlCanvas> real_canvas_;
  SaveFolderLock lock_;
  NullAudioBackend audio_;
  std::unique_ptr<FrameDriver> driver_;

  struct Pending {
    long frame;
    InputEvent e;
  };
  std::vector<Pending> gestures_;
  long now_ = 0;
  long busy_until_ = 0;
  bool homeward_ = false;
  bool calm_ = false;  // this game run is played for its score
  bool failed_ = false;
  std::set<std::string> reported_;
  std::set<std::string> outside_seen_;

  // What the checks remember.
  InstanceId run_id_ = 0;  // the run controller of the run being played
  double run_score_ = 0;
  double best_classic_ = 0, best_time_ = 0;
  bool reset_seen_ = false, yes_pressed_ = false;
  std::string sig_;
  long sig_since_ = 0;
  std::string room_;
  InstanceId defeat_id_ = 0, pause_id_ = 0, victory_id_ = 0, results_id_ = 0;
  double currency_ = 0;
  int turn_count_ = 0;
};

std::string Soak::where() const {
  std::ostringstream s;
  s << "seed " << seed_ << " frame " << now_ << " room " << (world_ ? world_->room_name() : "-") << " ("
    << os_kind_name(setup_.os) << " " << setup_.w << "x" << setup_.h << ", save " << setup_.save_kind << ")";
  return s.str();
}

void Soak::fail(const std::string& what, const std::string& key) {
  // Each broken invariant once per run: the first frame it broke is the one to replay.
  if (!key.empty() && !reported_.insert(key).second) return;
  failed_ = true;
  const std::string l = "SOAK FAILURE: " + what + " at " + where() + "; replay: vulknogg_soak --seed " +
                        std::to_string(seed_) + " --runs 1 --frames " + std::to_string(opt_.frames);
  std::cerr << l << "\n";
  stats_.failures.push_back(l);
}

double Soak::stored_best(const char* key) const {
  IniFile f(world_->save_file("savedata.ini"));
  return save::read_count(f, save::kScore, key, 0);
}

void Soak::check_bests(bool force) {
  if (!force && now_ % 15 != 0) return;
  const double c = stored_best(save::kHighscoreAdventure), t = stored_best(save::kHighscoreTimeTrial);
  if (reset_seen_) {
    // Erasing the progress is the one way down.
    reset_seen_ = false;
    best_classic_ = c;
    best_time_ = t;
    return;
  }
  if (c < best_classic_)
    fail("the best Classic score on disk fell from " + std::to_string(best_classic_) + " to " + std::to_string(c),
         "best classic");
  if (t < best_time_)
    fail("the best Time Trial score on disk fell from " + std::to_string(best_time_) + " to " + std::to_string(t),
         "best time");
  best_classic_ = std::max(best_classic_, c);
  best_time_ = std::max(best_time_, t);
}

void Soak::check_frame() {
  World& w = *world_;
  const Globals& g = static_cast<const Globals&>(w.state());
  // One hero at most.
  if (w.count<Hero_object>() > 1) fail(std::to_string(w.count<Hero_object>()) + " Hero_object instances", "heroes");
  // The run's score never falls within a run.
  if (kontroleris* c = w.first<kontroleris>()) {
    if (c->id() != run_id_) {
      run_id_ = c->id();
      run_score_ = g.skoras;
      turn_count_ = 0;
      if (g.game_mode == 1) ++stats_.classic;
      if (g.game_mode == 2) ++stats_.time_trials;
      if (g.game_mode == 3) ++stats_.combats;
      if (!c->tutorial_complete) ++stats_.tutorials;
      calm_ = chance() < 0.7;
    } else if (g.skoras < run_score_) {
      fail("the run's score fell from " + std::to_string(run_score_) + " to " + std::to_string(g.skoras), "run score");
    }
    run_score_ = g.skoras;
    stats_.best_score = std::max(stats_.best_score, static_cast<long>(g.skoras));
    if (c->turn_count > turn_count_) stats_.turns += c->turn_count - turn_count_;
    turn_count_ = c->turn_count;
  } else {
    run_id_ = 0;
  }
  // Globals the game indexes with stay in range.
  if (g.skin_is < save::kFirstSkin || g.skin_is > save::kLastSkin)
    fail("skin_is " + std::to_string(g.skin_is) + " out of 4..20", "skin");
  if (g.game_mode < 0 || g.game_mode > 4) fail("game_mode " + std::to_string(g.game_mode) + " out of 0..4", "mode");
  if (!(g.hard_currency >= 0 && g.hard_currency <= 7778))
    fail("hard_currency " + std::to_string(g.hard_currency) + " out of 0..7778", "currency");
  if (!std::isfinite(g.skoras) || g.skoras < 0)
    fail("skoras " + std::to_string(g.skoras) + " is not a score", "score value");
  // A purchase spends rubies; the victory sweep and defuses only add them.
  if (g.hard_currency < currency_ && w.exists<shop_menu>()) ++stats_.purchases;
  currency_ = g.hard_currency;
  // Resets.
  // YES answers on the release of a press on it and restarts the room in the same frame, so a YES that
  // was pressed at the end of the last frame and is gone now has erased the progress.
  bool yes_pressed = false;
  for (restart_yes* y : w.all<restart_yes>()) yes_pressed = yes_pressed || y->pressed;
  if (yes_pressed_ && !w.exists<restart_yes>()) {
    reset_seen_ = true;
    ++stats_.resets;
  }
  yes_pressed_ = yes_pressed;
  check_bests(false);
  // Every instance inside the room or the screen, but for the pieces that fly off on purpose.
  const double margin = 800;
  const double left = std::min(0.0, w.view_x()) - margin, top = std::min(0.0, w.view_y()) - margin;
  const double right = std::max(w.room().width, w.view_x() + w.view_w()) + margin;
  const double bottom = std::max(w.room().height, w.view_y() + w.view_h()) + margin;
  std::set<std::string> seen;
  for (const auto& p : w.instances()) {
    if (!p->alive()) continue;
    const std::string name = p->object_name();
    seen.insert(name);
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) {
      fail(name + " at a position that is not a number", "nan " + name);
      continue;
    }
    if (p->x < left || p->x > right || p->y < top || p->y > bottom) {
      const bool flier = fliers().count(name) != 0;
      // Even a flier stays within a few screens of the room.
      if (!flier || std::abs(p->x) > 10000 || std::abs(p->y) > 10000)
        fail(name + " far outside the room at (" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")",
             "outside " + name);
      if (getenv("VULKNOGG_SOAK_OUTSIDE") && outside_seen_.insert(name).second)
        std::cout << "outside: " << name << " at (" << p->x << ", " << p->y << ") " << where() << "\n";
    }
  }
  for (const auto& n : seen) ++stats_.kinds[n];
  // Counts of what happened.
  if (pause_menu* pm = w.first<pause_menu>(); pm && pm->id() != pause_id_) {
    pause_id_ = pm->id();
    ++stats_.pauses;
    if (opt_.trace) std::cout << "pause opened\n";
  }
  if (victorious_start* v = w.first<victorious_start>(); v && v->id() != victory_id_) {
    victory_id_ = v->id();
    ++stats_.victories;
  }
  if (defeated* d = w.first<defeated>(); d && d->id() != defeat_id_) {
    defeat_id_ = d->id();
    ++stats_.deaths;
    if (opt_.trace) std::cout << "death at frame " << now_ << " turn " << turn_count_ << " score " << g.skoras << "\n";
  }
  if (Replay* r = w.first<Replay>(); r && r->id() != results_id_) {
    results_id_ = r->id();
    ++stats_.defeats;
  }
  // No hang: something the player can see must change every so often.
  std::ostringstream sig;
  sig << w.room_name() << "|" << run_id_ << "|" << g.skoras << "|" << turn_count_ << "|" << w.count<pbutton>() << "|"
      << w.exists<xtras_menu>() << w.exists<xtras_authors_menu>() << w.exists<shop_menu>() << w.exists<pause_menu>()
      << w.exists<restart_popup>() << w.exists<victorious_parent>() << "|" << g.game_mode;
  if (kontroleris* c = w.first<kontroleris>()) sig << "|" << static_cast<long>(c->time_left / 30);
  if (Replay* r = w.first<Replay>()) sig << "|" << r->score_mode << "|" << r->score_meter;
  if (Hero_object* h = w.first<Hero_object>()) sig << "|" << h->x << "," << h->y;
  if (shop_menu* s = w.first<shop_menu>()) sig << "|" << s->current_skin;
  if (sig.str() != sig_) {
    sig_ = sig.str();
    sig_since_ = now_;
  } else if (now_ - sig_since_ > 3600) {
    fail("no progress for 3600 frames (" + sig_ + ")");
    sig_since_ = now_;
  }
  if (w.room_name() != room_) room_ = w.room_name();
}

void Soak::feed_input() {
  for (auto it = gestures_.begin(); it != gestures_.end();) {
    if (it->frame <= now_) {
      world_->queue_input(it->e);
      it = gestures_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Soak::tap_a_button(bool home_only) {
  struct Choice {
    Instance* inst;
    double weight;
  };
  std::vector<Choice> choices;
  double total = 0;
  for (const ButtonKind& k : button_kinds()) {
    if (home_only && !leads_home(k.name)) continue;
    if (!shared_dir_.empty() && std::strcmp(k.name, "restart_yes") == 0) continue;
    for (Instance* i : k.find(*world_)) {
      if (!i->has_box() || !i->visible) continue;
      choices.push_back({i, k.weight});
      total += k.weight;
    }
  }
  if (choices.empty()) return false;
  double r = chance() * total;
  for (const Choice& c : choices) {
    r -= c.weight;
    if (r <= 0) {
      const Box b = c.inst->world_box();
      tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
      return true;
    }
  }
  return false;
}

// The danger check for the cell the hero would step onto, as it will stand after the move's turn: every
// bomb one turn lower, the bomb on that cell defused. The bombs' marks are put back afterwards.
int Soak::choose_move(Hero_object& hero) {
  World& w = *world_;
  const BoardGeometry b = board_of(w);
  const int col = b.column_of(hero.x + 50), row = b.row_of(hero.y + 50);
  if (col < 0 || row < 0) return 1 + pick(4);
  std::vector<Bomb*> bombs = w.all<Bomb>();
  struct Saved {
    int countdown, patikra;
  };
  std::vector<Saved> saved;
  for (Bomb* bomb : bombs) saved.push_back({bomb->countdown, bomb->patikra});
  double best = -1e18;
  int best_dir = 1 + pick(4);
  for (int d = Hero_object::dir_up; d <= Hero_object::dir_left; ++d) {
    const int c = (col + dir_dx(d) + kBoardCells) % kBoardCells, r = (row + dir_dy(d) + kBoardCells) % kBoardCells;
    const CellCorner cell = b.corner(c, r);
    double score = chance() * 3;
    if (w.at_point<explosion_parent>(cell.x + 50, cell.y + 50) || w.at_point<empty_2>(cell.x + 50, cell.y + 50)) {
      score -= 5000;
    }
    Bomb* on_cell = w.at_point<Bomb>(cell.x + kProbe, cell.y + kProbe);
    for (std::size_t i = 0; i < bombs.size(); ++i) {
      // A bomb a blast has set off goes off whatever its number says.
      bombs[i]->countdown = bombs[i]->active ? saved[i].countdown - 1 : 0;
      bombs[i]->patikra = 0;
    }
    if (on_cell) {
      on_cell->countdown = 99;
      on_cell->patikra = 1;
    }
    if (check_if_fatal(hero, cell.x, cell.y)) score -= 1000;
    for (std::size_t i = 0; i < bombs.size(); ++i) {
      bombs[i]->countdown = saved[i].countdown;
      bombs[i]->patikra = saved[i].patikra;
    }
    if (on_cell && on_cell->active) score += 60 + 4 * on_cell->countdown;
    // Head for the bombs, the most urgent first.
    double pull = 0;
    for (Bomb* bomb : bombs) {
      if (bomb == on_cell || !bomb->active) continue;
      const int bc = b.column_of(bomb->x + 50), br = b.row_of(bomb->y + 50);
      if (bc < 0 || br < 0) continue;
      const int dc = std::abs(bc - c), dr = std::abs(br - r);
      const int dist = std::min(dc, kBoardCells - dc) + std::min(dr, kBoardCells - dr);
      const double urgency = 1.0 / (1 + std::max(0, bomb->countdown - dist));
      pull = std::max(pull, (20.0 - 2 * dist) * (0.5 + urgency));
    }
    score += pull;
    if (score > best) {
      best = score;
      best_dir = d;
    }
  }
  return best_dir;
}

bool Soak::play_board() {
  World& w = *world_;
  Hero_object* hero = w.first<Hero_object>();
  if (!hero || hero->blocked || hero->active != 1 || hero->zingsniu_kiekis != 0 || w.exists<pbutton>() ||
      w.exists<victorious_parent>())
    return false;
  const int d = hero->tutorialstep < 6 || chance() < 0.04 ? 1 + pick(4) : choose_move(*hero);
  if (setup_.os == OsKind::desktop && chance() < 0.3) {
    static constexpr std::array<Key, 4> kKeys = {Key::up, Key::right, Key::down, Key::left};
    key(kKeys[static_cast<std::size_t>(d - 1)]);
    return true;
  }
  const double x = hero->VIEW_WIDTH / 2 + (chance() - 0.5) * 200, y = 1000 + chance() * 120;
  const double len = 25 + chance() * 60;
  swipe(x, y, dir_dx(d) * len, dir_dy(d) * len);
  return true;
}

void Soak::act() {
  if (now_ < busy_until_) return;
  World& w = *world_;
  if (homeward_) {
    if (w.room_name() == "Main_Room" && !w.exists<pbutton>() && !w.exists<xtras_menu>() &&
        !w.exists<xtras_authors_menu>())
      return;
    // Back first, as a player leaving would press it; the buttons that lead out; or play on (the
    // tutorial has no way out but its end).
    const double r = chance();
    if (r < 0.3) return;
    if (pbutton_home* home = w.first<pbutton_home>(); home && r < 0.8) {
      const Box b = home->world_box();
      return tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    if (r < 0.5) return key(Key::back);
    if (r < 0.8 && tap_a_button(true)) return;
    play_board();
    return;
  }
  // A pause between gestures, as a player's hand takes.
  if (chance() < 0.35) return;
  double r = chance();
  const bool in_play = w.exists<Hero_object>() && !w.exists<pbutton>();
  if (in_play && r < 0.8 && play_board()) return;
  // A calm player keeps to the board for most of a run.
  if (in_play && calm_) {
    if (r < 0.8) return;
    r = 0.03 + (r - 0.8) / 0.2 * 0.97;
  }
  if (r < 0.012) return key(Key::back);
  if (r < 0.015) {
    queue_at(now_ + 1, {InputEvent::Type::focus_lost, 0, 0, Key::back});
    queue_at(now_ + 4 + pick(40), {InputEvent::Type::focus_gained, 0, 0, Key::back});
    busy_until_ = now_ + 2;
    return;
  }
  if (r < 0.03) {
    // A random tap or swipe anywhere on the screen.
    const double x = w.view_x() + chance() * w.view_w(), y = w.view_y() + chance() * w.view_h();
    if (chance() < 0.5) return tap(x, y);
    return swipe(x, y, (chance() - 0.5) * 300, (chance() - 0.5) * 300);
  }
  if (r < 0.03 + (in_play ? 0.06 : 0.5)) {
    if (tap_a_button(false)) return;
  }
  if (in_play) play_board();
}

void Soak::play() {
  setup_ = draw_setup(rng_, opt_.frames);
  ++stats_.runs;
  dir_ = shared_dir_.empty() ? opt_.dir + "/run_" + std::to_string(seed_) : shared_dir_;
  if (shared_dir_.empty()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // Now and then the save cannot be written at all (savedata.ini is a folder): every save fails and the
  // game must tell the player once and play on. Drawn apart so that the other draws keep their seeds.
  if (!shared_dir_.empty()) {
    setup_.save_kind = "shared";
  } else if (std::mt19937_64(seed_ ^ 0x5a5e5a5eULL)() % 16 == 0) {
    setup_.save_kind = "unwritable";
    std::filesystem::create_directories(dir_ + "/savedata.ini");
  } else if (!setup_.save_text.empty()) {
    std::ofstream(dir_ + "/savedata.ini", std::ios::binary) << setup_.save_text;
  }
  ++stats_.saves[setup_.save_kind];
  std::snprintf(g_crash_line, sizeof g_crash_line,
                "\nSOAK CRASH in the run with seed %llu; replay: vulknogg_soak --seed %llu --runs 1 --frames %ld\n",
                static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_), opt_.frames);

  WorldConfig config;
  config.os = setup_.os;
  config.display_w = setup_.w;
  config.display_h = setup_.h;
  config.save_dir = dir_;
  config.seed = seed_;
  config.seeded = true;
  if (shared_dir_.empty()) {
    world_ = make_game_world(config, audio_, setup_.services);
    world_->set_canvas(&canvas_);
    driver_ = std::make_unique<FrameDriver>(*world_, canvas_);
  } else {
    // As the program does: the folder's lock first, then a headless world on the real canvas.
    claim_save_folder(lock_, config);
    real_canvas_ = SdlCanvas::in_memory(700, 1280, game_assets());
    world_ = make_game_world(config, audio_, setup_.services);
    world_->set_canvas(real_canvas_.get());
    ::vk::Options headless;
    headless.headless = true;
    driver_ = std::make_unique<FrameDriver>(*world_, *real_canvas_, headless);
  }
  start_game(*world_, 0);
  best_classic_ = stored_best(save::kHighscoreAdventure);
  best_time_ = stored_best(save::kHighscoreTimeTrial);
  currency_ = static_cast<const Globals&>(world_->state()).hard_currency;
  const long home_limit = 6000;
  long frame = 0;
  for (; frame < setup_.frames + home_limit && !world_->quit_requested(); ++frame) {
    now_ = frame;
    if (frame == setup_.frames) homeward_ = true;
    act();
    feed_input();
    driver_->run_one();
    check_frame();
    if (frame >= opt_.dump_from && frame <= opt_.dump_to) std::cout << world_->dump_line() << "\n";
    if (homeward_ && world_->room_name() == "Main_Room" && !world_->exists<pbutton>() &&
        !world_->exists<xtras_menu>() && !world_->exists<xtras_authors_menu>()) {
      ++stats_.homes;
      break;
    }
  }
  now_ = frame;
  if (world_->quit_requested()) ++stats_.quits;
  if (frame >= setup_.frames + home_limit)
    fail("the bot could not get back to the menu in " + std::to_string(home_limit) + " frames");
  check_bests(true);
  stats_.frames += frame;
  if (opt_.verbose)
    std::cout << "run " << seed_ << ": " << frame << " frames, " << os_kind_name(setup_.os) << " " << setup_.w << "x"
              << setup_.h << ", save " << setup_.save_kind << ", ended in " << world_->room_name() << "\n";
  if (driver_) driver_->finish();  // pictures still being written are finished
  driver_.reset();
  world_.reset();
  real_canvas_.reset();
  if (shared_dir_.empty()) std::filesystem::remove_all(dir_);
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << name << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--runs") {
      o.runs = std::atoi(value("--runs"));
    } else if (a == "--seed") {
      o.seed = std::strtoull(value("--seed"), nullptr, 10);
    } else if (a == "--frames") {
      o.frames = std::atol(value("--frames"));
    } else if (a == "--dir") {
      o.dir = value("--dir");
    } else if (a == "--dump") {
      // --dump FROM:TO prints the world of those frames, to see what a failure's run did.
      const std::string v = value("--dump");
      const auto colon = v.find(':');
      o.dump_from = std::atol(v.substr(0, colon).c_str());
      o.dump_to = colon == std::string::npos ? o.dump_from : std::atol(v.substr(colon + 1).c_str());
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--copies") {
      o.copies = std::atoi(value("--copies"));
      if (o.copies != 1 && o.copies != 2) {
        std::cerr << "--copies takes 1 or 2\n";
        return false;
      }
    } else {
      std::cerr << "usage: vulknogg_soak [--runs N] [--seed S] [--frames F] [--dir DIR] [--dump FROM:TO] [--trace] "
                   "[--verbose] [--copies 1|2]\n";
      return false;
    }
  }
  if (o.runs < 1 || o.frames < 1) {
    std::cerr << "--runs and --frames must be at least 1\n";
    return false;
  }
  if (o.dir.empty())
    o.dir = (std::filesystem::temp_directory_path() / ("vulknogg_soak_" + std::to_string(::getpid()))).string();
  return true;
}

// ---- Two copies on one folder ------------------------------------------------------------------------

// What the shared folder holds that must never go down: the bests, and the rubies counted with what the
// shop skins owned cost (a purchase turns rubies into a skin; nothing else lowers either).
struct FolderState {
  double best_classic = 0, best_time = 0, rubies_worth = 0;
};

FolderState read_folder(const std::string& dir) {
  const IniFile f(dir + "/savedata.ini");
  FolderState s;
  s.best_classic = save::read_count(f, save::kScore, save::kHighscoreAdventure, 0);
  s.best_time = save::read_count(f, save::kScore, save::kHighscoreTimeTrial, 0);
  s.rubies_worth = save::read_count(f, save::kShop, save::kHardCurrency, 0);
  for (int skin = save::kFirstSkin; skin <= save::kLastSkin; ++skin) {
    const SkinEntry* e = skin_entry(skin);
    if (e && e->price > kShopPriceFloor && f.read_real(save::kMakeup, save::makeup_key(skin), 0) == 1)
      s.rubies_worth += e->price;
  }
  return s;
}

// A copy of the game in a process of its own: plays one soak run on the folder and ends with 0 when it
// kept its invariants.
[[noreturn]] void run_copy(const Options& o, std::uint64_t seed, const std::string& dir) {
  std::string error;
  if (!sdl_init_libraries(false, error)) {
    std::cerr << "SOAK FAILURE: a copy could not start SDL: " << error << "\n";
    std::_Exit(1);
  }
  Stats stats;
  {
    Soak run(o, seed, stats);
    run.share_folder(dir);
    run.play();
  }
  sdl_quit_libraries();
  std::cout.flush();
  std::_Exit(stats.failures.empty() ? 0 : 1);
}

int two_copies_main(const Options& o) {
  const std::string dir = o.dir + "/two_copies";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A player with rubies to spend and bests to beat.
  std::ofstream(dir + "/savedata.ini") << "[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\n"
                                          "new_message=0\nlemonka_check=1\nhighscore_adventure=150\n"
                                          "highscore_time_trial=60\n[shop_section]\nhard_currency=900\n";
  std::mt19937_64 rng(o.seed);
  std::vector<std::string> failures;
  auto fail = [&failures](const std::string& what) {
    const std::string l = "SOAK FAILURE (two copies): " + what;
    std::cerr << l << "\n";
    failures.push_back(l);
  };
  struct Copy {
    pid_t pid = 0;
    std::uint64_t seed = 0;
    bool killed = false;
    std::chrono::steady_clock::time_point kill_at;  // for two copies in three: a moment in its first 3 s
  };
  std::array<Copy, 2> copies{};
  int started = 0, kills = 0, pictures_checked = 0;
  FolderState seen = read_folder(dir);
  std::cout.flush();
  auto check_folder = [&] {
    const FolderState now = read_folder(dir);
    if (now.best_classic < seen.best_classic)
      fail("the Classic best on disk fell from " + std::to_string(seen.best_classic) + " to " +
           std::to_string(now.best_classic));
    if (now.best_time < seen.best_time)
      fail("the Time Trial best on disk fell from " + std::to_string(seen.best_time) + " to " +
           std::to_string(now.best_time));
    if (now.rubies_worth < seen.rubies_worth)
      fail("rubies were lost: rubies and skins bought were worth " + std::to_string(seen.rubies_worth) + ", now " +
           std::to_string(now.rubies_worth));
    seen.best_classic = std::max(seen.best_classic, now.best_classic);
    seen.best_time = std::max(seen.best_time, now.best_time);
    seen.rubies_worth = std::max(seen.rubies_worth, now.rubies_worth);
    for (const char* picture : {kResultsPicture, kVictoryPicture}) {
      const std::string path = dir + "/" + picture;
      if (!std::filesystem::exists(path)) continue;
      ++pictures_checked;
      const std::string fault = testing::png_fault(path);
      if (!fault.empty()) fail(std::string(picture) + " is not a whole PNG: " + fault);
    }
  };
  for (;;) {
    bool alive = false;
    for (Copy& c : copies) {
      if (c.pid == 0 && started < o.runs) {
        c.seed = o.seed + static_cast<std::uint64_t>(started++);
        c.killed = false;
        c.kill_at = std::chrono::steady_clock::now() +
                    (rng() % 3 != 0 ? std::chrono::milliseconds(100 + rng() % 3000) : std::chrono::hours(24));
        std::cout.flush();
        std::cerr.flush();
        c.pid = ::fork();
        if (c.pid < 0) {
          fail("fork failed");
          return 1;
        }
        if (c.pid == 0) run_copy(o, c.seed, dir);
      }
      alive = alive || c.pid != 0;
    }
    if (!alive) break;
    ::usleep(static_cast<useconds_t>(2000 + rng() % 30000));
    check_folder();
    for (Copy& c : copies) {
      if (c.pid == 0) continue;
      int status = 0;
      if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
        if (!c.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
          fail("the copy with seed " + std::to_string(c.seed) + " broke an invariant or crashed; replay: "
               "vulknogg_soak --seed " + std::to_string(c.seed) + " --runs 1 --frames " + std::to_string(o.frames));
        c.pid = 0;
      } else if (!c.killed && std::chrono::steady_clock::now() >= c.kill_at) {
        // Killed at a random moment: mid-save, mid-picture or between frames.
        ::kill(c.pid, SIGKILL);
        c.killed = true;
        ++kills;
      }
    }
  }
  check_folder();
  std::filesystem::remove_all(dir);
  std::cout << "two copies: " << started << " copies run, " << kills << " killed, " << pictures_checked
            << " pictures checked, best Classic " << seen.best_classic << ", best Time Trial " << seen.best_time
            << ", rubies and skins worth " << seen.rubies_worth << "\n";
  if (!failures.empty()) {
    std::cout << failures.size() << " broken invariants:\n";
    for (const auto& f : failures) std::cout << f << "\n";
    return 1;
  }
  std::cout << "every invariant held\n";
  return 0;
}

}  // namespace

int soak_main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return 2;
  install_crash_reporting();
  if (o.copies == 2) return two_copies_main(o);
  Stats stats;
  for (int i = 0; i < o.runs; ++i) {
    Soak run(o, o.seed + static_cast<std::uint64_t>(i), stats);
    run.play();
    if ((i + 1) % 500 == 0)
      std::cout << "after " << i + 1 << " runs: " << stats.frames << " frames, " << stats.victories << " victories, "
                << stats.failures.size() << " broken invariants" << std::endl;
  }
  std::filesystem::remove_all(o.dir);
  g_crash_line[0] = 0;

  std::cout << "runs " << stats.runs << ", frames " << stats.frames << ", turns " << stats.turns << "\n";
  std::cout << "runs started: Classic " << stats.classic << ", Time Trial " << stats.time_trials << ", combat "
            << stats.combats << ", tutorial " << stats.tutorials << "\n";
  std::cout << "victories " << stats.victories << ", deaths " << stats.deaths << ", results screens " << stats.defeats
            << ", shop purchases " << stats.purchases << ", pauses " << stats.pauses << ", resets " << stats.resets
            << ", back home " << stats.homes << ", quit from the menu " << stats.quits << ", best run score "
            << stats.best_score << "\n";
  std::cout << "saves:";
  for (const auto& [k, n] : stats.saves) std::cout << " " << k << " " << n;
  std::cout << "\n";
  std::vector<std::string> never;
  for (const std::string& k : game_kinds().names())
    if (!stats.kinds.count(k)) never.push_back(k);
  std::cout << "kinds reached " << stats.kinds.size() << " of " << game_kinds().names().size() << "\n";
  if (o.runs <= 2 || std::getenv("VULKNOGG_SOAK_KINDS")) {
    for (const auto& [k, n] : stats.kinds) std::cout << "  " << k << " " << n << " frames\n";
  }
  std::cout << "kinds never reached:";
  for (const auto& k : never) std::cout << " " << k;
  std::cout << (never.empty() ? " none" : "") << "\n";
  if (!stats.failures.empty()) {
    std::cout << stats.failures.size() << " broken invariants:\n";
    for (const auto& f : stats.failures) std::cout << f << "\n";
    return 1;
  }
  std::cout << "every invariant held\n";
  return 0;
}

}  // namespace vk::soak

int main(int argc, char** argv) { return vk::soak::soak_main(argc, argv); }
