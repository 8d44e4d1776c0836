// The particle kinds thrown at the hero's entry, at skin unlocks and at victories, and their clean-up.
#pragma once

namespace vk {
class GameObject;
void create_start_particle(GameObject& self);
void create_star_particle(GameObject& self);
void produce_star_particle(GameObject& self);
void destroy_particles(GameObject& self);
}  // namespace vk
