/*
 * Plays out a defeat as a chain of timers on one object. defeated::on_create moves to the middle
 * of the cell, throws three coloured bursts through vulknogg_game_over and starts the first three
 * timers; the hide timer then starts the dimmer and results timers, and the results timer starts
 * the one that destroys the object. The particle system ids live in the globals while the type and
 * emitter ids live in the object, and on_destroy tidies up both. game_over_clock is independent of
 * this chain and runs on its own step counter.
 */
#include "runend/defeat.h"

#include "base/covers.h"
#include "base/depths.h"
#include "board/hero.h"
#include "runend/results.h"

namespace vk {
namespace {

struct SkinLook {
  int skin;
  const char* general;
  Color c1, c2, c3;
};

// Skin 12 is a choice, never worn, so it has no row; it falls back to 13 like any unknown number.
constexpr SkinLook kLooks[] = {
    {4, "trophynogg_general", {255, 222, 0}, {134, 122, 44}, {255, 255, 0}},
    {5, "funkynogg_general", {239, 67, 204}, {136, 0, 109}, {215, 2, 172}},
    {6, "troopernogg_general", {255, 255, 255}, {255, 29, 30}, {255, 29, 30}},
    {7, "supernogg_general", {64, 102, 187}, {255, 55, 55}, {64, 102, 187}},
    {8, "noirnogg_general", {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    {9, "orcnogg_general", {58, 134, 44}, {30, 255, 0}, {94, 184, 82}},
    {10, "fierynogg_general", {239, 130, 67}, {169, 0, 0}, {138, 0, 0}},
    {11, "darknogg_general", {61, 64, 77}, {239, 99, 56}, {46, 50, 53}},
    {13, "al_vulk_general", {255, 255, 255}, {239, 131, 68}, {46, 50, 53}},
    {14, "helganogg_general", {255, 122, 148}, {247, 254, 57}, {255, 255, 255}},
    {15, "icynogg_general", {1, 255, 255}, {124, 116, 210}, {0, 131, 140}},
    {16, "jester_general", {105, 54, 167}, {30, 255, 0}, {46, 50, 53}},
    {17, "harleynogg_general", {237, 0, 0}, {46, 50, 53}, {46, 50, 53}},
    {18, "melnogg_general", {101, 0, 7}, {236, 1, 17}, {150, 0, 10}},
    {19, "freddynogg_general", {195, 105, 45}, {58, 134, 44}, {135, 0, 0}},
    {20, "ironnogg_general", {246, 222, 88}, {150, 0, 10}, {198, 219, 255}},
};

const SkinLook& look_of(int skin) {
  // The default is picked up during the same search, so the row for skin 13 must stay in the
  // table: without it an unknown skin would dereference null.
  const SkinLook* fallback = nullptr;
  for (const SkinLook& l : kLooks) {
    if (l.skin == skin) return l;
    if (l.skin == 13) fallback = &l;
  }
  return *fallback;
}

// The three particle types differ only in colour.
ParticleType burst_type(Color color) {
  // Every piece fades to nothing over a fixed life of 34, so the last ones, thrown when the first
  // timer fires, are gone before the object destroys the systems.
  return {.sprite = "pt_square",
          .size_min = 0.2,
          .size_max = 0.3,
          .color = color,
          .alpha_end = 0,
          .speed_min = 20,
          .speed_max = 25,
          .speed_incr = -0.01,
          .dir_min = 50,
          .dir_max = 130,
          .gravity = 2.5,
          .orient_max = 359,
          .orient_incr = 7,
          .life_min = 34,
          .life_max = 34};
}

int make_burst_type(Particles& p, Color color) {
  const int id = p.type_create();
  *p.type(id) = burst_type(color);
  return id;
}

// Particles per burst. The third emitter throws its 5 again when timer_stop_burst fires, so one
// defeat makes 30 + 5 + 10 = 45.
constexpr int kStream1 = 30, kStream23 = 5;

}  // namespace

std::array<Color, 3> defeat_colors(int skin) {
  const SkinLook& l = look_of(skin);
  return {l.c1, l.c2, l.c3};
}

void vulknogg_game_over(defeated& self) {
  const Hero_object* hero = self.world().first<Hero_object>();
  const double x = hero ? hero->x : self.x - 50, y = hero ? hero->y : self.y - 50;
  Globals& g = self.g();
  Particles& p = self.world().particles();
  g.Sname = p.system_create(depth::kDefeatParticles);
  g.Sname1 = p.system_create(depth::kDefeatParticles - 1);
  g.Sname2 = p.system_create(depth::kDefeatParticles - 2);
  const auto colors = defeat_colors(g.skin_is);
  self.particle1 = make_burst_type(p, colors[0]);
  self.particle2 = make_burst_type(p, colors[1]);
  self.particle3 = make_burst_type(p, colors[2]);
  // These arrays run in parallel, so index i must mean the same burst in each. The emitters are
  // held by pointer so that the new ids land in the object's own fields, where on_timer reads
  // them.
  const int systems[] = {g.Sname, g.Sname1, g.Sname2};
  int* emitters[] = {&self.emitter1, &self.emitter2, &self.emitter3};
  const int types[] = {self.particle1, self.particle2, self.particle3};
  const int streams[] = {kStream1, kStream23, kStream23};
  for (int i = 0; i < 3; ++i) {
    *emitters[i] = p.emitter_create(systems[i]);
    // The region is 200 square about the cell's middle: with the hero at x = 300 it spans 250 to
    // 450, centred on 350, and the gaussian spread gathers the pieces towards that centre.
    p.emitter_region(*emitters[i], x - 50, x + 150, y - 50, y + 150, Particles::Shape::rectangle,
                     Particles::Spread::gaussian);
    // The death usually comes in the contact phase, after this frame's particle update, and the stop
    // timers fire before the next one: so each emitter throws its first frame's particles at once.
    p.emitter_burst(*emitters[i], types[i], streams[i]);
  }
}

void defeated::on_create() {
  sprite_index = look_of(g().skin_is).general;
  image_speed = 0;
  // The shift must come before vulknogg_game_over, which takes the 50 off again when it finds no
  // hero.
  x += 50;
  y += 50;
  vulknogg_game_over(*this);
  timer[timer_stop_burst] = 1;
  timer[timer_stop_stream] = 2;
  timer[timer_hide] = 18;
}

void defeated::on_timer(int n) {
  Particles& p = world().particles();
  switch (n) {
    case timer_stop_burst:
      p.emitter_stream(emitter1, particle1, 0);
      p.emitter_stream(emitter2, particle2, 0);
      // Emitter 3 streams for one frame more than the others.
      p.emitter_burst(emitter3, particle3, kStream23);
      break;
    case timer_stop_stream:
      p.emitter_stream(emitter3, particle3, 0);
      break;
    case timer_hide:
      if (active == 1) {
        active = 0;
        // Both timers count from the hide at 18: the dimmer comes at 23, the results at 38, and
        // the destruction 20 later at 58.
        timer[timer_dimmer] = 5;
        timer[timer_results] = 20;
      }
      break;
    case timer_dimmer:
      world().create<shader_object>(0, 0);
      break;
    case timer_results:
      world().create<Replay>(0, -1200);
      timer[timer_destroy] = 20;
      break;
    case timer_destroy:
      destroy();
      break;
    default:
      break;
  }
}

void defeated::on_destroy() {
  Globals& g = this->g();
  Particles& p = world().particles();
  for (int s : {g.Sname, g.Sname1, g.Sname2})
    if (p.system_exists(s)) p.emitters_clear(s);
  for (int t : {particle1, particle2, particle3})
    if (p.type_exists(t)) p.type_destroy(t);
  // Goes through pointers so that the globals themselves are zeroed and no id of a destroyed
  // system stays behind.
  for (int* s : {&g.Sname, &g.Sname1, &g.Sname2}) {
    if (p.system_exists(*s)) p.system_destroy(*s);
    *s = 0;
  }
}

void defeated::on_draw(Canvas&) {
  // Drawn invisibly from the first frame on: the burst is all that is seen.
  image_alpha = -0.1;
  image_xscale = image_yscale = -0.1;
  image_angle = -60;
}

void defeated::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, active, particle1, particle2, particle3, emitter1, emitter2, emitter3);
}

void game_over_clock::on_create() {
  depth = depth::kDefeatClock;
  sprite_index = "clock_over_spr";
}

void game_over_clock::on_step() {
  // The timer climbs by 2 from 0 to 32 in 16 steps, as 30 still passes the test, and the clock
  // grows to 1 + 32 * 0.1 = 4.2 times its size. Alpha then falls from 0.77 and drops below 0 on
  // the eighth step, which ends the object after 24.
  if (game_over_timer <= game_over_limit) {
    game_over_timer += 2;
  } else {
    game_over_alpha -= 0.1;
    if (game_over_alpha <= 0) destroy();
  }
}

void game_over_clock::on_draw(Canvas& canvas) {
  const double scale = 1 + game_over_timer * game_over_increase;
  canvas.sprite(sprite_index, 0, x, y, scale, scale, 0, kWhite, game_over_alpha);
}

void game_over_clock::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, game_over_timer, game_over_increase, game_over_limit, game_over_alpha);
}

}  // namespace vk
