#include "board/kontroleris.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/families.h"
#include "base/savedata.h"
#include "base/schemes.h"
#include "base/screen.h"
#include "board/hero.h"
#include "board/hud.h"
#include "bombs/notifications.h"
#include "bombs/particle_bursts.h"
#include "bombs/ruby.h"
#include "frontend/particle_effects.h"
#include "frontend/skins.h"
#include "runend/achievements.h"
#include "runend/pause.h"
#include "runend/victory.h"

namespace vk {

kontroleris* GameObject::ctl() const { return world().first<kontroleris>(); }

namespace {

// One step of a pulse back to its rest value, landing on it exactly: steps of 0.05 drift, and a pulse
// that went one step past its rest would draw its number a step too small until the next pulse.
void fall_to(double& v, double step, double rest) {
  if (v <= rest) return;
  v -= step;
  if (v < rest + 1e-9) v = rest;
}
void rise_to(double& v, double step, double rest) {
  if (v >= rest) return;
  v += step;
  if (v > rest - 1e-9) v = rest;
}

}  // namespace

int kontroleris::draw_start_scheme(int drawn, int previous) {
  if (drawn != previous) return drawn;
  static constexpr int kCycle[] = {1, 2, 3, 4, 5, 8};
  for (int i = 0; i < 5; ++i)
    if (kCycle[i] == drawn) return kCycle[i + 1];
  return drawn;
}

int kontroleris::draw_stage_scheme(int drawn, int previous) {
  if (drawn != previous) return drawn;
  // Only a repeated 2, 4 or 5 is replaced; a repeated 1 or 3 stays, and the board keeps its tint.
  switch (drawn) {
    case 2:
      return 5;
    case 4:
      return 3;
    case 5:
      return 2;
    default:
      return drawn;
  }
}

double kontroleris::goal_for(int rank) const {
  const auto row = static_cast<std::size_t>(std::clamp(rank + 1, 0, kRankRows - 1));
  return g().game_mode == 1 ? rank_lower[row] : rank_lower_time[row];
}

void kontroleris::on_create() {
  depth = depth::kController;
  Globals& gl = g();
  // 1. The white cover that hides the room change; the hero enters when it has lifted.
  world().create<starting_shader_out>(0, 0);
  // 2. Initial values (the member initialisers) and the run's globals.
  gl.skoras = 0;
  gl.tile_index = 0;
  gl.button_block = 0;
  pradziay = 332;
  // 3. Mode rules.
  if (gl.game_mode == 1) {
    time_left = 0;
    level_increment_mode = 1;
  } else {
    time_left = gl.game_mode == 2 ? 1800 : 1350;
    level_increment_mode = 4;
  }
  // 4. Saved progress.
  {
    IniFile f = save_file();
    gl.highscoras =
        save::read_count(f, save::kScore, gl.game_mode == 1 ? save::kHighscoreAdventure : save::kHighscoreTimeTrial, 0);
    shop_tutorial_complete =
        static_cast<int>(save::read_choice(f, save::kScore, save::kShopTutorialComplete, {0, 1}, 0));
    tutorial_complete = static_cast<int>(save::read_choice(f, save::kScore, save::kTutorialCompletion, {0, 1}, 0));
    turn_count_overall = save::read_count(f, save::kScore, save::kTurnCountOverall, 0);
    bombs_defused = save::read_count(f, save::kScore, save::kLtBombs, 0);
    lemonka_has_appeared_check = static_cast<int>(save::read_choice(f, save::kScore, save::kLemonkaCheck, {0, 1}, 0));
    new_message = static_cast<int>(save::read_choice(f, save::kScore, save::kNewMessage, {0, 1}, 1));
  }
  // 5. The play screen.
  script3();
  // 6. Rank tables (the member initialisers); the goal starts at 1000 and k at 0.
  vic_condition = 1000;
  k = 0;
  // 7. The colour scheme: the tutorial run always uses 2, any other run one different from the last.
  if (!tutorial_complete) {
    bar_color = 2;
  } else {
    bar_color = draw_start_scheme(1 + irandom(4), gl.previous_color);
  }
  gl.previous_color = bar_color;
  // 8. Rank and goal in the mode's table, and the rank in the other table.
  if (gl.game_mode == 1) {
    gl.cl_high = gl.highscoras;
    k = rank_index_classic(gl.cl_high);
    vic_condition = rank_lower[static_cast<std::size_t>(k) + 1];
    k_other = rank_index_time(gl.tt_high);
  } else {
    gl.tt_high = gl.highscoras;
    k = rank_index_time(gl.tt_high);
    vic_condition = rank_lower_time[static_cast<std::size_t>(k) + 1];
    k_other = rank_index_classic(gl.cl_high);
  }
  target_to_show_on_tutorial = vic_condition;
  // 9. The shown colour starts at the scheme colour.
  const Color c = scheme_color(bar_color);
  existant_layer = {0, static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
  layer_to_be = existant_layer;
  // 10. Rank-derived values.
  k2 = k;
  blinking_limit = kBlinkingLimit[static_cast<std::size_t>(k)];
  stage_max = kStageMax[static_cast<std::size_t>(k)];
  // 11. Particles, achievements, skin.
  bomb_bursts_system_create(*this);
  if (classic_or_time_trial()) check_if_specials_checked(*this);
  skin_read(*this);
  create_start_particle(*this);
  create_star_particle(*this);
}

void kontroleris::script3() {
  World& w = world();
  const double display_w = w.config().display_w, display_h = w.config().display_h;
  auto& cams = w.cameras();
  cams = {};
  if (!on_phone()) {
    VIEW_WIDTH = 700;
    pradziax = 0;
    // One view on desktop; it is the camera that the screen shake turns.
    cams[1] = {true, 0, 0, 700, 1280, 0, 0, 700, 1280, 0, 0, 0, 0};
  } else if (const double extra = tall_extra_height(display_w, display_h); extra > 0) {
    // A display taller than the room's shape: the board keeps its 700 pixels and the top and bottom
    // bands take the extra height, half each; the board's band keeps its 730.
    VIEW_WIDTH = 700;
    pradziax = 0;
    const double half = extra / 2;
    cams[3] = {true, 0, -half, 700, 315 + half, 0, 0, 700, 315 + half, 0, 0, 0, 0};
    cams[1] = {true, 0, 315, 700, 730, 0, 315 + half, 700, 730, 0, 0, 0, 0};
    cams[4] = {true, 0, 1045, 700, 237 + half, 0, 1045 + half, 700, 237 + half, 0, 0, 0, 0};
  } else {
    VIEW_WIDTH = 1280.0 * display_w / display_h;
    pradziax = (VIEW_WIDTH - 700) / 2;
    const double vw = std::floor(VIEW_WIDTH);
    // Three bands stacked down the screen: the HUD, the board (the one the shake turns), the pause bar.
    cams[3] = {true, 0, 0, vw, 315, 0, 0, vw, 315, 0, 0, 0, 0};
    cams[1] = {true, 0, 315, vw, 730, 0, 315, vw, 730, 0, 0, 0, 0};
    cams[4] = {true, 0, 1045, vw, 237, 0, 1045, vw, 237, 0, 0, 0, 0};
  }
  // Camera 2 covers the whole screen and draws only into the capture surface, when asked to.
  const double vw = std::floor(VIEW_WIDTH);
  cams[2] = {false, 0, 0, vw, 1282, 0, 0, vw, 1282, 0, 0, 0, 0};
  const double extra = on_phone() ? tall_extra_height(display_w, display_h) : 0;
  w.set_single_view(0, VIEW_WIDTH, -extra / 2, kRoomHeight + extra);
  w.set_background(kBlack);
  if (Canvas* canvas = w.canvas()) surf = canvas->surface_create(static_cast<int>(vw), 1280);
}

void kontroleris::assign_colors() {
  const Color c = scheme_color(bar_color);
  layer_to_be = {0, static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
}

void kontroleris::on_step() {
  Globals& gl = g();
  // 1-2.
  fall_to(score_scale, 0.05, 1);
  if (line_increasing < 20.0 * explosions_number) line_increasing += 4;
  // 3.
  update_indicator();
  // 4. A tie counts, and a best of 0 counts at once.
  if (classic_or_time_trial() && gl.skoras == gl.highscoras) new_best = 1;
  // 5-8.
  update_clock();
  if (horizontal_line > 0) horizontal_line -= 2;
  update_stage();
  update_blinking();
  // 9. The shake turns the board's camera.
  world().cameras()[1].angle = shake > 0 ? random(shake) - shake / 2 : 0;
  shake = std::max(0.0, shake - 0.5);
  // 10. The shown colour fades toward the scheme colour.
  for (std::size_t i = 1; i <= 3; ++i) {
    const double diff = layer_to_be[i] - existant_layer[i];
    existant_layer[i] += std::copysign(std::min(7.0, std::fabs(diff)), diff);
  }
  // 11-13.
  if (score_bar_alpha > 0 && score_bar_alpha < 1) score_bar_alpha = std::min(1.0, score_bar_alpha + 0.05);
  if (filled_skoras < gl.skoras) filled_skoras += 1;
  if (gl.skoras > vic_condition - blinking_limit && blinking_line == 0) blinking_line = 1;
  // 14-15.
  update_ruby_award();
  fall_to(ruby_score_scale, 0.05, 0);
  fall_to(explosion_score_scale, 0.05, 0);
  fall_to(time_tick, 0.05, 0);
  rise_to(blinking_impact, 0.1, 1);
}

void kontroleris::update_indicator() {
  // The scale moves in steps of 0.2; the tolerance keeps rounding from adding a sixth step.
  constexpr double kEps = 1e-9;
  switch (small_icon_show_mode) {
    case 1:
      small_icon_show -= 0.2;
      if (small_icon_show <= kEps) small_icon_show_mode = 2;
      break;
    case 2:
      small_icon_show += 0.2;
      if (small_icon_show >= 1 - kEps) small_icon_show_mode = 3;
      break;
    case 7:
      small_icon_show -= 0.2;
      if (small_icon_show <= kEps) small_icon_show_mode = 8;
      break;
    case 8:
      small_icon_show += 0.2;
      if (small_icon_show >= 1 - kEps) small_icon_show_mode = 10;
      break;
    case 9:
      if (!victory_is_reached) small_icon_show -= 0.2;
      if (small_icon_show <= kEps) small_icon_show_mode = 2;
      break;
    default:
      break;
  }
}

void kontroleris::update_clock() {
  if (!timed_mode() || time_left <= 0) return;
  if (world().exists<pause_menu>() || world().exists<victorious_parent>()) return;
  const Hero_object* hero = world().first<Hero_object>();
  if (!hero || victory_is_reached || hero->blocked || hero->tutorialstep <= 6) return;
  time_left -= 1;
  const int t = static_cast<int>(time_left);
  if (t <= 210 && t % 30 == 0 && time_left == t) time_tick = 0.25;
  if (time_left == 210) {
    blinking_line = 1;
    play("time_trial_alarm", true);
    call_notification(world(), 23);
  }
  if (time_left <= 0) {
    blinking_line = 0;
    blinking_line_alpha = 1;
    world().audio().stop("time_trial_alarm");
  }
}

void kontroleris::update_stage() {
  const bool combat = g().game_mode >= 3;
  if (stage >= stage_max && !combat) return;
  const bool rise = level_increment_mode == 1 ? explosions_number > 4 : g().skoras >= 100.0 * (stage + 1);
  if (rise) raise_stage();
}

void kontroleris::raise_stage() {
  explosions_number = 0;
  if (g().game_mode == 1) {
    horizontal_line = 100;
    line_increasing = 0;
  }
  stage += 1;
  bar_color = draw_stage_scheme(1 + irandom(4), g().previous_color);
  g().previous_color = bar_color;
  play("stunt");
  assign_colors();
  call_notification(world(), 24);
  call_notification(world(), stage + 1);
}

void kontroleris::update_blinking() {
  if (blinking_line == 1) {
    blinking_line_alpha -= 0.1;
    if (blinking_line_alpha <= 0.2 + 1e-9) blinking_line = 2;
  } else if (blinking_line == 2) {
    blinking_line_alpha += 0.1;
    if (blinking_line_alpha >= 1 - 1e-9) {
      blinking_line_alpha = 1;
      // The hero marks the goal as reached in the frame it gets there, before the victory's own flag.
      const Hero_object* hero = world().first<Hero_object>();
      const bool goal_reached = victory_is_reached || (hero && hero->not_victorious == 2);
      blinking_line = (goal_reached || !hero) ? 3 : 1;
    }
  } else {
    blinking_line_alpha = 1;
  }
}

void kontroleris::update_ruby_award() {
  Globals& gl = g();
  const Hero_object* hero = world().first<Hero_object>();
  if (gl.skoras < ruby_line || !hero || world().exists<Hero_victorious>()) return;
  const bool earns = (gl.game_mode == 1 && gl.skoras < rank_lower[static_cast<std::size_t>(k2) + 1]) ||
                     (gl.game_mode == 2 && gl.skoras < rank_lower_time[static_cast<std::size_t>(k2) + 1]);
  if (earns) {
    const double rx = (hero->kryptis == 1 || hero->kryptis == 3) ? hero->x + 50
                      : hero->kryptis == 2                       ? hero->x + 100
                                                                 : hero->x;
    world().create<flying_ruby>(rx, hero->y);
  }
  ruby_line += 100;
}

void kontroleris::on_timer(int n) {
  switch (n) {
    case timer_snapshot:
      snapshot_draw = 1;
      break;
    case timer_victory:
      world().create<rank_notification>(0, 0);
      world().create<victory_notification>(0, 0);
      break;
    case timer_ruby_return:
      if (!world().exists<Hero_victorious>()) small_icon_show_mode = 9;
      break;
    default:
      break;
  }
}

void kontroleris::draw_capture_state() {
  Canvas* canvas = world().canvas();
  if (!canvas) return;
  auto& cam2 = world().cameras()[2];
  if (!canvas->surface_exists(surf)) surf = canvas->surface_create(static_cast<int>(std::floor(VIEW_WIDTH)), 1278);
  if (snapshot_draw == 3 && canvas->current_camera() == 2) snapshot_draw = 1;
  if (snapshot_draw == 1) {
    cam2.visible = false;
    cam2.surface = 0;
    tikrinimo_skoras = g().skoras;
    snapshot_draw = 2;
  }
  if (snapshot_draw == 4) {
    if (!canvas->surface_exists(surf)) surf = canvas->surface_create(static_cast<int>(std::floor(VIEW_WIDTH)), 1280);
    cam2.surface = surf;
    cam2.visible = true;
    snapshot_draw = 3;
  }
}

void kontroleris::on_draw(Canvas& canvas) {
  draw_capture_state();
  draw_hud(*this, canvas);
}

void kontroleris::on_room_end() {
  if (Canvas* canvas = world().canvas()) {
    world().cameras()[2].surface = 0;
    if (canvas->surface_exists(surf)) canvas->surface_free(surf);
    surf = 0;
    canvas->flush_textures();
  }
  sprite_custom = 0;
  destroy_particles(*this);
}

void kontroleris::on_game_end() {
  if (Canvas* canvas = world().canvas())
    if (canvas->surface_exists(surf)) canvas->surface_free(surf);
  surf = 0;
  sprite_custom = 0;
}

void kontroleris::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, pradziax, pradziay, VIEW_WIDTH, k, k2, k_other, vic_condition, target_to_show_on_tutorial, rank_name,
            rank_lower, rank_lower_time, blinking_limit, stage, stage_max, level_increment_mode, time_left,
            explosions_number, explosion_already_happened, max_lemonkas, lemonkas_have_not_appeared_yet, empress_mate,
            bar_color);
  o.nums("existant_layer", {existant_layer[1], existant_layer[2], existant_layer[3]});
  o.nums("layer_to_be", {layer_to_be[1], layer_to_be[2], layer_to_be[3]});
  VK_FIELDS(o, shake, score_scale, blinking_impact, filled_skoras, score_bar_alpha, blinking_line, blinking_line_alpha,
            horizontal_line, line_increasing, ruby_line, ruby_score_scale, explosion_score_scale, time_tick,
            small_icon_show, small_icon_show_mode, snapshot_draw, tikrinimo_skoras, surf, sprite_custom, new_best,
            new_rank, victory_is_reached, turn_count, stunts, close_miss, bobombs_collected, lemonkas_collected,
            empresses_collected, tutorial_complete, shop_tutorial_complete, turn_count_overall, bombs_defused,
            lemonka_has_appeared_check, new_message, new_skin);
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17})
    o.num("ach_" + std::to_string(n) + "_was_sent", ach_was_sent[static_cast<std::size_t>(n)]);
}

}  // namespace vk
