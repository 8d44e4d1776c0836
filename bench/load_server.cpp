// The score server under load on loopback: many players (200 by default) post verified runs at once for
// a bounded time; half way the server is killed with SIGKILL and started again on the same database.
// Prints the accepted posts a second, the replay checks a second per core of the server's processor
// time, and the 99th percentile of the answer times; then checks that every accepted post is on the
// board, those before the kill included, and exits non-zero when one is missing.
//
//   build/bench/load_server [--players N] [--seconds S] [--db sqlite:PATH|postgresql://...]
//                           [--server PATH] [--runs N]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "app/player_identity.h"
#include "app/run_capture.h"
#include "base/families.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/markers.h"
#include "platform/curl/curl_http.h"
#include "platform/json_read.h"
#include "platform/null_canvas.h"
#include "runend/results.h"
#include "tests/fixture/bot_move.h"

namespace vk::bench {
namespace {

using Clock = std::chrono::steady_clock;

// ---- Runs to post: a bot plays Classic runs in process and keeps their records ----

void swipe(World& w, FrameDriver& d, double dx, double dy) {
  // Press, move and release each get a frame of their own, so one swipe costs three frames, which
  // play_one adds to its count.
  w.queue_input({InputEvent::Type::press, 350, 1100, Key::back});
  d.run_one();
  w.queue_input({InputEvent::Type::move, 350 + dx, 1100 + dy, Key::back});
  d.run_one();
  w.queue_input({InputEvent::Type::release, 350 + dx, 1100 + dy, Key::back});
  d.run_one();
}

// Plays one run without sound or picture and returns its record as text, or an empty string when
// the capture has no snapshot to give. main skips the empty ones.
std::string play_one(unsigned seed, const std::string& dir) {
  WorldConfig config;
  config.save_dir = dir + "/run" + std::to_string(seed);
  // Each seed has its own save folder, so no run starts from the progress that another one left.
  std::filesystem::create_directories(config.save_dir);
  std::ofstream(config.save_dir + "/savedata.ini")
      << "[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\nlemonka_check=1\n"
         "highscore_adventure=100\n";
  config.seed = seed;
  config.seeded = true;
  NullAudioBackend audio;
  NullCanvas canvas;
  auto world = make_game_world(config, audio, ServiceMode::unavailable);
  world->set_canvas(&canvas);
  // Attached before start_game, so that the capture is in place when the run begins.
  RunCapture& capture = RunCapture::attach(*world);
  FrameDriver driver(*world, canvas);
  start_game(*world, 1);
  // The world and the bot's generator take the same seed, so one number fixes both sides of the
  // run.
  std::mt19937 rng(seed);
  // The run counts as over when the hero is gone or the Replay object of the results has appeared.
  const auto over = [&] { return !world->exists<Hero_object>() || world->exists<Replay>(); };
  // Caps the run at about 20000 frames. The step of 3 stands for the frames of the swipe, and the
  // inner loop adds the frames it waits.
  for (int i = 0; i < 20000 && !over(); i += 3) {
    double dx = 0, dy = 0;
    bot_move(*world, rng, dx, dy);
    swipe(*world, driver, dx, dy);
    // Waits 4 to 11 frames between swipes and stops early when the run ends.
    for (int k = 4 + static_cast<int>(rng() % 8); k > 0 && !over(); --k, ++i) driver.run_one();
  }
  const auto r = capture.snapshot(*world, static_cast<const Globals&>(world->state()).skoras);
  return r ? write_record(*r) : "";
}

// ---- The server ----

std::string scratch_dir() {
  // Prefers the memory file system when it is writable. The process number keeps two load tests on
  // one machine apart.
  const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
  return base + "/vulknogg-load-" + std::to_string(::getpid());
}

// One server process at a time. The binary, database and folder stay the same across a restart,
// while start() sets a new pid and url; using the same database is what lets the test see whether
// accepted posts survive.
struct Server {
  std::string binary, db, dir;
  pid_t pid = 0;
  std::string url;

