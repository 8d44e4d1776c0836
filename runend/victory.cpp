// The victory banner: the rank ladder, "VICTORY!", the blink of the new rank's square, the chorus and
// the fireworks.
#include "runend/victory.h"

#include <algorithm>
#include <cmath>

#include "base/depths.h"
#include "base/ease.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

constexpr double kTextFrom = 1500, kLadderFrom = -300, kTextAway = -300, kLadderAway = 1450;
constexpr double kLeaveIncrease = 0.03;
// tan() is infinite at 90 degrees; by this progress both parts are thousands of pixels off the screen.
constexpr double kMostProgress = 0.9;
constexpr double kArrivalTolerance = 1;
constexpr int kLadderSquares = 8;
constexpr double kLadderMargin = 10;
constexpr double kShadowOffset = 7, kShadowAlpha = 0.7;
// The word sits under the ladder, big enough to read at a glance on a phone.
constexpr double kWordBelowLadder = 140, kWordScale = 2.2, kWordShadow = 3;
constexpr Color kWordShadowColour{79, 79, 79}, kWordColour{255, 106, 0};
constexpr double kFireworkY = 640;

constexpr Color kClassicBlue{105, 151, 255}, kTimeTrialOrange{239, 131, 68};

// One colour's firework: sparkles thrown every way from one point, slowing, falling and fading. Drawn
// in plain colour: added light would wash out to white over the light board.
ParticleType firework_sparks(Color colour) {
  // Most sparks fly nearly as fast, so each firework opens as a ring.
  return {.sprite = "pt_spark",
          .size_min = 0.25,
          .size_max = 0.55,
          .size_incr = -0.006,
          .color = colour,
          .alpha_mid = 0.95,
          .alpha_end = 0,
          .speed_min = 6,
          .speed_max = 8.5,
          .speed_incr = -0.3,
          .dir_max = 359,
          .gravity = 0.1,
          .orient_max = 359,
          .orient_incr = 9,
          .life_min = 30,
          .life_max = 46};
}

// The bright star at the heart of each firework, in its colour, gone in a third of a second.
ParticleType firework_core(Color colour) {
  return {.sprite = "pt_star",
          .size_min = 1,
          .size_max = 1.2,
          .size_incr = -0.1,
          .color = colour,
          .alpha_mid = 0.8,
          .alpha_end = 0,
          .orient_max = 72,
          .life_min = 10,
          .life_max = 10};
}

}  // namespace

int fireworks_division(int k) {
  static constexpr int kDivision[] = {12, 7, 5, 4, 5, 4, 4, 4, 3};
  return kDivision[std::clamp(k, 0, 8)];
}

std::vector<FireworkLayer> firework_layers(int k, int game_mode) {
  const bool time_trial = game_mode == 2;
  std::vector<FireworkLayer> layers;
  layers.push_back(time_trial ? FireworkLayer{kTimeTrialOrange, 10} : FireworkLayer{kClassicBlue, 0});
  if (k > 0) layers.push_back(time_trial ? FireworkLayer{kClassicBlue, 0} : FireworkLayer{kTimeTrialOrange, 10});
  static constexpr FireworkLayer kByRank[] = {{{151, 255, 62}, 20}, {{255, 67, 67}, 30},   {{127, 129, 255}, 40},
                                              {{255, 64, 255}, 50}, {{127, 255, 255}, 60}, {{255, 255, 255}, 70}};
  for (int i = 0; i < 6; ++i)
    if (k > i + 1) layers.push_back(kByRank[i]);
  return layers;
}

void victory_notification::on_create() {
  depth = depth::kVictoryBanner;
  blinks = 12;
  kanimation_phase = 0;
  blinking_phase = 0;
  blinking_alpha = 0;
  increase = 0.02;
  const kontroleris* c = ctl();
  const double view_w = c ? c->VIEW_WIDTH : 700;
  // Tall phones have views narrower than the ladder's 640 pixels: there its squares shrink to fit.
  square_size = std::min(kSquare, (view_w - 2 * kLadderMargin) / kLadderSquares);
  ladder_x = view_w / 2 - square_size * kLadderSquares / 2;
  k = c ? c->k : 0;
  game_mode = g().game_mode;
  text_y = text_from = kTextFrom;
  text_to = kRestY;
  ladder_y = ladder_from = kLadderFrom;
  ladder_to = kRestY;
}

void victory_notification::on_step() {
  slide();
  blink();
}

void victory_notification::slide() {
  if (arrived && !leaving) return;
  progress = std::min(progress + increase, kMostProgress);
  text_y = tangent_ease(text_from, text_to, progress);
  ladder_y = tangent_ease(ladder_from, ladder_to, progress);
  if (!arrived && std::fabs(text_y - text_to) < kArrivalTolerance &&
      std::fabs(ladder_y - ladder_to) < kArrivalTolerance)
    arrive();
}

void victory_notification::arrive() {
  arrived = 1;
  text_y = text_to;
  ladder_y = ladder_to;
  if (kontroleris* c = ctl()) c->shake = 3;
  play("victorious_thud");
  timer[timer_blink] = 20;
}

// The new rank's square: two frames up, two down, until the seventh rise leaves it lit.
void victory_notification::blink() {
  if (kanimation_phase < 1 || kanimation_phase > blinks + 1) return;
  if (blinking_phase == 0) {
    blinking_alpha = std::min(1.0, blinking_alpha + 0.5);
    if (blinking_alpha < 1) return;
    if (kanimation_phase == blinks + 1) {
      kanimation_phase = 17;
      timer[timer_chorus] = 15;
      timer[timer_fireworks] = 30;
      return;
    }
    kanimation_phase += 2;
    blinking_phase = 1;
  } else {
    blinking_alpha = std::max(0.0, blinking_alpha - 0.5);
    if (blinking_alpha <= 0) blinking_phase = 0;
  }
}

