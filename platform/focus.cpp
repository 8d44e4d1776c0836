/*
 * Finds the button the keys act on, and turns a key into a move of that choice or a tap point. The
 * buttons are not remembered between calls: on_key, focused and draw each gather the candidates
 * from the world afresh and then pick the current one among them, so they agree as long as the
 * world stays the same. What lasts is the chosen id of each layer and whether the ring is shown;
 * on_key may change both, draw only reads them.
 */
#include "platform/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace vk {
namespace {

double mid_x(const Box& b) { return (b.left + b.right) / 2; }
double mid_y(const Box& b) { return (b.top + b.bottom) / 2; }

bool direction(Key key, double& dx, double& dy) {
  dx = dy = 0;
  switch (key) {
    case Key::up:
    case Key::w:
      dy = -1;
      return true;
    case Key::down:
    case Key::s:
      dy = 1;
      return true;
    case Key::left:
    case Key::a:
      dx = -1;
      return true;
    case Key::right:
    case Key::d:
      dx = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The top layer is settled over buttons that are present, ready or not, and the unready ones are
// dropped only at the end. A popup still arriving on layer 2 thus gives an empty list, not the
// buttons of layer 0 beneath it.
std::vector<FocusController::Candidate> FocusController::candidates(const World& world, int& layer,
                                                                    bool* escape_is_back) const {
  std::vector<Candidate> present;
  // With no button present the layer stays -1 and escape_is_back is not written, so the caller's
  // starting value stands.
  layer = -1;
  for (Instance* inst : world.all<Instance>()) {
    const auto* f = dynamic_cast<const Focusable*>(inst);
    if (!f || (!inst->visible && !f->focus_when_hidden())) continue;
    Box box;
    if (auto own = f->focus_box())
      box = *own;
    else if (inst->has_box())
      box = inst->world_box();
    else
      continue;
    if (box.empty()) continue;
    present.push_back({inst, f, box});
    // Strictly higher, so the first button met on the top layer answers for Escape.
    if (f->focus_layer() > layer) {
      layer = f->focus_layer();
      if (escape_is_back) *escape_is_back = f->focus_escape_is_back();
    }
  }
  std::erase_if(present, [layer](const Candidate& c) { return c.f->focus_layer() != layer || !c.f->focus_ready(); });
  return present;
}

// A remembered button that is missing from the list loses the focus only for now: its id stays in
// chosen_. The result points into `list`, which must outlive it.
const FocusController::Candidate* FocusController::current(const std::vector<Candidate>& list, int layer) const {
  if (list.empty()) return nullptr;
  auto it = chosen_.find(layer);
  if (it != chosen_.end())
    for (const Candidate& c : list)
      if (c.inst->id() == it->second) return &c;
  const Candidate* best = &list.front();
  for (const Candidate& c : list)
    if (c.f->focus_rank() > best->f->focus_rank()) best = &c;
  return best;
}

Instance* FocusController::focused(const World& world) const {
  if (!enabled_) return nullptr;
  int layer = 0;
  auto list = candidates(world, layer);
  const Candidate* c = current(list, layer);
  return c ? c->inst : nullptr;
}

FocusController::Result FocusController::on_key(const World& world, Key key) {
  Result r;
  r.key = key;
  if (!enabled_) return r;
  int layer = 0;
  bool escape_is_back = true;
  auto list = candidates(world, layer, &escape_is_back);
  // Done before the check for a current button, so Escape is translated even with nothing to
  // focus.
  if (key == Key::escape && escape_is_back) r.key = Key::back;
  const Candidate* c = current(list, layer);
  if (!c) return r;
  double dx = 0, dy = 0;
  if (key == Key::enter || key == Key::space) {
    r.tap = true;
    r.tap_x = mid_x(c->box);
    r.tap_y = mid_y(c->box);
  } else if (direction(key, dx, dy)) {
    // The first key only shows where the focus is.
    if (!shown_) {
      shown_ = true;
      return r;
    }
    // The nearest button ahead, counting a sideways step twice.
    const Candidate* best = nullptr;
    double best_score = 0;
    for (const Candidate& o : list) {
      if (o.inst == c->inst) continue;
      const double ox = mid_x(o.box) - mid_x(c->box), oy = mid_y(o.box) - mid_y(c->box);
      // Pressing right, a button 100 across and 30 down has ahead 100, aside 30 and score 160; one
      // 150 straight across scores 150 and wins.
      const double ahead = ox * dx + oy * dy, aside = std::abs(ox * dy - oy * dx);
      if (ahead <= 1 || aside > 2 * ahead) continue;  // only what lies ahead, not beside
      const double score = ahead + 2 * aside;
      if (!best || score < best_score) best = &o, best_score = score;
    }
    // With nothing ahead the choice stays; the focus does not wrap round.
    if (best) chosen_[layer] = best->inst->id();
  }
  return r;
}

void FocusController::draw(const World& world, Canvas& canvas) const {
  if (!enabled_ || !shown_) return;
  int layer = 0;
  auto list = candidates(world, layer);
  const Candidate* c = current(list, layer);
  if (!c) return;
  // A soft rounded blue ring a little outside the button, clear of its picture, but drawn whole: on a
  // button at the screen's edge it keeps inside the edge rather than run past it and be cut.
  constexpr double kGap = 12, kRadius = 20, kWidth = 9;
  // For a view starting at 0, a button at left 5 would put the line at -7; it is held at 4.5
  // instead.
  const double inset = kWidth / 2;
  const Box b{std::max(c->box.left - kGap, world.view_x() + inset), std::max(c->box.top - kGap, world.view_y() + inset),
              std::min(c->box.right + kGap, world.view_x() + world.view_w() - inset),
              std::min(c->box.bottom + kGap, world.view_y() + world.view_h() - inset)};
  if (b.right <= b.left || b.bottom <= b.top) return;  // the button is off the screen
  const double r = std::min({kRadius, (b.right - b.left) / 2, (b.bottom - b.top) / 2});
  std::vector<std::pair<double, double>> pts;
  const double cx[4] = {b.right - r, b.left + r, b.left + r, b.right - r};
  const double cy[4] = {b.top + r, b.top + r, b.bottom - r, b.bottom - r};
  constexpr int kSteps = 12;
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= kSteps; ++s) {
      // Angles run anticlockwise from the right, in the order of the corner centres; the sine is
      // subtracted because y grows downwards.
      const double a = (corner * 90.0 + s * 90.0 / kSteps) * M_PI / 180;
      pts.push_back({cx[corner] + r * std::cos(a), cy[corner] - r * std::sin(a)});
    }
  auto ring = [&](double width, Color colour, double alpha) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& p = pts[i];
      // The modulo joins the last point to the first, and the straight sides are the joins between
      // arcs.
      const auto& q = pts[(i + 1) % pts.size()];
      canvas.line(p.first, p.second, q.first, q.second, width, colour, alpha);
    }
  };
  ring(kWidth, Color{52, 170, 220}, 1);
}

}  // namespace vk