  // Forks the server and then polls its output file for the address it prints. Port 0 lets the
  // system choose a free port, so the address can differ after a restart and must be read again.
  bool start() {
    const std::string out = dir + "/server_out.txt";
    // The address printed by an earlier start must not be taken for the new one, so the old output
    // goes first.
    std::filesystem::remove(out);
    // The replays' save folders in a folder of the test's own (in memory, as the server's default is),
    // since a killed server cannot remove its own.
    const std::string scratch = scratch_dir();
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Appended to, unlike the output, so the messages of both starts stay in one file.
    const int err_fd = ::open((dir + "/server_err.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The path strings are built before this point, because the child of a threaded process must
    // not allocate memory: another thread may have held the allocator's lock at the fork.
    pid = ::fork();
    if (pid == 0) {
      // Only what is safe between fork and exec: the players' threads go on in the parent.
      ::dup2(out_fd, 1);
      ::dup2(err_fd, 2);
      ::execl(binary.c_str(), binary.c_str(), "--db", db.c_str(), "--listen", "127.0.0.1:0", "--player-posts", "100000",
              "--address-requests", "100000000", "--scratch", scratch.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out_fd);
    ::close(err_fd);
    // Up to 200 looks with 50 ms between them, so the server has about ten seconds to print its
    // address.
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(out);
      std::string line;
      if (std::getline(in, line)) {
        const auto at = line.find("http://");
        if (at != std::string::npos) {
          url = line.substr(at);
          // The request paths begin with a slash of their own, so a closing one is dropped here.
          if (!url.empty() && url.back() == '/') url.pop_back();
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The server's processor time so far, in seconds.
  double cpu_seconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so counting starts after the last closing bracket.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    // The text after the bracket begins with field 3; user time is field 14 and system time field
    // 15, both in clock ticks.
    for (int i = 3; fields >> f; ++i) {
      if (i == 14) utime = std::atof(f.c_str());
      if (i == 15) {
        stime = std::atof(f.c_str());
        break;
      }
    }
    // At 100 ticks a second, 250 user and 50 system ticks give 3 seconds.
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  // Waiting after the signal makes sure that the process is gone, and reaps it, before start()
  // runs another on the same database.
  void kill9() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  void stop() {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
};

// ---- The players ----

struct Player {
  // Fresh random names for each test, so a database kept from an earlier one holds no scores of
  // these players.
  std::string id = random_hex(16), secret = random_hex(32);
  // Stays -1 until a post is accepted; missing() passes over such a player because nothing is owed
  // to it.
  double accepted_best = -1;         // the highest score the server took (answered 200)
  double accepted_before_kill = -1;  // the same, among answers that came before the kill
  std::vector<double> posted;        // every score sent
};

// What the player threads share with main. The mutex covers the address, the answer times and the
// counters while the players run; the two flags are atomic because they are also read outside it.
struct Shared {
  std::mutex mutex;
  std::string url;
  std::atomic<bool> stop{false};
  std::atomic<bool> killed{false};
  std::vector<double> latencies_ms;
  long accepted = 0, refused = 0, failed = 0, retried = 0;
};

// One player's thread: it posts one run after another until stop is set, which is looked at only
// between posts, so a post under way is finished first.
void play_loop(Player& p, int index, const std::vector<std::pair<std::string, double>>& runs, Shared& s) {
  auto http = make_curl_transport();
  // Players start at different runs, so the server does not get the same replay from all of them
  // at once.
  std::size_t next = static_cast<std::size_t>(index) % runs.size();
  while (!s.stop) {
    const auto& [record, score] = runs[next];
    // The record is a JSON object; dropping its opening brace lets its fields continue the object
    // begun here.
    const std::string body = "{\"player\": \"" + p.id + "\", \"secret\": \"" + p.secret + "\", \"board\": \"classic\", " +
                             record.substr(1);
    std::string url;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      url = s.url;
      // Noted before sending, because the server may store a score and be killed before its answer
      // arrives. missing() must still recognise that score.
      p.posted.push_back(score);
    }
    // Read before sending and again under the lock once the answer is in. main sets the flag and
    // kills the server while holding that lock, so an answer counted as before the kill really
    // came before it.
    const bool before_kill = !s.killed;
    const auto t0 = Clock::now();
    const HttpAnswer a = http->send({"POST", url + "/api/runs", body, 60, nullptr});
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (a.status == 0) {
      // The server is down (killed): the same post goes again once it is back.
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.retried;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // Only answered posts get here, so the time of a failed connection does not enter the
    // percentiles.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.latencies_ms.push_back(ms);
    if (a.status == 200) {
      ++s.accepted;
      p.accepted_best = std::max(p.accepted_best, score);
      if (before_kill && !s.killed) p.accepted_before_kill = std::max(p.accepted_before_kill, score);
    } else if (a.status == 422) {
      // A 422 is kept apart from the other failures: main counts it as a replay check, and it does
      // not make the test fail.
      ++s.refused;
    } else {
      ++s.failed;
    }
    next = (next + 1) % runs.size();
  }
}

// The player's score on the Classic board, -1 when absent.
double board_score(HttpTransport& http, const std::string& url, const std::string& id) {
  // Asks for the part of the board around this player. A failed request or unreadable answer gives
  // -2, which is below every accepted score and so counts as missing, like -1.
  const HttpAnswer a = http.send({"GET", url + "/api/boards/classic?limit=1&around=" + id, "", 30, nullptr});
  JsonValue v;
  std::string error;
  if (a.status != 200 || !parse_json(a.body, v, error)) return -2;
  const JsonValue* p = v.get("player");
  return p && p->is_object() ? p->get("score")->number : -1;
}

// How many players' accepted best is missing from the board.
int missing(const std::vector<Player>& players, const std::string& url, bool before_kill) {
  auto http = make_curl_transport();
  int lost = 0;
  for (const Player& p : players) {
    const double want = before_kill ? p.accepted_before_kill : p.accepted_best;
    if (want < 0) continue;
    const double have = board_score(*http, url, p.id);
    // The board may hold more than the accepted best, but only a score this player sent. With 300
    // accepted and 420 sent but never answered, 420 passes and 410 does not.
    const bool posted = std::find(p.posted.begin(), p.posted.end(), have) != p.posted.end();
    if (have < want || !posted) {
      ++lost;
      std::fprintf(stderr, "player %s: accepted %g, the board has %g\n", p.id.c_str(), want, have);
    }
  }
  return lost;
}

}  // namespace
}  // namespace vk::bench

// Prepares the runs, loads the server for half the time, kills and restarts it, checks the board,
// loads it for the other half and checks again. The runs are played before the clock starts, so
// their cost is not part of the load.
int main(int argc, char** argv) {
  using namespace vk::bench;
  int players_n = 200, seconds = 20, runs_n = 24;
  std::string db, server_binary =
                      (std::filesystem::path(argv[0]).parent_path() / "vulknogg-server").string();
  // Options are read in pairs of name and value; an unknown name is passed over with its value,
  // and so is a last name without one.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--players") players_n = std::max(1, std::atoi(v.c_str()));
    // At least 2 seconds, so that each half lasts a second or more.
    if (a == "--seconds") seconds = std::max(2, std::atoi(v.c_str()));
    if (a == "--runs") runs_n = std::max(1, std::atoi(v.c_str()));
    if (a == "--db") db = v;
    if (a == "--server") server_binary = v;
  }
  const std::string dir = (std::filesystem::temp_directory_path() / ("vulknogg-load-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  // This is the same folder as dir when /dev/shm is not writable; creating or removing it twice
  // does no harm.
  std::filesystem::create_directories(scratch_dir());
  if (db.empty()) db = "sqlite:" + dir + "/scores.db";
  // Without this, writing to a connection that the killed server has closed could end the whole
  // test; now the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);

  std::printf("load_server: %d players, %d seconds, %s\n", players_n, seconds, db.c_str());
  std::vector<std::pair<std::string, double>> runs;
  long frames = 0;
  // The seeds always run from 1, so the same build posts the same set of runs each time. A record
  // that cannot be read back is left out.
  for (int seed = 1; seed <= runs_n; ++seed) {
    const std::string r = play_one(static_cast<unsigned>(seed), dir);
    vk::RunRecord rec;
    std::string error;
    if (r.empty() || !vk::read_record(r, rec, error)) continue;
    runs.emplace_back(r, rec.score);
    frames += rec.frames;
  }
  std::printf("  %zu runs to post, %ld frames each on average\n", runs.size(), frames / static_cast<long>(runs.size()));

  Server server{server_binary, db, dir, 0, ""};
  if (!server.start()) {
    std::fprintf(stderr, "load_server: the server did not start (%s)\n", server_binary.c_str());
    return 1;
  }
  Shared shared;
  shared.url = server.url;
  // Sized once and not resized afterwards, because each thread keeps a reference to its element.
  std::vector<Player> players(static_cast<std::size_t>(players_n));
  std::vector<std::thread> threads;
  const auto t0 = Clock::now();
  for (int i = 0; i < players_n; ++i)
    threads.emplace_back(play_loop, std::ref(players[static_cast<std::size_t>(i)]), i, std::cref(runs), std::ref(shared));

  std::this_thread::sleep_for(std::chrono::seconds(seconds / 2));
  // Taken before the kill, since the process's entry in /proc goes with it. The restarted server
  // counts from zero, and its time is added at the end.
  double cpu = server.cpu_seconds();
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    // Flag and kill happen under one lock, so no player can record an answer between the two.
    shared.killed = true;
    server.kill9();
  }
  const auto killed_at = Clock::now();
  if (!server.start()) {
    std::fprintf(stderr, "load_server: the server did not start again\n");
    return 1;
  }
  const double gap = std::chrono::duration<double>(Clock::now() - killed_at).count();
  // Checked while the players still have the old address, so that new posts to the restarted
  // server do not cover up a score lost in the kill.
  int lost = missing(players, server.url, true);
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    // From here on, the waiting players reach the new server and send their unanswered posts
    // again.
    shared.url = server.url;
  }
  // The rest of the time, so odd numbers lose nothing: 7 seconds are split into 3 and 4.
  std::this_thread::sleep_for(std::chrono::seconds(seconds - seconds / 2));
  shared.stop = true;
  // All threads must have ended before the final check, so that each accepted answer is already in
  // its player's record.
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
  // Read before the last board check, which would add its own work to the figure, and before
  // stop(), after which there is nothing to read.
  cpu += server.cpu_seconds();
  lost += missing(players, server.url, false);
  server.stop();

  std::vector<double> lat = shared.latencies_ms;
  std::sort(lat.begin(), lat.end());
  // The index is cut to a whole number and kept inside the list: 250 times give 247.5, so entry
  // 247 of the sorted list is shown.
  const double p99 = lat.empty() ? 0 : lat[std::min(lat.size() - 1, static_cast<std::size_t>(0.99 * lat.size()))];
  const double p50 = lat.empty() ? 0 : lat[lat.size() / 2];
  // Accepted and refused posts both count as checked replays; failed ones are left out.
  const long replays = shared.accepted + shared.refused;
  std::printf("  %.1f s of load, the server killed and back in %.2f s half way\n", elapsed, gap);
  std::printf("  posts accepted: %ld (%.1f a second); refused: %ld; failed: %ld; sent again after the kill: %ld\n",
              shared.accepted, static_cast<double>(shared.accepted) / elapsed, shared.refused, shared.failed,
              shared.retried);
  std::printf("  replay checks: %.1f a second per core (%ld in %.1f s of the server's processor time; %u cores)\n",
              static_cast<double>(replays) / std::max(0.001, cpu), replays, cpu, std::thread::hardware_concurrency());
  std::printf("  answer time: median %.1f ms, 99th percentile %.1f ms\n", p50, p99);
  std::printf("  accepted posts missing from the board: %d\n", lost);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::remove_all(scratch_dir(), ec);
  // Success needs every accepted score found and no failed post; refused posts and those sent
  // again do not count against it.
  return lost == 0 && shared.failed == 0 ? 0 : 1;
}
