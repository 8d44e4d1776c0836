// A game world for frame tests: a fresh save folder (optionally with a savedata.ini), the null canvas
// and silent audio, and helpers to start a room, step frames and feed the finger.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "app/run_capture.h"
#include "base/globals.h"
#include "base/families.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/markers.h"
#include "frontend/menu.h"
#include "platform/curl/curl_http.h"
#include "platform/ini_file.h"
#include "platform/json_read.h"
#include "platform/null_canvas.h"
#include "platform/world.h"
#include "runend/own_services.h"
#include "runend/results.h"
#include "recording_canvas.h"
#include "png_check.h"

namespace vk::testing {

inline std::string fresh_dir(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string dir = std::string(VULKNOGG_TEST_TMP) + "/" + name;
  if (info) dir += std::string("_") + info->test_suite_name() + "_" + info->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// savedata.ini texts for tests. Keys keep the order given, and the first of two equal keys wins, so
// the lines a test passes come after the defaults they are meant to add to.
inline std::string savedata(const std::string& score_lines = "", const std::string& other_sections = "") {
  return "[score_section]\n" + score_lines + other_sections;
}
// One "key=value" line, the value written as the game writes numbers.
inline std::string ini_line(const std::string& key, double value) {
  return key + "=" + IniFile::format_number(value) + "\n";
}
// A player who has finished the tutorial.
inline std::string past_tutorial(const std::string& score_lines = "", const std::string& other_sections = "") {
  return savedata("tutorial_completion=1\n" + score_lines, other_sections);
}
// A player past the tutorial with no shop tip or feature message pending, who has met a Lemonka
// (so that it neither pauses the run nor marks the HUD) unless `lemonka_check` is 0.
inline std::string played_before(const std::string& score_lines = "", int lemonka_check = 1) {
  return past_tutorial("shop_tutorial_complete=1\nnew_message=0\n" + ini_line("lemonka_check", lemonka_check) +
                       score_lines);
}

class GameWorld {
 public:
  explicit GameWorld(const std::string& savedata = "", OsKind os = OsKind::desktop, int display_w = 700,
                     int display_h = 1280, std::uint64_t seed = 7, ServiceMode services = ServiceMode::fake,
                     bool touch = false) {
    config_.os = os;
    config_.touch = touch;
    config_.display_w = display_w;
    config_.display_h = display_h;
    config_.save_dir = fresh_dir("game");
    config_.seed = seed;
    config_.seeded = true;
    if (!savedata.empty()) std::ofstream(config_.save_dir + "/savedata.ini") << savedata;
    world_ = make_game_world(config_, audio_, services);
    world_->set_canvas(&canvas_);
    driver_ = std::make_unique<FrameDriver>(*world_, canvas_);
  }
  // Loads progress as the menu does, then starts a run in the mode.
  void start_run(int game_mode) { start_game(*world_, game_mode); }
  void start_menu() { start_game(*world_, 0); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) driver_->run_one();
  }
  // Draws (and measures text) on `canvas` from now on, as a headless run does (the screen skipped,
  // surfaces drawn): a real canvas, to look at the pixels of what the game saves or to measure text as
  // the program does. It must outlive the world; call before starting a room.
  void draw_on(Canvas& canvas) {
    Options headless;
    headless.headless = true;
    world_->set_canvas(&canvas);
    driver_ = std::make_unique<FrameDriver>(*world_, canvas, headless);
  }
  World& world() { return *world_; }
  FrameDriver& driver() { return *driver_; }
  Globals& globals() { return static_cast<Globals&>(world_->state()); }
  NullCanvas& canvas() { return canvas_; }
  const std::string& save_dir() const { return config_.save_dir; }
  std::string save_path() const { return config_.save_dir + "/savedata.ini"; }
  void press(double x, double y) { queue_finger(InputEvent::Type::press, "press", x, y); }
  void move(double x, double y) { queue_finger(InputEvent::Type::move, "move", x, y); }
  void release(double x, double y) { queue_finger(InputEvent::Type::release, "release", x, y); }
  // Every finger event queued so far, as lines of an --input script (for the program to play the same).
  const std::string& finger_script() const { return finger_script_; }
  // Input goes where the player's goes: to the game, or to a board's run while one is watched.
  void key(Key k) { driver_->queue_input({InputEvent::Type::key, 0, 0, k}); }
  // A key in the next frame, and that frame run.
  void press_key(Key k) {
    key(k);
    step();
  }
  // The button the keyboard focus is on, or null.
  Instance* focused() const { return world_->focus().focused(*world_); }
  std::string focused_name() const {
    const Instance* f = focused();
    return f ? f->object_name() : "";
  }
  // Whether the focus ring, as it would be drawn now, lies wholly on the screen (its lines' full width
  // inside the view); false when no ring is drawn.
  bool focus_ring_on_screen() const {
    RecordingCanvas rec;
    world_->focus().draw(*world_, rec);
    const World& w = *world_;
    bool inside = !rec.lines.empty();
    for (const auto& l : rec.lines) {
      const double half = l.width / 2;
      for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
        inside = inside && x - half >= w.view_x() - 1e-9 && x + half <= w.view_x() + w.view_w() + 1e-9 &&
                 y - half >= w.view_y() - 1e-9 && y + half <= w.view_y() + w.view_h() + 1e-9;
    }
    return inside;
  }
  // Moves the focus with the arrow keys until it is on the first T, heading for it at each step.
  // False when the keys cannot reach it.
  template <class T>
  bool focus_on() {
    T* target = world_->first<T>();
    if (!target) return false;
    press_key(Key::down);  // the first key only shows the ring
    for (int i = 0; i < 16 && focused() != target; ++i) {
      const Instance* f = focused();
      if (!f) return false;
      const double dx = target->x - f->x, dy = target->y - f->y;
      const bool across = std::abs(dx) > std::abs(dy);
      const Key ahead = across ? (dx > 0 ? Key::right : Key::left) : (dy > 0 ? Key::down : Key::up);
      press_key(ahead);
      if (focused() == f)  // nothing that way: try the other axis
        press_key(across ? (dy > 0 ? Key::down : Key::up) : (dx > 0 ? Key::right : Key::left));
    }
    return focused() == target;
  }
  // A finger swipe in the band under the board: down, moved (dx, dy) a frame later, lifted a frame later.
  void swipe(double dx, double dy, double x = 350, double y = 1100) {
    press(x, y);
    step();
    move(x + dx, y + dy);
    step();
    release(x + dx, y + dy);
    step();
  }
  void focus_lost() { world_->queue_input({InputEvent::Type::focus_lost, 0, 0, Key::back}); }
  // A tap at (x, y): pressed in the next frame, released in the one after; both frames are run.
  void tap(double x, double y) {
    press(x, y);
    step();
    release(x, y);
    step();
  }
  // Keeps the record of every run from now on (app/run_capture.h).
  RunCapture& record_runs() { return RunCapture::attach(*world_); }
  // Plays the board until the run is over (the hero caught, the results screen up) or `max_frames` have
  // run, true when it ended. Every few frames it swipes: onto a bomb next to the hero when one is safe to
  // step on, else toward the nearest bomb, never onto a cell under a warning marker or a blast when
  // another way is free; a seeded draw breaks ties and now and then picks any way.
  bool play_until_over(int max_frames, unsigned seed) {
    std::mt19937 rng(seed);
    const auto over = [this] { return !world_->exists<Hero_object>() || world_->exists<Replay>(); };
    // Each frame is followed by a look, so that the run stops in the very frame it ends, as a post does.
    for (int i = 0; i < max_frames && !over();) {
      const int wait = 4 + static_cast<int>(rng() % 8);
      double dx = 0, dy = 0;
      choose_move(rng, dx, dy);
      press(350, 1100);
      step(), ++i;
      if (over()) break;
      move(350 + dx, 1100 + dy);
      step(), ++i;
      if (over()) break;
      release(350 + dx, 1100 + dy);
      step(), ++i;
      for (int k = 0; k < wait && !over(); ++k, ++i) step();
    }
    return over();
  }
  // The bot's swipe (dx, dy) for its next move.
  void choose_move(std::mt19937& rng, double& dx, double& dy) const {
    const Hero_object* hero = world_->first<Hero_object>();
    const double top = 332;
    const double hx = std::round((hero->x - board_left()) / 100), hy = std::round((hero->y - top) / 100);
    const Bomb* near = nullptr;
    for (const Bomb* b : world_->all<Bomb>())
      if (!near || std::hypot(b->x - hero->x, b->y - hero->y) < std::hypot(near->x - hero->x, near->y - hero->y))
        near = b;
    int best = -1;
    double best_score = 1e9;
    for (int d = 0; d < 4; ++d) {
      const int mx = d == 0 ? 1 : d == 1 ? -1 : 0, my = d == 2 ? 1 : d == 3 ? -1 : 0;
      const double cx = board_left() + std::fmod(hx + mx + 7, 7.0) * 100 + 50;
      const double cy = top + std::fmod(hy + my + 7, 7.0) * 100 + 50;
      double score = static_cast<double>(rng() % 100) / 100;
      const bool bomb = world_->at_point<Bomb>(cx, cy) != nullptr;
      if (world_->at_point<explosion_parent>(cx, cy)) score += 1000;
      if (world_->at_point<bomb_marker>(cx, cy)) score += bomb ? 50 : 100;
      if (bomb) score -= 20;
      if (near) score += std::hypot(near->x + 50 - cx, near->y + 50 - cy) / 100;
      if (rng() % 8 == 0) score -= 5;
      if (score < best_score) best = d, best_score = score;
    }
    dx = best == 0 ? 40 : best == 1 ? -40 : 0;
    dy = best == 2 ? 40 : best == 3 ? -40 : 0;
  }
  // The first launch's Classic run as a player might play it: the menu's Classic button, the tutorial's
  // five moves and its first free move, then a bot that keeps the score down (it passes by the bombs
  // worth much) until `bombs` are defused and then walks into a blast. False when the run did not end.
  bool play_first_run(unsigned seed, int bombs, int max_moves = 6000) {
    step(40);
    const Instance* classic = nullptr;
    for (Instance* i : world_->all<Instance>())
      if (std::string(i->object_name()) == "mm_start") classic = i;
    if (!classic) return false;
    tap(classic->x, classic->y);
    const std::pair<int, std::pair<int, int>> moves[] = {{150, {1, 0}}, {270, {1, 0}}, {390, {0, -1}},
                                                         {510, {1, 0}}, {630, {1, 0}}, {750, {0, 1}}};
    for (const auto& [frame, d] : moves) {
      while (world_->frames_run() < frame) step();
      swipe(d.first * 40, d.second * 40);
    }
    std::mt19937 rng(seed);
    const auto over = [this] { return !world_->exists<Hero_object>() || world_->exists<Replay>(); };
    for (int i = 0; i < max_moves && !over(); ++i) {
      const kontroleris* c = world_->first<kontroleris>();
      const bool enough = c && c->bobombs_collected + c->lemonkas_collected + c->empresses_collected >= bombs;
      double dx = 0, dy = 0;
      choose_low_scoring_move(rng, enough, dx, dy);
      swipe(dx, dy);
      step(4 + static_cast<int>(rng() % 6));
    }
    return over();
  }
  // The low-scoring bot's swipe: while `enough` is false it survives as choose_move does but passes by
  // bombs of 4 or more turns; then it heads for blasts and warning markers.
  void choose_low_scoring_move(std::mt19937& rng, bool enough, double& dx, double& dy) const {
    const Hero_object* hero = world_->first<Hero_object>();
    const double top = 332, left = board_left();
    const double hx = std::round((hero->x - left) / 100), hy = std::round((hero->y - top) / 100);
    const Bomb* near = nullptr;
    for (const Bomb* o : world_->all<Bomb>())
      if (!near || std::hypot(o->x - hero->x, o->y - hero->y) < std::hypot(near->x - hero->x, near->y - hero->y))
        near = o;
    int best = -1;
    double best_score = 1e9;
    for (int d = 0; d < 4; ++d) {
      const int mx = d == 0 ? 1 : d == 1 ? -1 : 0, my = d == 2 ? 1 : d == 3 ? -1 : 0;
      const double cx = left + std::fmod(hx + mx + 7, 7.0) * 100 + 50, cy = top + std::fmod(hy + my + 7, 7.0) * 100 + 50;
      double score = static_cast<double>(rng() % 100) / 100;
      const Bomb* bomb = world_->at_point<Bomb>(cx, cy);
      const bool blast = world_->at_point<explosion_parent>(cx, cy), marker = world_->at_point<bomb_marker>(cx, cy);
      if (!enough) {
        if (blast) score += 1000;
        if (marker) score += bomb ? 50 : 100;
        if (bomb) score += bomb->countdown >= 4 ? 4 : -20;
        if (near) score += std::hypot(near->x + 50 - cx, near->y + 50 - cy) / 100;
        if (rng() % 8 == 0) score -= 5;
      } else {
        if (blast) score -= 1000;
        if (marker) score -= 100;
        if (bomb) score += 40;
      }
      if (score < best_score) best = d, best_score = score;
    }
    dx = best == 0 ? 40 : best == 1 ? -40 : 0;
    dy = best == 2 ? 40 : best == 3 ? -40 : 0;
  }
  double board_left() const {
    const kontroleris* c = world_->first<kontroleris>();
    return c ? c->pradziax : 0;
  }
  // Where two texts part, with a little of each around it (for failures of long dump lines).
  static std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n  " + a.substr(from, 300) + "\n  " + b.substr(from, 300);
  }
  // A dump line without what a replay cannot share with the run it plays again: the frame numbers,
  // the events and the canvas's surface numbers.
  static std::string comparable_dump(const std::string& line) {
    std::string s = line;
    const auto events = s.find("], \"events\": [");
    if (events != std::string::npos) {
      auto end = s.rfind("], \"focus\": ");
      if (end == std::string::npos || end < events) end = s.rfind("]}");
      s.erase(events + 1, end + 1 - (events + 1));
    }
    s = std::regex_replace(s, std::regex("\"frame\": -?[0-9]+"), "\"frame\": 0");
    return std::regex_replace(s, std::regex("\"surf\": [0-9]+"), "\"surf\": 0");
  }
  // A number of savedata.ini as the file holds it now, or `fallback` when the key is not there.
  double stored(const char* section, const std::string& key, double fallback = -1) const {
    return IniFile(save_path()).read_real(section, key, fallback);
  }
  // Another writer (a second copy of the game) changes one number of savedata.ini behind this one.
  void store_elsewhere(const char* section, const std::string& key, double value) const {
    IniFile f(save_path());
    f.write_real(section, key, value);
  }
  std::string file_text() const {
    std::ifstream in(save_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool played(const std::string& sound) const { return sound_count(sound) > 0; }
  // The events of one kind ("service", "url", "message", "room", ...), in order.
  std::vector<Event> events_of(const std::string& kind) const {
    std::vector<Event> out;
    for (const auto& e : world_->events().all())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  int sound_count(const std::string& sound) const {
    int n = 0;
    for (const auto& e : world_->events().all())
      if (e.kind == "sound" && e.name == sound) ++n;
    return n;
  }

 private:
  WorldConfig config_;
  NullAudioBackend audio_;
  NullCanvas canvas_;
  std::unique_ptr<World> world_;
  std::unique_ptr<FrameDriver> driver_;
  std::string finger_script_;

  void queue_finger(InputEvent::Type type, const char* name, double x, double y) {
    char line[96];
    std::snprintf(line, sizeof line, "%ld %s %.17g %.17g\n", world_->frames_run(), name, x, y);
    finger_script_ += line;
    driver_->queue_input({type, x, y, Key::back});
  }
};

// The game's own services of a world (ServiceMode::own) dated `now` from here on.
inline OwnServices& set_services_clock(GameWorld& game, UnixTime now) {
  OwnServices* own = own_services(game.world());
  if (!own) throw std::logic_error("the world does not play with the game's own services");
  own->set_clock([now] { return now; });
  return *own;
}

// A score server as the game's own panels see it, answering what a test sets; every ask is counted.
class FakeOnline : public GameServices, public OnlineScores {
 public:
  bool available() override { return true; }
  bool signed_in() override { return true; }
  void sign_in() override {}
  void post_score(const std::string& board, double score) override { posts.emplace_back(board, score); }
  void unlock_achievement(const std::string&) override {}
  void increment_achievement(const std::string&, int) override {}
  void show_leaderboards() override {}
  void show_achievements() override {}
  std::string player_id() const override { return id; }
  std::string player_name() const override { return name; }
  void set_player_name(const std::string& n) override { name = n; }
  bool reachable() const override { return up; }
  void load_board(const std::string& board) override { boards_asked.push_back(board); }
  OnlineBoard board(const std::string& board) override {
    auto it = boards.find(board);
    return it == boards.end() ? board_in(OnlineBoard::State::loading) : it->second;
  }
  static OnlineBoard board_in(OnlineBoard::State state) {
    OnlineBoard b;
    b.state = state;
    return b;
  }
  void load_record(const std::string& board, const std::string& player) override {
    records_asked.push_back(board + "/" + player);
    the_record.state = FetchedRecord::State::loading;
    the_record.board = board;
    the_record.player = player;
  }
  FetchedRecord record() override { return the_record; }

  std::string id = "me", name;
  bool up = true;
  std::map<std::string, OnlineBoard> boards;
  FetchedRecord the_record;
  std::vector<std::string> boards_asked, records_asked;
  std::vector<std::pair<std::string, double>> posts;
};

// Gives a world playing with the game's own services a fake server; the world keeps it.
inline FakeOnline& attach_fake_online(GameWorld& game) {
  auto fake = std::make_unique<FakeOnline>();
  FakeOnline& ref = *fake;
  OwnServices* own = own_services(game.world());
  if (!own) throw std::logic_error("the world does not play with the game's own services");
  own->set_server(std::move(fake), &ref);
  return ref;
}

// An entry of a server's board.
inline OnlineEntry online_entry(std::int64_t rank, const std::string& name, double score,
                                const std::string& player = "") {
  return {rank, name, player.empty() ? "p" + std::to_string(rank) : player, "2025-03-12T10:00:00Z", score};
}

// ---- The score server, for the tests that play with it -------------------------------------------

// A record's inputs as lines of an --input script, so that the program plays the same fingers.
inline std::string script_of(const RunRecord& r) {
  std::string out;
  for (const RecordedInput& in : r.inputs) {
    const InputEvent& e = in.event;
    char line[128];
    const char* kind = e.type == InputEvent::Type::press ? "press" : e.type == InputEvent::Type::move ? "move" : "release";
    if (e.type == InputEvent::Type::key || e.type == InputEvent::Type::focus_lost ||
        e.type == InputEvent::Type::focus_gained)
      continue;
    std::snprintf(line, sizeof line, "%d %s %.17g %.17g\n", in.frame, kind, e.x, e.y);
    out += line;
  }
  return out;
}

// The inputs of a Classic (or Time Trial) run the bot plays in process from a save, as a script.
inline std::string bot_script(const std::string& save, int mode, std::uint64_t seed, unsigned bot_seed) {
  GameWorld game(save, OsKind::desktop, 700, 1280, seed);
  game.record_runs();
  game.start_run(mode);
  game.play_until_over(20000, bot_seed);
  auto r = RunCapture::of(game.world())->snapshot(game.world(), game.globals().skoras);
  return r ? script_of(*r) : "";
}

inline std::string file_text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A free TCP port on 127.0.0.1 (free when asked; a test binds it soon after).
inline int free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Runs a program with its output in files of `dir`; returns its process id (0 when it could not start).
inline pid_t spawn(const std::vector<std::string>& argv, const std::string& dir, const std::string& name) {
  const std::string out = dir + "/" + name + "_out.txt", err = dir + "/" + name + "_err.txt";
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only what is safe between fork and exec.
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(out_fd);
  ::close(err_fd);
  return pid < 0 ? 0 : pid;
}

// vulknogg-server on 127.0.0.1, any free port, until the object goes (or kill9()).
class ServerProcess {
 public:
  ServerProcess(const std::string& db, const std::string& dir, std::vector<std::string> extra = {}) : dir_(dir) {
    std::vector<std::string> argv = {VULKNOGG_SERVER_BINARY, "--db", db, "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    pid_ = spawn(argv, dir, "server");
    const std::string key = "listening on ";
    for (int i = 0; i < 400 && pid_ && url_.empty(); ++i) {
      const std::string out = file_text_of(dir + "/server_out.txt");
      const auto at = out.find(key);
      const auto end = at == std::string::npos ? at : out.find('\n', at);
      if (end != std::string::npos) {
        url_ = out.substr(at + key.size(), end - at - key.size());
        if (!url_.empty() && url_.back() == '/') url_.pop_back();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  ~ServerProcess() {
    if (!pid_) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  const std::string& url() const { return url_; }
  std::string errors() const { return file_text_of(dir_ + "/server_err.txt"); }
  void kill9() {
    if (!pid_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  std::string dir_, url_;
  pid_t pid_ = 0;
};

// A throwaway PostgreSQL cluster in a folder of its own on a free port, made with initdb and run with
// pg_ctl (as the user nobody when the tests run as root, since PostgreSQL refuses root).
class PostgresCluster {
 public:
  // The folder of PostgreSQL's programs, or "" when PostgreSQL is not installed.
  static std::string bin_dir() {
    std::error_code ec;
    std::string best;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      if (std::filesystem::exists(e.path() / "bin" / "initdb") && e.path().string() > best) best = e.path().string();
    return best.empty() ? "" : best + "/bin";
  }
  explicit PostgresCluster(const std::string& dir) : dir_(dir + "/pg") {
    const std::string bin = bin_dir();
    if (bin.empty()) return;
    std::filesystem::create_directories(dir_);
    const bool root = ::geteuid() == 0;
    if (root && std::system(("chown -R nobody:nogroup " + dir_).c_str()) != 0) return;
    as_user_ = root ? "runuser -u nobody -- " : "";
    port_ = free_port();
    // The socket's path must be short (at most 107 bytes): a folder of its own under /tmp.
    std::string sockets = "/tmp/vk-pg-XXXXXX";
    if (!::mkdtemp(sockets.data()) || (root && std::system(("chown nobody:nogroup " + sockets).c_str()) != 0)) return;
    sockets_ = sockets;
    const std::string log = dir_ + "/log.txt";
    if (run(bin + "/initdb -D " + dir_ + "/data -U vulknogg -A trust --no-sync >" + dir_ + "/initdb.txt 2>&1") != 0) return;
    started_ = run(bin + "/pg_ctl -D " + dir_ + "/data -l " + log + " -w -t 60 -o \"-p " + std::to_string(port_) +
                   " -k " + sockets_ + " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300\" start >" +
                   dir_ + "/pg_ctl.txt 2>&1") == 0;
  }
  ~PostgresCluster() {
    if (started_) run(bin_dir() + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    if (!sockets_.empty()) std::filesystem::remove_all(sockets_, ec);
  }
  bool started() const { return started_; }
  std::string url() const { return "postgresql://vulknogg@127.0.0.1:" + std::to_string(port_) + "/postgres"; }
  std::string why_not() const { return file_text_of(dir_ + "/initdb.txt") + file_text_of(dir_ + "/pg_ctl.txt"); }

 private:
  int run(const std::string& command) const { return std::system((as_user_ + command).c_str()); }
  std::string dir_, as_user_, sockets_;
  int port_ = 0;
  bool started_ = false;
};

// One HTTP request to a server; the answer's status is 0 when none came.
inline HttpAnswer http(const std::string& method, const std::string& url, const std::string& body = "") {
  HttpRequest r;
  r.method = method;
  r.url = url;
  r.body = body;
  return make_curl_transport()->send(r);
}

inline JsonValue json_of(const std::string& text) {
  JsonValue v;
  std::string error;
  parse_json(text, v, error);
  return v;
}

// The lines of player.ini: {id, secret}.
inline std::pair<std::string, std::string> identity_in(const std::string& save_dir) {
  const std::string text = file_text_of(save_dir + "/player.ini");
  const auto value = [&](const std::string& key) {
    const auto at = text.find(key + "=");
    return at == std::string::npos ? "" : text.substr(at + key.size() + 1, text.find('\n', at) - at - key.size() - 1);
  };
  return {value("id"), value("secret")};
}

}  // namespace vk::testing
