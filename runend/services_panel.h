// What the game's own achievements and leaderboards panels share: a tall card that slides down from
// above the screen behind the dimmer (in front of a results screen it opens over, whose dimmer it
// borrows), buttons that ride on it, and Back or BACK to close it. Over the offline panel it waits
// until that one is closed. In the play room it holds the tap lock, so that the results screen under it
// neither reacts to taps nor leaves at Back.
#pragma once

#include <string>

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

class services_panel : public GameObject {
 public:
  static constexpr double kFrom = -1200, kTop = 85;
  static constexpr double kMaxWidth = 600, kMargin = 15;

  void on_create() override;
  void on_step() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void dump_fields(FieldWriter& out) const override;

  bool arrived() const { return p >= 1; }
  bool waiting() const { return wait_offline != 0; }
  // The card's width on this screen (narrow phones get a narrower one) and its height.
  double width() const;
  virtual double height() const = 0;

  double p = 0;              // slide progress, 0 to 1
  int wait_offline = 0;      // 1 while the offline panel is still up
  int made_dimmer = 0;       // 1 when the dimmer is this panel's own (else it borrowed one)
  int button_block_was = 0;  // the tap lock as it was when the panel opened

 protected:
  // Creates the panel's buttons (once it starts sliding in).
  virtual void make_buttons() = 0;
  // The card with its title.
  void draw_card(Canvas& canvas, const std::string& title) const;
  template <class T>
  T& add_button(double dx, double dy);

 private:
  void start();
};

// A button riding on a services panel at (dx, dy) from its top's middle. It shows frame 1 while pressed
// and frame 2 while it cannot act, clicks when pressed and acts on a release on it.
class services_button : public pbutton, public Focusable {
 public:
  int focus_layer() const override { return 3; }
  bool focus_ready() const override;
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  InstanceId panel = 0;
  double dx = 0, dy = 0;
  int pressed = 0;

 protected:
  virtual std::string picture() const = 0;
  virtual void act() = 0;
  virtual bool enabled() const { return true; }
  // Drawn over the picture (a label).
  virtual void draw_label(Canvas&) const {}
  services_panel* owner() const;
  // The box it answers taps in, about (x, y); by default its picture's.
  virtual void box_size(double& w, double& h) const;
};

// BACK at the bottom of a panel: closes it.
class services_back : public services_button {
  VK_OBJECT(services_back)

 public:
  int focus_rank() const override { return 1; }

 protected:
  std::string picture() const override { return "spr_xtras_back"; }
  void act() override;
  void draw_label(Canvas& canvas) const override;
};

template <class T>
T& services_panel::add_button(double bx, double by) {
  T& b = world().create<T>(x + bx, y + by);
  b.panel = id();
  b.dx = bx;
  b.dy = by;
  return b;
}

}  // namespace vk
