// Turns a sound recipe into samples. Pure, so the sound of every named effect can be checked without an
// audio device; an audio backend calls it once per sound at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets.h"

namespace vk {

// Mono 16-bit samples at `rate` Hz, lround(length_s() * rate) of them. Each voice sweeps its frequency
// exponentially from freq_from to freq_to (linearly when either end is not above zero), with a linear
// attack and release; voices are summed and soft-clipped so loud recipes never wrap around.
std::vector<std::int16_t> synthesise(const SoundInfo& sound, int rate);

}  // namespace vk
