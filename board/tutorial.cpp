// The start panel's life and drawing: its slides, the fading words, the ladder's pulse, the record of
// completion, the step texts with their highlighted words, the mission panel and the feature tips.
#include "board/tutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/depths.h"
#include "base/ease.h"
#include "base/number_text.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "frontend/shop.h"
#include "platform/text_wrap.h"

namespace vk {

namespace {

constexpr Color kWordsGrey{51, 51, 51};
constexpr Color kShadowGrey{155, 155, 155};
constexpr Color kGoalOrange{239, 99, 56};
constexpr Color kPlayerOrange{250, 93, 41};
constexpr double kShadowOffset = 3;
// The step's words sit in the band between the board's bottom edge and the screen's bottom.
constexpr double kBandTop = 1032, kBandHeight = 248;
constexpr double kLinePitch = 46;  // 30 px of air between lines of font8
constexpr double kTipPitch = 35;
constexpr double kLadderPitch = 32;  // 0.4 x the 80 px square

constexpr const char* kRightKey = "(or the Right arrow key)";
constexpr const char* kUpKey = "(or the Up arrow key)";

struct StepText {
  std::vector<const char*> lines;
  std::vector<const char*> highlighted;
  Color color;
};

// The steps' words; `keys` adds, under the steps that ask for a move, the key that makes it, for a
// desktop played without a touch screen.
const StepText& step_text(int step, bool keys) {
  static const StepText steps[5] = {
      {{"Swipe Right anywhere", "to move."}, {"anywhere"}, {239, 99, 56}},
      {{"Each turn,", "a Bomb appears.", "Defuse to score."}, {"a Bomb"}, {20, 21, 27}},
      {{"Remaining Dark Bombs", "explode in 3x3 grids.", "Escape Up!"}, {"Dark Bombs", "3x3"}, {20, 21, 27}},
      {{"Green Bombs destroy", "two crossing lines.", "Run Right!"},
       {"Green Bombs", "two crossing lines"},
       {63, 127, 23}},
      {{"Avoid Chain Reactions!", "Slide Right!"}, {"Chain Reactions"}, {239, 99, 56}},
  };
  static const StepText with_keys[5] = {
      {{"Swipe Right anywhere", "to move.", kRightKey}, {"anywhere"}, {239, 99, 56}},
      steps[1],
      {{"Remaining Dark Bombs", "explode in 3x3 grids.", "Escape Up!", kUpKey}, {"Dark Bombs", "3x3"}, {20, 21, 27}},
      {{"Green Bombs destroy", "two crossing lines.", "Run Right!", kRightKey},
       {"Green Bombs", "two crossing lines"},
       {63, 127, 23}},
      {{"Avoid Chain Reactions!", "Slide Right!", kRightKey}, {"Chain Reactions"}, {239, 99, 56}},
  };
  const StepText* table = keys ? with_keys : steps;
  return table[std::clamp(step, 1, 5) - 1];
}

// One run of text within a line: plain, or highlighted in the step's colour.
struct Segment {
  std::string s;
  bool highlighted;
};

std::vector<Segment> split_line(const std::string& line, const std::vector<const char*>& highlighted) {
  std::vector<Segment> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t best = std::string::npos, best_len = 0;
    for (const char* h : highlighted) {
      const std::size_t at = line.find(h, pos);
      if (at < best) {
        best = at;
        best_len = std::string(h).size();
      }
    }
    if (best == std::string::npos) {
      out.push_back({line.substr(pos), false});
      break;
    }
    if (best > pos) out.push_back({line.substr(pos, best - pos), false});
    out.push_back({line.substr(best, best_len), true});
    pos = best + best_len;
  }
  return out;
}

// Draws segments side by side, centred on cx; highlighted ones over a grey copy a little down-right.
void draw_segments(Canvas& canvas, const std::vector<Segment>& segments, double cx, double cy, Color plain,
                   Color highlight, double alpha, double scale, double max_width = 0) {
  double total = 0;
  for (const Segment& s : segments) total += canvas.text_width("font8", s.s) * scale;
  // A long mission shrinks rather than run under the shop box.
  if (max_width > 0 && total > max_width) {
    scale *= max_width / total;
    total = max_width;
  }
  double left = cx - total / 2;
  for (const Segment& s : segments) {
    if (s.highlighted)
      canvas.text("font8", s.s, left + kShadowOffset, cy + kShadowOffset, HAlign::left, VAlign::middle, kShadowGrey,
                  alpha, scale, scale);
    canvas.text("font8", s.s, left, cy, HAlign::left, VAlign::middle, s.highlighted ? highlight : plain, alpha, scale,
                scale);
    left += canvas.text_width("font8", s.s) * scale;
  }
}

}  // namespace

