/*
 * Delivers scores, player names and board reads to the server from a worker thread, so that the
 * game never waits for the network except briefly at its close. The public calls only queue work
 * under the mutex and wake the worker. The worker turns jobs into outbox entries, writes them to
 * disk before sending, and removes an entry once the server's answer is final. Failed posts stay
 * and are retried with growing pauses. Answers and fetched pages wait in lists until the game
 * takes them. The outbox, the identity and the name in use belong to the worker alone, which is
 * why they are used without the lock.
 */
#include "app/score_client.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "platform/ini_file.h"
#include "platform/json.h"
#include "platform/json_read.h"

namespace vk {
namespace {

using Clock = std::chrono::steady_clock;

// How long the game waits at its close for the outbox to empty; what is left goes next time.
constexpr double kExitGraceSeconds = 3;
constexpr int kFirstRetrySeconds = 2, kLastRetrySeconds = 300;
// Limits both merging and reading back: read_outbox drops a line whose runs lie outside 1 to 50.
constexpr int kMaxRunsPerReport = 50;

std::string best_file(const std::string& save_dir, const std::string& board) {
  return save_dir + "/best_" + board + ".json";
}

}  // namespace

// The runs field is written only above 1, so a report without it stands for a single run.
std::string report_body(const std::string& board, double value, int runs) {
  FieldWriter w;
  w.str("board", board);
  w.raw("score", exact_number(value));
  if (runs > 1) w.num("runs", runs);
  return w.str();
}

namespace {

// read_outbox splits the file at newlines, so an entry has to stay on one line. The body is stored
// as a string field and comes back as the text to send.
std::string entry_line(const OutboxEntry& e) {
  FieldWriter w;
  w.str("method", e.method);
  w.str("path", e.path);
  w.str("board", e.board);
  w.raw("score", exact_number(e.score));
  w.num("runs", e.runs);
  w.str("body", e.body);
  return w.str();
}

// An estimate: the body's size plus a flat 128 bytes for the other fields of each entry.
std::size_t outbox_bytes(const std::vector<OutboxEntry>& entries) {
  std::size_t n = 0;
  for (const OutboxEntry& e : entries) n += e.body.size() + 128;
  return n;
}

// Entries for these two boards are merged with one another and are the last to be dropped when the
// outbox is full.
bool is_report(const OutboxEntry& e) { return e.board == "lifetime_bombs" || e.board == "progress"; }

}  // namespace

// A field that is absent or of the wrong type keeps its default, and so does every field when the
// body is not a JSON object. A refusal without a reason gets one from the status, such as "the
// server answered 404".
ScoreAnswer read_answer(const OutboxEntry& e, const HttpAnswer& a) {
  ScoreAnswer out;
  out.board = e.board;
  JsonValue v;
  std::string error;
  JsonLimits limits;
  limits.max_bytes = 64 * 1024;
  if (parse_json(a.body, v, error, limits) && v.is_object()) {
    if (const JsonValue* ok = v.get("accepted"); ok && ok->is_bool()) out.accepted = ok->boolean;
    if (const JsonValue* s = v.get("score"); s && s->is_number()) out.score = s->number;
    if (const JsonValue* r = v.get("rank"); r && r->is_number()) out.rank = static_cast<long long>(r->number);
    if (const JsonValue* why = v.get("error"); why && why->is_string()) out.error = why->text;
  }
  if (!out.accepted && out.error.empty()) out.error = "the server answered " + std::to_string(a.status);
  return out;
}

// Final means there is no point in sending again, not that the post was accepted: 400 is as final
// as 200. No answer (0), 429 and the 5xx statuses are tried again later.
bool answer_is_final(const HttpAnswer& a) { return !(a.status == 0 || a.status == 429 || a.status >= 500); }

// Joins two JSON objects as text: the first loses its closing brace and the body its opening one,
// so {"player": "a", "secret": "b"} and {"score": 5} become one object with three fields. An empty
// "{}" adds only the brace, as a comma there would break the JSON.
std::string with_credentials(const PlayerIdentity& identity, const std::string& body) {
  // The credentials join the body only as it leaves: the outbox on disk never holds the secret.
  FieldWriter w;
  w.str("player", identity.id);
  w.str("secret", identity.secret);
  const std::string head = w.str();
  if (body.size() < 2) return head;
  return head.substr(0, head.size() - 1) + (body == "{}" ? "}" : ", " + body.substr(1));
}

std::string name_body(const PlayerIdentity& identity, const std::string& name) {
  // The player's id goes in the address; the body holds the secret and the name only.
  FieldWriter b;
  b.str("secret", identity.secret);
  b.str("name", name);
  return b.str();
}

void keep_best_record(const std::string& save_dir, const std::string& board, const RunRecord& record,
                      const std::string& text) {
  // This device's best run is kept, so that a later post of the same best can carry it.
  const std::string path = best_file(save_dir, board);
  // The file is replaced when it is absent, cannot be read, does not parse, or holds a score no
  // higher than the new one; on a tie the newer record wins.
  std::string kept;
  bool truncated = false;
  RunRecord old;
  std::string error;
  if (!read_regular_file(path, RecordLimits::kMaxBytes, kept, truncated) || !read_record(kept, old, error) ||
      old.score <= record.score)
    write_file_atomically(path, text);
}

// Builds a post only when there is a record for exactly this score: the one handed in, which is
// also kept on disk, or else the one kept earlier. With neither, nothing is returned and the score
// is not posted.
std::optional<OutboxEntry> best_outbox_entry(const std::string& save_dir, const std::string& board, double score,
                                             const std::optional<RunRecord>& record) {
  const std::string path = best_file(save_dir, board);
  std::string text;
  if (record && record->score == score) {
    text = write_record(*record);
    keep_best_record(save_dir, board, *record, text);
  } else {
    bool truncated = false;
    RunRecord kept;
    std::string error;
    if (!read_regular_file(path, RecordLimits::kMaxBytes, text, truncated) || !read_record(text, kept, error) ||
        kept.score != score)
      return std::nullopt;
  }
  OutboxEntry e;
  e.board = board;
  e.score = score;
  // The board is spliced in as the first field, and substr(1) drops the record's own opening
  // brace. The method and path keep the defaults of OutboxEntry.
  const std::string board_field = "{\"board\": " + json_string(board) + ", ";
  e.body = board_field + text.substr(1);
  return e;
}

// A missing file gives an empty outbox, and a line that fails a check is skipped without losing
// the rest. Only POST and PUT to paths under /api/ are accepted, since the path is later appended
// to the server's address.
std::vector<OutboxEntry> read_outbox(const std::string& path) {
  std::vector<OutboxEntry> out;
  std::string text;
  bool truncated = false;
  if (!read_regular_file(path, kOutboxMaxBytes + 64 * 1024, text, truncated)) return out;
  std::istringstream in(text);
  JsonLimits limits;
  limits.max_bytes = kOutboxMaxBytes;
  for (std::string line; std::getline(in, line) && out.size() < kOutboxMaxEntries;) {
    JsonValue v;
    std::string error;
    if (!parse_json(line, v, error, limits) || !v.is_object()) continue;
    const JsonValue *method = v.get("method"), *path_v = v.get("path"), *board = v.get("board"),
                    *score = v.get("score"), *runs = v.get("runs"), *body = v.get("body");
    std::int64_t r = 1;
    if (!method || !method->is_string() || (method->text != "POST" && method->text != "PUT") || !path_v ||
        !path_v->is_string() || path_v->text.rfind("/api/", 0) != 0 || !board || !board->is_string() || !score ||
        !score->is_number() || !runs || !runs->whole(1, kMaxRunsPerReport, r) || !body || !body->is_string())
      continue;
    out.push_back({method->text, path_v->text, board->text, score->number, static_cast<int>(r), body->text});
  }
  return out;
}

// Rewrites the whole file in one atomic step, so a reader finds either the old list or the new
// one.
bool write_outbox(const std::string& path, const std::vector<OutboxEntry>& entries) {
  std::string text;
  for (const OutboxEntry& e : entries) text += entry_line(e) + "\n";
  return write_file_atomically(path, text);
}

void add_to_outbox(std::vector<OutboxEntry>& entries, OutboxEntry entry) {
  if (is_report(entry)) {
    for (OutboxEntry& e : entries)
      if (e.board == entry.board) {
        // The merged report keeps the higher score and adds up the runs, at most 50: 3 waiting and
        // 1 new give 4. The body must be rebuilt, as it repeats both numbers.
        e.score = std::max(e.score, entry.score);
        e.runs = std::min(kMaxRunsPerReport, e.runs + entry.runs);
        e.body = report_body(e.board, e.score, e.runs);
        return;
      }
  }
  entries.push_back(std::move(entry));
  // Past the bounds the oldest run goes first (a report is small and a later one carries the same news),
  // but never the one just added.
  while (entries.size() > 1 && (entries.size() > kOutboxMaxEntries || outbox_bytes(entries) > kOutboxMaxBytes)) {
    // The search stops before the last entry, which protects the new one. With a report, run A and
    // a new run B, A goes; if only reports stand before B, the oldest of them goes.
    const auto last = entries.end() - 1;
    auto victim = std::find_if(entries.begin(), last, [](const OutboxEntry& e) { return !is_report(e); });
    entries.erase(victim != last ? victim : entries.begin());
  }
}

void file_jobs(const std::string& save_dir, std::vector<ScoreJob>& jobs, std::map<std::string, double>& sent_best,
               std::vector<OutboxEntry>& outbox) {
  if (jobs.empty()) return;
  for (ScoreJob& job : jobs) {
    // Tested before best, because keep_best sets both flags and its record must only be saved, not
    // posted.
    if (job.keep_only) {
      if (job.record) keep_best_record(save_dir, job.board, *job.record, write_record(*job.record));
      continue;
    }
    if (job.best) {
      // The menu posts the same best again and again: it goes once.
      const auto sent = sent_best.find(job.board);
      if (sent != sent_best.end() && sent->second >= job.score) continue;
      std::optional<OutboxEntry> e = best_outbox_entry(save_dir, job.board, job.score, job.record);
      if (!e) continue;
      // Noted only once an entry exists, so a best that had no record can still go out when it is
      // posted again with one.
      sent_best[job.board] = job.score;
      add_to_outbox(outbox, std::move(*e));
    } else {
      OutboxEntry e;
      e.board = job.board;
      e.score = job.score;
      e.body = report_body(job.board, job.score, 1);
      add_to_outbox(outbox, std::move(e));
    }
  }
  // Saved before anything is sent, so that these posts are there at the next start if they do not
  // get out now.
  write_outbox(save_dir + "/outbox.jsonl", outbox);
}

ThreadedScoreClient::ThreadedScoreClient(std::string url, std::string save_dir, PlayerIdentity identity,
                                         std::string name, std::unique_ptr<HttpTransport> transport)
    : url_(url.size() > 1 && url.back() == '/' ? url.substr(0, url.size() - 1) : url),
      save_dir_(std::move(save_dir)),
      identity_(std::move(identity)),
      name_(std::move(name)),
      transport_(std::move(transport)) {
  // Started in the body, when every member is already initialised, since work() uses them at once.
  // The trailing slash was cut from the address because the paths begin with one.
  thread_ = std::thread([this] { work(); });
}

ThreadedScoreClient::~ThreadedScoreClient() {
  // The order matters: the outbox first gets its few seconds to empty, and only then are requests
  // cancelled, since cancel_ is handed to each of them and would cut off the last posts. stop_ is
  // set under the lock so that the worker cannot miss it between its check and its wait.
  drain(kExitGraceSeconds);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  cancel_ = true;
  wake_.notify_all();
  thread_.join();
}

void ThreadedScoreClient::post_best(const std::string& board, double score, std::optional<RunRecord> record) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({board, score, true, false, std::move(record)});
    // Cleared under the same lock that adds the job, so a drain called right afterwards cannot
    // return on an idle state from before it.
    idle_ = false;
  }
  wake_.notify_all();
}

