// The game services when a score server is configured: the rules of achievements and leaderboards
// run as they do on Android, and each leaderboard post goes to the server through a ScoreClient (a
// best board's post with the record of the run that made it). Achievements and the service's own
// screens go to a local set of services when one is given (this device's store), and are otherwise
// only logged, as every call is.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/score_client.h"
#include "platform/world.h"
#include "runend/online_scores.h"

namespace vk {

class ScoreServerServices : public GameServices, public OnlineScores {
 public:
  // `local` may be null.
  ScoreServerServices(World& world, std::unique_ptr<ScoreClient> client, std::unique_ptr<GameServices> local);

  bool available() override { return true; }
  bool signed_in() override { return true; }
  void sign_in() override;
  void post_score(const std::string& board, double score) override;
  void unlock_achievement(const std::string& id) override;
  void increment_achievement(const std::string& id, int steps) override;
  void show_leaderboards() override;
  void show_achievements() override;
  bool serves_every_platform() const override { return true; }

  // What the game's own panels read of the server.
  std::string player_id() const override { return client_->player_id(); }
  std::string player_name() const override { return name_; }
  void set_player_name(const std::string& name) override;
  bool reachable() const override { return client_->reachable(); }
  void load_board(const std::string& board) override;
  OnlineBoard board(const std::string& board) override;
  void load_record(const std::string& board, const std::string& player) override;
  FetchedRecord record() override;

  ScoreClient& client() { return *client_; }

 private:
  void log(const std::string& call, std::vector<std::string> args = {});
  // Takes in what the client has read since the last look.
  void take_reads();

  World& world_;
  std::unique_ptr<ScoreClient> client_;
  std::unique_ptr<GameServices> local_;
  std::string name_;
  std::map<std::string, OnlineBoard> boards_;
  FetchedRecord record_;
};

// A board's answer of the server (GET /api/boards/NAME), as the panel shows it; false when it is not one.
bool read_online_board(const std::string& json, OnlineBoard& out);

// The server's board for a leaderboard setting ("classic_best" is "classic"), or "" for none.
std::string server_board(const std::string& setting);

// Plays `world` with the score server at `url`: the player's identity from the save folder (made on
// first use), runs recorded as they play, and the world's game services replaced by the server's.
// `name` (may be empty) is the display name to send. False with a sentence in `error`.
bool use_score_server(World& world, const std::string& url, const std::string& name,
                      std::unique_ptr<HttpTransport> transport, std::string& error);
// The same with a client of the caller's making, given the player's identity (the page's client).
using ScoreClientMaker = std::function<std::unique_ptr<ScoreClient>(const PlayerIdentity&)>;
bool use_score_client(World& world, const std::string& name, const ScoreClientMaker& make, std::string& error);

// What the command line and the save folder's settings ask for: options given are kept as settings;
// with an address set (and the services left to their desktop default) the world plays with that
// server. True when nothing is asked or the server was set up; false with a sentence in `error`.
bool use_configured_score_server(World& world, const Options& options,
                                 const std::function<std::unique_ptr<HttpTransport>()>& make_transport,
                                 std::string& error);

}  // namespace vk
