// The reset dialog: the fan's reset button, the popup that asks whether to erase all progress, and its
// YES and NO.
#pragma once

#include "base/families.h"
#include "frontend/promotion.h"
#include "platform/focus.h"

namespace vk {

// The fan's reset button: it opens the reset dialog.
class resetter : public fan_button {
  VK_OBJECT(resetter)

 public:
  void on_destroy() override;

 protected:
  double below_toggle() const override { return 225; }
  double slide_length() const override { return 150.0 * promoters() + 75; }
  int icon_frame() const override { return 4; }
  void act() override;
};

// The question, in a message box that slides down to the middle of the menu over the dimmer, with YES
// and NO below it. Back or NO close it; YES erases the progress and starts the menu over.
class restart_popup : public GameObject {
  VK_OBJECT(restart_popup)

 public:
  static constexpr double kSlideFrom = -1200, kSlideTo = 600;

  void on_create() override;
  void on_step() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool arrived() const { return p >= 1; }

  double p = 0;  // slide progress, 0 to 1
  double VIEW_WIDTH = 700;
};

// YES and NO: each pops in (YES when the popup has arrived, NO 10 frames later), shrinks its word while
// pressed and acts once, on a release on it while pressed.
class restart_answer : public pbutton, public Focusable {
 public:
  int focus_layer() const override { return 1; }
  bool focus_ready() const override { return popped() && !used; }
  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool popped() const { return pop_state == 3; }

  double scale = 0;   // 0, up to 1.2, back to 1
  int pop_state = 0;  // 0 waiting, 1 growing, 2 shrinking, 3 done
  int pressed = 0;
  int used = 0;
  int wait = 0;  // frames after the popup's arrival before the pop begins

 protected:
  virtual const char* word() const = 0;
  virtual Color colour() const = 0;
  virtual double offset_x() const = 0;  // from the popup's centre
  virtual int pop_delay() const = 0;
  virtual void answer() = 0;

 private:
  void follow_popup();
  void pop_in();
};

class restart_yes : public restart_answer {
  VK_OBJECT(restart_yes)

 protected:
  const char* word() const override { return "YES"; }
  Color colour() const override { return kTextGrey; }
  double offset_x() const override { return -130; }
  int pop_delay() const override { return 0; }
  void answer() override;
};

class restart_no : public restart_answer {
  VK_OBJECT(restart_no)

 public:
  // The answer that keeps the progress is the one a stray Enter takes.
  int focus_rank() const override { return 1; }

 protected:
  const char* word() const override { return "NO"; }
  Color colour() const override { return {239, 131, 68}; }
  double offset_x() const override { return 130; }
  int pop_delay() const override { return 10; }
  void answer() override;
};

}  // namespace vk
