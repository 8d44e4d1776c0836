/*
 * Announces an unlocked skin or the next feature in a full-width box with a poster panel and a
 * text panel. on_create() picks the message and the resting places. on_step() then takes `active`
 * from 0 (coming in) through 1 (waiting for a press) and 2 (leaving) to 3 (gone), and the drawing
 * uses the positions left by the slides. The panels follow the box in, and the box follows the
 * panels out. The final timer ends the object, and on_destroy() records whether a message is due
 * next.
 */
#include "bombs/level_messages.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/covers.h"
#include "base/depths.h"
#include "base/ease.h"
#include "base/savedata.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "frontend/particle_effects.h"
#include "frontend/shop.h"
#include "frontend/skins.h"
#include "platform/text_wrap.h"
#include "runend/results.h"
#include "runend/victory.h"

namespace vk {

namespace {

constexpr int kSkinEntranceFrames = 30;
constexpr double kBoxStepIn = 0.04, kBoxStepOut = 0.03;
constexpr double kPanelStepIn = 0.04, kPanelStepOut = 0.02;
constexpr double kPanelsNear = 350;  // the panels set off when the box is this close to its place
constexpr double kPanelsGone = 750;  // the box leaves once both panels are this far back out
constexpr double kGoneAbove = -300;  // the message is done once the box is above this
// Both are measured leftward from the middle of the view. The text panel adds the poster's drawn
// width, so it rests 340 - 325 = 15 px to the right of the poster.
constexpr double kLeftPanelFromCentre = 340, kRightPanelFromCentre = 325;
constexpr double kPosterWidth = 300;  // poster_sprite's width
constexpr double kPanelMargin = 10;
constexpr double kSkinGrowStep = 0.05, kSkinTurn = 72;
constexpr int kBurstsPerFrame = 5;
constexpr double kHipFull = 32, kHipStep = 2;
// Our general pictures are 100 px; on the poster they are shown half as large again.
constexpr double kSkinPictureScale = 1.5;
constexpr int kSparkFrames = 12;
constexpr double kBoxHeight = 400;
constexpr Color kLineOrange{239, 131, 68};
constexpr Color kHeadingShadow{170, 170, 170};
constexpr Color kLightBeige{255, 244, 226};
constexpr const char* kHeadingFont = "font8";
constexpr const char* kTextFont = "little_font";
constexpr double kLineGap = 35;

}  // namespace

// Only rank skins are unlocked by a victory, so only they have a message.
std::string unlock_message_text(int skin) { return is_rank_skin(skin) ? skin_unlock_text(skin) : ""; }

std::string unlock_message_picture(int skin) { return is_rank_skin(skin) ? skin_general_picture(skin) : ""; }

double level_message_beginning::view_width() const {
  const kontroleris* c = ctl();
  return c ? c->VIEW_WIDTH : world().view_w();
}

double level_message_beginning::picture_x() const { return left_x + kPosterWidth * kPosterScale / 2; }

// leave() sets the progress back to 0, so this stops holding as soon as the message is told to go.
bool level_message_beginning::box_in_place() const { return box_progress >= 1; }

// kPanelOut must carry both panels more than kPanelsGone from their homes. If either fell short,
// the box would never set off and the message would never end.
bool level_message_beginning::panels_out() const {
  return left_x < left_home_ - kPanelsGone && right_x > right_home_ + kPanelsGone;
}

void level_message_beginning::on_create() {
  depth = depth::kPopup;
  // 1.
  world().create<shader_object>(0, 0);
  // 2.
  kontroleris* c = ctl();
  if (c) {
    ko = c->k;
    victory_is_reached = c->victory_is_reached;
    if (victory_is_reached) c->new_rank = 1;
  }
  // 3.
  if (victory_is_reached) {
    // The number comes from the controller's k: at 3 a victory gives skin 8, while the other
    // branch gives message 103.
    skin_message = 11 - ko;
    create_message_particles(*this, skin_message);
  } else {
    skin_message = 100 + ko;
  }
  // 4.
  timer[timer_skin_entrance] = kSkinEntranceFrames;
  // 5.
  const double w = view_width();
  box_start = kBoxFrom;
  box_end = kBoxTo;
  y = box_start;
  left_start = left_x = world().view_x() - kPanelOut;
  // On screens narrower than the board the poster would be cut by the left edge; there the panels keep
  // their spacing but stop a margin inside the screen.
  const double shift = std::max(0.0, world().view_x() + kPanelMargin - (w / 2 - kLeftPanelFromCentre));
  // With the view at 0 and 640 wide, the poster would rest at 320 - 340 = -20, so the shift is 30
  // and it rests at 10. At 720 wide it rests at 20 and needs no shift.
  left_end = left_home_ = w / 2 - kLeftPanelFromCentre + shift;
  right_start = right_x = w + kPanelOut;
  right_end = right_home_ = w / 2 - kRightPanelFromCentre + kPosterWidth * kPosterScale + shift;
  // 6.
  world().destroy_all<victorious_end>();
}

void level_message_beginning::on_timer(int n) {
  switch (n) {
    case timer_gone:
      // After an unlock the shader_object stays up while Replay is created; a feature message has
      // no follow-up here, so it takes the shader_object away.
      if (unlock_message()) {
        world().create<Replay>(0, 0);
      } else {
        world().destroy_all<shader_object>();
      }
      destroy();
      break;
    case timer_skin_entrance:
      if (unlock_message()) {
        play("long_whoosh");
        // A size above 0 is the start signal: until then grow_skin() leaves the size alone and
        // skin_message_show() draws nothing.
        skin_growing = kSkinGrowStep;
      }
      break;
    default:
      break;
  }
}

// Restarts the three slides from the current positions, so a part sets off from where it stands
// instead of jumping.
void level_message_beginning::leave() {
  play("button_pressed");
  active = 2;
  box_start = y;
  box_end = kBoxLeaveTo;
  box_progress = 0;
  left_start = left_x;
  left_end = world().view_x() - kPanelOut;
  left_progress = 0;
  right_start = right_x;
  right_end = view_width() + kPanelOut;
  right_progress = 0;
}

void level_message_beginning::slide_box() {
  if (active == 0) {
    box_progress = progress_after(box_progress, kBoxStepIn);
  } else if (panels_out()) {
    // While the message waits, the panels are at home and the box's progress stands still. After
    // leave() it holds until both panels are far enough out.
    box_progress = progress_after(box_progress, kBoxStepOut);
  }
  y = slide_ease(box_start, box_end, box_progress);
}

void level_message_beginning::slide_panels() {
  // The distance counts only on the way in. A leaving box waits for the panels, so making them
  // wait for the box as well could leave both stuck.
  if (active == 0 && std::abs(y - box_end) >= kPanelsNear) return;
  const double step = active == 0 ? kPanelStepIn : kPanelStepOut;
  left_progress = progress_after(left_progress, step);
  right_progress = progress_after(right_progress, step);
  left_x = slide_ease(left_start, left_end, left_progress);
  right_x = slide_ease(right_start, right_end, right_progress);
}

// The skin spins in, growing, with the start bursts of its colours; it comes to rest upright.
void level_message_beginning::grow_skin() {
  if (!left_in_place()) return;
  if (skin_growing > 0 && skin_growing < kSkinGrown) {
    // Capping the size makes the picture end at exactly kSkinGrown, the value on_step() tests for.
    skin_growing = std::min(kSkinGrown, skin_growing + kSkinGrowStep);
    const Globals& gl = g();
    Particles& p = world().particles();
    p.burst(gl.ruby_bursts, picture_x(), picture_y(), gl.start_burst1, kBurstsPerFrame);
    p.burst(gl.ruby_bursts, picture_x(), picture_y(), gl.start_burst2, kBurstsPerFrame);
  }
  if (skin_rotating < 360) {
    skin_rotating += kSkinTurn;
    // Five turns of 72 degrees make a circle. While the skin still grows, the step from 288 to 360
    // becomes 72, which keeps it spinning; once it is full size, 360 is kept and the turning stops
    // upright.
    if (skin_rotating >= 360 && skin_growing < kSkinGrown) skin_rotating = kSkinTurn;
  }
}

void level_message_beginning::on_step() {
  // Read before `active` can become 1 below, so a press on the very step the message settles does
  // not dismiss it.
  if (world().input().pressed && active == 1) leave();
  // 1-2.
  slide_box();
  slide_panels();
  // Taken before grow_skin() runs, so the ding, the sparks and the wait for a press come one step
  // after the skin reaches full size.
  const bool grown = skin_growing >= kSkinGrown;
  if (unlock_message()) {
    // 3.
    grow_skin();
    // 4.
    if (box_in_place() && grown && sound_played == 0) {
      play("new_skin_ding");
      sound_played = 1;
      spark_frames_ = kSparkFrames;
    }
  }
  // This also runs on the step that sets the counter, so 12 is already 11 when that step ends.
  if (spark_frames_ > 0) --spark_frames_;
  // 5.
  if (active == 0 && box_in_place() && (unlock_message() ? grown : right_in_place())) active = 1;
  // 6.
  hip_size = std::min(kHipFull, hip_size + kHipStep);
  // 7.
  if (active == 2 && y < kGoneAbove) {
    // Leaving state 2 keeps the timer from being armed again on the following steps.
    active = 3;
    timer[timer_gone] = 1;
  }
}

void level_message_beginning::on_destroy() {
  kontroleris* c = ctl();
  // 1. The shop's hint, for a player who has never opened the shop.
  if (c && c->shop_tutorial_complete == 0) {
    if (shop_button* b = world().first<shop_button>()) {
      world().create<makeshift_tutorial>(70, 70);
      b->timer[0] = 20;  // its hand hint
    }
  }
  // 2. Only a Classic unlock asks for the next Classic run's feature message.
  const int next = (unlock_message() && g().game_mode == 1) ? 1 : 0;
  {
    IniFile f = save_file();
    f.write_real(save::kScore, save::kNewMessage, next);
  }
  // The running controller gets the same value as the save file, so the two agree without a
  // reload.
  if (c) c->new_message = next;
  // 3. After a victory the run's bursts are over.
  if (victory_is_reached) {
    Globals& gl = g();
    Particles& p = world().particles();
    // Going through pointers clears the handles in Globals themselves, so later code finds 0 and
    // not the number of a destroyed system.
    for (int* h : {&gl.ruby_bursts, &gl.bomb_bursts}) {
      if (*h != 0 && p.system_exists(*h)) p.system_destroy(*h);
      *h = 0;
    }
  }
}

// Covers the same height as the drawn box and moves with it, since both are centred on y.
std::optional<Box> level_message_beginning::focus_box() const {
  const World& w = world();
  return Box{w.view_x(), y - kBoxHeight / 2, w.view_x() + w.view_w(), y + kBoxHeight / 2};
}

void level_message_beginning::on_draw(Canvas& canvas) {
  const double w = view_width();
  canvas.sprite_stretched("message_box_sprite", 0, world().view_x(), y - kBoxHeight / 2, w, kBoxHeight);
  draw_left_panel(canvas);
  draw_right_panel(canvas);
}

void level_message_beginning::draw_left_panel(Canvas& canvas) const {
  const double cx = picture_x(), cy = picture_y();
  if (unlock_message()) {
    canvas.sprite("poster_sprite", 5, cx, cy, kPosterScale, kPosterScale);
    skin_message_show(*this, canvas, cx, cy);
    // With reduced motion the sparks are the particles' way: smaller, and only the first part of it.
    const bool calm = world().reduce_motion();
    const double life = calm ? Particles::kReducedLife : 1, size = calm ? 0.8 * Particles::kReducedSize : 0.8;
    for (int i = 0; i < 8 && spark_frames_ > 0; ++i) {
      // t runs from 0 towards 1 as the counter falls: at 11 frames left it is 1/12 and the eight
      // sparks stand about 46 px out, at 1 left it is 11/12 and they are about 104 px out.
      const double t = 1 - static_cast<double>(spark_frames_) / kSparkFrames;
      if (t >= life) break;
      const double a = i * kPi / 4, r = 40 + 70 * t;
      canvas.sprite("pt_spark", 0, cx + std::cos(a) * r, cy - std::sin(a) * r, size, size, i * 45.0, kWhite,
                    1 - t / life, Blend::additive);
    }
    return;
  }
  // Ranks 1 to 5 use poster frames 0 to 4. Ranks 6, 7 and 8 share frame 5 and show 2, 1 and 0 on
  // it; the clamp keeps other values within these frames.
  const int rank = std::clamp(ko, 1, 8);
  canvas.sprite("poster_sprite", rank <= 5 ? rank - 1 : 5, cx, cy, kPosterScale, kPosterScale);
  if (rank >= 6)
    canvas.text("score_font", std::to_string(8 - rank), cx, cy, HAlign::center, VAlign::middle, kLightBeige, 1, 1.6,
                1.6);
}

void level_message_beginning::draw_right_panel(Canvas& canvas) {
  const double w = view_width();
  const double left = right_x;
  const double heading_y = y - 120, top_line = y - 78, bottom_line = y + 150;
  const char* heading = unlock_message() ? "Skin Unlocked !" : (ko >= 6 ? "Almost there !" : "New Feature !");
  canvas.text(kHeadingFont, heading, left + 3, heading_y + 3, HAlign::left, VAlign::middle, kHeadingShadow, 1);
  canvas.text(kHeadingFont, heading, left, heading_y, HAlign::left, VAlign::middle, kBlack, 1);
  canvas.line(left, top_line, w, top_line, 4, kLineOrange, 1);
  canvas.line(left, bottom_line, w, bottom_line, 4, kLineOrange, 1);
  canvas.line(left, top_line, left, top_line + hip_size, 4, kLineOrange, 1);
  canvas.line(left, bottom_line, left, bottom_line - hip_size, 4, kLineOrange, 1);
  // The width runs from the panel's moving edge to a 24 px margin at the right, so the room for
  // text changes while the panel slides.
  const double text_x = left + 14, text_y = (top_line + bottom_line) / 2, width = w - text_x - 24;
  if (unlock_message())
    skin_message_read(*this, canvas, text_x, text_y, width);
  else
    show_tutorial_message(*this, canvas, skin_message, text_x, text_y, width);
}

void skin_message_show(const level_message_beginning& self, Canvas& canvas, double x, double y) {
  const std::string picture = unlock_message_picture(self.shown_skin());
  if (picture.empty() || self.skin_growing <= 0) return;
  // At a growth of 0.5 the picture is drawn at 0.75 of its own size.
  const double s = self.skin_growing * kSkinPictureScale;
  canvas.sprite(picture, 0, x, y, s, s, self.skin_rotating);
}

void skin_message_read(const level_message_beginning& self, Canvas& canvas, double x, double y, double width) {
  const std::vector<std::string> lines = wrap_text(canvas, kTextFont, unlock_message_text(self.shown_skin()), width);
  // Centres the block on y: three lines start at y - 35 and end at y + 35. The count becomes a
  // double before 1 is taken off, so an empty text cannot wrap round to a huge number.
  double line_y = y - (static_cast<double>(lines.size()) - 1) * kLineGap / 2;
  for (const std::string& line : lines) {
    canvas.text(kTextFont, line, x, line_y, HAlign::left, VAlign::middle, kBlack, 1);
    line_y += kLineGap;
  }
}

void level_message_beginning::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, ko, victory_is_reached, skin_message, active, box_start, box_end, box_progress, left_start, left_end,
            left_progress, left_x, right_start, right_end, right_progress, right_x, skin_growing, skin_rotating,
            hip_size, sound_played);
}

}  // namespace vk
