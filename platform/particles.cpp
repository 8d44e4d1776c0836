/*
 * Throws, moves and draws short-lived sprites whose looks and motion come from a shared type.
 * Systems, types and emitters live in maps ordered by id and take their ids from one counter;
 * particles and emitters refer to them by id, so a call with an unknown id does nothing or returns
 * zero or null. Once a frame, step() lets the streams throw first, then moves the particles and
 * drops those whose life is over. draw() changes no particle and works out the fade from age and
 * life.
 */
#include "platform/particles.h"

#include <cmath>

namespace vk {
namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}

int Particles::system_create(double depth) {
  const int id = next_id_++;
  systems_[id].depth = depth;
  return id;
}

// The system's emitters go too; left behind they would stay in the map for good, with emit()
// finding no system to throw into.
void Particles::system_destroy(int id) {
  systems_.erase(id);
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    if (it->second.system == id)
      it = emitters_.erase(it);
    else
      ++it;
  }
}

void Particles::system_clear(int id) {
  auto it = systems_.find(id);
  if (it != systems_.end()) it->second.particles.clear();
}

double Particles::system_depth(int id) const {
  auto it = systems_.find(id);
  return it == systems_.end() ? 0 : it->second.depth;
}

int Particles::type_create() {
  const int id = next_id_++;
  types_[id] = ParticleType{};
  return id;
}

// The pointer stays good while other types come and go, since map nodes do not move, but not past
// type_destroy() or clear_all() for this type.
ParticleType* Particles::type(int id) {
  auto it = types_.find(id);
  return it == types_.end() ? nullptr : &it->second;
}

void Particles::type_destroy(int id) {
  types_.erase(id);
  // Particles of a destroyed type vanish with it.
  for (auto& [sid, sys] : systems_) std::erase_if(sys.particles, [id](const Particle& p) { return p.type == id; });
}

// The order of these draws is part of the random sequence: swapping two of them changes what a
// given seed produces. Life is at least 1 because draw() divides by it.
void Particles::spawn(System& sys, double x, double y, int type_id, const ParticleType& t) {
  Particle p;
  p.type = type_id;
  p.x = x;
  p.y = y;
  p.size = random_.random_range(t.size_min, t.size_max);
  p.speed = random_.random_range(t.speed_min, t.speed_max);
  p.dir = random_.random_range(t.dir_min, t.dir_max);
  p.angle = random_.random_range(t.orient_min, t.orient_max);
  p.life = std::max(1, random_.irandom_range(t.life_min, t.life_max));
  p.gravity_dx = 0;
  p.gravity_dy = 0;
  sys.particles.push_back(p);
}

void Particles::burst(int system, double x, double y, int type_id, int n) {
  auto s = systems_.find(system);
  auto t = types_.find(type_id);
  if (s == systems_.end() || t == types_.end()) return;
  for (int i = 0; i < n; ++i) spawn(s->second, x, y, type_id, t->second);
}

// Returns 0 when the system does not exist; ids count up from 1 by default, so 0 reads as no
// emitter.
int Particles::emitter_create(int system) {
  if (!system_exists(system)) return 0;
  const int id = next_id_++;
  emitters_[id].system = system;
  return id;
}

void Particles::emitter_region(int emitter, double x1, double x2, double y1, double y2, Shape shape, Spread spread) {
  auto it = emitters_.find(emitter);
  if (it == emitters_.end()) return;
  it->second.x1 = x1;
  it->second.x2 = x2;
  it->second.y1 = y1;
  it->second.y2 = y2;
  it->second.shape = shape;
  it->second.spread = spread;
}

void Particles::emitter_stream(int emitter, int type, int n) {
  auto it = emitters_.find(emitter);
  if (it == emitters_.end()) return;
  it->second.stream_type = type;
  it->second.stream_n = n;
}

void Particles::emitter_burst(int emitter, int type, int n) {
  auto it = emitters_.find(emitter);
  if (it != emitters_.end()) emit(it->second, type, n);
}

void Particles::emitter_destroy(int emitter) { emitters_.erase(emitter); }

void Particles::emitters_clear(int system) {
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    if (it->second.system == system)
      it = emitters_.erase(it);
    else
      ++it;
  }
}

void Particles::emit(const Emitter& e, int type_id, int n) {
  auto s = systems_.find(e.system);
  auto t = types_.find(type_id);
  if (s == systems_.end() || t == types_.end()) return;
  for (int i = 0; i < n; ++i) {
    double u, v;
    if (e.spread == Spread::gaussian) {
      // The sum of three uniforms leans toward the middle, like a bell.
      u = (random_.random(1) + random_.random(1) + random_.random(1)) / 3;
      v = (random_.random(1) + random_.random(1) + random_.random(1)) / 3;
    } else {
      u = random_.random(1);
      v = random_.random(1);
    }
    // Points outside the circle inscribed in the unit square are thrown again, which becomes an
    // ellipse once stretched over the region. With u = v = 0.05, du = dv = -0.9 and the squares
    // sum to 1.62, so the point is refused.
    if (e.shape == Shape::ellipse) {
      const double du = u * 2 - 1, dv = v * 2 - 1;
      if (du * du + dv * dv > 1) {
        // Takes the count back so that n particles are still born; the number of random draws
        // therefore varies.
        --i;
        continue;
      }
    }
    spawn(s->second, e.x1 + (e.x2 - e.x1) * u, e.y1 + (e.y2 - e.y1) * v, type_id, t->second);
  }
}

