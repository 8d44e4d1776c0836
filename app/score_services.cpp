/*
 * Passes the game's leaderboard posts on to a score server and gives the panels what the server
 * answers. Setup goes from use_configured_score_server through use_score_server to
 * use_score_client, which builds the client, installs the services in the world and hooks the end
 * of a run. Posts leave through post_score. Reads are only started by load_board and load_record;
 * their answers enter boards_ and record_ when board() or record() is next called, so a panel has
 * to keep asking to see a load finish. No lock guards these two, so the calls belong on one
 * thread.
 */
#include "app/score_services.h"

#include "app/run_capture.h"
#include "base/globals.h"
#include "base/settings.h"
#include "platform/json.h"
#include "runend/own_services.h"

namespace vk {

// An unknown setting gives an empty name, on which post_score stops after the log and the local
// post.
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

// The arguments must already be JSON text, which is why callers wrap them in json_string or
// json_number.
void ScoreServerServices::log(const std::string& call, std::vector<std::string> args) {
  world_.events().add(world_.frame_number(), "service", call, std::move(args));
}

void ScoreServerServices::sign_in() { log("sign_in"); }

void ScoreServerServices::post_score(const std::string& board, double score) {
  log("post_score", {json_string(board), json_number(score)});
  // The local services get the post first and under the setting's own name, so they also hear of
  // boards the server has no name for.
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
  // The scores must be exactly equal. When the menu posts an older best of 5000 after a run of
  // 3200, this fails and the post goes out without a record.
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

// ---- What the panels read ----

namespace {

// The space ends the prefix: "board classic" is the key for classic, and take_reads cuts it back
// to "classic". The record's key has no suffix because one record is held at a time.
constexpr const char* kBoardKey = "board ";
constexpr const char* kRecordKey = "record";
constexpr int kBoardLimit = 10;

// Rank, name, score and player are required; a missing date becomes empty text. The entry is
// written only after these checks, and long texts are cut by bytes, the name at 80.
bool read_entry(const JsonValue& v, OnlineEntry& e) {
  if (!v.is_object()) return false;
  const JsonValue *rank = v.get("rank"), *name = v.get("name"), *score = v.get("score"), *date = v.get("date"),
                  *player = v.get("player");
  std::int64_t r = 0;
  if (!rank || !rank->whole(1, 1000000000000, r) || !name || !name->is_string() || !score || !score->is_number() ||
      !player || !player->is_string())
    return false;
  e.rank = r;
  e.name = name->text.substr(0, 80);
  e.score = score->number;
  e.player = player->text.substr(0, 64);
  e.date = date && date->is_string() ? date->text.substr(0, 32) : "";
  return true;
}

// One bad entry fails the whole list. Entries before it are already in `out` by then, so the
// caller should pass a list it can throw away.
bool read_entries(const JsonValue* list, std::vector<OnlineEntry>& out) {
  if (!list || !list->is_array()) return false;
  for (const JsonValue& item : list->items) {
    OnlineEntry e;
    if (!read_entry(item, e)) return false;
    out.push_back(std::move(e));
  }
  return true;
}

// The server's own "error" text is preferred. Without one the status speaks: 0 means no answer
// came, and 503 reads "the server answered 503".
std::string refusal(const Fetched& f) {
  JsonValue v;
  std::string error;
  if (parse_json(f.body, v, error) && v.is_object())
    if (const JsonValue* why = v.get("error"); why && why->is_string()) return why->text.substr(0, 200);
  return f.status == 0 ? "the server cannot be reached" : "the server answered " + std::to_string(f.status);
}

}  // namespace

bool read_online_board(const std::string& json, OnlineBoard& out) {
  JsonValue v;
  std::string error;
  JsonLimits limits;
  limits.max_bytes = 256 * 1024;
  if (!parse_json(json, v, error, limits) || !v.is_object()) return false;
  OnlineBoard b;
  if (!read_entries(v.get("entries"), b.top)) return false;
  // A board without a player is still good and leaves has_player false. When a player is given,
  // both the entry and its "around" list must be readable, or the whole board is refused.
  if (const JsonValue* p = v.get("player"); p && p->is_object()) {
    if (!read_entry(*p, b.player) || !read_entries(p->get("around"), b.around)) return false;
    b.has_player = true;
  }
  b.state = OnlineBoard::State::ready;
  // The result is built aside and moved over only here, so a refused answer leaves the caller's
  // board as it was.
  out = std::move(b);
  return true;
}

void ScoreServerServices::set_player_name(const std::string& name) {
  name_ = name;
  client_->set_name(name);
}

void ScoreServerServices::load_board(const std::string& board) {
  // Only the state changes (or a new board is made), so rows from an earlier load stay in place
  // until the answer comes.
  OnlineBoard& b = boards_[board];
  b.state = OnlineBoard::State::loading;
  client_->fetch(kBoardKey + board, "/api/boards/" + board + "?limit=" + std::to_string(kBoardLimit) +
                                        "&around=" + client_->player_id());
}

OnlineBoard ScoreServerServices::board(const std::string& board) {
  take_reads();
  const auto it = boards_.find(board);
  // The caller gets a copy, and asking for a board that was never loaded does not create one.
  return it == boards_.end() ? OnlineBoard{} : it->second;
}

void ScoreServerServices::load_record(const std::string& board, const std::string& player) {
  record_ = {FetchedRecord::State::loading, board, player, "", ""};
  client_->fetch(kRecordKey, "/api/records/" + board + "/" + player);
}

FetchedRecord ScoreServerServices::record() {
  take_reads();
  return record_;
}

void ScoreServerServices::take_reads() {
  for (Fetched& f : client_->take_fetched()) {
    if (f.key.rfind(kBoardKey, 0) == 0) {
      OnlineBoard& b = boards_[f.key.substr(std::string(kBoardKey).size())];
      // A good answer replaces the whole board and sets it ready. On failure the board is emptied
      // first, so that old rows do not stand beside the error.
      if (f.status != 200 || !read_online_board(f.body, b)) {
        b = OnlineBoard{};
        b.state = OnlineBoard::State::failed;
        b.error = f.status == 200 ? "the server's answer could not be read" : refusal(f);
      }
    } else if (f.key == kRecordKey && record_.state == FetchedRecord::State::loading) {
      // The parsed record serves only to check that the text can be read; the text itself is what
      // record() hands out.
      RunRecord r;
      std::string why;
      RecordFault fault = RecordFault::malformed;
      if (f.status != 200) {
        record_.state = FetchedRecord::State::failed;
        record_.error = refusal(f);
      } else if (!read_record(f.body, r, why, &fault)) {
        record_.state = FetchedRecord::State::failed;
        record_.error = fault == RecordFault::version ? "it was played on another version of the game" : why;
      } else {
        record_.state = FetchedRecord::State::ready;
        record_.text = std::move(f.body);
      }
    }
  }
}

bool use_score_server(World& world, const std::string& url, const std::string& name,
                      std::unique_ptr<HttpTransport> transport, std::string& error) {
  auto shared = std::make_shared<std::unique_ptr<HttpTransport>>(std::move(transport));
  return use_score_client(
      world, name,
      [&](const PlayerIdentity& identity) {
        // The transport is moved out here, so this maker can serve one call only. use_score_client
        // makes that call before it returns, while the captured references still hold.
        return std::make_unique<ThreadedScoreClient>(url, world.config().save_dir, identity, name,
                                                     std::move(*shared));
      },
      error);
}

bool use_score_client(World& world, const std::string& name, const ScoreClientMaker& make, std::string& error) {
  const std::string& save_dir = world.config().save_dir;
  PlayerIdentity identity;
  // This comes before any change to the world, so a failure here leaves its services as they were.
  if (!load_or_make_identity(save_dir, identity, error)) return false;
  RunCapture* capture = RunCapture::of(world);
  if (!capture) capture = &RunCapture::attach(world);
  std::unique_ptr<ScoreClient> client = make(identity);
  auto served = std::make_unique<ScoreServerServices>(world, std::move(client), nullptr);
  served->set_player_name(name);
  // The game's own services keep this device's copy and their screens, and post to the server too.
  if (OwnServices* own = own_services(world)) {
    // The pointer is taken before the move, since `served` is empty afterwards. Both arguments are
    // the same object, seen through its two interfaces.
    OnlineScores* online = served.get();
    own->set_server(std::move(served), online);
  } else {
    world.services().game = std::move(served);
  }
  // A run that set a new best keeps its record when it ends, posted or not.
  capture->set_run_end_listener([capture](World& w) {
    // The services are looked up at each run's end, not captured, because they may have been
    // replaced since. Anything other than this class gives null, and nothing is kept.
    auto* services = dynamic_cast<ScoreServerServices*>(w.services().game.get());
    if (OwnServices* own = own_services(w)) services = dynamic_cast<ScoreServerServices*>(own->server());
    const Globals& g = static_cast<const Globals&>(w.state());
    // This needs highscoras to be already updated when the listener runs: a new best of 5000 shows
    // as 5000 in both, while a run of 3200 below it is passed over.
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
  // Only the options given replace stored values, so an empty option cannot clear a saved address
  // or name. A failed save stops the setup.
  if (!options.score_server.empty() || !options.player_name.empty()) {
    if (!options.score_server.empty()) settings.url = options.score_server;
    if (!options.player_name.empty()) settings.name = options.player_name;
    if (!save_score_settings(save_dir, settings, error)) return false;
  }
  // The test modes of --services keep their own services.
  if (OwnServices* own = own_services(world); own && !settings.name.empty()) own->set_known_name(settings.name);
  const ServiceMode mode = program_services(options);
  // This counts as success with no server set up, though options given were already saved above.
  // The transport is made only past this point.
  if (settings.url.empty() || (mode != ServiceMode::own && mode != ServiceMode::unavailable)) return true;
  return use_score_server(world, settings.url, settings.name, make_transport(), error);
}

}  // namespace vk