void victory_notification::on_timer(int n) {
  switch (n) {
    case timer_blink:
      if (k < 8) play("growing_bar_sound");
      kanimation_phase = 1;
      blinking_phase = 0;
      break;
    case timer_chorus:
      play("chorus");
      break;
    case timer_fireworks:
      launch_fireworks();
      play("firework");
      leave();
      break;
    case timer_faster_sweep:
      if (Hero_victorious* sweeper = world().first<Hero_victorious>()) sweeper->victory_over = 0;
      break;
    case timer_end:
      destroy();
      break;
    default:
      break;
  }
}

void victory_notification::launch_fireworks() {
  Particles& p = world().particles();
  if (!p.system_exists(fireworks)) fireworks = p.system_create(depth::kVictoryFireworks);
  const kontroleris* c = ctl();
  const double view_w = c ? c->VIEW_WIDTH : 700;
  const int t = fireworks_division(k);
  for (const FireworkLayer& layer : firework_layers(k, game_mode)) {
    const int sparks = p.type_create(), core = p.type_create();
    *p.type(sparks) = firework_sparks(layer.color);
    *p.type(core) = firework_core(layer.color);
    firework_types.push_back(sparks);
    firework_types.push_back(core);
    for (int i = 1; i < t; ++i) {
      const double fx = view_w / t * i + layer.offset;
      p.burst(fireworks, fx, kFireworkY, sparks, kSparksPerFirework);
      p.burst(fireworks, fx, kFireworkY, core, 1);
    }
  }
}

void victory_notification::leave() {
  leaving = 1;
  progress = 0;
  increase = kLeaveIncrease;
  text_from = text_y;
  text_to = kTextAway;
  ladder_from = ladder_y;
  ladder_to = kLadderAway;
  timer[timer_faster_sweep] = 20;
  timer[timer_end] = 100;
}

void victory_notification::on_destroy() {
  Particles& p = world().particles();
  if (p.system_exists(fireworks)) p.system_destroy(fireworks);
  fireworks = 0;
  for (int type : firework_types)
    if (p.type_exists(type)) p.type_destroy(type);
  firework_types.clear();
}

void victory_notification::on_draw(Canvas& canvas) {
  draw_ladder(canvas);
  draw_word(canvas);
  draw_bars(canvas);
}

namespace {

// With reduced motion the new rank's square does not blink (two frames up, two down, faster than a
// player should have to watch): it fades in steadily over the same frames and is lit when they end.
double steady_square_alpha(int phase, int blinking_phase, double alpha, int blinks) {
  if (phase < 1) return 0;
  if (phase > blinks + 1) return 1;
  const double cycles = blinking_phase == 0 ? (phase - 1) / 2 + alpha / 2 : (phase - 3) / 2 + 0.5 + (1 - alpha) / 2;
  return std::clamp(cycles / (blinks / 2 + 0.5), 0.0, 1.0);
}

}  // namespace

void victory_notification::draw_ladder(Canvas& canvas) const {
  const double scale = square_size / kSquare;
  for (int i = 0; i < kLadderSquares; ++i)
    canvas.sprite("level_sprite", 0, square_x(i) + kShadowOffset, square_y(i) + kShadowOffset, scale, scale, 0, kBlack,
                  kShadowAlpha);
  const int lit = std::clamp(game_mode, 0, 2);
  for (int i = 0; i < kLadderSquares; ++i) {
    const double sx = square_x(i), sy = square_y(i);
    if (i < k) {
      canvas.sprite("level_sprite", lit, sx, sy, scale, scale);
    } else if (i == k) {
      canvas.sprite("level_sprite", 0, sx, sy, scale, scale);
      const double alpha = world().reduce_motion()
                               ? steady_square_alpha(kanimation_phase, blinking_phase, blinking_alpha, blinks)
                               : blinking_alpha;
      canvas.sprite("level_sprite", lit, sx, sy, scale, scale, 0, kWhite, alpha);
    } else {
      canvas.sprite("level_sprite", 0, sx, sy, scale, scale);
    }
  }
}

void victory_notification::draw_word(Canvas& canvas) const {
  const kontroleris* c = ctl();
  const double cx = (c ? c->VIEW_WIDTH : 700) / 2, cy = text_y + kWordBelowLadder;
  for (const double dx : {-kWordShadow, kWordShadow})
    for (const double dy : {-kWordShadow, kWordShadow})
      canvas.text("button_font", "VICTORY!", cx + dx, cy + dy, HAlign::center, VAlign::middle, kWordShadowColour, 1,
                  kWordScale, kWordScale);
  canvas.text("button_font", "VICTORY!", cx, cy, HAlign::center, VAlign::middle, kWordColour, 1, kWordScale,
              kWordScale);
}

// The bars are drawn again over the banner, so that it slides in and out behind them.
void victory_notification::draw_bars(Canvas& canvas) const {
  const kontroleris* c = ctl();
  const double stretch = ((c ? c->VIEW_WIDTH : 700) + 5) / 700;
  canvas.sprite("alternative_upper2", 0, 0, -45, stretch, 1);
  if (k != 8) canvas.sprite("pause_just_in_case", 0, 0, 1066, stretch, 1);
}

void victory_notification::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, square_size, blinks, kanimation_phase, blinking_phase, blinking_alpha, increase, ladder_x, k, game_mode,
            text_y, ladder_y, progress, fireworks);
}

}  // namespace vk
