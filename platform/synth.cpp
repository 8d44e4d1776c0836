#include "platform/synth.h"

#include <algorithm>
#include <cmath>

namespace vk {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A tiny deterministic generator: the same recipe always sounds the same.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

long to_samples(double seconds, int rate) {
  if (!(seconds > 0)) return 0;
  return std::lround(seconds * rate);
}

// Linear ramps up over the attack and down over the release; when both do not fit in the voice they
// are shortened in proportion so the voice still reaches full volume's share and ends at zero.
double envelope(long i, long count, double attack, double release) {
  attack = std::max(0.0, attack);
  release = std::max(0.0, release);
  const double n = static_cast<double>(count);
  if (attack + release > n && attack + release > 0) {
    const double k = n / (attack + release);
    attack *= k;
    release *= k;
  }
  const double t = static_cast<double>(i);
  double e = 1;
  if (attack > 0 && t < attack) e = std::min(e, t / attack);
  if (release > 0 && n - t < release) e = std::min(e, (n - t - 1) / release);
  return std::max(0.0, e);
}

double wave_value(SoundVoice::Wave wave, double phase, double held_noise) {
  switch (wave) {
    case SoundVoice::Wave::sine:
      return std::sin(kTwoPi * phase);
    case SoundVoice::Wave::square:
      return phase < 0.5 ? 1.0 : -1.0;
    case SoundVoice::Wave::triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case SoundVoice::Wave::saw:
      return 2 * phase - 1;
    case SoundVoice::Wave::noise:
      return held_noise;
  }
  return 0;
}

void add_voice(const SoundVoice& v, int rate, std::uint32_t seed, std::vector<double>& mix) {
  const long start = to_samples(v.start_s, rate);
  const long count = to_samples(v.length_s, rate);
  const double volume = std::clamp(v.volume, 0.0, 4.0);
  if (count <= 0 || volume <= 0) return;
  const bool exponential = v.freq_from > 0 && v.freq_to > 0;
  const double ratio = exponential ? v.freq_to / v.freq_from : 0;
  const double nyquist = rate / 2.0;
  const double attack = v.attack_s * rate, release = v.release_s * rate;

  NoiseSource noise(seed);
  double held_noise = noise.next();
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const long at = start + i;
    if (at < 0) continue;
    if (static_cast<std::size_t>(at) >= mix.size()) break;
    const double t = static_cast<double>(i) / static_cast<double>(count);
    double freq = exponential ? v.freq_from * std::pow(ratio, t) : v.freq_from + (v.freq_to - v.freq_from) * t;
    freq = std::clamp(freq, 0.0, nyquist);
    mix[static_cast<std::size_t>(at)] +=
        volume * envelope(i, count, attack, release) * wave_value(v.wave, phase, held_noise);
    // Noise holds each value for half a cycle, so its frequency colours it from rumble to hiss.
    const double next = phase + freq / rate;
    if (v.wave == SoundVoice::Wave::noise && std::floor(next * 2) != std::floor(phase * 2)) held_noise = noise.next();
    phase = next - std::floor(next);
  }
}

// Linear up to the knee, then bends smoothly towards full scale.
double soft_clip(double x) {
  constexpr double knee = 0.75;
  const double a = std::fabs(x);
  if (a <= knee) return x;
  const double y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return x < 0 ? -y : y;
}

}  // namespace

std::vector<std::int16_t> synthesise(const SoundInfo& sound, int rate) {
  if (rate <= 0) return {};
  std::vector<double> mix(static_cast<std::size_t>(to_samples(sound.length_s(), rate)), 0.0);
  std::uint32_t seed = 12345;
  for (const SoundVoice& v : sound.voices) add_voice(v, rate, seed += 0x6d2b79f5u, mix);
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(soft_clip(mix[i]) * 32767.0), -32767L, 32767L));
  return out;
}

}  // namespace vk