void Particles::step() {
  for (auto& [id, e] : emitters_)
    if (e.stream_n > 0) emit(e, e.stream_type, e.stream_n);
  // The type and its pull are looked up once for a run of particles of one type.
  int last_type = 0;
  const ParticleType* t = nullptr;
  double pull_x = 0, pull_y = 0;
  for (auto& [sid, sys] : systems_) {
    for (auto& p : sys.particles) {
      // A null `t` forces a fresh lookup, so the starting `last_type` of 0 is never mistaken for a
      // type already found.
      if (!t || p.type != last_type) {
        t = type(p.type);
        last_type = p.type;
        if (t) {
          pull_x = std::cos(t->gravity_dir * kDegToRad) * t->gravity;
          pull_y = std::sin(t->gravity_dir * kDegToRad) * t->gravity;
        }
      }
      if (!t) continue;
      ++p.age;
      p.gravity_dx += pull_x;
      // Room y grows downward while angles turn counter-clockwise, hence the minus. Gravity 0.5 at
      // 270 degrees gives pull_y -0.5, so gravity_dy grows by 0.5 a step and the particle falls
      // faster and faster.
      p.gravity_dy -= pull_y;
      // `trig_dir` starts as NaN, which equals nothing, so the first step always fills in the
      // cosine and sine.
      if (p.dir != p.trig_dir) {
        p.trig_dir = p.dir;
        p.dir_cos = std::cos(p.dir * kDegToRad);
        p.dir_sin = std::sin(p.dir * kDegToRad);
      }
      p.x += p.dir_cos * p.speed + p.gravity_dx;
      p.y -= p.dir_sin * p.speed - p.gravity_dy;
      // Position used the old speed and direction; the increments count from the next step. Speed
      // stops at 0 rather than turn the particle backward.
      p.speed = std::max(0.0, p.speed + t->speed_incr);
      p.dir += t->dir_incr;
      p.angle += t->orient_incr;
      p.size = std::max(0.0, p.size + t->size_incr);
    }
    // A streamed particle is aged in the step that bore it, so one with a life of 1 is gone before
    // it can be drawn.
    std::erase_if(sys.particles, [](const Particle& p) { return p.age >= p.life; });
  }
}

void Particles::draw(int system, Canvas& canvas) const {
  auto s = systems_.find(system);
  if (s == systems_.end()) return;
  // The type is looked up once for a run of particles of one type.
  int last_type = 0;
  const ParticleType* t = nullptr;
  for (const auto& p : s->second.particles) {
    if (!t || p.type != last_type) {
      auto it = types_.find(p.type);
      t = it == types_.end() ? nullptr : &it->second;
      last_type = p.type;
    }
    if (!t) continue;
    const ParticleType& ty = *t;
    double f = static_cast<double>(p.age) / p.life;
    double size = p.size;
    if (reduced_) {
      // The whole life's fade is played over its first part; past it the particle is not drawn.
      f /= kReducedLife;
      // With a life of 30, age 6 gives 0.2 / 0.5 = 0.4 of the fade, and from age 15 on nothing is
      // drawn.
      if (f >= 1) continue;
      size *= kReducedSize;
    }
    // Two straight ramps meeting at half life: from alpha 0 to a middle of 1, f = 0.25 gives 0.5.
    const double alpha = f < 0.5 ? ty.alpha_start + (ty.alpha_mid - ty.alpha_start) * f * 2
                                 : ty.alpha_mid + (ty.alpha_end - ty.alpha_mid) * (f - 0.5) * 2;
    const double angle = ty.orient_relative ? p.angle + p.dir : p.angle;
    canvas.sprite(ty.sprite, ty.sprite_frame, p.x, p.y, size * ty.xscale, size * ty.yscale, angle, ty.color, alpha,
                  ty.additive ? Blend::additive : Blend::normal);
  }
}

std::vector<int> Particles::system_ids() const {
  std::vector<int> ids;
  for (const auto& [id, s] : systems_) ids.push_back(id);
  return ids;
}

std::size_t Particles::particle_count(int system) const {
  auto s = systems_.find(system);
  return s == systems_.end() ? 0 : s->second.particles.size();
}

void Particles::clear_all() {
  systems_.clear();
  types_.clear();
  emitters_.clear();
}

}  // namespace vk
