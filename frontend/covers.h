// The full-screen layers every screen relies on: the white cover that hides each room change, the
// black dimmer behind every popup with the fade that follows it, and the grey surround of the board.
#pragma once

#include "board/game_object.h"

namespace vk {

// Fades to white before a room change; the change itself is its creator's timer.
class starting_shader_in : public GameObject {
  VK_OBJECT(starting_shader_in)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0;
};

// Fades from white when a room starts; its end brings the hero onto the board.
class starting_shader_out : public GameObject {
  VK_OBJECT(starting_shader_out)

 public:
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 1.1;
};

// The dimmer behind a popup. Its existence is how buttons know a popup is open.
class shader_object : public GameObject {
  VK_OBJECT(shader_object)

 public:
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0;
};

// What a removed dimmer leaves behind, so the dark fades instead of vanishing.
class shader_ending : public GameObject {
  VK_OBJECT(shader_ending)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  double alpha = 0.8;
};

// The grey surround of the board, tinted by the stage colour.
class shader_controller : public GameObject {
  VK_OBJECT(shader_controller)

 public:
  void on_create() override;
  void on_draw(Canvas& canvas) override;
};

// The screen rectangle a full-screen layer covers, with a margin on every side.
struct ScreenRect {
  double x1, y1, x2, y2;
};
ScreenRect full_screen(const GameObject& self, double margin);

}  // namespace vk
