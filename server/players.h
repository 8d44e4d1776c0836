// Players of the score server: no account, only an id and a secret that the game makes on first use.
// The server keeps a salted, slow hash of the secret (PBKDF2 with SHA-256) and compares in constant
// time; it never stores, logs or answers the secret itself.
#pragma once

#include <string>

namespace vk::server {

// Ids and secrets are lower-case hexadecimal: an id of 32 digits, a secret of 64 (what the game makes;
// 32 to 128 are taken).
bool valid_player_id(const std::string& id);
bool valid_secret(const std::string& secret);

// "pbkdf2-sha256$ITERATIONS$SALT$HASH" with a fresh random salt.
std::string hash_secret(const std::string& secret);
// Whether `secret` matches a stored hash (false for a hash it cannot read).
bool secret_matches(const std::string& secret, const std::string& stored);

// A display name as the boards show it: trimmed of spaces at both ends, 1 to kMaxNameChars
// characters of valid UTF-8 with no control or invisible formatting character. False with a
// sentence in `error` otherwise.
inline constexpr int kMaxNameChars = 20;
bool clean_name(const std::string& raw, std::string& out, std::string& error);
// The name a player has before choosing one.
std::string default_name(const std::string& id);

}  // namespace vk::server
