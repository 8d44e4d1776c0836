// The game's own game services, the default on the desktop and on the page: the rules of
// achievements and leaderboards run as they do on an Android phone, with this device's store
// (runend/local_scores.h) in place of the platform's account and the game's own panels in place of its
// screens. When a score server is set, every post also goes to it (through `server`) and the
// leaderboards panel shows its boards; the local copy is kept all the same.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"
#include "runend/local_scores.h"
#include "runend/online_scores.h"

namespace vk {

class World;

// A board's run the player asked to watch (its record as the server sent it).
struct WatchRequest {
  std::string record;  // JSON
  std::string board;   // the server's board name
  std::string name;    // whose run it is
  double score = 0;
};

class OwnServices : public GameServices {
 public:
  using Clock = std::function<UnixTime()>;
  explicit OwnServices(World& world);

  bool available() override { return true; }
  bool signed_in() override { return true; }
  void sign_in() override;
  void post_score(const std::string& board, double score) override;
  void unlock_achievement(const std::string& id) override;
  void increment_achievement(const std::string& id, int steps) override;
  void show_leaderboards() override;
  void show_achievements() override;
  bool serves_every_platform() const override { return true; }

  // Every post and achievement also goes to `server`, whose boards `online` answers (both the same
  // object, which logs the calls from then on).
  void set_server(std::unique_ptr<GameServices> server, OnlineScores* online);
  OnlineScores* online() const { return online_; }
  GameServices* server() const { return server_.get(); }
  LocalScores& local() { return local_; }
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  UnixTime now() const { return clock_(); }

  // The display name (empty: none chosen). Setting it keeps it through `keep` (the app's settings),
  // and sends it to the server when there is one.
  const std::string& player_name() const { return name_; }
  void set_player_name(const std::string& name);
  void set_name_keeper(std::string name, std::function<void(const std::string&)> keep);
  // The name as the settings hold it now (the command line may have just set it).
  void set_known_name(std::string name) { name_ = std::move(name); }

  void request_watch(WatchRequest request) { watch_ = std::move(request); }
  std::optional<WatchRequest> take_watch_request();
  // Why the run asked for could not be played here (the panel says it, once).
  void watch_failed(const std::string& why) { watch_failure_ = why; }
  std::string take_watch_failure() {
    std::string out;
    out.swap(watch_failure_);
    return out;
  }

 private:
  void log(const std::string& call, std::vector<std::string> args = {});
  void announce(const std::string& id);

  World& world_;
  LocalScores local_;
  Clock clock_;
  std::unique_ptr<GameServices> server_;
  OnlineScores* online_ = nullptr;
  std::string name_;
  std::function<void(const std::string&)> keep_name_;
  std::optional<WatchRequest> watch_;
  std::string watch_failure_;
};

// The world's own services, or null when it plays with others (a test mode, a phone's platform).
OwnServices* own_services(const World& world);
// Puts the game's own services and their network in place of the world's (the network is there as
// long as no server is set, since this device's store needs none; with a server, while it answers).
OwnServices& install_own_services(World& world);

}  // namespace vk
