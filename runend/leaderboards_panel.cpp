/*
 * Shows one score board at a time and lets a run on it be fetched for watching. Each step
 * refresh() rebuilds the status, hint and lines, from the online board once it is ready and from
 * the device's scores otherwise, and place_lines() hands the lines to a fixed set of row objects
 * made by make_buttons(). Tabs and rows act on the panel through owner(). A tap on a watchable row
 * goes to watch(), which asks for the record; follow_watch() polls for it on later steps and
 * passes it on to OwnServices.
 */
#include "runend/leaderboards_panel.h"

#include <algorithm>
#include <cmath>

#include "base/settings.h"
#include "runend/local_scores.h"
#include "runend/name_entry.h"
#include "runend/own_services.h"

namespace vk {
namespace {

using namespace leaderboards_layout;

constexpr Color kGrey{150, 150, 156}, kMine{239, 131, 68};
constexpr double kTabGap = 134;
constexpr int kNoteFrames = 120;

std::string whole(double v) {
  char buf[32];
  // The floor drops any fraction, since "%.0f" alone would round 99.7 up to 100.
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
  return buf;
}

OwnServices* own(const World& w) { return own_services(w); }

}  // namespace

const std::vector<BoardTab>& board_tabs() {
  // A tab's index in this list is what the panel's tab and board_tab::which hold, so the order
  // here also sets the tabs' places on the card. The last field decides whether the board's online
  // runs can be watched.
  static const std::vector<BoardTab> tabs = {{settings::kClassicBestBoard, "classic", "CLASSIC", true},
                                             {settings::kTimeTrialBestBoard, "time_trial", "TIME TRIAL", true},
                                             {settings::kLifetimeBombsBoard, "lifetime_bombs", "BOMBS", false},
                                             {settings::kVictoryProgressBoard, "progress", "PROGRESS", false}};
  return tabs;
}

void open_leaderboards_panel(World& world) {
  if (world.exists<leaderboards_panel>()) return;
  world.create<leaderboards_panel>(0, 0);
}

// ---- The panel ----

bool leaderboards_panel::online() const {
  const OwnServices* o = own(world());
  return o && o->online();
}

void leaderboards_panel::make_buttons() {
  // 1.5 is the middle of the indexes 0 to 3, so the four tabs sit at -201, -67, 67 and 201; a
  // fifth tab would need a new middle.
  for (int i = 0; i < static_cast<int>(board_tabs().size()); ++i)
    add_button<board_tab>((i - 1.5) * kTabGap, kTabsY).which = i;
  for (int i = 0; i < kRows; ++i) add_button<board_entry>(0, kListY + i * kRowH + kRowH / 2);
  add_button<board_name_button>(0, kNameY);
  add_button<services_back>(0, kBackY);
  // Comes last because it refreshes the panel, and that fills the rows made above.
  choose(tab);
}

void leaderboards_panel::choose(int which) {
  tab = std::clamp(which, 0, static_cast<int>(board_tabs().size()) - 1);
  // The panel asks for a board only here, when a tab is chosen; refresh() just reads what has
  // arrived so far.
  if (OwnServices* o = own(world()); o && o->online()) o->online()->load_board(board_tabs()[tab].server);
  refresh();
}

void leaderboards_panel::on_step() {
  services_panel::on_step();
  if (waiting()) return;
  refresh();
  follow_watch();
}

void leaderboards_panel::on_timer(int n) {
  if (n == timer_note) note.clear();
}

std::vector<BoardLine> leaderboards_panel::local_lines() const {
  std::vector<BoardLine> out;
  OwnServices* o = own(world());
  if (!o) return out;
  // A player without a name is listed as YOU. The device's entries get no player id and are not
  // watchable, so a tap on one does nothing.
  const std::string name = o->player_name().empty() ? "YOU" : o->player_name();
  std::int64_t rank = 0;
  for (const LocalEntry& e : o->local().entries(board_tabs()[tab].setting))
    out.push_back({++rank, name, whole(e.score), date_label(e.date), "", e.score, false, false});
  return out;
}

std::vector<BoardLine> leaderboards_panel::online_lines(const OnlineBoard& b) const {
  const OwnServices* o = own(world());
  const std::string me = o && o->online() ? o->online()->player_id() : "";
  const bool verified = board_tabs()[tab].verified;
  const auto line_of = [&](const OnlineEntry& e) {
    return BoardLine{e.rank, e.name, whole(e.score), date_label(e.date), e.player, e.score, e.player == me, verified};
  };
  std::vector<OnlineEntry> top = b.top;
  std::vector<OnlineEntry> around;
  // Neighbours are taken only when the player ranks below the whole top list, and only those below
  // it too, so that the two parts do not overlap.
  const std::int64_t last_top = top.empty() ? 0 : top.back().rank;
  if (b.has_player && b.player.rank > last_top)
    for (const OnlineEntry& e : b.around)
      if (e.rank > last_top) around.push_back(e);
  // The top gives way to the player's neighbourhood, one gap line between them.
  const std::size_t room = static_cast<std::size_t>(kRows) - (around.empty() ? 0 : around.size() + 1);
  // If there were 10 rows and 3 neighbours, room would be 10 - (3 + 1) = 6: ranks 1 to 6, the gap
  // line, then perhaps 41 to 43.
  if (top.size() > room) top.resize(room);
  std::vector<BoardLine> out;
  for (const OnlineEntry& e : top) out.push_back(line_of(e));
  // The gap line is left out when the ranks run on, such as 6 followed by 7.
  if (!around.empty() && !(top.size() && top.back().rank + 1 == around.front().rank)) out.push_back(BoardLine{});
  for (const OnlineEntry& e : around) out.push_back(line_of(e));
  if (out.size() > static_cast<std::size_t>(kRows)) out.resize(kRows);
  return out;
}

void leaderboards_panel::refresh() {
  OwnServices* o = own(world());
  const BoardTab& t = board_tabs()[tab];
  hint.clear();
  if (o && o->online()) {
    const OnlineBoard b = o->online()->board(t.server);
    // Until the board is ready, and after a failure, the device's own scores fill the rows.
    switch (b.state) {
      case OnlineBoard::State::ready:
        status = "ONLINE";
        lines = online_lines(b);
        hint = b.has_player ? "YOUR RANK: " + std::to_string(b.player.rank) : "NOT ON THIS BOARD YET";
        if (t.verified && !b.top.empty()) hint += "  -  TAP A RUN TO WATCH IT";
        break;
      case OnlineBoard::State::failed:
        status = "OFFLINE  -  ON THIS DEVICE";
        lines = local_lines();
        break;
      default:
        status = "LOADING THE BOARD...";
        lines = local_lines();
        break;
    }
  } else {
    status = "ON THIS DEVICE";
    lines = local_lines();
  }
  // Only the ready case sets a hint, so this one serves the local lists. The loading message after
  // it replaces either while a run is being fetched.
  if (hint.empty()) hint = lines.empty() ? "NO RUNS YET: GO AND PLAY ONE!" : t.verified ? "YOUR BEST RUNS" : "YOUR TOTAL SO FAR";
  if (waiting_for_run) hint = "LOADING THE RUN...";
  place_lines();
}

void leaderboards_panel::place_lines() {
  std::size_t i = 0;
  for (board_entry* e : world().all<board_entry>()) {
    // Another panel's rows are skipped. Rows beyond the last line are blanked and hidden, so a
    // shorter board leaves nothing of a longer one behind.
    if (e->panel != id()) continue;
    e->line = i < lines.size() ? lines[i] : BoardLine{};
    e->visible = i < lines.size();
    ++i;
  }
}

void leaderboards_panel::watch(const BoardLine& line) {
  OwnServices* o = own(world());
  // One fetch at a time: further taps are ignored until follow_watch() clears waiting_for_run.
  if (!o || !o->online() || !line.watchable || waiting_for_run) return;
  o->online()->load_record(board_tabs()[tab].server, line.player);
  waiting_for_run = 1;
  // Name and score are copied now because the lines may be rebuilt, or another tab chosen, before
  // the record arrives.
  watched_name = line.name;
  watched_score = line.value;
}

void leaderboards_panel::follow_watch() {
  OwnServices* o = own(world());
  // This runs before the waiting test, so a failure reported after a run was handed over is shown
  // too.
  if (o) {
    const std::string why = o->take_watch_failure();
    if (!why.empty()) {
      note = "THIS RUN CANNOT BE WATCHED: " + why;
      timer[timer_note] = kNoteFrames;
    }
  }
  if (!waiting_for_run) return;
  // Losing the online service drops the fetch; otherwise the hint would stay on loading and no
  // other run could be picked.
  if (!o || !o->online()) {
    waiting_for_run = 0;
    return;
  }
  const FetchedRecord r = o->online()->record();
  if (r.state == FetchedRecord::State::ready) {
    waiting_for_run = 0;
    o->request_watch({r.text, r.board, watched_name, watched_score});
  } else if (r.state == FetchedRecord::State::failed) {
    waiting_for_run = 0;
    note = "THIS RUN CANNOT BE WATCHED: " + r.error;
    timer[timer_note] = kNoteFrames;
  }
}

void leaderboards_panel::on_draw(Canvas& canvas) {
  draw_card(canvas, "LEADERBOARDS");
  canvas.text("little_font", status, x, y + kStatusY, HAlign::center, VAlign::middle, kGrey, 1, 0.85, 0.85);
  // A note hides the hint until timer_note clears it, 120 frames after it was set.
  const std::string& shown = note.empty() ? hint : note;
  // A long word (a server's reason) is drawn narrower to fit.
  const double w = width() - 60, measured = canvas.text_width("little_font", shown) * 0.78;
  // With w = 600, a text 1000 wide measures 780 at 0.78, so it is drawn at 0.78 * 600 / 780 = 0.6.
  const double s = measured > w && measured > 0 ? 0.78 * w / measured : 0.78;
  canvas.text("little_font", shown, x, y + kHintY, HAlign::center, VAlign::middle, note.empty() ? kGrey : kMine, 1, s,
              s);
}

void leaderboards_panel::dump_fields(FieldWriter& o) const {
  services_panel::dump_fields(o);
  const int shown = static_cast<int>(lines.size());
  VK_FIELDS(o, tab, status, hint, note, waiting_for_run);
  o.num("lines", shown);
}

// ---- The tabs ----

void board_tab::act() {
  auto* panel = dynamic_cast<leaderboards_panel*>(owner());
  // Tapping the tab already chosen neither loads the board again nor makes a sound.
  if (panel && panel->tab != which) {
    panel->choose(which);
    play("menu_pop");
  }
}

void board_tab::on_draw(Canvas& canvas) {
  const auto* panel = dynamic_cast<const leaderboards_panel*>(owner());
  const bool chosen = panel && panel->tab == which;
  const SpriteInfo* info = world().assets().sprite("board_tab");
  const double w = info ? info->width : 128, h = info ? info->height : 60;
  canvas.sprite_stretched("board_tab", chosen ? 2 : pressed ? 1 : 0, x - w / 2, y - h / 2, w, h, kWhite, 1);
  const char* label = board_tabs()[static_cast<std::size_t>(which)].label;
  const double measured = canvas.text_width("little_font", label) * 0.72, room = w - 16;
  const double s = measured > room && measured > 0 ? 0.72 * room / measured : 0.72;
  canvas.text("little_font", label, x, y + (pressed ? 2 : 0), HAlign::center, VAlign::middle,
              chosen ? kWhite : Color{110, 110, 116}, 1, s, s);
}

void board_tab::dump_fields(FieldWriter& o) const {
  services_button::dump_fields(o);
  VK_FIELDS(o, which);
}

// ---- The lines ----

bool board_entry::focus_ready() const { return services_button::focus_ready() && line.watchable && visible; }

// The box is 4 lower than the row spacing, matching the drawn row, so neighbouring rows do not
// touch.
void board_entry::box_size(double& w, double& h) const {
  w = services_panel::kMaxWidth - 60;
  h = leaderboards_layout::kRowH - 4;
}

void board_entry::act() {
  if (auto* panel = dynamic_cast<leaderboards_panel*>(owner())) panel->watch(line);
}

void board_entry::on_draw(Canvas& canvas) {
  const services_panel* panel = owner();
  if (!panel) return;
  const double w = panel->width() - 60, left = x - w / 2, h = leaderboards_layout::kRowH - 4;
  // A default line has rank 0 and stands for the gap between the top and the player's
  // neighbourhood, so it gets dots and no row picture.
  if (line.rank == 0) {
    canvas.text("button_font", ". . .", x, y - 6, HAlign::center, VAlign::middle, kGrey, 1, 0.8, 0.8);
    return;
  }
  const int frame = line.mine ? 2 : pressed ? 1 : 0;
  canvas.sprite_stretched("board_entry_row", frame, left, y - h / 2, w, h, kWhite, 1);
  const Color ink = line.mine ? kMine : kTextGrey;
  canvas.text("little_font", std::to_string(line.rank), left + 48, y, HAlign::right, VAlign::middle, ink, 1, 0.95,
              0.95);
  // A watchable row gives up 40 more at the right for the watch mark, and the name gets what the
  // score then leaves.
  const double right = left + w - (line.watchable ? 58 : 18);
  const double score_w = canvas.text_width("little_font", line.score) * 1.05;
  const double name_room = right - score_w - 20 - (left + 66);
  const double name_w = canvas.text_width("little_font", line.name) * 0.92;
  // A name 400 wide measures 368 at 0.92; with 276 free it is drawn at 0.92 * 276 / 368 = 0.69.
  const double ns = name_w > name_room && name_w > 0 ? 0.92 * name_room / name_w : 0.92;
  canvas.text("little_font", line.name, left + 66, y - 9, HAlign::left, VAlign::middle, ink, 1, ns, ns);
  canvas.text("little_font", line.date, left + 66, y + 13, HAlign::left, VAlign::middle, kGrey, 1, 0.58, 0.58);
  canvas.text("little_font", line.score, right, y, HAlign::right, VAlign::middle, ink, 1, 1.05, 1.05);
  if (line.watchable) canvas.sprite("watch_mark", pressed ? 1 : 0, left + w - 30, y);
}

void board_entry::dump_fields(FieldWriter& o) const {
  services_button::dump_fields(o);
  o.num("rank", static_cast<double>(line.rank));
  o.str("name", line.name);
  o.num("score", line.value);
  o.num("mine", line.mine ? 1 : 0);
  o.num("watchable", line.watchable ? 1 : 0);
}

// ---- The name ----

void board_name_button::act() { open_name_entry(world()); }

void board_name_button::draw_label(Canvas& canvas) const {
  const OwnServices* o = own(world());
  const std::string name = o ? o->player_name() : "";
  const std::string label = name.empty() ? "CHOOSE YOUR NAME" : "NAME: " + name;
  // The label has 360 to fit in, so one 480 wide is drawn at 360 / 480 = 0.75 and shorter ones at
  // full size.
  const double measured = canvas.text_width("little_font", label), room = 360;
  const double s = measured > room && measured > 0 ? room / measured : 1;
  canvas.text("little_font", label, x, y + (pressed ? 2 : -2), HAlign::center, VAlign::middle, kWhite, 1, s, s);
}

}  // namespace vk
