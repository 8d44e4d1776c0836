// The watcher that confirms a completed share, and the note that tells a desktop player where the
// shared picture was kept.
#pragma once

#include <string>

#include "base/game_object.h"

namespace vk {

// The name a completion message gives the share sheet's target: the known numbers by name, anything
// else by the text the sheet reported.
std::string share_target_name(int target, const std::string& reported);
// "Share completed successfully with Mail."
std::string share_completed_message(int target, const std::string& reported);

// Stands in the play room from its start. Each frame it asks the share sheet whether the last share has
// finished; a completed one gets the blocking completion message (and, where the picture was kept in a
// folder, the note that says where).
class obj_controller : public GameObject {
  VK_OBJECT(obj_controller)

 public:
  void on_step() override;
  void dump_fields(FieldWriter& out) const override;

  int shares_completed = 0;
};

// A small dark note at the bottom of the screen for a few seconds: where the share picture is, and that
// the text is on the clipboard.
class share_note : public GameObject {
  VK_OBJECT(share_note)

 public:
  enum : int { timer_fade = 0 };
  static constexpr int kShownFrames = 120, kFadeFrames = 15;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  std::string picture;  // the file's full path
  double alpha = 1;
  int fading = 0;
};

}  // namespace vk
