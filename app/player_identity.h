// Who this device is to the score server, and where the server is. The player has no account: on first
// use the game makes a random id and secret and keeps them in the save folder (player.ini, readable by
// the player's user only). The server's address and the display name are settings of the save folder
// (score_server.ini), which --score-server and --player-name set.
#pragma once

#include <string>

namespace vk {

struct PlayerIdentity {
  std::string id;         // 32 hexadecimal digits
  std::string secret;     // 64 hexadecimal digits; never shown, logged or sent anywhere but the server
  std::string name_sent;  // the display name the server last took
};

// Reads player.ini, or makes a new identity and writes it (mode 0600). False with a sentence in
// `error` when neither works; a damaged file is replaced by a new identity.
bool load_or_make_identity(const std::string& save_dir, PlayerIdentity& out, std::string& error);
// Writes player.ini again (after the server took a new name).
bool save_identity(const std::string& save_dir, const PlayerIdentity& id, std::string& error);

struct ScoreSettings {
  std::string url;   // the server's address, "http(s)://host[:port]" with no path; empty: none
  std::string name;  // the display name the player chose; empty: none yet
};

ScoreSettings load_score_settings(const std::string& save_dir);
bool save_score_settings(const std::string& save_dir, const ScoreSettings& s, std::string& error);

// A server address the game takes: http or https, a host, an optional port, no path, query or spaces.
bool valid_server_url(const std::string& url);
// A display name the game sends: 1 to 20 characters of UTF-8 text with no control character.
bool valid_player_name(const std::string& name);

// `bytes` random bytes from the system's source, as hexadecimal.
std::string random_hex(std::size_t bytes);

}  // namespace vk
