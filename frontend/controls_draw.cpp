// How the controls card and its buttons look: the panel with its rows, the key caps with their
// labels, the switch, DEFAULTS and BACK.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/controls_card.h"
#include "platform/key_names.h"

namespace vk {
namespace {

using namespace controls_layout;

constexpr Color kCaptionGrey{150, 150, 156};
constexpr Color kNoticeBlue{40, 140, 196};
constexpr double kCaptionScale = 0.66;

// Text scaled down, never up, to fit a width.
void fitted(Canvas& canvas, const std::string& font, const std::string& s, double x, double y, HAlign h, Color colour,
            double scale, double width, double alpha = 1) {
  // A text 600 wide at scale 0.8 takes 480. In a width of 400 the scale becomes 0.8 * 400 / 480,
  // about 0.67, and the text fills the 400 exactly.
  const double w = canvas.text_width(font, s) * scale;
  const double fit = w > width && w > 0 ? scale * width / w : scale;
  canvas.text(font, s, x, y, h, VAlign::middle, colour, alpha, fit, fit);
}

// y is the middle of the row: the label stands 12 above it and the caption 16 below. Each is
// fitted by itself, so a long caption does not shrink its label.
void label_and_caption(Canvas& canvas, double x, double y, const std::string& label, const std::string& caption,
                       double width) {
  fitted(canvas, "little_font", label, x, y - 12, HAlign::left, kTextGrey, 1, width);
  fitted(canvas, "little_font", caption, x, y + 16, HAlign::left, kCaptionGrey, kCaptionScale, width);
}

struct TouchRow {
  const char* label;
  const char* caption;
};
constexpr TouchRow kTouchRows[] = {{"SWIPE", "MOVES THE BOT ONE CELL"},
                                   {"TAP", "PRESSES A BUTTON"},
                                   {"BACK BUTTON", "CLOSES, PAUSES, LEAVES"},
                                   {"PAUSE", "THE BUTTON AT THE BOTTOM RIGHT"}};

}  // namespace

std::string controls_card::hint() const {
  // A notice goes before the prompt even during a wait. hear() relies on this when it refuses a
  // reserved key and goes on waiting; pick() clears the notice, so a new wait starts with the
  // prompt.
  if (!notice.empty()) return notice;
  if (waiting()) {
    const auto a = static_cast<Action>(waiting_action);
    return std::string("PRESS THE NEW ") + (waiting_slot == Bindings::kPadSlot ? "BUTTON" : "KEY") + " FOR " +
           action_title(a);
  }
  return keys ? "PICK ONE, THEN PRESS ITS NEW KEY OR BUTTON" : "EVERYTHING IS A SWIPE OR A TAP";
}

void controls_card::on_draw(Canvas& canvas) {
  const double width = keys ? kWidth : kTouchWidth, l = left();
  canvas.sprite(keys ? "controls_panel" : "controls_touch_panel", 0, l, y);
  canvas.text("button_font", "CONTROLS", x, y + kTitleY, HAlign::center, VAlign::middle, kTextGrey, 1);
  // Blue marks an answer or a prompt, grey the standing instructions.
  const bool said = !notice.empty() || waiting();
  fitted(canvas, "little_font", hint(), x, y + kHintY, HAlign::center, said ? kNoticeBlue : kCaptionGrey, 0.8,
         width - 60);
  if (keys)
    draw_rows(canvas);
  else
    draw_touch_rows(canvas);
}

void controls_card::draw_rows(Canvas& canvas) const {
  const double l = left();
  // The same choice of columns as in place_buttons(); the two must agree, or the heading would not
  // stand over the slots. It is centred between the two key columns, at 418 with a controller
  // column and 495 without.
  const double* key_x = pads ? kKeyX : kKeyXNoPad;
  canvas.text("little_font", "KEYS", l + (key_x[0] + key_x[1]) / 2, y + kHeaderY, HAlign::center, VAlign::middle,
              kCaptionGrey, 1, 0.7, 0.7);
  if (pads)
    canvas.text("little_font", "GAMEPAD", l + kPadX, y + kHeaderY, HAlign::center, VAlign::middle, kCaptionGrey, 1, 0.7,
                0.7);
  // The room left of the first key cell: 362 - 52 - 40 - 12 = 258 with a controller column, 326
  // without.
  const double label_width = key_x[0] - kCellW / 2 - kLabelX - 12;
  int row = 0;
  for (Action a : kActions) {
    // Must skip the same actions as place_buttons(), or the labels would slip a row away from
    // their slots.
    if (a == Action::fullscreen && !fullscreen_row) continue;
    label_and_caption(canvas, l + kLabelX, y + kFirstRowY + kRowPitch * row++, action_title(a), action_caption(a),
                      label_width);
  }
  // The default keys that lost their action: the player sees where they went.
  std::string unbound;
  for (const std::string& name : world().bindings().unbound_defaults()) {
    // Without a controller column the player could not bind these again here, so they are not
    // listed.
    if (!pads && is_pad_name(name)) continue;
    unbound += (unbound.empty() ? "" : ", ") + input_label(name);
  }
  if (!unbound.empty())
    fitted(canvas, "little_font", "NOT BOUND: " + unbound, x, y + kUnboundY, HAlign::center, kCaptionGrey, 0.8,
           kWidth - 80);
  draw_motion(canvas, kMotionY);
  fitted(canvas, "little_font",
         pads ? "ESC GOES BACK  \xC2\xB7  C OR Y OPENS THIS WHEN PAUSED"
              : "ESC GOES BACK  \xC2\xB7  C OPENS THIS WHEN PAUSED",
         x, y + kFooterY, HAlign::center, kCaptionGrey, 0.66, kWidth - 60);
}

// Four rows at 228, 308, 388 and 468 from the top, then the switch's row at 570.
void controls_card::draw_touch_rows(Canvas& canvas) const {
  const double l = left();
  int row = 0;
  for (const TouchRow& r : kTouchRows)
    label_and_caption(canvas, l + kLabelX, y + kTouchFirstRowY + kTouchRowPitch * row++, r.label, r.caption,
                      kTouchWidth - 2 * kLabelX);
  draw_motion(canvas, kTouchMotionY);
}

// Draws only the words; the switch itself is a controls_motion object placed at the same height,
// so row_y must match the one place_buttons() uses.
void controls_card::draw_motion(Canvas& canvas, double row_y) const {
  const World& w = world();
  const char* caption = !w.reduce_motion_asked() ? "NO SHAKING, NO FAST BLINKS"
                        : w.config().browser       ? "ASKED FOR BY YOUR BROWSER"
                                                   : "ASKED FOR BY --reduce-motion";
  // What is left between the margins after the switch and a gap of 20: 436 on the card with keys,
  // 316 on the touch card.
  const double width = (keys ? kWidth : kTouchWidth) - 2 * kLabelX - kSwitchW - 20;
  label_and_caption(canvas, left() + kLabelX, y + row_y, "REDUCED MOTION", caption, width);
}

// ---- The buttons ----

void controls_slot::on_draw(Canvas& canvas) {
  const controls_card* c = card();
  const bool pad = slot == Bindings::kPadSlot;
  const std::string& input = world().bindings().at(static_cast<Action>(action), slot);
  const bool waiting = c && c->waiting_action == action && c->waiting_slot == slot;
  // The order decides: a waiting slot shows frame 2 even when it is empty, an empty one shows 3
  // even while pressed, and only a filled slot has the pressed frame 1.
  const int frame = waiting ? 2 : input.empty() ? 3 : image_index > 0 ? 1 : 0;
  canvas.sprite(pad ? "controls_pad" : "controls_key", frame, x, y);
  // The label moves down 3 with the pressed cap.
  const double w = box_w(), lift = frame == 1 ? 3 : 0;
  if (waiting)
    canvas.text("little_font", "?", x, y - 2, HAlign::center, VAlign::middle, kWhite, 1);
  else if (input.empty())
    canvas.text("little_font", "\xE2\x80\x94", x, y - 2, HAlign::center, VAlign::middle, {190, 190, 198}, 1);
  else
    fitted(canvas, "little_font", input_label(input), x, y - 2 + lift, HAlign::center, kTextGrey, 0.9, w - 18);
}

void controls_motion::on_draw(Canvas& canvas) {
  const World& w = world();
  // Frame 2 is the switch held on by an outside request. It counts as on below, whatever the
  // player's own setting says.
  const int frame = w.reduce_motion_asked() ? 2 : w.reduce_motion() ? 1 : 0;
  canvas.sprite("controls_switch", frame, x, y);
  const bool on = frame != 0;
  // The word changes sides with the state: left of the centre for ON, right of it for OFF.
  canvas.text("little_font", on ? "ON" : "OFF", on ? x - 26 : x + 26, y, HAlign::center, VAlign::middle,
              on ? kWhite : kTextGrey, 1, 0.7, 0.7);
}

void controls_defaults::on_draw(Canvas& canvas) {
  canvas.sprite("spr_controls_defaults", static_cast<int>(image_index), x, y);
  // The text shrinks with the press: the label's usual 0.8 becomes 0.72.
  const double s = image_index > 0 ? 0.9 : 1;
  canvas.text("button_font", "DEFAULTS", x, y, HAlign::center, VAlign::middle, kWhite, 1, 0.8 * s, 0.8 * s);
}

void controls_back::on_draw(Canvas& canvas) {
  canvas.sprite("spr_xtras_back", static_cast<int>(image_index), x, y);
  const double s = image_index > 0 ? 0.9 : 1;
  canvas.text("button_font", "BACK", x, y, HAlign::center, VAlign::middle, kWhite, 1, s, s);
}

}  // namespace vk
