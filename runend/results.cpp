#include "runend/results.h"

#include <algorithm>
#include <cmath>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "board/kontroleris.h"
#include "runend/pause.h"
#include "runend/share_picture.h"

namespace vk {
namespace {

constexpr double kSlideStep = 0.03;
constexpr int kFirstTally = 7, kTallyEvery = 15;
constexpr int kStartAfterDefeat = 20, kStartAfterVictory = 2;
// The panel's layout, relative to its top-left corner (it is 700 by 900).
constexpr double kRowFirst = 105, kRowPitch = 100;
constexpr double kIconX = 90, kLabelX = 160, kCountX = 640;
constexpr double kButtonRowY = 790, kSmallLeftX = 95, kSmallRightX = 605, kReplayX = 350;
constexpr double kSmallHalf = 60, kScreenMargin = 12, kButtonGap = 10, kSmallestReplayScale = 0.4;
// The vertical track stands under the icons, the horizontal one under the names and counts.
constexpr double kTrackLength = 537, kTrackThickness = 14, kTrackRight = 640, kVerticalTrackX = 83;
constexpr double kOutcomeBottom = 730;  // the top of the button row
constexpr double kTracksBottom = 124;   // below the score area's top
constexpr double kOutcomeScale = 1.25;

constexpr Color kTrackGrey{233, 233, 233}, kTrackFill{153, 153, 153};
constexpr Color kLimonkaGreen{62, 127, 23}, kEmpressRed{147, 0, 0};
constexpr Color kBestColor{239, 131, 68}, kRankColor{52, 170, 220};
constexpr const char* kFont = "list_font_bombs";

}  // namespace

void Replay::on_create() {
  depth = depth::kPopup;
  Globals& gl = g();
  // An open pause menu goes first: it takes the dimmer with it, and the results need their own.
  world().destroy_all<pause_menu>();
  // 1-3. The dimmer, silence for the time alarm, and the tap lock until the score has been shown.
  if (!world().exists<shader_object>()) world().create<shader_object>(0, 0);
  world().audio().stop("time_trial_alarm");
  slider_is_moving = 0;
  gl.button_block = 1;
  kontroleris* c = ctl();
  // 4-5. Combat records no best and no rank; the first player's score waits for the second run.
  if (c && (gl.game_mode == 3 || gl.game_mode == 4)) c->new_best = c->new_rank = 0;
  if (gl.game_mode == 3) gl.first_player_score = gl.skoras;
  // 6. The run's numbers, fixed from now on.
  copy_run();
  score_meter = -1;
  score_meter_mode = 0;
  score_mode = 0;
  draw_vulk_avatar = 1;
  // 7-9. Placed above the screen, with the replay button.
  x = c ? c->pradziax : 0;
  y = slide_from;
  world().create<replay_button>(x, y);
  // 10-11.
  save_share_picture();
  timer[timer_start] = (c && c->victory_is_reached) ? kStartAfterVictory : kStartAfterDefeat;
}

void Replay::copy_run() {
  const Globals& gl = g();
  if (const kontroleris* c = ctl()) {
    k = c->k;
    vic_condition = c->vic_condition;
    new_rank = c->new_rank;
    new_best = c->new_best;
    bobombs_collected = c->bobombs_collected;
    lemonkas_collected = c->lemonkas_collected;
    empresses_collected = c->empresses_collected;
    VIEW_WIDTH = c->VIEW_WIDTH;
  }
  highscoras = gl.highscoras;
  skoras = gl.skoras;
  game_mode = gl.game_mode;
  android = world().os() == OsKind::android ? 1 : 0;
}

void Replay::save_share_picture() {
  // A run won below the top ranks never captured the screen (no death asked for it): its surface is
  // empty, and an empty picture must not replace the last good one. Its share takes a fresh capture.
  kontroleris* c = ctl();
  // The picture is stamped as it is saved: the stamp is on the surface now, once.
  if (c && c->snapshot_draw != 0 && c->snapshot_draw != 4 && vk::save_share_picture(*c, kResultsPicture))
    draw_vulk_avatar = 0;
}

bool Replay::tally_complete() const { return score_meter == g().skoras && score_mode >= final_step(); }

bool Replay::buttons_live() const { return score_meter == g().skoras && score_mode >= rows() + new_best + new_rank; }

double Replay::replay_button_x() const { return x + kReplayX; }
double Replay::replay_button_y() const { return y + kButtonRowY; }
// Where the screen is narrower than the panel (tall phones) the panel's edges are off screen; the small
// buttons keep inside it.
double Replay::small_button_x(int which) const {
  const double inset = kSmallHalf + kScreenMargin;
  return which == 0 ? std::max(x + kSmallLeftX, inset) : std::min(x + kSmallRightX, VIEW_WIDTH - inset);
}
double Replay::small_button_y() const { return y + kButtonRowY; }
double Replay::replay_button_scale(double picture_w) const {
  const double room = small_button_x(1) - small_button_x(0) - 2 * (kSmallHalf + kButtonGap);
  if (picture_w <= 0) return replay_button::kScale;
  return std::clamp(room / picture_w, kSmallestReplayScale, replay_button::kScale);
}

void Replay::on_timer(int n) {
  if (n == timer_start) {
    play("interesting_whoosh");
    slider_is_moving = 1;
    return;
  }
  if (n != timer_tally || score_mode >= final_step()) return;
  const int N = rows();
  // The step after the rows waits for the meter to finish counting.
  if (score_mode == N && score_meter < g().skoras) {
    timer[timer_tally] = kTallyEvery;
    return;
  }
  ++score_mode;
  timer[timer_tally] = kTallyEvery;
  play(score_mode > N ? "victorious_success" : "coin_score");
}

void Replay::on_step() {
  if (slider_is_moving == 1) {
    slide_now = std::min(1.0, slide_now + kSlideStep);
    y = slide_ease(slide_from, slide_to, slide_now);
    if (slide_now >= 1) arrive();
  }
  grow_meter();
}

void Replay::arrive() {
  slider_is_moving = 0;
  y = slide_to;
  world().create<button_share>(small_button_x(0), small_button_y());
  world().create<button_leaders>(small_button_x(1), small_button_y());
  score_meter_mode = 1;
  timer[timer_tally] = kFirstTally;
}

void Replay::grow_meter() {
  const double target = g().skoras;
  if (score_mode != rows() || score_meter_mode != 1 || score_meter >= target) return;
  const double left = target - score_meter;
  score_meter += k > 0 ? std::min({9.0 + k, 14.0, left}) : std::min(5.0, left);
  play("coin_score");
}

void Replay::on_draw(Canvas& canvas) {
  draw_capture_stamp(canvas);
  canvas.sprite("replay_panel", 0, x, y);
  draw_rows(canvas);
  if (score_mode >= rows()) draw_score_area(canvas);
  draw_button_places(canvas);
}

void Replay::draw_capture_stamp(Canvas& canvas) {
  if (!draw_vulk_avatar) return;
  draw_vulk_avatar = 0;
  if (const kontroleris* c = ctl()) vk::draw_capture_stamp(canvas, *c);
}

void Replay::draw_rows(Canvas& canvas) const {
  struct Row {
    const char* name;
    Color color;
    int count;
  };
  const Row rows_shown[] = {{"POBOMB", kBlack, bobombs_collected},
                            {"LIMONKA", kLimonkaGreen, lemonkas_collected},
                            {"EMPRESS", kEmpressRed, empresses_collected}};
  const int shown = std::min(score_mode, rows() - 1);
  for (int i = 0; i < shown; ++i) {
    const Row& r = rows_shown[i];
    const double cy = y + kRowFirst + kRowPitch * i;
    draw_centred(*this, canvas, "sprite52", i, x + kIconX, cy);
    canvas.text(kFont, r.name, x + kLabelX, cy, HAlign::left, VAlign::middle, r.color, 1);
    canvas.text(kFont, std::to_string(r.count), x + kCountX, cy, HAlign::right, VAlign::middle, r.color, 1);
  }
}

double Replay::score_area_top() const { return kRowFirst + kRowPitch * (rows() - 1) - 25; }

void Replay::draw_score_area(Canvas& canvas) const {
  const double top = y + score_area_top();
  canvas.text(kFont, whole_text(score_meter, kWholeShownCount), x + kTrackRight, top + 45, HAlign::right,
              VAlign::middle, kBlack, 1, 1.5, 1.5);
  const double height = rows() == 3 ? 80 : 60;
  draw_tracks(canvas, top, height);
  draw_outcome(canvas, top, height);
}

void Replay::draw_tracks(Canvas& canvas, double top, double height) const {
  const bool combat = game_mode == 3 || game_mode == 4;
  if (combat && rows() == 4) return;
  const double bottom = top + kTracksBottom;
  const double hx1 = x + kTrackRight - kTrackLength, hx2 = x + kTrackRight;
  const double vx1 = x + kVerticalTrackX, vx2 = vx1 + kTrackThickness;
  // Until the meter shows points (and always in combat) both tracks are drawn full.
  if (combat || score_meter <= 0) {
    canvas.rect(hx1, bottom - kTrackThickness, hx2, bottom, kTrackFill, 1);
    canvas.rect(vx1, bottom - height, vx2, bottom, kTrackFill, 1);
    return;
  }
  const double best = g().highscoras;
  const double to_goal = vic_condition > 0 ? std::clamp(score_meter, 0.0, vic_condition) / vic_condition : 1;
  const double to_best = best > 0 ? std::clamp(score_meter, 0.0, best) / best : 1;
  canvas.rect(hx1, bottom - kTrackThickness, hx2, bottom, kTrackGrey, 1);
  canvas.rect(hx1, bottom - kTrackThickness, hx1 + kTrackLength * to_goal, bottom, kTrackFill, 1);
  canvas.rect(vx1, bottom - height, vx2, bottom, kTrackGrey, 1);
  canvas.rect(vx1, bottom - height * to_best, vx2, bottom, kTrackFill, 1);
}

void Replay::draw_outcome(Canvas& canvas, double top, double) const {
  if (score_meter != g().skoras) return;
  const int N = rows();
  const double mid = (top + kTracksBottom + y + kOutcomeBottom) / 2, cx = x + 350;
  const double first = mid - 36, second = mid + 36;
  auto line = [&](const char* s, double ly, Color color) {
    canvas.text(kFont, s, cx, ly, HAlign::center, VAlign::middle, color, 1, kOutcomeScale, kOutcomeScale);
  };
  if (game_mode == 1 || game_mode == 2) {
    if (score_mode > N) {
      if (new_rank == 0)
        line("NEW BEST!", mid, kBestColor);
      else
        line(k < 8 ? "NEW RANK!" : "FINAL RANK!", new_best ? first : mid, kRankColor);
    }
    if (score_mode > N + 1) line("NEW BEST!", second, kBestColor);
    if (new_rank == 0 && new_best == 0) {
      const std::string best = whole_text(highscoras, kWholeShownCount);
      const double icon = 80 * 0.9, gap = 16, width = icon + gap + canvas.text_width(kFont, best);
      const double left = cx - width / 2;
      draw_centred(*this, canvas, "chalice_end_sprite", 0, left + icon / 2, mid, 1, 0.9);
      canvas.text(kFont, best, left + icon + gap, mid, HAlign::left, VAlign::middle, kTextGrey, 1);
    }
  } else if (game_mode == 4 && score_mode > N) {
    const double first_score = g().first_player_score;
    if (first_score == skoras) {
      line("IT'S", first, kTextGrey);
      line("A TIE!", second, kTextGrey);
    } else {
      line(first_score > skoras ? "PLAYER 1" : "PLAYER 2", first, kTextGrey);
      line("HAS WON!", second, kTextGrey);
    }
  }
}

void Replay::draw_button_places(Canvas& canvas) const {
  if (world().exists<button_share>()) return;
  for (int which = 0; which < 2; ++which) {
    const SmallRole role = results_small_button::role_for(world().os(), game_mode, which == 0);
    draw_centred(*this, canvas, small_button_sprite(role, false), small_button_frame(role, false),
                 small_button_x(which), small_button_y());
  }
}

void Replay::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, k, vic_condition, new_rank, new_best, highscoras, bobombs_collected, lemonkas_collected,
            empresses_collected, skoras, game_mode, VIEW_WIDTH, score_mode, score_meter, score_meter_mode,
            slider_is_moving, slide_from, slide_to, slide_now, draw_vulk_avatar, android);
}

