/*
 * Registers the particle systems and looks used for bomb explosions and rubies, and stores their
 * numbers in the globals. bomb_bursts_system_create is the entry point: it builds two systems,
 * then six explosion types from a table and three ruby types from fixed descriptions. It throws no
 * particles itself; it prepares the handles needed to do so. Running it again replaces what the
 * stored handles still refer to.
 */
#include "bombs/particle_bursts.h"

#include "base/depths.h"
#include "base/game_object.h"

namespace vk {

namespace {

// The six explosion bursts share everything but colour, speed and life: small squares thrown every
// way, slowing hard, falling, spinning, and growing more opaque as they die.
struct BurstLook {
  // Pointer to the global that holds this burst's type number, so one loop can both read the old
  // number and store the new one for each row.
  int Globals::*handle;
  Color color;
  double speed_min, speed_max, speed_incr;
  int life_min, life_max;
};

// The rows come in pairs, two colours for each kind of bomb. The first of a pair starts at 30 to
// 35 and changes by -5, the second at exactly 30 and changes by -4. A speed of 30 is thus used up
// after 6 changes in one and 7.5 in the other, which spreads the colours apart.
constexpr BurstLook kBursts[] = {
    {&Globals::pobomb_burst_1, {130, 137, 137}, 30, 35, -5, 9, 14},
    {&Globals::pobomb_burst_2, {56, 67, 67}, 30, 30, -4, 9, 14},
    {&Globals::lemonka_burst_1, {62, 151, 29}, 30, 35, -5, 12, 15},
    {&Globals::lemonka_burst_2, {48, 106, 15}, 30, 30, -4, 12, 15},
    {&Globals::empress_burst_1, {85, 10, 10}, 30, 35, -5, 19, 20},
    {&Globals::empress_burst_2, {255, 67, 67}, 30, 30, -4, 19, 20},
};

ParticleType explosion_burst(const BurstLook& look) {
  // Only the fields named here differ from ParticleType's defaults. Designated initializers must
  // follow the order in which the struct declares its fields, so a new one has to go in its proper
  // place.
  return {.sprite = "pt_square",
          .size_min = 0.2,
          .size_max = 0.2,
          .color = look.color,
          .alpha_start = 0.2,
          .alpha_mid = 0.6,
          .alpha_end = 1,
          .speed_min = look.speed_min,
          .speed_max = look.speed_max,
          .speed_incr = look.speed_incr,
          .dir_max = 359,
          .gravity = 1,
          .orient_max = 359,
          .orient_incr = 5,
          .orient_relative = true,
          .life_min = look.life_min,
          .life_max = look.life_max};
}

// The ruby picture thrown straight up, falling back within its life.
const ParticleType kRubyParticle{.sprite = "ruby_particle_sprite",
                                 .speed_min = 40,
                                 .speed_max = 40,
                                 .speed_incr = -0.1,
                                 .dir_min = 90,
                                 .dir_max = 90,
                                 .gravity = 3,
                                 .life_min = 25,
                                 .life_max = 25};

// Red sparks fountaining up where a ruby is earned.
const ParticleType kSparklyBurst{.sprite = "pt_square",
                                 .size_min = 0.1,
                                 .size_max = 0.2,
                                 .color = {255, 0, 0},
                                 .alpha_end = 0,
                                 .speed_min = 25,
                                 .speed_max = 35,
                                 .speed_incr = -0.1,
                                 .dir_min = 75,
                                 .dir_max = 105,
                                 .gravity = 2,
                                 .orient_relative = true,
                                 .life_min = 25,
                                 .life_max = 25};

// Red sparks scattering gently where a ruby arrives.
const ParticleType kSparklyBurst1{.sprite = "pt_square",
                                  .size_min = 0.1,
                                  .size_max = 0.1,
                                  .color = {255, 0, 0},
                                  .alpha_mid = 0.5,
                                  .alpha_end = 0,
                                  .speed_min = 7,
                                  .speed_max = 9,
                                  .dir_max = 359,
                                  .gravity = 0.5,
                                  .orient_relative = true,
                                  .life_min = 15,
                                  .life_max = 30};

// Replaces a type or system left from an earlier call in the same room, so none is leaked.
int new_type(Particles& p, int old, const ParticleType& look) {
  // A handle of 0 means nothing was created yet. The handle lives in the globals but the particles
  // belong to the world, so a number other than 0 may have no type behind it, and existence is
  // checked before destroying.
  if (old != 0 && p.type_exists(old)) p.type_destroy(old);
  const int id = p.type_create();
  *p.type(id) = look;
  // The caller must store this number, since the one it passed in may just have been destroyed.
  return id;
}

int new_system(Particles& p, int old, double depth) {
  // The same replacement rule as for types, but the depth is given at creation.
  if (old != 0 && p.system_exists(old)) p.system_destroy(old);
  return p.system_create(depth);
}

}  // namespace

void bomb_bursts_system_create(GameObject& self) {
  Globals& g = self.g();
  Particles& p = self.world().particles();
  // Two systems give bomb bursts and ruby bursts a depth of their own, so their drawing order does
  // not hang on which was thrown first.
  g.bomb_bursts = new_system(p, g.bomb_bursts, depth::kBombParticles);
  g.ruby_bursts = new_system(p, g.ruby_bursts, depth::kRubyParticles);
  // The member access binds tighter than the pointer-to-member operator, so this reads as
  // g.*(look.handle). The old number is passed in before the result overwrites the same global.
  // Copies of the old numbers kept elsewhere go stale after this call.
  for (const BurstLook& look : kBursts) g.*look.handle = new_type(p, g.*look.handle, explosion_burst(look));
  g.ruby_particle = new_type(p, g.ruby_particle, kRubyParticle);
  g.sparkly_burst = new_type(p, g.sparkly_burst, kSparklyBurst);
  g.sparkly_burst1 = new_type(p, g.sparkly_burst1, kSparklyBurst1);
}

}  // namespace vk