void ThreadedScoreClient::keep_best(const std::string& board, RunRecord record) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied out first, because the record is moved into the job on the next line.
    const double score = record.score;
    jobs_.push_back({board, score, true, true, std::move(record)});
    idle_ = false;
  }
  wake_.notify_all();
}

void ThreadedScoreClient::post_value(const std::string& board, double value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Neither a best nor a keep: file_jobs turns it into a report of one run.
    jobs_.push_back({board, value, false, false, std::nullopt});
    idle_ = false;
  }
  wake_.notify_all();
}

void ThreadedScoreClient::fetch(const std::string& key, const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // idle_ is left alone, so drain waits for posts and names but not for reads.
    fetches_.emplace_back(key, path);
  }
  wake_.notify_all();
}

std::vector<Fetched> ThreadedScoreClient::take_fetched() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Fetched> out;
  out.swap(fetched_);
  return out;
}

void ThreadedScoreClient::set_name(const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Parked in new_name_, because the worker reads name_ without the lock; take_jobs moves it
    // across. Of several names set in between, the last one counts.
    new_name_ = name;
    idle_ = false;
  }
  wake_.notify_all();
}

HttpAnswer ThreadedScoreClient::send(const HttpRequest& request) {
  // Status 0 means that no answer came, so any other status, even an error, counts as reachable.
  HttpAnswer a = transport_->send(request);
  reachable_ = a.status != 0;
  return a;
}

