// The placement targets that announce next turn's bombs, their turning effects, and the run's first
// target.
#pragma once

#include <string>

#include "base/families.h"

namespace vk {

// What a target kind gives when the hero collects it, and how it looks.
struct TargetKind {
  const char* sprite;
  double points;
  double score_scale;
  double blinking_impact;
};

// Shared by the three targets: fades in on its cell, is collected by the hero for points, and is
// swept into a ruby by the victory sequence. Created by the placement after each turn (and by the
// hero's creation for the run's first one).
class PlacedTarget : public Target {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0;

 protected:
  virtual const TargetKind& kind() const = 0;
  // The kind's own counter on the run controller, and its fade-out effect.
  virtual void count_collected() = 0;
  virtual void create_fade_out() = 0;
  // The Empress target's extra ruby.
  virtual void collected_extra() {}

 private:
  void collect();
  void swept();
};

// Becomes a Bobomb at the next placement; 10 points if collected first.
class Bobomb_target : public PlacedTarget {
  VK_OBJECT(Bobomb_target)

 public:
  void on_destroy() override;

 protected:
  const TargetKind& kind() const override;
  void count_collected() override;
  void create_fade_out() override;
};

// Becomes a Lemonka; 20 points.
class Lemonka_target : public PlacedTarget {
  VK_OBJECT(Lemonka_target)

 protected:
  const TargetKind& kind() const override;
  void count_collected() override;
  void create_fade_out() override;
};

// Becomes the Empress; 45 points and a ruby.
class Empress_target : public PlacedTarget {
  VK_OBJECT(Empress_target)

 protected:
  const TargetKind& kind() const override;
  void count_collected() override;
  void create_fade_out() override;
  void collected_extra() override;
};

// The few frames in which a target shrinks into the bomb it becomes.
class TurningEffect : public GameObject {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  int n = 0;  // the frame of the effect, 1 to 5

 protected:
  virtual const char* sprite() const = 0;
  // The Bobomb's effect keeps image 0; the others play images 1 to 5.
  virtual bool plays_images() const { return true; }
};

// A Bobomb target turning into its bomb (and any Bobomb target going, for whatever reason).
class dis_target_pobo : public TurningEffect {
  VK_OBJECT(dis_target_pobo)

 protected:
  const char* sprite() const override { return "B_target"; }
  bool plays_images() const override { return false; }
};
// A Lemonka target turning into its bomb.
class dis_target_limo : public TurningEffect {
  VK_OBJECT(dis_target_limo)

 protected:
  const char* sprite() const override { return "L_target"; }
};
// The Empress target turning into the Empress.
class dis_target_empr : public TurningEffect {
  VK_OBJECT(dis_target_empr)

 protected:
  const char* sprite() const override { return "E_target"; }
};

// A Bobomb target that waits, fading in, until the hero may move, then becomes a real one.
class fake_starting_target : public GameObject {
  VK_OBJECT(fake_starting_target)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0;
};

}  // namespace vk
