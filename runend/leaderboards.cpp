#include "runend/leaderboards.h"

#include "board/kontroleris.h"

namespace vk {
namespace {

void post_and_show(GameObject& self) {
  Services& s = self.world().services();
  if (!s.game || !s.game->available()) return;
  // From a results screen the run's best goes up first; combat has no board.
  if (self.ctl()) {
    const int mode = self.g().game_mode;
    if (mode == 1) s.game->post_score(kClassicBestBoard, self.g().highscoras);
    if (mode == 2) s.game->post_score(kTimeTrialBestBoard, self.g().highscoras);
  }
  s.game->show_leaderboards();
}

}  // namespace

void script4(GameObject& self) {
  Services& s = self.world().services();
  const bool online = s.network && s.network->connected();
  if (online && s.game && !s.game->signed_in()) s.game->sign_in();
  // Offline the service may still answer, so it is tried all the same. (Outside the play room an offline
  // player is also to be told so by a panel, which the menu does not have yet.)
  post_and_show(self);
}

}  // namespace vk