// The replay button.

namespace {
constexpr int kRestartDelay = 11;
constexpr SpriteSize kReplaySize{420, 120};
}  // namespace

void replay_button::on_create() {
  depth = depth::kPopupButton;
  sprite_index = "spr_replay";
  image_speed = 0;
  const SpriteSize s = sprite_size(*this, sprite_index, kReplaySize);
  if (const Replay* r = world().first<Replay>()) {
    x = r->replay_button_x();
    y = r->replay_button_y();
    scale_ = r->replay_button_scale(s.w);
  }
  const double w = s.w * scale_, h = s.h * scale_;
  set_box(-w / 2, -h / 2, w / 2, h / 2);
}

void replay_button::on_step() {
  const Replay* r = world().first<Replay>();
  if (!r) return;
  x = r->replay_button_x();
  y = r->replay_button_y();
  if (r->buttons_live()) alpha_start = 1;
  // The fade-in is also what hands the screen's buttons back to the player, unless a tap in the middle
  // of it has already started the next run: the lock then holds until the room has changed.
  if (alpha_start == 1 && alpha_doze < 1) {
    alpha_doze = std::min(1.0, alpha_doze + 0.1);
    if (alpha_doze > 1 - 1e-9) alpha_doze = 1;
    if (timer[timer_restart] < 0) g().button_block = 0;
  }
}

