// The score server's API, apart from HTTP: each call takes what a request brought and gives the status
// and the JSON body to answer with. Every refusal is a 4xx with {"error": "..."} saying why, and a
// refused request changes no player and no board. What is accepted is committed before the answer.
//
//   POST /api/runs                  a run for a best board (its record, replayed here) or a reported
//                                   value for the lifetime bombs or progress board
//   GET  /api/boards/NAME?limit=N&around=PLAYER
//   PUT  /api/players/ID            the display name
//   GET  /api/records/BOARD/PLAYER  the record of a player's best run, to watch it
//   GET  /healthz
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "app/run_record.h"
#include "server/storage.h"

namespace vk::server {

struct ApiConfig {
  std::string scratch_dir = "/tmp";  // where replays keep their save folders
  int player_writes_per_minute = 20;
  int address_requests_per_minute = 600;
  std::int32_t max_replay_frames = RecordLimits::kMaxFrames;
  std::size_t max_body_bytes = 1u << 20;
};

struct ApiAnswer {
  int status = 200;
  std::string body;
};

class Api {
 public:
  Api(DbPool& db, ApiConfig config) : db_(db), config_(std::move(config)) {}

  ApiAnswer post_run(const std::string& body, const std::string& address);
  // `limit` and `around` as the query gave them (empty when absent).
  ApiAnswer get_board(const std::string& name, const std::string& limit, const std::string& around,
                      const std::string& address);
  ApiAnswer put_player(const std::string& id, const std::string& body, const std::string& address);
  ApiAnswer get_record(const std::string& board, const std::string& player, const std::string& address);
  ApiAnswer healthz();

  static ApiAnswer error(int status, const std::string& why);
  const ApiConfig& config() const { return config_; }

 private:
  // Counts the request against its address (and its player, when one is given) and reads that
  // player, in one transaction. An answer when a limit is passed; the player (when known) otherwise.
  struct Gate {
    std::optional<ApiAnswer> refusal;
    std::optional<std::pair<std::string, std::string>> player;  // its secret's hash and its name
  };
  Gate gate(const std::string& address, const std::string* player);

  DbPool& db_;
  ApiConfig config_;
};

// "2024-05-01T12:00:00Z" for a time in seconds.
std::string iso_date(std::int64_t seconds);

}  // namespace vk::server