void ThreadedScoreClient::send_fetches() {
  std::vector<std::pair<std::string, std::string>> fetches;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is taken over in one swap, so the lock is not held during the requests. A failed
    // read is handed back too, with its status, and is not repeated.
    fetches.swap(fetches_);
  }
  for (const auto& [key, path] : fetches) {
    const HttpAnswer a = send({"GET", url_ + path, "", 10, &cancel_});
    std::lock_guard<std::mutex> lock(mutex_);
    fetched_.push_back({key, a.status, a.body});
  }
}

std::vector<ScoreAnswer> ThreadedScoreClient::take_answers() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<ScoreAnswer> out;
  out.swap(answers_);
  return out;
}

bool ThreadedScoreClient::drain(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // True only when all posts are done. Stopping also ends the wait. Callers and the worker share
  // this condition variable, which is why everything here notifies all waiters, not one.
  return wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return idle_ || stop_; }) && idle_;
}

std::string ThreadedScoreClient::envelope(const std::string& body) const { return with_credentials(identity_, body); }

void ThreadedScoreClient::take_jobs(std::vector<OutboxEntry>& outbox) {
  std::vector<ScoreJob> jobs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out under the lock; the disk work in file_jobs then runs without it, so the game's
    // calls are not held up.
    jobs.swap(jobs_);
    if (new_name_) name_ = *new_name_;
    new_name_.reset();
  }
  file_jobs(save_dir_, jobs, sent_best_, outbox);
}

