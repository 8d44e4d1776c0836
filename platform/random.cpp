/*
 * A seeded generator whose four state words can be saved and restored to replay a sequence. The
 * ranged draws are all built on next(), so the order and number of calls decide later results.
 */
#include "platform/random.h"

namespace vk {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// Spreads one seed over four words, so that even seed 0 gives a usable state.
void Random::seed_with(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t s = seed;
  for (auto& word : state_) word = splitmix(s);
}

Random::State Random::state() const {
  State s;
  s.seed = seed_;
  for (int i = 0; i < 4; ++i) s.words[i] = state_[i];
  return s;
}

bool Random::set_state(const State& s) {
  // From an all-zero state next() would return 0 forever.
  if ((s.words[0] | s.words[1] | s.words[2] | s.words[3]) == 0) return false;
  seed_ = s.seed;
  for (int i = 0; i < 4; ++i) state_[i] = s.words[i];
  return true;
}

// xoshiro256**: small, fast and good enough for a game.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::irandom(int n) {
  if (n < 1) return 0;
  // Rejection sampling keeps every outcome exactly equally likely.
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // The largest multiple of `range` that fits: for n = 5, values from it up are redrawn, leaving 0
  // to 5 equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t v;
  do v = next();
  while (v >= limit);
  return static_cast<int>(v % range);
}

// Equal or reversed bounds give `lo` without using up a draw.
int Random::irandom_range(int lo, int hi) { return hi < lo ? lo : lo + irandom(hi - lo); }

// The top 53 bits fill a double exactly, giving a fraction from 0 to just under 1.
double Random::random(double x) { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0) * x; }

double Random::random_range(double lo, double hi) { return lo + random(hi - lo); }

}  // namespace vk
