// The two small buttons of the results screen and the share texts.
#pragma once

#include <string>

#include "base/game_object.h"
#include "base/settings.h"
#include "platform/focus.h"

namespace vk {

using settings::kStoreLink;
inline constexpr const char* kResultsPicture = "vulknogg_score5.png";
inline constexpr const char* kVictoryPicture = "vulknogg_score4.png";

// The results screen's boast: the score as a whole number, then the store link.
std::string results_share_text(double score, bool after_victory);

// What a small results button does. Where the game has no leaderboards to offer (desktop and Windows
// Phone) and in combat, the pair is home and share; on phones it is share and leaderboards.
enum class SmallRole { home, share, leaderboards };

// One of the two small buttons that the results screen puts on its panel when it has arrived. Both show
// their disabled picture until the screen's buttons are live, then respond to taps while the tap lock is
// released: press shows frame 1, release anywhere frame 0, and a release on the button does its role.
class results_small_button : public GameObject, public Focusable {
 public:
  bool focus_ready() const override { return live != 0; }
  enum : int { timer_victory_share = 0 };

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void dump_fields(FieldWriter& out) const override;

  // The role by platform and mode; `left` is the share button's place.
  static SmallRole role_for(OsKind os, int game_mode, bool left);
  SmallRole role() const { return role_for(world().os(), g().game_mode, left()); }
  virtual bool left() const = 0;
  void on_draw(Canvas& canvas) override;
  // 1 once the results screen's buttons are live.
  int live = 0;

 protected:
  void follow_panel();
  void show_picture();
  void share_results();
  void share_after_victory();
};

// The left button: home on desktop, Windows Phone and in combat, else share.
class button_share : public results_small_button {
  VK_OBJECT(button_share)

 public:
  bool left() const override { return true; }
};

// The right button: share on desktop, Windows Phone and in combat, else leaderboards.
class button_leaders : public results_small_button {
  VK_OBJECT(button_leaders)

 public:
  bool left() const override { return false; }
};

// The sprite a small button of a role shows, live or disabled (home has its own grey picture), and
// its frame: 0 up, 1 pressed, 2 disabled.
std::string small_button_sprite(SmallRole role, bool live);
int small_button_frame(SmallRole role, bool live);
const char* role_name(SmallRole role);

// Draws frame `frame` of a sprite at its own size with its middle at (cx, cy), whatever its origin.
void draw_centred(const GameObject& self, Canvas& canvas, const std::string& name, int frame, double cx, double cy,
                  double alpha = 1, double scale = 1);
// The size of a sprite at scale 1, or the fallback when the sprite is not (yet) drawn.
struct SpriteSize {
  double w, h;
};
SpriteSize sprite_size(const GameObject& self, const std::string& name, SpriteSize fallback);

}  // namespace vk