void replay_button::on_press() {
  if (g().button_block != 0 || alpha_doze <= 0.5) return;
  image_index = 1;
  press = 0.9;
  play("button_pressed");
}

void replay_button::on_release_anywhere() {
  if (g().button_block != 0) return;
  image_index = 0;
  press = 1;
}

void replay_button::on_release() {
  if (g().button_block != 0) return;
  g().button_block = 1;
  world().create<starting_shader_in>(0, 0);
  timer[timer_restart] = kRestartDelay;
}

void replay_button::on_timer(int n) {
  if (n != timer_restart) return;
  int& mode = g().game_mode;
  if (mode == 3)
    mode = 4;
  else if (mode == 4)
    mode = 3;
  world().restart_room();
}

void replay_button::on_key(Key key) {
  if (key == Key::back && g().button_block == 0) world().goto_room("Main_Room");
}

std::string replay_button::label() const {
  switch (g().game_mode) {
    case 3:
      return "PLAYER 2";
    case 4:
      return "RESTART";
    default: {
      const kontroleris* c = ctl();
      return (c && c->victory_is_reached) ? "NEXT" : "RESTART";
    }
  }
}

void replay_button::on_draw(Canvas& canvas) {
  if (alpha_doze <= 0) return;
  draw_centred(*this, canvas, sprite_index, static_cast<int>(image_index), x, y, alpha_doze, scale_);
  const double fit = scale_ / kScale;  // the label shrinks with a squeezed button
  canvas.text("button_font", label(), x, y, HAlign::center, VAlign::middle, kBlack, alpha_doze, press * fit,
              press * fit);
}

void replay_button::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, press, alpha_doze, alpha_start);
  o.str("label", label());
}

}  // namespace vk
