/*
 * Stands between the game and its services: each call is applied to this device's store, shown on
 * the game's own panels or banner, and passed on to a score server when one is set. The local
 * result decides what the player sees, so the game works the same with no server.
 * install_own_services puts the object into the world, and own_services finds it again for the
 * screens.
 */
#include "runend/own_services.h"

#include <ctime>

#include "platform/json.h"
#include "platform/world.h"
#include "runend/achievement_banner.h"
#include "runend/achievements_panel.h"
#include "runend/leaderboards_panel.h"

namespace vk {
namespace {

UnixTime system_time() { return static_cast<UnixTime>(std::time(nullptr)); }

// This device's store needs no network; a score server is there while it answers.
class OwnNetwork : public Network {
 public:
  explicit OwnNetwork(World& world) : world_(world) {}
  bool connected() override {
    const OwnServices* own = own_services(world_);
    // Without a server there is nothing to lose touch with, so the game counts as connected.
    return !own || !own->online() || own->online()->reachable();
  }

 private:
  World& world_;
};

}  // namespace

OwnServices::OwnServices(World& world) : world_(world), local_(world), clock_(system_time) {}

void OwnServices::log(const std::string& call, std::vector<std::string> args) {
  // With a server its services log every call, once.
  if (!server_) world_.events().add(world_.frame_number(), "service", call, std::move(args));
}

void OwnServices::sign_in() {
  log("sign_in");
  if (server_) server_->sign_in();
}

void OwnServices::post_score(const std::string& board, double score) {
  log("post_score", {json_string(board), json_number(score)});
  local_.post(board, score, now());
  if (server_) server_->post_score(board, score);
}

void OwnServices::unlock_achievement(const std::string& id) {
  log("unlock_achievement", {json_string(id)});
  // The banner follows the local store, which reports an unlock once, so repeated calls stay
  // quiet.
  if (local_.unlock(id, now())) announce(id);
  if (server_) server_->unlock_achievement(id);
}

void OwnServices::increment_achievement(const std::string& id, int steps) {
  log("increment_achievement", {json_string(id), json_number(steps)});
  if (local_.increment(id, steps, now())) announce(id);
  if (server_) server_->increment_achievement(id, steps);
}

void OwnServices::show_leaderboards() {
  log("show_leaderboards");
  if (server_) server_->show_leaderboards();
  open_leaderboards_panel(world_);
}

void OwnServices::show_achievements() {
  log("show_achievements");
  if (server_) server_->show_achievements();
  open_achievements_panel(world_);
}

void OwnServices::set_server(std::unique_ptr<GameServices> server, OnlineScores* online) {
  server_ = std::move(server);
  // Without a server the online side is dropped as well, so the screens fall back to this device's
  // boards.
  online_ = server_ ? online : nullptr;
}

void OwnServices::set_player_name(const std::string& name) {
  name_ = name;
  // The name is kept on the device even when no server is there to receive it.
  if (keep_name_) keep_name_(name);
  if (online_) online_->set_player_name(name);
}

void OwnServices::set_name_keeper(std::string name, std::function<void(const std::string&)> keep) {
  name_ = std::move(name);
  keep_name_ = std::move(keep);
}

std::optional<WatchRequest> OwnServices::take_watch_request() {
  std::optional<WatchRequest> out;
  // The swap empties watch_, so a request is handed out once and a second call gets nothing.
  out.swap(watch_);
  return out;
}

void OwnServices::announce(const std::string& id) { announce_achievement(world_, id); }

OwnServices* own_services(const World& world) {
  // Gives null when the world has no game services or has some of another kind, so callers must
  // test the result.
  return dynamic_cast<OwnServices*>(const_cast<World&>(world).services().game.get());
}

OwnServices& install_own_services(World& world) {
  auto own = std::make_unique<OwnServices>(world);
  // Taken before the move; moving the pointer hands over ownership but leaves the object in place,
  // so the reference stays good.
  OwnServices& ref = *own;
  world.services().game = std::move(own);
  world.services().network = std::make_unique<OwnNetwork>(world);
  return ref;
}

}  // namespace vk
