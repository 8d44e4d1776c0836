// The small banner that says an achievement was just unlocked, with its name and medal. It slides down
// over the top of the screen, stays a moment and slides back; achievements unlocked together follow
// one another. It takes no taps and holds nothing up.
#pragma once

#include <string>
#include <vector>

#include "base/game_object.h"

namespace vk {

// Shows the banner of achievement `id` (after the ones already waiting).
void announce_achievement(World& world, const std::string& id);

class achievement_banner : public GameObject {
  VK_OBJECT(achievement_banner)

 public:
  static constexpr double kWidth = 480, kHeight = 112, kGap = 24;
  static constexpr int kInFrames = 12, kStayFrames = 78, kOutFrames = 10;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  // Shows `id` next, after those already waiting.
  void add(const std::string& id);
  const std::string& showing() const { return queue.front(); }

  std::vector<std::string> queue;  // the achievement shown first, then those waiting
  int frames = 0;                  // into the one shown

 private:
  void start_next();
};

}  // namespace vk
