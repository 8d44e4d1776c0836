#include "frontend/particle_effects.h"

#include <utility>

#include "base/game_object.h"
#include "board/kontroleris.h"
#include "frontend/skins.h"

namespace vk {

namespace {

constexpr int kMeltingSkin = 18;
constexpr int kStarsPerVictory = 21;

// The victory's stars, one kind per stage colour; `bar_color` picks the kind.
struct StarLook {
  int Globals::*handle;
  Color color;
  int bar_color;
};

constexpr StarLook kStars[] = {
    {&Globals::star_particle_orange, {255, 128, 64}, 2}, {&Globals::star_particle_yellow, {255, 204, 0}, 3},
    {&Globals::star_particle_green, {76, 217, 100}, 4},  {&Globals::star_particle_purple, {201, 192, 249}, 8},
    {&Globals::star_particle_blue, {52, 170, 220}, 5},   {&Globals::star_particle_red, {254, 118, 118}, 1},
};

// Small squares flung every way, curling as they slow, fading out.
ParticleType start_burst_type(Color color) {
  return {.sprite = "pt_square",
          .size_min = 0.1,
          .size_max = 0.2,
          .color = color,
          .alpha_mid = 0.5,
          .alpha_end = 0,
          .speed_min = 17,
          .speed_max = 20,
          .speed_incr = -1,
          .dir_max = 359,
          .dir_incr = -10,
          .orient_relative = true,
          .life_min = 30,
          .life_max = 30};
}

// Red glowing sparks that drift, spin and shrink away behind the melting skin.
const ParticleType kMeltrail{.sprite = "pt_spark",
                             .size_incr = -0.1,
                             .color = {255, 0, 0},
                             .alpha_mid = 0.5,
                             .alpha_end = 0,
                             .speed_min = 0.5,
                             .speed_max = 0.5,
                             .dir_max = 359,
                             .orient_incr = 20,
                             .orient_relative = true,
                             .additive = true,
                             .life_min = 10,
                             .life_max = 10};

// Stars shot upward that fall back and fade over the second half of their life.
ParticleType star_type(Color color) {
  return {.sprite = "pt_star",
          .size_min = 0.5,
          .size_max = 2,
          .color = color,
          .alpha_end = 0,
          .speed_min = 23,
          .speed_max = 23,
          .dir_max = 180,
          .gravity = 1,
          .orient_max = 359,
          .orient_relative = true,
          .life_min = 30,
          .life_max = 30};
}

void drop_type(Particles& p, int& handle) {
  if (handle != 0 && p.type_exists(handle)) p.type_destroy(handle);
  handle = 0;
}

void drop_system(Particles& p, int& handle) {
  if (handle != 0 && p.system_exists(handle)) p.system_destroy(handle);
  handle = 0;
}

// Replaces the kind behind a handle, so a remake never leaves the old kind behind.
void remake_type(Particles& p, int& handle, const ParticleType& look) {
  drop_type(p, handle);
  handle = p.type_create();
  *p.type(handle) = look;
}

void make_start_bursts(GameObject& self, int skin) {
  Globals& g = self.g();
  Particles& p = self.world().particles();
  remake_type(p, g.start_burst1, start_burst_type(start_burst_color(skin, 0)));
  remake_type(p, g.start_burst2, start_burst_type(start_burst_color(skin, 1)));
}

}  // namespace

Color start_burst_color(int skin, int which) { return skin_burst_colours(skin)[which == 0 ? 0 : 1]; }

void create_start_particle(GameObject& self) {
  Globals& g = self.g();
  if (g.skin_is == kMeltingSkin) remake_type(self.world().particles(), g.meltrail, kMeltrail);
  make_start_bursts(self, g.skin_is);
}

void create_message_particles(GameObject& self, int skin_message) { make_start_bursts(self, skin_message); }

void create_star_particle(GameObject& self) {
  Globals& g = self.g();
  Particles& p = self.world().particles();
  for (const StarLook& s : kStars) remake_type(p, g.*s.handle, star_type(s.color));
}

void produce_star_particle(GameObject& self) {
  const kontroleris* c = self.ctl();
  if (!c) return;
  const Globals& g = self.g();
  Particles& p = self.world().particles();
  for (const StarLook& s : kStars)
    if (s.bar_color == c->bar_color) p.burst(g.ruby_bursts, self.x, self.y, g.*s.handle, kStarsPerVictory);
}

void destroy_particles(GameObject& self) {
  Globals& g = self.g();
  Particles& p = self.world().particles();
  for (int Globals::*h :
       {&Globals::pobomb_burst_1, &Globals::pobomb_burst_2, &Globals::lemonka_burst_1, &Globals::lemonka_burst_2,
        &Globals::empress_burst_1, &Globals::empress_burst_2, &Globals::ruby_particle, &Globals::sparkly_burst,
        &Globals::sparkly_burst1, &Globals::start_burst1, &Globals::start_burst2})
    drop_type(p, g.*h);
  for (const StarLook& s : kStars) drop_type(p, g.*s.handle);
  drop_system(p, g.ruby_bursts);
  drop_system(p, g.bomb_bursts);
  // The trail sparks go too when a skin other than the melting one is worn by now, so none outlives the run.
  drop_type(p, g.meltrail);
  // The engine runs no one-shot effects of its own: what the game shows as such are particles or
  // objects of the room, and they end with it.
}

}  // namespace vk