// Sends a due name and then the oldest entry. False means try again later, with the outbox
// unchanged; true also covers an empty outbox.
bool ThreadedScoreClient::send_one(std::vector<OutboxEntry>& outbox) {
  // A chosen name goes first, so that the boards show it from the player's first entry on.
  if (!name_.empty() && name_ != identity_.name_sent) {
    const HttpAnswer a = send({"PUT", url_ + "/api/players/" + identity_.id, name_body(identity_, name_), 20, &cancel_});
    if (!answer_is_final(a)) return false;
    // A refused name is not asked again; the boards keep the one the server has.
    identity_.name_sent = name_;
    std::string error;
    save_identity(save_dir_, identity_, error);
  }
  if (outbox.empty()) return true;
  // A reference into the list, so the answer has to be read before the entry is erased below.
  const OutboxEntry& e = outbox.front();
  const HttpAnswer a = send({e.method, url_ + e.path, envelope(e.body), 30, &cancel_});
  if (!answer_is_final(a)) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(read_answer(e, a));
  }
  outbox.erase(outbox.begin());
  write_outbox(save_dir_ + "/outbox.jsonl", outbox);
  return true;
}

void ThreadedScoreClient::work() {
  // Picks up whatever earlier sessions could not send.
  std::vector<OutboxEntry> outbox = read_outbox(save_dir_ + "/outbox.jsonl");
  int retry = 0;
  Clock::time_point next_try = Clock::now();
  for (;;) {
    // Jobs are taken before stop_ is checked, so those queued before the close reach the outbox
    // file even if they are not sent.
    take_jobs(outbox);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
    }
    const bool name_due = !name_.empty() && name_ != identity_.name_sent;
    if ((!outbox.empty() || name_due) && Clock::now() >= next_try) {
      if (send_one(outbox)) {
        retry = 0;
        // Goes round again after each success, so new jobs are filed between sends and reads wait
        // until the outbox is empty or a send fails.
        continue;
      }
      // The pause doubles from 2 seconds up to 300: 2, 4, 8 and on to 256, then 300. A success
      // sets it back to 0.
      retry = std::min(kLastRetrySeconds, std::max(kFirstRetrySeconds, retry * 2));
      next_try = Clock::now() + std::chrono::seconds(retry);
    }
    // Reads go once the posts the server takes are in (a board read then shows them), each once: a panel
    // is waiting for it, and an unanswered one is told.
    send_fetches();
    std::unique_lock<std::mutex> lock(mutex_);
    const bool nothing_left = outbox.empty() && !(!name_.empty() && name_ != identity_.name_sent);
    // Idle is declared under the lock and only if nothing arrived meanwhile. A post waiting for
    // its retry keeps idle_ false.
    if (nothing_left && jobs_.empty() && !new_name_) {
      idle_ = true;
      wake_.notify_all();
    }
    // A new job or read wakes the worker early, but next_try still holds: the job is written to
    // the outbox and waits its turn, while the read goes out at once.
    const auto ready = [this] { return stop_ || !jobs_.empty() || !fetches_.empty() || new_name_.has_value(); };
    if (nothing_left)
      wake_.wait(lock, ready);
    else
      wake_.wait_until(lock, next_try, ready);
  }
}

}  // namespace vk
