// An instance of an object in a room: the unit of behaviour of the game.
//
// Every object of the game is a C++ class deriving from Instance (directly, or through the class of its
// family), named like the object, with the VK_OBJECT macro giving its name. The engine calls the
// handlers below in the frame order written down in World::frame(). Instances never keep pointers to
// each other across frames; they keep ids (InstanceRef) and look them up again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/json.h"

namespace vk {

class World;
class Instance;
using InstanceId = std::int64_t;

namespace detail {
// Every kind or family that is looked up gets a small number, the index of its list in each world.
int new_kind_slot();

// A chain of blasts makes and frees hundreds of instances a frame: freed instance memory (and that of
// their contact lists) is kept for the next ones of the same size rather than given back to the
// general allocator.
void* pooled_new(std::size_t size);
void pooled_delete(void* p, std::size_t size) noexcept;
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(pooled_new(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pooled_delete(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const {
    return true;
  }
};

template <class T>
int kind_slot() {
  static const int slot = new_kind_slot();
  return slot;
}
// Takes a pointer, not a reference: a cast to the instance's own class would otherwise compare a
// reference's address with null, which g++ warns about.
using KindTest = bool (*)(const Instance*);
template <class T>
bool is_kind(const Instance* i) {
  return dynamic_cast<const T*>(i) != nullptr;
}
}  // namespace detail

#define VK_OBJECT(Name)                             \
 public:                                            \
  static constexpr const char* kObjectName = #Name; \
  const char* object_name() const override { return kObjectName; }

class Instance {
 public:
  static constexpr int kTimers = 12;

  Instance();
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  virtual const char* object_name() const = 0;

  static void* operator new(std::size_t size) { return detail::pooled_new(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::pooled_delete(p, size); }

  // Handlers. The defaults do nothing, except drawing, which draws the instance's picture.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_step() {}
  virtual void on_timer(int /*n*/) {}
  virtual void on_press() {}             // the finger went down inside this instance's box
  virtual void on_release() {}           // the finger was lifted inside this instance's box
  virtual void on_release_anywhere() {}  // the finger was lifted anywhere
  virtual void on_key(Key /*key*/) {}    // a key was released (Back arrives as a key)
  virtual void on_focus_lost() {}        // the window went to the background or was minimised
  virtual void on_draw(Canvas& canvas) { draw_self(canvas); }
  virtual void on_room_end() {}
  virtual void on_game_end() {}
  // The fields of the object's data model, for the dump: VK_FIELDS (platform/json.h) names each once.
  virtual void dump_fields(FieldWriter& /*out*/) const {}

  InstanceId id() const { return id_; }
  bool alive() const { return alive_; }
  // Runs the destroy handler at once and hides the instance from every look-up; it is freed at the end
  // of the frame. Destroying twice does nothing.
  void destroy();
  World& world() const { return *world_; }

  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double depth = 0;  // lower depths are drawn later, on top
  bool visible = true;
  double hspeed = 0, vspeed = 0;   // applied in the motion phase
  std::array<int, kTimers> timer;  // frames left; -1 is off

  // The picture drawn by draw_self and advanced by image_speed in the motion phase.
  std::string sprite_index;
  double image_index = 0, image_speed = 0;
  double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  Color image_blend = kWhite;
  void draw_self(Canvas& canvas) const;
  int image_number() const;  // frames of sprite_index

  // The collision and touch box, relative to (x, y). No box: never touched, never pressed.
  void set_box(double left, double top, double right, double bottom);
  void clear_box() { has_box_ = false; }
  bool has_box() const { return has_box_; }
  Box world_box() const { return world_box_at(x, y); }
  // Inline: contact tests and look-ups ask it of every instance they pass.
  Box world_box_at(double px, double py) const {
    return {px + box_.left, py + box_.top, px + box_.right, py + box_.bottom};
  }

  // Declares a contact handler with every instance of kind or family T whose box meets this one; it
  // runs once per overlapping instance in every frame's contact phase.
  template <class T, class F>
  void on_contact(F handler) {
    if (contacts_.empty()) contacts_.reserve(4);  // objects declare a few, one after another
    contacts_.push_back({detail::kind_slot<T>(), &detail::is_kind<T>,
                         [handler = std::move(handler)](Instance& o) { handler(static_cast<T&>(o)); }});
  }

 private:
  friend class World;
  struct Contact {
    int slot;
    detail::KindTest matches;
    std::function<void(Instance&)> fire;
  };
  World* world_ = nullptr;
  InstanceId id_ = 0;
  int kind_ = -1;  // the world's number for the instance's own class
  bool alive_ = true;
  bool has_box_ = false;
  Box box_;
  std::vector<Contact, detail::PooledAllocator<Contact>> contacts_;
};

}  // namespace vk
