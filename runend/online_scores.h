// What the game's own screens ask of a score server, when one is set: the boards as it ranks them, the
// record of a board's run to watch, and the player's display name. Every request goes in the
// background; the screens look at what has come each frame and never wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct OnlineEntry {
  std::int64_t rank = 0;
  std::string name, player, date;  // the date as the server writes it (ISO)
  double score = 0;
};

struct OnlineBoard {
  enum class State { none, loading, ready, failed };
  State state = State::none;
  std::vector<OnlineEntry> top;
  bool has_player = false;  // the player has an entry: `player` and the entries around it
  OnlineEntry player;
  std::vector<OnlineEntry> around;
  std::string error;  // why it failed
};

struct FetchedRecord {
  enum class State { none, loading, ready, failed };
  State state = State::none;
  std::string board, player;
  std::string text;   // the record's JSON when ready
  std::string error;  // why it failed
};

class OnlineScores {
 public:
  virtual ~OnlineScores() = default;
  // This device's player id on the server.
  virtual std::string player_id() const = 0;
  // The display name chosen (empty: none yet), and a new one to keep and send.
  virtual std::string player_name() const = 0;
  virtual void set_player_name(const std::string& name) = 0;
  // False once the server could not be reached, until it answers again.
  virtual bool reachable() const = 0;
  // A board by the server's name (classic, time_trial, lifetime_bombs, progress): asks for it again,
  // and what came of the last ask.
  virtual void load_board(const std::string& board) = 0;
  virtual OnlineBoard board(const std::string& board) = 0;
  // The record of a player's best run on a board of runs, and what came of the last ask (ready only for a
  // record this game can play: of its version, whole and in bounds).
  virtual void load_record(const std::string& board, const std::string& player) = 0;
  virtual FetchedRecord record() = 0;
};

}  // namespace vk
