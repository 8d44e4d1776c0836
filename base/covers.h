// The full-screen layers every screen relies on: the white cover that hides each room change, the
// black dimmer behind every popup with the fade that follows it, and the grey surround of the board.
// Every game folder creates or asks for them, so they are declared here; frontend/covers.cpp gives
// them their steps and drawing, which read the run controller and the hero.
#pragma once

#include "base/game_object.h"

namespace vk {

// The screen rectangle a full-screen layer covers, with a margin on every side.
struct ScreenRect {
  double x1, y1, x2, y2;
};
ScreenRect full_screen(const GameObject& self, double margin);

// What the covers and the dimmers share: one colour over the whole view at an alpha (above 1 draws
// opaque), reaching a margin beyond the view's edges.
class screen_layer : public GameObject {
 public:
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0;

 protected:
  screen_layer(Color color, double start_alpha) : color_(color) { alpha = start_alpha; }
  // The white covers reach 50 px beyond the view in the play room and 10 px beyond the room
  // elsewhere; the dimmers a few pixels.
  virtual double margin() const;
  // Removes this instance when another of the same kind already exists; true when it did.
  template <class T>
  bool keep_only_one() {
    for (T* other : world().all<T>())
      if (other != this) {
        destroy();
        return true;
      }
    return false;
  }

 private:
  Color color_;
};

// Fades to white before a room change; the change itself is its creator's timer.
class starting_shader_in : public screen_layer {
  VK_OBJECT(starting_shader_in)

 public:
  starting_shader_in() : screen_layer(kWhite, 0) {}
  void on_create() override;
  void on_step() override;
};

// Fades from white when a room starts; its end brings the hero onto the board.
class starting_shader_out : public screen_layer {
  VK_OBJECT(starting_shader_out)

 public:
  starting_shader_out() : screen_layer(kWhite, 1.1) {}
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
};

// The dimmer behind a popup. Its existence is how buttons know a popup is open.
class shader_object : public screen_layer {
  VK_OBJECT(shader_object)

 public:
  shader_object() : screen_layer(kBlack, 0) {}
  void on_create() override;
  void on_step() override;
  void on_destroy() override;

 protected:
  double margin() const override { return 5; }
};

// What a removed dimmer leaves behind, so the dark fades instead of vanishing.
class shader_ending : public screen_layer {
  VK_OBJECT(shader_ending)

 public:
  shader_ending() : screen_layer(kBlack, 0.8) {}
  void on_create() override;
  void on_step() override;

 protected:
  double margin() const override { return 5; }
};

// The grey surround of the board, tinted by the stage colour.
class shader_controller : public GameObject {
  VK_OBJECT(shader_controller)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

}  // namespace vk
