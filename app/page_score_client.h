// The page's score client: what the desktop's thread does (app/score_client.h), done between frames on
// the page's one thread. Posts are handed over and written to the outbox in the save folder (the
// page's IndexedDB folder); `pump`, called after the frames of each animation frame, sends one request
// at a time with fetch and takes in its answer when it has come, so that nothing waits. A post that
// cannot be sent stays in the outbox and goes at the next chance, in this visit or the next.
//
// The page talks to the address it was served from when vulknogg-server served it, and first asks it
// for /healthz: an address that answers otherwise sends nothing and keeps its posts, and its reads fail
// at once (the panels then show this device's boards).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/score_client.h"

namespace vk {

class PageScoreClient : public ScoreClient {
 public:
  // `now` gives seconds on a steady clock (tests set their own).
  PageScoreClient(std::string url, std::string save_dir, PlayerIdentity identity, std::string name,
                  std::unique_ptr<AsyncHttp> http, std::function<double()> now = {});

  void post_best(const std::string& board, double score, std::optional<RunRecord> record) override;
  void keep_best(const std::string& board, RunRecord record) override;
  void post_value(const std::string& board, double value) override;
  std::vector<ScoreAnswer> take_answers() override;
  void fetch(const std::string& key, const std::string& path) override;
  std::vector<Fetched> take_fetched() override;
  void set_name(const std::string& name) override;
  bool reachable() const override { return reachable_; }
  std::string player_id() const override { return identity_.id; }

  // Takes in the answer of the request on its way, if it came, and starts the next one that is due.
  void pump();
  // Whether the outbox is empty and no name waits to go.
  bool idle() const;
  // The address answered /healthz as the score server does (false until it has).
  bool server_found() const { return health_ == Health::found; }

 private:
  enum class Health { unknown, found, absent };
  enum class Sent { none, health, name, post, read };
  // The posts handed over since the last pump, into the outbox (records are written here, not in the
  // frame that handed them over).
  void take_jobs();
  void take_answer(Sent what, const HttpAnswer& a);
  void start_next();
  void start(Sent what, const HttpRequest& request);
  void back_off();

  const std::string url_, save_dir_;
  PlayerIdentity identity_;
  std::string name_;
  std::unique_ptr<AsyncHttp> http_;
  std::function<double()> now_;

  std::vector<ScoreJob> jobs_;
  std::vector<OutboxEntry> outbox_;
  std::vector<std::pair<std::string, std::string>> fetches_;  // key, path
  std::vector<Fetched> fetched_;
  std::vector<ScoreAnswer> answers_;
  std::map<std::string, double> sent_best_;
  Health health_ = Health::unknown;
  Sent sent_ = Sent::none;
  int request_ = 0;
  std::string read_key_, name_sending_;
  bool reachable_ = true;
  int retry_ = 0;
  double next_try_ = 0;
};

}  // namespace vk
