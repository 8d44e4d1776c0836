// The particle kinds thrown at the hero's entry, at skin unlocks and at victories, and their clean-up.
// They all fly in the ruby_bursts system, above the board.
#pragma once

namespace vk {
class GameObject;
struct Color;

// The two start bursts in the worn skin's colours, and the melting skin's trail sparks when it is worn.
// Made again (replacing the old kinds) whenever the worn skin changes.
void create_start_particle(GameObject& self);
// The two start bursts made anew in the colours of `skin_message`, the skin an unlock message announces.
void create_message_particles(GameObject& self, int skin_message);
// The six star kinds of the victory's fountain.
void create_star_particle(GameObject& self);
// 21 stars at the caller, in the colour of the run's stage scheme.
void produce_star_particle(GameObject& self);
// Removes every particle kind and system of the run that still exists; safe after a partial set-up
// and when run twice.
void destroy_particles(GameObject& self);

// The first (which 0) or second (which 1) start-burst colour of a skin; white outside the catalogue.
Color start_burst_color(int skin, int which);
}  // namespace vk
