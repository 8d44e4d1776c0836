/*
 * Sends scores, names and reads to a score server without ever waiting. The public calls only fill
 * queues, and pump does the work: it moves new posts into the outbox, takes in the answer to the
 * one request on its way, then starts the next. Nothing but the health check is sent until that
 * has found the server. Results wait in answers_ and fetched_ until they are collected, so the
 * owner must keep calling pump and the two take methods.
 */
#include "app/page_score_client.h"

#include <algorithm>
#include <chrono>

namespace vk {
namespace {

constexpr int kFirstRetrySeconds = 2, kLastRetrySeconds = 300;

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// One slash at the end is dropped so that adding "/healthz" does not double it. The body reads
// save_dir_ because the parameter has been moved from by then.
PageScoreClient::PageScoreClient(std::string url, std::string save_dir, PlayerIdentity identity, std::string name,
                                 std::unique_ptr<AsyncHttp> http, std::function<double()> now)
    : url_(url.size() > 1 && url.back() == '/' ? url.substr(0, url.size() - 1) : url),
      save_dir_(std::move(save_dir)),
      identity_(std::move(identity)),
      name_(std::move(name)),
      http_(std::move(http)),
      now_(now ? std::move(now) : steady_seconds) {
  outbox_ = read_outbox(save_dir_ + "/outbox.jsonl");
}

void PageScoreClient::post_best(const std::string& board, double score, std::optional<RunRecord> record) {
  jobs_.push_back({board, score, true, false, std::move(record)});
}

void PageScoreClient::keep_best(const std::string& board, RunRecord record) {
  // The score is copied out before the record is moved into the job.
  const double score = record.score;
  jobs_.push_back({board, score, true, true, std::move(record)});
}

void PageScoreClient::post_value(const std::string& board, double value) {
  jobs_.push_back({board, value, false, false, std::nullopt});
}

void PageScoreClient::fetch(const std::string& key, const std::string& path) { fetches_.emplace_back(key, path); }

// Nothing is queued: start_next compares name_ with the name last sent, so only the latest name
// goes out, and an unchanged one is not sent.
void PageScoreClient::set_name(const std::string& name) { name_ = name; }

std::vector<ScoreAnswer> PageScoreClient::take_answers() {
  std::vector<ScoreAnswer> out;
  out.swap(answers_);
  return out;
}

std::vector<Fetched> PageScoreClient::take_fetched() {
  std::vector<Fetched> out;
  out.swap(fetched_);
  return out;
}

// A post on its way still counts, since it leaves the outbox only after a final answer. Waiting
// reads do not count.
bool PageScoreClient::idle() const {
  return jobs_.empty() && outbox_.empty() && (name_.empty() || name_ == identity_.name_sent);
}

void PageScoreClient::take_jobs() {
  std::vector<ScoreJob> jobs;
  jobs.swap(jobs_);
  file_jobs(save_dir_, jobs, sent_best_, outbox_);
}

void PageScoreClient::pump() {
  // Runs even while a request is out, so new posts reach the outbox without waiting for its
  // answer.
  take_jobs();
  if (sent_ != Sent::none) {
    std::optional<HttpAnswer> a = http_->answer(request_);
    if (!a) return;
    const Sent what = sent_;
    sent_ = Sent::none;
    take_answer(what, *a);
  }
  start_next();
}

void PageScoreClient::start(Sent what, const HttpRequest& request) {
  sent_ = what;
  request_ = http_->start(request);
}

void PageScoreClient::back_off() {
  // The wait doubles from 2 seconds up to the limit: 2, 4, 8 and so on to 256, then 300.
  retry_ = std::min(kLastRetrySeconds, std::max(kFirstRetrySeconds, retry_ * 2));
  next_try_ = now_() + retry_;
}

void PageScoreClient::start_next() {
  // Holds back the health check, names and posts after a failure, but not reads.
  const bool due = now_() >= next_try_;
  switch (health_) {
    case Health::unknown:
      if (due) return start(Sent::health, {"GET", url_ + "/healthz", "", 10, nullptr});
      // Between tries, a panel waiting for a read is told at once that none came.
      for (const auto& f : fetches_) fetched_.push_back({f.first, 0, ""});
      fetches_.clear();
      return;
    // Nothing leaves this state, so the reads of this object keep failing at once.
    case Health::absent:
      for (const auto& f : fetches_) fetched_.push_back({f.first, 404, ""});
      fetches_.clear();
      return;
    case Health::found:
      break;
  }
  // A chosen name goes first, so that the boards show it from the player's first entry on; reads go
  // once the posts the server takes are in.
  if (due && !name_.empty() && name_ != identity_.name_sent) {
    // set_name may change name_ before the answer comes, so the name actually sent is remembered.
    // A newer one then differs from name_sent and goes next.
    name_sending_ = name_;
    return start(Sent::name, {"PUT", url_ + "/api/players/" + identity_.id, name_body(identity_, name_), 20, nullptr});
  }
  if (due && !outbox_.empty()) {
    const OutboxEntry& e = outbox_.front();
    return start(Sent::post, {e.method, url_ + e.path, with_credentials(identity_, e.body), 30, nullptr});
  }
  if (!fetches_.empty()) {
    // The queue entry is erased before the answer arrives, so its key is kept to label the result.
    read_key_ = fetches_.front().first;
    const std::string path = fetches_.front().second;
    fetches_.erase(fetches_.begin());
    start(Sent::read, {"GET", url_ + path, "", 10, nullptr});
  }
}

void PageScoreClient::take_answer(Sent what, const HttpAnswer& a) {
  // Status 0 means no answer came; an error status still shows that something answered.
  reachable_ = a.status != 0;
  switch (what) {
    case Sent::health:
      if (a.status == 200) {
        health_ = Health::found;
        // Clearing the wait lets the start_next that follows in the same pump send the first name
        // or post.
        retry_ = 0, next_try_ = 0;
      } else if (a.status == 0) {
        back_off();
      } else {
        health_ = Health::absent;  // another server: it keeps its posts, and this page sends none
      }
      break;
    case Sent::name:
      if (!answer_is_final(a)) return back_off();
      // A refused name is not asked again; the boards keep the one the server has.
      identity_.name_sent = name_sending_;
      {
        std::string error;
        save_identity(save_dir_, identity_, error);
      }
      retry_ = 0;
      break;
    case Sent::post:
      // Without a final answer the entry stays at the front and is sent again after the wait.
      if (!answer_is_final(a)) return back_off();
      // read_answer needs the entry the answer belongs to, so it comes before the erase.
      answers_.push_back(read_answer(outbox_.front(), a));
      outbox_.erase(outbox_.begin());
      write_outbox(save_dir_ + "/outbox.jsonl", outbox_);
      retry_ = 0;
      break;
    case Sent::read:
      // Delivered whatever the status; a failed read is not repeated and causes no wait.
      fetched_.push_back({read_key_, a.status, a.body});
      break;
    case Sent::none:
      break;
  }
}

}  // namespace vk
