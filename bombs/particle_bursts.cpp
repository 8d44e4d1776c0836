#include "bombs/particle_bursts.h"

#include "base/depths.h"
#include "base/game_object.h"

namespace vk {

namespace {

// The six explosion bursts share everything but colour, speed and life: small squares thrown every
// way, slowing hard, falling, spinning, and growing more opaque as they die.
struct BurstLook {
  int Globals::*handle;
  Color color;
  double speed_min, speed_max, speed_incr;
  int life_min, life_max;
};

constexpr BurstLook kBursts[] = {
    {&Globals::pobomb_burst_1, {130, 137, 137}, 30, 35, -5, 9, 14},
    {&Globals::pobomb_burst_2, {56, 67, 67}, 30, 30, -4, 9, 14},
    {&Globals::lemonka_burst_1, {62, 151, 29}, 30, 35, -5, 12, 15},
    {&Globals::lemonka_burst_2, {48, 106, 15}, 30, 30, -4, 12, 15},
    {&Globals::empress_burst_1, {85, 10, 10}, 30, 35, -5, 19, 20},
    {&Globals::empress_burst_2, {255, 67, 67}, 30, 30, -4, 19, 20},
};

ParticleType explosion_burst(const BurstLook& look) {
  ParticleType t;
  t.sprite = "pt_square";
  t.size_min = t.size_max = 0.2;
  t.size_incr = 0;
  t.xscale = t.yscale = 1;
  t.color = look.color;
  t.alpha_start = 0.2;
  t.alpha_mid = 0.6;
  t.alpha_end = 1;
  t.speed_min = look.speed_min;
  t.speed_max = look.speed_max;
  t.speed_incr = look.speed_incr;
  t.dir_min = 0;
  t.dir_max = 359;
  t.gravity = 1;
  t.gravity_dir = 270;
  t.orient_min = 0;
  t.orient_max = 359;
  t.orient_incr = 5;
  t.orient_relative = true;
  t.additive = false;
  t.life_min = look.life_min;
  t.life_max = look.life_max;
  return t;
}

// The ruby picture thrown straight up, falling back within its life.
ParticleType ruby_particle_type() {
  ParticleType t;
  t.sprite = "ruby_particle_sprite";
  t.sprite_frame = 0;
  t.size_min = t.size_max = 1;
  t.alpha_start = t.alpha_mid = t.alpha_end = 1;
  t.speed_min = t.speed_max = 40;
  t.speed_incr = -0.1;
  t.dir_min = t.dir_max = 90;
  t.gravity = 3;
  t.gravity_dir = 270;
  t.orient_min = t.orient_max = 0;
  t.orient_relative = false;
  t.life_min = t.life_max = 25;
  return t;
}

// Red sparks fountaining up where a ruby is earned.
ParticleType sparkly_burst_type() {
  ParticleType t;
  t.sprite = "pt_square";
  t.size_min = 0.1;
  t.size_max = 0.2;
  t.color = {255, 0, 0};
  t.alpha_start = t.alpha_mid = 1;
  t.alpha_end = 0;
  t.speed_min = 25;
  t.speed_max = 35;
  t.speed_incr = -0.1;
  t.dir_min = 75;
  t.dir_max = 105;
  t.gravity = 2;
  t.gravity_dir = 270;
  t.orient_min = t.orient_max = 0;
  t.orient_relative = true;
  t.life_min = t.life_max = 25;
  return t;
}

// Red sparks scattering gently where a ruby arrives.
ParticleType sparkly_burst1_type() {
  ParticleType t;
  t.sprite = "pt_square";
  t.size_min = t.size_max = 0.1;
  t.color = {255, 0, 0};
  t.alpha_start = 1;
  t.alpha_mid = 0.5;
  t.alpha_end = 0;
  t.speed_min = 7;
  t.speed_max = 9;
  t.dir_min = 0;
  t.dir_max = 359;
  t.gravity = 0.5;
  t.gravity_dir = 270;
  t.orient_min = t.orient_max = 0;
  t.orient_relative = true;
  t.life_min = 15;
  t.life_max = 30;
  return t;
}

// Replaces a type or system left from an earlier call in the same room, so none is leaked.
int new_type(Particles& p, int old, const ParticleType& look) {
  if (old != 0 && p.type_exists(old)) p.type_destroy(old);
  const int id = p.type_create();
  *p.type(id) = look;
  return id;
}

int new_system(Particles& p, int old, double depth) {
  if (old != 0 && p.system_exists(old)) p.system_destroy(old);
  return p.system_create(depth);
}

}  // namespace

void bomb_bursts_system_create(GameObject& self) {
  Globals& g = self.g();
  Particles& p = self.world().particles();
  g.bomb_bursts = new_system(p, g.bomb_bursts, depth::kBombParticles);
  g.ruby_bursts = new_system(p, g.ruby_bursts, depth::kRubyParticles);
  for (const BurstLook& look : kBursts) g.*look.handle = new_type(p, g.*look.handle, explosion_burst(look));
  g.ruby_particle = new_type(p, g.ruby_particle, ruby_particle_type());
  g.sparkly_burst = new_type(p, g.sparkly_burst, sparkly_burst_type());
  g.sparkly_burst1 = new_type(p, g.sparkly_burst1, sparkly_burst1_type());
}

}  // namespace vk
