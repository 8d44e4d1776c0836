// Particle systems, types and emitters. A system holds live particles and draws them at its depth; a
// type says how a particle is born, moves, turns, fades and dies; an emitter throws particles of a type
// over a region, once (burst) or every frame (stream). All numbers are per frame and in room pixels;
// directions and angles are degrees counter-clockwise with 0 pointing right.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/random.h"

namespace vk {

struct ParticleType {
  // The basic shape is drawn through a sprite: "pt_square", "pt_spark", "pt_star", or any sprite name.
  std::string sprite = "pt_square";
  int sprite_frame = 0;
  double size_min = 1, size_max = 1, size_incr = 0;
  double xscale = 1, yscale = 1;
  // Colour is constant; alpha moves from alpha_start to alpha_mid at half life, then to alpha_end.
  Color color = kWhite;
  double alpha_start = 1, alpha_mid = 1, alpha_end = 1;
  double speed_min = 0, speed_max = 0, speed_incr = 0;
  double dir_min = 0, dir_max = 0, dir_incr = 0;
  double gravity = 0, gravity_dir = 270;
  double orient_min = 0, orient_max = 0, orient_incr = 0;
  bool orient_relative = false;  // the angle follows the direction of travel
  bool additive = false;
  int life_min = 30, life_max = 30;
};

class Particles {
 public:
  explicit Particles(Random& random) : random_(random) {}

  int system_create(double depth);
  bool system_exists(int id) const { return systems_.count(id) != 0; }
  void system_destroy(int id);
  void system_clear(int id);
  double system_depth(int id) const;

  int type_create();
  bool type_exists(int id) const { return types_.count(id) != 0; }
  ParticleType* type(int id);
  void type_destroy(int id);

  // Throws n particles of a type at a point.
  void burst(int system, double x, double y, int type, int n);

  enum class Shape { rectangle, ellipse };
  enum class Spread { linear, gaussian };
  int emitter_create(int system);
  bool emitter_exists(int id) const { return emitters_.count(id) != 0; }
  void emitter_region(int emitter, double x1, double x2, double y1, double y2, Shape shape, Spread spread);
  // Every frame, n particles of the type over the region; n 0 stops the stream.
  void emitter_stream(int emitter, int type, int n);
  void emitter_burst(int emitter, int type, int n);
  void emitter_destroy(int emitter);
  void emitters_clear(int system);

  // One frame of life for every particle and every stream.
  void step();
  void draw(int system, Canvas& canvas) const;
  // Reduced motion: particles are drawn smaller and only through the first part of their life, so
  // bursts and fireworks are shorter and smaller. Only the drawing changes: they live, move and draw
  // random numbers exactly as before.
  void set_reduced(bool on) { reduced_ = on; }
  bool reduced() const { return reduced_; }
  static constexpr double kReducedSize = 0.6, kReducedLife = 0.5;
  std::vector<int> system_ids() const;
  std::size_t particle_count(int system) const;
  void clear_all();
  // The number the next system, type or emitter gets (numbers go on growing across rooms).
  int next_id() const { return next_id_; }
  void set_next_id(int id) { next_id_ = id; }

 private:
  struct Particle {
    int type = 0;
    double x = 0, y = 0, size = 1, speed = 0, dir = 0, angle = 0;
    double gravity_dx = 0, gravity_dy = 0;
    int age = 0, life = 1;
    // The cosine and sine of `dir`, worked out again only when it turns (most particles fly straight).
    double trig_dir = std::numeric_limits<double>::quiet_NaN(), dir_cos = 1, dir_sin = 0;
  };
  struct System {
    double depth = 0;
    std::vector<Particle> particles;
  };
  struct Emitter {
    int system = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Shape shape = Shape::rectangle;
    Spread spread = Spread::linear;
    int stream_type = 0, stream_n = 0;
  };
  void spawn(System& sys, double x, double y, int type_id, const ParticleType& t);
  void emit(const Emitter& e, int type, int n);

  Random& random_;
  bool reduced_ = false;
  int next_id_ = 1;
  std::map<int, System> systems_;
  std::map<int, ParticleType> types_;
  std::map<int, Emitter> emitters_;
};

}  // namespace vk
