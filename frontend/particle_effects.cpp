#include "frontend/particle_effects.h"

#include "base/game_object.h"

namespace vk {

// PLACEHOLDER: no start bursts, stars or fireworks yet.
void create_start_particle(GameObject&) {}
void create_star_particle(GameObject&) {}
void produce_star_particle(GameObject&) {}
void destroy_particles(GameObject&) {}

}  // namespace vk
