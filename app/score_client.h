// The game's side of the score server: what it posts, and the thread that posts it.
//
// The frame thread only hands a post over (a record is moved, never copied or written there); a thread
// of the client's own writes it to the outbox in the save folder (outbox.jsonl, bounded), sends what the
// outbox holds in order, and takes out what the server answered. A post that cannot be sent (no
// network, no server, the server busy) stays in the outbox and goes at the next chance, in this run of
// the game or the next. The client also keeps the record of this device's best run of each mode
// (best_classic.json, best_time_trial.json), so that a later post of that best (from the menu) carries
// the run that made it.
//
// A page, with no threads, does the same with fetch on its main loop (app/page_score_client.h):
// ScoreClient is the interface the game's services talk to.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/player_identity.h"
#include "app/run_record.h"
#include "platform/http.h"

namespace vk {

// What the server answered to one read (a board, a record), by the key it was asked with.
struct Fetched {
  std::string key;
  int status = 0;  // 0: no answer came
  std::string body;
};

// What the server said to one post, for the boards to show.
struct ScoreAnswer {
  std::string board;
  bool accepted = false;
  double score = 0;
  long long rank = 0;
  std::string error;  // the server's reason when it refused
};

class ScoreClient {
 public:
  virtual ~ScoreClient() = default;
  // A best board's score: with the run's record when the run that made it is the one just played, else
  // the client attaches the stored record of that best (a post nothing can verify is not sent).
  virtual void post_best(const std::string& board, double score, std::optional<RunRecord> record) = 0;
  // Keeps `record` as this device's best run on a best board (when it is above the one kept), unposted:
  // a run that ends in a victory below the top ranks posts nothing, and a later post of its best needs it.
  virtual void keep_best(const std::string& board, RunRecord record) = 0;
  // The lifetime bombs or progress value.
  virtual void post_value(const std::string& board, double value) = 0;
  // The answers that came since the last call.
  virtual std::vector<ScoreAnswer> take_answers() = 0;
  // A read of `path` (a GET of the server's API) in the background; its answer comes back under `key`.
  virtual void fetch(const std::string& key, const std::string& path) = 0;
  virtual std::vector<Fetched> take_fetched() = 0;
  // A new display name to send (and to send again at the next chance, until the server has it).
  virtual void set_name(const std::string& name) = 0;
  // False once a request got no answer at all, until one is answered again.
  virtual bool reachable() const = 0;
  virtual std::string player_id() const = 0;
};

// One request waiting in the outbox.
struct OutboxEntry {
  std::string method = "POST", path = "/api/runs";
  std::string board;  // for joining reports and dropping old ones
  double score = 0;
  int runs = 1;
  std::string body;
};

inline constexpr std::size_t kOutboxMaxEntries = 32;
inline constexpr std::size_t kOutboxMaxBytes = 4u << 20;

// The outbox file's lines; entries it cannot read are passed over.
std::vector<OutboxEntry> read_outbox(const std::string& path);
bool write_outbox(const std::string& path, const std::vector<OutboxEntry>& entries);
// Adds an entry: a report joins the unsent report of its board (the higher value, the runs added up);
// past the bounds the oldest entries go first.
void add_to_outbox(std::vector<OutboxEntry>& entries, OutboxEntry entry);

// What both clients share (this one, the page's in app/page_score_client.h).
// A lifetime or progress report's body.
std::string report_body(const std::string& board, double value, int runs);
// The server's answer to one post, as the boards will show it.
ScoreAnswer read_answer(const OutboxEntry& entry, const HttpAnswer& answer);
// False for an answer worth trying again later (none came, the server busy or failing).
bool answer_is_final(const HttpAnswer& answer);
// A request's body with the player's id and secret put in front.
std::string with_credentials(const PlayerIdentity& identity, const std::string& body);
// The body of a display name's PUT.
std::string name_body(const PlayerIdentity& identity, const std::string& name);
// Keeps `record` (written as `text`) as this device's best of `board` when it is above the one kept.
void keep_best_record(const std::string& save_dir, const std::string& board, const RunRecord& record,
                      const std::string& text);
// The outbox entry of a best board's post: with `record` when it made `score`, else the kept record of
// that best; none when no record makes that score (a post nothing can verify is not sent).
std::optional<OutboxEntry> best_outbox_entry(const std::string& save_dir, const std::string& board, double score,
                                             const std::optional<RunRecord>& record);

// A post the game handed over, not yet in the outbox: a best (with the record that made it, if any), a
// best's record only to keep, or a lifetime or progress report.
struct ScoreJob {
  std::string board;
  double score = 0;
  bool best = false;
  bool keep_only = false;
  std::optional<RunRecord> record;
};
// Puts the jobs into the outbox and writes it (records are written here, not in the frame that handed
// them over); `sent_best` holds each best board's score already put in, so the menu's repeated best
// goes once.
void file_jobs(const std::string& save_dir, std::vector<ScoreJob>& jobs, std::map<std::string, double>& sent_best,
               std::vector<OutboxEntry>& outbox);

class ThreadedScoreClient : public ScoreClient {
 public:
  // `url` is the server's address; `save_dir` holds the identity, the outbox and the best records.
  ThreadedScoreClient(std::string url, std::string save_dir, PlayerIdentity identity, std::string name,
                      std::unique_ptr<HttpTransport> transport);
  // Stops the thread; what was not sent stays in the outbox.
  ~ThreadedScoreClient() override;

  void post_best(const std::string& board, double score, std::optional<RunRecord> record) override;
  void keep_best(const std::string& board, RunRecord record) override;
  void post_value(const std::string& board, double value) override;
  std::vector<ScoreAnswer> take_answers() override;
  void fetch(const std::string& key, const std::string& path) override;
  std::vector<Fetched> take_fetched() override;
  void set_name(const std::string& name) override;
  bool reachable() const override { return reachable_; }
  std::string player_id() const override { return identity_.id; }

  // Waits until the outbox is empty or `seconds` have passed (tests and the program's exit).
  bool drain(double seconds);

 private:
  void work();
  void take_jobs(std::vector<OutboxEntry>& outbox);
  void send_fetches();
  HttpAnswer send(const HttpRequest& request);
  bool send_one(std::vector<OutboxEntry>& outbox);
  std::string envelope(const std::string& json_object_body) const;

  const std::string url_, save_dir_;
  PlayerIdentity identity_;
  std::string name_;
  std::unique_ptr<HttpTransport> transport_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<ScoreJob> jobs_;
  std::vector<ScoreAnswer> answers_;
  std::vector<std::pair<std::string, std::string>> fetches_;  // key, path
  std::vector<Fetched> fetched_;
  std::optional<std::string> new_name_;
  std::atomic<bool> reachable_{true};
  bool stop_ = false;
  bool idle_ = false;  // the outbox is empty and no job waits
  std::atomic<bool> cancel_{false};
  std::map<std::string, double> sent_best_;  // per best board, the score last put in the outbox
  std::thread thread_;
};

}  // namespace vk
