#include "app/score_services.h"

#include "app/run_capture.h"
#include "base/globals.h"
#include "base/settings.h"
#include "platform/json.h"
#include "runend/own_services.h"

namespace vk {

std::string server_board(const std::string& setting) {
  if (setting == settings::kClassicBestBoard) return "classic";
  if (setting == settings::kTimeTrialBestBoard) return "time_trial";
  if (setting == settings::kLifetimeBombsBoard) return "lifetime_bombs";
  if (setting == settings::kVictoryProgressBoard) return "progress";
  return "";
}

ScoreServerServices::ScoreServerServices(World& world, std::unique_ptr<ScoreClient> client,
                                         std::unique_ptr<GameServices> local)
    : world_(world), client_(std::move(client)), local_(std::move(local)) {}

void ScoreServerServices::log(const std::string& call, std::vector<std::string> args) {
  world_.events().add(world_.frame_number(), "service", call, std::move(args));
}

void ScoreServerServices::sign_in() { log("sign_in"); }

void ScoreServerServices::post_score(const std::string& board, double score) {
  log("post_score", {json_string(board), json_number(score)});
  if (local_) local_->post_score(board, score);
  const std::string name = server_board(board);
  if (name.empty()) return;
  if (name == "lifetime_bombs" || name == "progress") {
    client_->post_value(name, score);
    return;
  }
  // The run just played carries its record when it is the one that made this score; otherwise the
  // client looks for the record it kept of that best.
  const int mode = name == "classic" ? 1 : 2;
  const Globals& g = static_cast<const Globals&>(world_.state());
  std::optional<RunRecord> record;
  const RunCapture* capture = RunCapture::of(world_);
  if (capture && capture->complete() && g.game_mode == mode && g.skoras == score)
    record = capture->snapshot(world_, score);
  client_->post_best(name, score, std::move(record));
}

void ScoreServerServices::unlock_achievement(const std::string& id) {
  log("unlock_achievement", {json_string(id)});
  if (local_) local_->unlock_achievement(id);
}

void ScoreServerServices::increment_achievement(const std::string& id, int steps) {
  log("increment_achievement", {json_string(id), json_number(steps)});
  if (local_) local_->increment_achievement(id, steps);
}

void ScoreServerServices::show_leaderboards() {
  log("show_leaderboards");
  if (local_) local_->show_leaderboards();
}

void ScoreServerServices::show_achievements() {
  log("show_achievements");
  if (local_) local_->show_achievements();
}

bool use_score_server(World& world, const std::string& url, const std::string& name,
                      std::unique_ptr<HttpTransport> transport, std::string& error) {
  const std::string& save_dir = world.config().save_dir;
  PlayerIdentity identity;
  if (!load_or_make_identity(save_dir, identity, error)) return false;
  RunCapture* capture = RunCapture::of(world);
  if (!capture) capture = &RunCapture::attach(world);
  auto client = std::make_unique<ThreadedScoreClient>(url, save_dir, identity, name, std::move(transport));
  auto served = std::make_unique<ScoreServerServices>(world, std::move(client), nullptr);
  // The game's own services keep this device's copy and their screens, and post to the server too.
  if (OwnServices* own = own_services(world))
    own->set_server(std::move(served), nullptr);
  else
    world.services().game = std::move(served);
  // A run that set a new best keeps its record when it ends, posted or not.
  capture->set_run_end_listener([capture](World& w) {
    auto* services = dynamic_cast<ScoreServerServices*>(w.services().game.get());
    if (OwnServices* own = own_services(w)) services = dynamic_cast<ScoreServerServices*>(own->server());
    const Globals& g = static_cast<const Globals&>(w.state());
    if (!services || (g.game_mode != 1 && g.game_mode != 2) || g.skoras <= 0 || g.skoras != g.highscoras ||
        !capture->complete())
      return;
    if (auto r = capture->snapshot(w, g.skoras))
      services->client().keep_best(g.game_mode == 1 ? "classic" : "time_trial", std::move(*r));
  });
  return true;
}

bool use_configured_score_server(World& world, const Options& options,
                                 const std::function<std::unique_ptr<HttpTransport>()>& make_transport,
                                 std::string& error) {
  const std::string& save_dir = world.config().save_dir;
  ScoreSettings settings = load_score_settings(save_dir);
  if (!options.score_server.empty() || !options.player_name.empty()) {
    if (!options.score_server.empty()) settings.url = options.score_server;
    if (!options.player_name.empty()) settings.name = options.player_name;
    if (!save_score_settings(save_dir, settings, error)) return false;
  }
  // The test modes of --services keep their own services.
  const ServiceMode mode = program_services(options);
  if (settings.url.empty() || (mode != ServiceMode::own && mode != ServiceMode::unavailable)) return true;
  return use_score_server(world, settings.url, settings.name, make_transport(), error);
}

}  // namespace vk
