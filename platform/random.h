// The one random generator of the game. Every draw goes through it, so a run replays exactly from its
// seed and its inputs. The mapping from raw bits to numbers is our own, so that every standard library
// gives the same numbers for the same seed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vk {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
  void seed_with(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // The generator's whole state, so that a run can be started again from the very draw it started at.
  struct State {
    std::uint64_t seed = 1;
    std::uint64_t words[4] = {};
  };
  State state() const;
  // A state of all-zero words would draw zeros for ever; it is refused (false) and nothing changes.
  bool set_state(const State& s);

  // A uniform whole number from 0 to n inclusive (0 when n is below 1).
  int irandom(int n);
  // A uniform whole number from lo to hi inclusive.
  int irandom_range(int lo, int hi);
  // A uniform real number in [0, x).
  double random(double x);
  // A uniform real number in [lo, hi).
  double random_range(double lo, double hi);
  template <class T>
  T choose(std::initializer_list<T> items) {
    const T* p = items.begin();
    return p[irandom(static_cast<int>(items.size()) - 1)];
  }
  template <class T>
  const T& choose(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(irandom(static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t next();
  std::uint64_t seed_ = 1;
  std::uint64_t state_[4] = {};
};

}  // namespace vk
