/*
 * Runs the targets that lie on board cells, from fading in to leaving. Contact with the hero leads
 * to collect(), which pays points and pulses the HUD through the run controller; contact with a
 * victory object leads to swept(), which leaves a ruby instead. PlacedTarget holds these shared
 * steps, and each kind supplies its numbers, counter and fade-out. The turning effects and the
 * starting target are separate objects with their own step and draw.
 */
#include "board/targets.h"

#include <algorithm>

#include "base/depths.h"
#include "base/savedata.h"
#include "board/board.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/markers.h"
#include "bombs/notifications.h"
#include "bombs/ruby.h"
#include "runend/victory.h"

namespace vk {

namespace {
constexpr double kFadeIn = 0.25;
constexpr double kStartFadeIn = 0.125;
constexpr int kTurningFrames = 5;
constexpr double kTurningShrink = 0.09;

// Sprite, points, then the two pulse values for the controller, which moves score_scale down by
// 0.05 and blinking_impact up by 0.1 a step until both rest at 1: here two steps and six.
constexpr TargetKind kBobombTarget{"B_target", 10, 1.1, 0.4};
constexpr TargetKind kLemonkaTarget{"L_target", 20, 1.15, 0.4};
constexpr TargetKind kEmpressTarget{"E_target", 45, 1.3, 0.2};
}  // namespace

void PlacedTarget::on_create() {
  depth = depth::kTarget;
  set_box(0, 0, kCell, kCell);
  alpha = 0;
  on_contact<Hero_object>([this](Hero_object&) { collect(); });
  on_contact<Hero_victorious>([this](Hero_victorious&) { swept(); });
  on_contact<victorious_end>([this](victorious_end&) { swept(); });
}

void PlacedTarget::on_step() { alpha = std::min(1.0, alpha + kFadeIn); }

void PlacedTarget::on_draw(Canvas& canvas) {
  canvas.sprite(kind().sprite, 0, x + kCell / 2, y + kCell / 2, 1, 1, 0, kWhite, alpha);
}

void PlacedTarget::dump_fields(FieldWriter& o) const { VK_FIELDS(o, alpha); }

void PlacedTarget::collect() {
  const TargetKind& k = kind();
  // 1. The score pop-up.
  const kontroleris* c = ctl();
  const double view_w = c ? c->VIEW_WIDTH : world().view_w();
  world().create<tekstas>(view_w - 150, 0).skorelis = k.points;
  // 2.-3. Counter, score (and the best, written through at once), the HUD's pulse.
  count_collected();
  add_score(*this, k.points);
  // The pulse values are assigned, not added, so a second pickup during a pulse restarts it at its
  // own size.
  if (kontroleris* cw = ctl()) {
    cw->score_scale = k.score_scale;
    cw->blinking_impact = k.blinking_impact;
  }
  // 4. The Empress target's ruby.
  collected_extra();
  // 5. Gone with a sound and its fade-out.
  play("defused");
  create_fade_out();
  destroy();
}

// Adds no score and touches no counter; whatever the kind, it leaves one ruby and the plain bomb's
// fade-out.
void PlacedTarget::swept() {
  play("defused");
  world().create<flying_ruby>(x + kCell / 2, y + kCell / 2);
  world().create<defused_bomb>(x, y);
  destroy();
}

const TargetKind& Bobomb_target::kind() const { return kBobombTarget; }
void Bobomb_target::count_collected() {
  if (kontroleris* c = ctl()) c->bobombs_collected += 1;
}
void Bobomb_target::create_fade_out() { world().create<defused_bomb>(x, y); }
// A Bobomb target shrinks away on its cell whenever it goes, so a converted one shows this too.
void Bobomb_target::on_destroy() { world().create<dis_target_pobo>(x, y); }

const TargetKind& Lemonka_target::kind() const { return kLemonkaTarget; }
void Lemonka_target::count_collected() {
  if (kontroleris* c = ctl()) c->lemonkas_collected += 1;
}
void Lemonka_target::create_fade_out() { world().create<defused_lemonka>(x, y); }

const TargetKind& Empress_target::kind() const { return kEmpressTarget; }
void Empress_target::count_collected() {
  if (kontroleris* c = ctl()) c->empresses_collected += 1;
}
void Empress_target::create_fade_out() { world().create<defused_empress>(x, y); }
void Empress_target::collected_extra() { world().create<flying_ruby>(x + kCell / 2, y + 75); }

void TurningEffect::on_create() { depth = depth::kTarget; }

void TurningEffect::on_step() {
  // Counts before testing, so frames 1 to 5 stay and the sixth step destroys the effect.
  if (++n > kTurningFrames) destroy();
}

void TurningEffect::on_draw(Canvas& canvas) {
  if (n < 1) return;
  // Shrinks from 0.91 on frame 1 to 0.55 on frame 5.
  const double scale = 1 - kTurningShrink * n;
  canvas.sprite(sprite(), plays_images() ? n : 0, x + kCell / 2, y + kCell / 2, scale, scale);
}

void TurningEffect::dump_fields(FieldWriter& o) const { VK_FIELDS(o, n); }

void fake_starting_target::on_create() { depth = depth::kTarget; }

void fake_starting_target::on_step() {
  const Hero_object* hero = world().first<Hero_object>();
  if (hero && hero->blocked == 0) {
    // The real target starts at alpha 0, so it is set to full here; otherwise it would fade in a
    // second time.
    world().create<Bobomb_target>(x, y).alpha = 1;
    destroy();
    return;
  }
  // Reaches full opacity on the eighth step and holds there while the hero is missing or blocked.
  alpha = std::min(1.0, alpha + kStartFadeIn);
}

void fake_starting_target::on_draw(Canvas& canvas) {
  canvas.sprite("B_target", 0, x + kCell / 2, y + kCell / 2, 1, 1, 0, kWhite, alpha);
}

void fake_starting_target::dump_fields(FieldWriter& o) const { VK_FIELDS(o, alpha); }

}  // namespace vk
