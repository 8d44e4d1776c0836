/*
 * Answers the score server's calls with a status and JSON. A write checks its form before touching
 * the database, then gate() counts the request and reads the player in one short transaction;
 * hashing and replaying happen after that, outside any transaction, and a second transaction
 * stores the result. Because the player may be created between those two transactions, the storing
 * one looks at the player's row again. Board and record reads call gate() before anything else.
 * The calls share only the database pool and the configuration.
 */
#include "server/api.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/replay.h"
#include "app/script_input.h"
#include "platform/json.h"
#include "platform/json_read.h"
#include "server/boards.h"
#include "server/players.h"

namespace vk::server {
namespace {

// get_board checks the length of the limit's text before its value, so kMaxLimit must stay within
// three digits.
constexpr int kDefaultLimit = 10, kMaxLimit = 100;
// The entries shown on each side of a player's own.
constexpr int kAround = 2;

// Seconds since the epoch, the unit of the stored dates and of gate()'s minutes.
std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Rows come back as text. Text without leading digits gives 0 and a number too large is clamped,
// so input from a request must be checked before it comes here.
std::int64_t to_int(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

struct PlayerRow {
  std::string hash, name;
};

// Relies on kFindPlayer giving the secret's hash in the first column and the name in the second.
std::optional<PlayerRow> find_player(Tx& tx, const std::string& id) {
  const auto rows = tx.run(sql::kFindPlayer, {id});
  if (rows.empty()) return std::nullopt;
  return PlayerRow{rows[0][0], rows[0][1]};
}

// The player's rank, score and date on a board, when the player has an entry there.
struct Placing {
  std::int64_t rank = 0, score = 0, date = 0;
};

// Two queries: the first fetches the player's own entry, the second counts the entries ahead of
// it. The rank is that count plus one, so 4 entries ahead give rank 5 and none gives rank 1.
std::optional<Placing> placing(Tx& tx, const std::string& board, const std::string& player) {
  const auto rows = tx.run(sql::kGetEntry, {board, player});
  if (rows.empty()) return std::nullopt;
  Placing p;
  p.score = to_int(rows[0][0]);
  p.date = to_int(rows[0][1]);
  const auto ahead = tx.run(sql::kRankOf, {board, p.score, p.date, player});
  p.rank = (ahead.empty() ? 0 : to_int(ahead[0][0])) + 1;
  return p;
}

// Ranks are numbered from the page's offset: at offset 3 the first entry gets rank 4. They agree
// with placing() only while kBoardPage and kRankOf put the entries in the same order.
std::string entries_json(Tx& tx, const std::string& board, std::int64_t offset, std::int64_t limit) {
  std::string out = "[";
  std::int64_t rank = offset;
  for (const Row& r : tx.run(sql::kBoardPage, {board, limit, offset})) {
    FieldWriter w;
    w.num("rank", static_cast<double>(++rank));
    w.str("name", r[1]);
    // JSON numbers are written from doubles, which hold every whole number up to kMaxBoardValue (2
    // to the 53rd) exactly.
    w.num("score", static_cast<double>(to_int(r[2])));
    w.str("date", iso_date(to_int(r[3])));
    w.str("player", r[0]);
    // More than the opening bracket in `out` means an entry came before, so a comma is due.
    out += (out.size() > 1 ? ", " : "") + w.str();
  }
  return out + "]";
}

// A request body as a JSON object, bounded; null with the answer in `refusal` otherwise.
std::optional<JsonValue> body_object(const std::string& body, std::size_t max_bytes, ApiAnswer& refusal) {
  JsonLimits limits;
  limits.max_bytes = max_bytes;
  limits.max_depth = 8;
  limits.max_values = 4096;
  JsonValue v;
  std::string error;
  // Measured before parsing, so that a long body gets a 413 and not the parser's 400.
  if (body.size() > max_bytes) {
    refusal = Api::error(413, "the body is longer than " + std::to_string(max_bytes) + " bytes");
    return std::nullopt;
  }
  if (!parse_json(body, v, error, limits)) {
    refusal = Api::error(400, "the body is not JSON: " + error);
    return std::nullopt;
  }
  if (!v.is_object()) {
    refusal = Api::error(400, "the body is not a JSON object");
    return std::nullopt;
  }
  return v;
}

// Null when the field is absent or not a string. The pointer leads into `o` and is good only as
// long as `o` lives.
const std::string* text_field(const JsonValue& o, const char* key) {
  const JsonValue* v = o.get(key);
  return v && v->is_string() ? &v->text : nullptr;
}

// The player's id and secret from a body; an answer when they are missing or malformed.
std::optional<ApiAnswer> credentials(const JsonValue& o, const std::string* id, std::string& player,
                                     std::string& secret) {
  // An id from the request's path takes the place of the body's "player" field, which is then not
  // looked at.
  const std::string* given = id ? id : text_field(o, "player");
  if (!given || !valid_player_id(*given)) return Api::error(400, "the post names no player id (32 hexadecimal digits)");
  const std::string* s = text_field(o, "secret");
  if (!s || !valid_secret(*s)) return Api::error(400, "the post holds no secret (64 hexadecimal digits)");
  // The outputs are written only once both values have passed, so a caller that got an answer
  // finds them untouched.
  player = *given;
  secret = *s;
  return std::nullopt;
}

}  // namespace

std::string iso_date(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // Fills a buffer of its own, where gmtime shares one between threads; the handlers run on
  // several.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

ApiAnswer Api::error(int status, const std::string& why) {
  FieldWriter w;
  w.str("error", why);
  return {status, w.str()};
}

Api::Gate Api::gate(const std::string& address, const std::string* player) {
  // Requests are counted per whole minute: seconds 120 to 179 all fall in slot 2, and second 180
  // starts a new count.
  const std::int64_t slot = now() / 60;
  Gate g;
  db_.transaction(Access::bookkeeping, [&](Tx& tx) {
    // Adds one hit to the key in this minute and gives the new total, this request included. The
    // "player:" and "address:" prefixes keep the two kinds of key apart.
    const auto count = [&](const std::string& key) {
      const auto rows = tx.run(sql::kCountHit, {key, slot});
      const std::int64_t n = rows.empty() ? 0 : to_int(rows[0][0]);
      // The first request of a minute sweeps away the minutes before the last.
      if (n == 1) tx.run(sql::kPruneHits, {slot - 1});
      return n;
    };
    // The address's counter is the one many requests share: it is counted last, so that its row is
    // held for as short a time as the transaction allows.
    bool player_over = false;
    if (player) {
      if (const auto row = find_player(tx, *player)) g.player.emplace(row->hash, row->name);
      // The result is kept instead of returned at once, so that the address is counted as well.
      // The total includes this request: with a limit of 20 the 20th post passes and the 21st is
      // refused.
      player_over = count("player:" + *player) > config_.player_writes_per_minute;
    }
    if (count("address:" + address) > config_.address_requests_per_minute)
      g.refusal = error(429, "too many requests from this address; try again in a minute");
    else if (player_over)
      g.refusal = error(429, "too many posts from this player; try again in a minute");
  });
  return g;
}

ApiAnswer Api::post_run(const std::string& body, const std::string& address) {
  // A request that is refused for its form still counts against its address.
  const auto refuse = [&](ApiAnswer a) {
    // No player is passed, since the post has not shown a valid one at this point. An address over
    // its limit gets the 429 in place of the form's error.
    Gate g = gate(address, nullptr);
    return g.refusal ? *g.refusal : a;
  };
  ApiAnswer refusal;
  const auto o = body_object(body, config_.max_body_bytes, refusal);
  if (!o) return refuse(refusal);
  std::string player, secret;
  if (auto bad = credentials(*o, nullptr, player, secret)) return refuse(*bad);

  // A named board wins; without one the run's mode picks its best board. Mode 0 marks the boards
  // of reported values, so it never finds one here and those boards have to be named.
  const BoardRule* board = nullptr;
  if (const JsonValue* b = o->get("board")) {
    if (!b->is_string()) return refuse(error(400, "the board is not a name"));
    board = find_board(b->text);
    if (!board) return refuse(error(404, "there is no board named \"" + printable_excerpt(b->text) + "\""));
  } else {
    std::int64_t mode = 0;
    const JsonValue* m = o->get("mode");
    if (!m || !m->whole(0, 100, mode)) return refuse(error(400, "the post names neither a board nor a mode"));
    board = best_board_of_mode(static_cast<int>(mode));
    if (!board) return refuse(error(400, "a run of mode " + std::to_string(mode) + " goes to no board"));
  }

  // What the post brings: a verified run, or a reported value.
  RunRecord record;
  std::int64_t value = 0, runs = 1;
  if (board->mode != 0) {
    std::string why;
    RecordFault fault = RecordFault::malformed;
    // A version fault gets its own status, 422, to tell it from a malformed record, which gets
    // 400.
    if (!read_record(*o, record, why, {"player", "secret", "board"}, &fault))
      return refuse(error(fault == RecordFault::version ? 422 : 400, why));
    if (record.mode != board->mode)
      return refuse(error(400, "a run of mode " + std::to_string(record.mode) + " cannot go to the " + board->name +
                                   " board"));
  } else {
    // A reported value has no record reader to check its fields, so the permitted ones are listed
    // here.
    for (const std::string& key : o->keys)
      if (key != "player" && key != "secret" && key != "board" && key != "score" && key != "runs")
        return refuse(error(400, "the post holds an unknown field \"" + printable_excerpt(key) + "\""));
    const JsonValue* s = o->get("score");
    // The upper bound keeps the value exact as a double and leaves ample room in 64 bits for the
    // sum made below.
    if (!s || !s->whole(0, kMaxBoardValue, value)) return refuse(error(400, "the post's score is not a whole number"));
    // A report without "runs" stands for one run.
    if (const JsonValue* r = o->get("runs"))
      if (!r->whole(1, kMaxRunsPerReport, runs))
        return refuse(
            error(400, "the post's runs is not a whole number from 1 to " + std::to_string(kMaxRunsPerReport)));
  }

  // The form is good, so the request is counted now, against both player and address. Each path
  // through this method calls gate() once; a second call would count the request twice.
  Gate g = gate(address, &player);
  if (g.refusal) return *g.refusal;
  std::optional<PlayerRow> known;
  if (g.player) known = PlayerRow{g.player->first, g.player->second};
  // Checked before the replay, so that a wrong secret for a known player does not cost one.
  if (known && !secret_matches(secret, known->hash)) return error(403, "the secret does not match this player");

  if (board->mode != 0) {
    // The replay is the slow step and runs between the two transactions, so that it holds neither
    // of them open.
    const ReplayResult replay = replay_run(record, config_.scratch_dir, config_.max_replay_frames);
    // A replay that could not run says nothing about the run itself, hence a 503 and not a 422.
    if (!replay.ok) return error(503, "the replay could not run: " + replay.error);
    if (!replay.ended())
      return error(422, "the run does not end within its " + std::to_string(record.frames) + " frames");
    if (replay.score != record.score)
      return error(422, "the replay reaches " + exact_number(replay.score) + " points, not the " +
                            exact_number(record.score) + " the post claims");
    // The stored score is the replay's own, equal to the claimed one by the check above.
    value = static_cast<std::int64_t>(replay.score);
  }

  // Only a new player needs a hash, and it is made before the transaction so that the transaction
  // does not wait for it.
  const std::string hash = known ? std::string() : hash_secret(secret);
  // Written anew from the parsed record, not copied from the body. Reported values store an empty
  // text, which get_record reads as no run.
  const std::string stored_record = board->mode != 0 ? write_record(record) : std::string();
  std::optional<Placing> after;
  bool forged = false;
  db_.transaction(Access::write, [&](Tx& tx) {
    if (!known) {
      tx.run(sql::kAddPlayer, {player, hash, default_name(player), now()});
      // Another server may have taken the id a moment ago with another secret.
      const auto row = find_player(tx, player);
      // Equal hashes mean our own row went in. If they differ the secret itself is tested, so that
      // two first posts by the same player at the same time both pass.
      if (!row || (row->hash != hash && !secret_matches(secret, row->hash))) {
        forged = true;
        return;
      }
    }
    std::int64_t accepted = value;
    if (board->mode == 0) {
      const auto before = placing(tx, board->name, player);
      const std::int64_t prev = before ? before->score : 0;
      // The rise is bounded by the runs covered. With 100 on the progress board, 2 runs at 13 each
      // allow 126: a report of 500 is stored as 126, one of 110 as it is. A first report counts up
      // from 0.
      accepted = std::min(value, prev + runs * board->per_run_rise);
    }
    tx.run(sql::kPutEntry, {board->name, player, accepted, now(), stored_record});
    // Read back after the write, so that the answer gives the entry the board now holds and not
    // the value posted.
    after = placing(tx, board->name, player);
  });
  if (forged) return error(403, "the secret does not match this player");
  FieldWriter w;
  w.boolean("accepted", true);
  w.str("board", board->name);
  w.num("rank", after ? static_cast<double>(after->rank) : 0);
  w.num("score", after ? static_cast<double>(after->score) : 0);
  return {200, w.str()};
}

ApiAnswer Api::get_board(const std::string& name, const std::string& limit_text, const std::string& around,
                         const std::string& address) {
  if (Gate g = gate(address, nullptr); g.refusal) return *g.refusal;
  const BoardRule* board = find_board(name);
  if (!board) return error(404, "there is no board named \"" + printable_excerpt(name) + "\"");
  std::int64_t limit = kDefaultLimit;
  if (!limit_text.empty()) {
    // The length is tested first and the digits next, so to_int only sees short, unsigned text.
    // Leading zeros pass: "007" is 7.
    if (limit_text.size() > 3 || limit_text.find_first_not_of("0123456789") != std::string::npos ||
        to_int(limit_text) < 1 || to_int(limit_text) > kMaxLimit)
      return error(400, "limit takes a whole number from 1 to " + std::to_string(kMaxLimit));
    limit = to_int(limit_text);
  }
  if (!around.empty() && !valid_player_id(around)) return error(400, "around takes a player id");
  // The JSON literal null stands in the answer unless the player asked for is found.
  std::string entries, player = "null";
  db_.transaction(Access::read, [&](Tx& tx) {
    entries = entries_json(tx, board->name, 0, limit);
    if (around.empty()) return;
    const auto p = placing(tx, board->name, around);
    const auto row = find_player(tx, around);
    // Without both an entry and a player row the answer keeps its null; this is not an error.
    if (!p || !row) return;
    FieldWriter w;
    w.num("rank", static_cast<double>(p->rank));
    w.str("name", row->name);
    w.num("score", static_cast<double>(p->score));
    w.str("date", iso_date(p->date));
    w.str("player", around);
    // At rank 10 the page starts at offset 7 and takes 5 entries, ranks 8 to 12. At rank 1 the
    // offset stops at 0 and 3 entries are taken, ranks 1 to 3.
    const std::int64_t from = std::max<std::int64_t>(0, p->rank - 1 - kAround);
    w.raw("around", entries_json(tx, board->name, from, p->rank - from + kAround));
    player = w.str();
  });
  FieldWriter w;
  w.str("board", board->name);
  w.raw("entries", entries);
  w.raw("player", player);
  return {200, w.str()};
}

ApiAnswer Api::put_player(const std::string& id, const std::string& body, const std::string& address) {
  const auto refuse = [&](ApiAnswer a) {
    Gate g = gate(address, nullptr);
    return g.refusal ? *g.refusal : a;
  };
  if (!valid_player_id(id)) return refuse(error(404, "there is no player id like \"" + printable_excerpt(id) + "\""));
  ApiAnswer refusal;
  // A name and a secret need little room, so this body has a smaller bound than the configured
  // one.
  const auto o = body_object(body, 4096, refusal);
  if (!o) return refuse(refusal);
  for (const std::string& key : o->keys)
    if (key != "secret" && key != "name")
      return refuse(error(400, "the body holds an unknown field \"" + printable_excerpt(key) + "\""));
  std::string player, secret;
  if (auto bad = credentials(*o, &id, player, secret)) return refuse(*bad);
  const std::string* raw = text_field(*o, "name");
  if (!raw) return refuse(error(400, "the body holds no name"));
  std::string name, why;
  if (!clean_name(*raw, name, why)) return refuse(error(400, why));

  Gate g = gate(address, &player);
  if (g.refusal) return *g.refusal;
  const bool known = g.player.has_value();
  if (known && !secret_matches(secret, g.player->first)) return error(403, "the secret does not match this player");
  const std::string hash = known ? std::string() : hash_secret(secret);
  bool forged = false;
  db_.transaction(Access::write, [&](Tx& tx) {
    if (!known) {
      // A new player starts with the chosen name, where post_run gives a default one.
      tx.run(sql::kAddPlayer, {player, hash, name, now()});
      const auto row = find_player(tx, player);
      // The same test as in post_run, for an id taken since gate() looked.
      if (!row || (row->hash != hash && !secret_matches(secret, row->hash))) {
        forged = true;
        return;
      }
    }
    // Needed for a new player too: if another request made the row first, it may hold a different
    // name.
    tx.run(sql::kSetName, {player, name});
  });
  if (forged) return error(403, "the secret does not match this player");
  FieldWriter w;
  w.str("player", player);
  w.str("name", name);
  return {200, w.str()};
}

ApiAnswer Api::get_record(const std::string& board_name, const std::string& player, const std::string& address) {
  if (Gate g = gate(address, nullptr); g.refusal) return *g.refusal;
  const BoardRule* board = find_board(board_name);
  // Boards of mode 0 hold reported values and have no record to give.
  if (!board || board->mode == 0)
    return error(404, "there is no board of runs named \"" + printable_excerpt(board_name) + "\"");
  if (!valid_player_id(player)) return error(400, "the address names no player id");
  std::string record;
  db_.transaction(Access::read, [&](Tx& tx) {
    const auto rows = tx.run(sql::kGetRecord, {board->name, player});
    if (!rows.empty()) record = rows[0][0];
  });
  // Covers an unknown player as well as one without an entry on this board.
  if (record.empty()) return error(404, "that player has no run on the " + std::string(board->name) + " board");
  // The stored record is the JSON body as it stands, with nothing wrapped around it.
  return {200, record};
}

// Does not pass through gate(), so health checks are neither counted nor refused for their number.
ApiAnswer Api::healthz() {
  try {
    db_.transaction(Access::read, [](Tx& tx) { tx.run(sql::kPing, {}); });
  } catch (const DbError& e) {
    return error(503, std::string("the database is not answering: ") + e.what());
  }
  FieldWriter w;
  w.boolean("ok", true);
  w.str("version", VULKNOGG_VERSION);
  return {200, w.str()};
}

}  // namespace vk::server