std::string tutorial_message_text(int message) {
  switch (message) {
    case 101:
      return "Level 2 brings two bombs every turn.";
    case 102:
      return "Limonkas go off in crosses and score double.";
    case 103:
      return "Beware Empress, the boss bomb!";
    case 104:
      return "Pits block your way and create a new map each game.";
    case 105:
      return "Stunts, aka escaping chains-in-action, now score points. ";
    case 106:
      return "2 Ranks Left.";
    case 107:
      return "1 Rank Left.";
    case 108:
      return "Congratulations! You won the game";
    default:
      return "";
  }
}

void show_tutorial_message(GameObject& /*self*/, Canvas& canvas, int message, double x, double y, double width) {
  const std::string text = tutorial_message_text(message);
  if (text.empty()) return;
  const std::vector<std::string> lines = wrap_text(canvas, "little_font", text, width);
  const double first = y - kTipPitch * static_cast<double>(lines.size() - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    canvas.text("little_font", lines[i], x, first + kTipPitch * static_cast<double>(i), HAlign::left, VAlign::middle,
                kBlack, 1);
}

// ---- The controller ----------------------------------------------------------------------------

void Tutoriall_controller::on_create() {
  depth = depth::kTutorialPanel;
  if (const kontroleris* c = ctl()) {
    k = std::clamp(c->k, 0, 8);
    rank_name = c->rank_name[static_cast<std::size_t>(k)];
    target_to_show_on_tutorial = c->target_to_show_on_tutorial;
  }
  const SpriteInfo* box = world().assets().sprite("shop_box");
  shop_space = (box ? box->height : 150) - 34;
  s_hlf = shop_space / 2;
}

void Tutoriall_controller::restart_slide_in() {
  slide_from_tuttext = 500;
  slide_to_tuttext = 0;
  slide_now_tuttext = 0;
  words_alpha = 1;
  words_alpha_state = 0;
}

void Tutoriall_controller::begin_slide_away() {
  if (sliding_down) return;
  sliding_down = 1;
  slide_from_tuttext = -15;
  slide_to_tuttext = 200;
  slide_now_tuttext = 0;
}

void Tutoriall_controller::on_step() {
  Hero_object* hero = world().first<Hero_object>();
  // 1. The rank being played for pulses while the first turn waits.
  if (hero && hero->tutorialstep == 6 && slide_height == 0) pulse_ladder();
  // 2. The step's words fade once a move has started.
  fade_words();
  // 3. The avatar leaves upwards during step 2.
  if (hero && hero->tutorialstep == 2) {
    slide_now = std::min(1.0, slide_now + 0.02);
    slide_rodymas = slide_ease(slide_from, slide_to, slide_now);
  }
  // 4. The panel's slide.
  slide_now_tuttext = std::min(1.0, slide_now_tuttext + 0.03);
  slide_height = slide_ease(slide_from_tuttext, slide_to_tuttext, slide_now_tuttext);
  // 5. Once the panel is in place the hero may move, though not while it spins onto the board (the
  // shop sends it back there after a skin change): a move begun mid-spin would start off its cell.
  // The open shop holds the hero itself.
  if (hero && slide_height == 0 && hero->likimas == 0 && !world().exists<shop_menu>()) hero->blocked = 0;
  // 6. The first placement of the run.
  if (hero && hero->tutorialstep > 6 && active == 1) record_completion();
}

void Tutoriall_controller::pulse_ladder() {
  if (final_sprite_index_state == 0) {
    final_sprite_index = std::min(0.9, final_sprite_index + 0.2);
    if (final_sprite_index >= 0.9) final_sprite_index_state = 1;
  } else {
    final_sprite_index = std::max(0.4, final_sprite_index - 0.2);
    if (final_sprite_index <= 0.4) final_sprite_index_state = 0;
  }
}

void Tutoriall_controller::fade_words() {
  if (words_alpha_state != 1 && !(words_alpha > 0 && words_alpha < 1)) return;
  words_alpha = std::max(0.0, words_alpha - 0.1);
  // Ten steps of 0.1 may leave a rounding crumb above 0.
  if (words_alpha < 1e-9) {
    words_alpha = 0;
    words_alpha_state = 0;
  }
}

void Tutoriall_controller::record_completion() {
  active = 0;
  timer[timer_gone] = kLeaveFrames;
  IniFile f = save_file();
  f.write_real(save::kScore, save::kTutorialCompletion, 1);
}

void Tutoriall_controller::on_timer(int n) {
  if (n == timer_gone) destroy();
}

std::string Tutoriall_controller::mission_text() const {
  return rank_name + (k == 7 ? ": " : ": SCORE ") + whole_text(target_to_show_on_tutorial, kWholeTarget) + "!";
}

// ---- Drawing -----------------------------------------------------------------------------------

void Tutoriall_controller::on_draw(Canvas& canvas) {
  if (world().count<Hero_object>() != 1) return;
  const Hero_object& hero = *world().first<Hero_object>();
  const int step = hero.tutorialstep;
  if (step == 1 || step == 2) canvas.sprite("vulk_avatar", 0, hero.pradziax + 37, slide_rodymas);
  if (step >= 1 && step <= 5) draw_step_text(canvas, step);
  const int mode = g().game_mode;
  if (step >= 6 && step <= 9 && (mode == 1 || mode == 2)) draw_mission_panel(canvas, mode);
  if (step >= 6 && (mode == 3 || mode == 4)) draw_mission_panel(canvas, mode);
}

void Tutoriall_controller::draw_step_text(Canvas& canvas, int step) const {
  if (words_alpha <= 0) return;
  const WorldConfig& config = world().config();
  const StepText& t = step_text(step, config.os == OsKind::desktop && !config.touch);
  const kontroleris* c = ctl();
  const double cx = (c ? c->VIEW_WIDTH : 700) / 2;
  const double mid = kBandTop + kBandHeight / 2 + slide_height;
  const double first = mid - kLinePitch * static_cast<double>(t.lines.size() - 1) / 2;
  for (std::size_t i = 0; i < t.lines.size(); ++i)
    draw_segments(canvas, split_line(t.lines[i], t.highlighted), cx, first + kLinePitch * static_cast<double>(i),
                  kWordsGrey, t.color, words_alpha, 1);
}

namespace {
// The mission panel: a strip just under the board, the mission and the ladder on it, and at its right
// end the box that holds the shop's cart button, which stands at (VIEW_WIDTH - 50, 1080).
constexpr double kStripTop = kBandTop + 2;
constexpr double kStripHeight = 140;
constexpr double kMissionY = 38;
constexpr double kLadderTop = 68;
constexpr double kMissionScale = 0.8;
constexpr double kCartY = 1080, kCartRight = 50;
constexpr double kBoxMargin = 75;  // from the box picture's corner to the cart's centre
}  // namespace

void Tutoriall_controller::draw_strip(Canvas& canvas) const {
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : 700;
  canvas.sprite_stretched("sprite41", 0, 0, kStripTop + slide_height, w, kStripHeight);
  canvas.sprite("shop_box", 0, w - kCartRight - kBoxMargin, kCartY - kBoxMargin + slide_height);
}

void Tutoriall_controller::draw_mission_panel(Canvas& canvas, int game_mode) const {
  draw_strip(canvas);
  const kontroleris* c = ctl();
  const double w = c ? c->VIEW_WIDTH : 700;
  const double cx = w / 2, top = kStripTop + slide_height;
  const double mission_room = w - 2 * (kCartRight + kBoxMargin);
  if (game_mode == 3 || game_mode == 4) {
    const std::vector<Segment> player = {{"PLAYER ", false}, {game_mode == 3 ? "1" : "2", true}, {":", false}};
    draw_segments(canvas, player, cx, top + kMissionY, kWordsGrey, kPlayerOrange, 1, kMissionScale, mission_room);
    draw_segments(canvas, {{"45 seconds to shine!", false}}, cx, top + kMissionY + kLinePitch, kWordsGrey,
                  kPlayerOrange, 1, kMissionScale, mission_room);
    return;
  }
  const std::vector<Segment> mission = {{rank_name + (k == 7 ? ": " : ": SCORE "), false},
                                        {whole_text(target_to_show_on_tutorial, kWholeTarget), true},
                                        {"!", false}};
  draw_segments(canvas, mission, cx, top + kMissionY, kWordsGrey, kGoalOrange, 1, kMissionScale, mission_room);
  tutorial_add_rectangles(canvas, top + kLadderTop, game_mode);
}

// Eight squares for the ranks above the first, zigzagging low and high: won ranks in the mode's
// colour, the rank being played for pulsing, the rest empty.
void Tutoriall_controller::tutorial_add_rectangles(Canvas& canvas, double top, int game_mode) const {
  const kontroleris* c = ctl();
  const double left = (c ? c->VIEW_WIDTH : 700) / 2 - 4 * kLadderPitch;
  const int won = game_mode == 1 ? 1 : 2;
  for (int i = 0; i < 8; ++i) {
    const double sx = left + kLadderPitch * i, sy = top + (i % 2 == 0 ? kLadderPitch : 0);
    if (i < k) {
      canvas.sprite("level_sprite", won, sx, sy, 0.4, 0.4);
    } else {
      canvas.sprite("level_sprite", 0, sx, sy, 0.4, 0.4);
      if (i == k) canvas.sprite("level_sprite", won, sx, sy, 0.4, 0.4, 0, kWhite, final_sprite_index);
    }
  }
}

void Tutoriall_controller::dump_fields(FieldWriter& o) const {
  VK_FIELDS(o, slide_height, slide_from_tuttext, slide_to_tuttext, slide_now_tuttext, words_alpha, words_alpha_state,
            slide_rodymas, slide_from, slide_to, slide_now, sliding_down, final_sprite_index, final_sprite_index_state,
            active, k, rank_name, target_to_show_on_tutorial, shop_space, s_hlf);
}

}  // namespace vk
