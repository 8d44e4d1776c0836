/*
 * Vets what a player sends and turns it into what can be stored. Ids and secrets are tested digit
 * by digit, a secret becomes a salted hash inside one string that also carries its salt and
 * iteration count, and a display name is trimmed and checked. hash_secret writes the string that
 * secret_matches takes apart again, and both go through derive, so a change to the digest or the
 * hash length must still suit the strings already stored. Nothing here keeps state between calls.
 */
#include "server/players.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

#include "platform/json_read.h"

namespace vk::server {
namespace {

// About a millisecond and a half of one core: cheap beside a replay, dear for a guesser.
constexpr int kIterations = 20000;
constexpr std::size_t kSaltBytes = 16, kHashBytes = 32;

bool hex_only(const std::string& s, std::size_t min, std::size_t max) {
  if (s.size() < min || s.size() > max) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string to_hex(const unsigned char* p, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

// The digits are checked first because std::stoi would throw on text that is no number. Refused
// text leaves `out` as it was.
bool from_hex(const std::string& s, std::vector<unsigned char>& out) {
  if (s.size() % 2 != 0 || !hex_only(s, 0, 4096)) return false;
  out.clear();
  for (std::size_t i = 0; i < s.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return true;
}

// `out` needs room for kHashBytes and holds a hash only when this returns true. The secret goes in
// as its text, not decoded, so an odd number of digits works too.
bool derive(const std::string& secret, const std::vector<unsigned char>& salt, int iterations, unsigned char* out) {
  return PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(), static_cast<int>(salt.size()),
                           iterations, EVP_sha256(), static_cast<int>(kHashBytes), out) == 1;
}

// The code points of valid UTF-8 text.
std::vector<unsigned> code_points(const std::string& s) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow, so the text must have passed valid_utf8 before.
    // For C3 AB one byte follows: C3 & 1F is 3, and 3 << 6 | 2B gives EB.
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    unsigned cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Control characters, and the invisible ones that reorder or hide text around them.
bool unprintable(unsigned cp) {
  // The last test matches the final two code points of each plane: 1FFFF & FFFE is FFFE.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
         (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000 ||
         (cp & 0xFFFE) == 0xFFFE;
}

bool space(unsigned cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A); }

}  // namespace

bool valid_player_id(const std::string& id) { return hex_only(id, 32, 32); }
bool valid_secret(const std::string& secret) { return hex_only(secret, 32, 128); }

std::string hash_secret(const std::string& secret) {
  std::vector<unsigned char> salt(kSaltBytes);
  // Without random bytes the salt would stay all zeros and equal secrets would share a hash, so
  // the process stops instead.
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) std::abort();
  unsigned char hash[kHashBytes];
  if (!derive(secret, salt, kIterations, hash)) std::abort();
  // The count is stored with the hash, so raising kIterations later leaves older hashes readable.
  return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + to_hex(salt.data(), salt.size()) + "$" +
         to_hex(hash, kHashBytes);
}

bool secret_matches(const std::string& secret, const std::string& stored) {
  const std::string prefix = "pbkdf2-sha256$";
  if (stored.rfind(prefix, 0) != 0) return false;
  const auto a = stored.find('$', prefix.size());
  // A missing first separator is passed on as npos, since npos + 1 wraps to 0 and would search
  // from the start again.
  const auto b = a == std::string::npos ? a : stored.find('$', a + 1);
  if (b == std::string::npos) return false;
  const std::string iter_text = stored.substr(prefix.size(), a - prefix.size());
  // Seven digits at most keep the number within an int for atoi.
  if (iter_text.empty() || iter_text.size() > 7 || iter_text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int iterations = std::atoi(iter_text.c_str());
  std::vector<unsigned char> salt, expected;
  if (iterations < 1 || !from_hex(stored.substr(a + 1, b - a - 1), salt) || !from_hex(stored.substr(b + 1), expected) ||
      expected.size() != kHashBytes)
    return false;
  unsigned char hash[kHashBytes];
  if (!derive(secret, salt, iterations, hash)) return false;
  return CRYPTO_memcmp(hash, expected.data(), kHashBytes) == 0;
}

bool clean_name(const std::string& raw, std::string& out, std::string& error) {
  // A bound in bytes before any decoding: 20 characters take at most 80 bytes, which leaves room
  // for spaces that are trimmed below.
  if (raw.size() > 200) return error = "the name is longer than " + std::to_string(kMaxNameChars) + " characters", false;
  if (!valid_utf8(raw)) return error = "the name is not UTF-8 text", false;
  std::vector<unsigned> cps = code_points(raw);
  std::size_t from = 0, to = cps.size();
  while (from < to && space(cps[from])) ++from;
  while (to > from && space(cps[to - 1])) --to;
  if (from == to) return error = "the name is empty", false;
  if (to - from > static_cast<std::size_t>(kMaxNameChars))
    return error = "the name is longer than " + std::to_string(kMaxNameChars) + " characters", false;
  for (std::size_t i = from; i < to; ++i)
    if (unprintable(cps[i])) return error = "the name holds a control or invisible character", false;
  // Cut the same characters out of the text itself.
  std::size_t byte = 0, start = 0, end = raw.size();
  // Runs one step past the last character so that `end` is also set when nothing is trimmed there.
  // For " Zoë " the characters kept are 1 to 3 and the bytes 1 to 4, as ë takes two.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == from) start = byte;
    if (i == to) end = byte;
    if (i == cps.size()) break;
    const unsigned cp = cps[i];
    byte += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  out = raw.substr(start, end - start);
  return true;
}

std::string default_name(const std::string& id) { return "Player " + id.substr(0, 4); }

}  // namespace vk::server
