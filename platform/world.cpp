#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "platform/key_names.h"

namespace vk {

const char* os_kind_name(OsKind kind) {
  switch (kind) {
    case OsKind::desktop:
      return "desktop";
    case OsKind::android:
      return "android";
    case OsKind::ios:
      return "ios";
    case OsKind::windowsphone:
      return "windowsphone";
  }
  return "desktop";
}

bool parse_os_kind(const std::string& text, OsKind& out) {
  for (OsKind k : {OsKind::desktop, OsKind::android, OsKind::ios, OsKind::windowsphone}) {
    if (text == os_kind_name(k)) {
      out = k;
      return true;
    }
  }
  return false;
}

std::unique_ptr<Instance> KindRegistry::make(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

World::World(WorldConfig config, const KindRegistry& kinds, const AssetRegistry& assets, AudioBackend& audio_backend,
             const ServiceFactory& make_services, std::unique_ptr<WorldState> state)
    : config_(std::move(config)),
      kinds_(kinds),
      assets_(assets),
      audio_(assets, audio_backend, events_, frame_),
      random_(config_.seed),
      particles_(random_),
      services_(make_services(events_, frame_)),
      state_(std::move(state)) {
  focus_.set_enabled(config_.os == OsKind::desktop);
}

void SaveReport::save_failed(const std::string& path, const std::string& reason) {
  events_.add(frame_, "save_error", path, {json_string(reason)});
  if (failures_++ > 0) return;
  const bool picture = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
  std::cerr << "vulknogg: " << (picture ? "the share picture" : "progress") << " cannot be saved to " << path << ": "
            << reason << "\n";
  if (first_failure_) first_failure_(path, reason);
}

World::~World() {
  for (const auto& p : instances_)
    if (p->alive_) p->on_game_end();
}

void World::define_room(RoomDef room) {
  // A misspelt or unregistered kind in a layout is a mistake of ours: stop at start and name it rather
  // than run a room that silently lacks an object.
  for (const auto& placed : room.layout)
    if (!kinds_.has(placed.kind))
      throw std::logic_error("the room " + room.name + " names the object \"" + placed.kind +
                             "\", which is not in the kinds table");
  rooms_[room.name] = std::move(room);
}

void World::start(const std::string& room) { begin_room(room); }

void World::adopt(std::unique_ptr<Instance> owned, double x, double y) {
  Instance& inst = *owned;
  inst.world_ = this;
  inst.id_ = next_id_++;
  inst.x = inst.xstart = x;
  inst.y = inst.ystart = y;
  // A blast makes hundreds of one class in a row: the last class met is asked before the table.
  if (last_class_ && *last_class_ == typeid(inst)) {
    inst.kind_ = last_class_number_;
  } else {
    auto [number, added] =
        class_numbers_.try_emplace(std::type_index(typeid(inst)), static_cast<int>(class_numbers_.size()));
    if (added) classes_.emplace_back();
    inst.kind_ = number->second;
    last_class_ = &typeid(inst);
    last_class_number_ = inst.kind_;
  }
  // The lists a class joins are worked out again only when a kind was first asked for since.
  ClassInfo& info = classes_[static_cast<std::size_t>(inst.kind_)];
  if (info.version != slots_version_) {
    info.members.clear();
    for (std::size_t s = 0; s < kind_lists_.size(); ++s)
      if (kind_lists_[s].test && in_kind(inst, static_cast<int>(s))) info.members.push_back(static_cast<int>(s));
    info.version = slots_version_;
  }
  for (int s : info.members) kind_lists_[static_cast<std::size_t>(s)].list.push_back(&inst);
  instances_.push_back(std::move(owned));
  inst.on_create();
}

Instance* World::create_by_name(const std::string& kind, double x, double y) {
  auto owned = kinds_.make(kind);
  if (!owned) return nullptr;
  Instance* raw = owned.get();
  adopt(std::move(owned), x, y);
  return raw;
}

void World::goto_room(const std::string& name) { next_room_ = name; }
void World::restart_room() { next_room_ = room_.name; }
void World::quit() { quit_ = true; }

void World::set_single_view(double view_x, double view_w, double view_y, double view_h) {
  view_x_ = view_x;
  view_w_ = view_w;
  view_y_ = view_y;
  view_h_ = view_h;
}

std::vector<Instance*> World::snapshot() const {
  std::vector<Instance*> list;
  list.reserve(instances_.size());
  for (const auto& p : instances_) list.push_back(p.get());
  return list;
}

bool World::in_kind(Instance& inst, int slot) const {
  auto& known = classes_[static_cast<std::size_t>(inst.kind_)].known;
  if (known.size() <= static_cast<std::size_t>(slot)) known.resize(static_cast<std::size_t>(slot) + 1, -1);
  std::int8_t& k = known[static_cast<std::size_t>(slot)];
  if (k < 0) k = kind_lists_[static_cast<std::size_t>(slot)].test(&inst) ? 1 : 0;
  return k == 1;
}

const std::vector<Instance*>& World::gather_kind(int slot, detail::KindTest test) const {
  const auto s = static_cast<std::size_t>(slot);
  if (kind_lists_.size() <= s) kind_lists_.resize(s + 1);
  KindList& kl = kind_lists_[s];
  if (!kl.test) {
    // First asked for in this world: gather what is already there, in creation order.
    kl.test = test;
    ++slots_version_;
    for (const auto& p : instances_)
      if (in_kind(*p, slot)) kl.list.push_back(p.get());
  }
  return kl.list;
}

Instance* World::find_id(InstanceId id) const {
  // Ids grow with creation and the list keeps creation order.
  auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                             [](const std::unique_ptr<Instance>& p, InstanceId v) { return p->id_ < v; });
  return it != instances_.end() && (*it)->id_ == id && (*it)->alive_ ? it->get() : nullptr;
}

void World::frame(Canvas* canvas) {
  frame_ = frames_run_++;
  if (canvas) set_canvas(canvas);
  run_timers();
  run_input();
  run_steps();
  run_motion();
  run_contacts();
  if (canvas) run_draw(*canvas_);
  end_frame();
}

void World::set_tap(std::unique_ptr<WorldTap> tap) {
  // Only a world without one takes a tap: its canvas would otherwise stand behind the old tap's.
  if (tap_) throw std::logic_error("a world takes one tap");
  tap_ = std::move(tap);
  if (tap_ && canvas_) canvas_ = tap_->canvas_for(canvas_);
}

void World::run_timers() {
  // A timer that some handler armed during this phase counts from the next frame, so that a timer set
  // to n always fires n frames later.
  const std::vector<Instance*> list = snapshot();
  std::vector<std::array<int, Instance::kTimers>> before;
  before.reserve(list.size());
  for (Instance* inst : list) before.push_back(inst->timer);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Instance* inst = list[i];
    for (int n = 0; n < Instance::kTimers && inst->alive_; ++n) {
      int& t = inst->timer[static_cast<std::size_t>(n)];
      if (t <= 0 || t != before[i][static_cast<std::size_t>(n)]) continue;
      if (--t == 0) {
        t = -1;
        inst->on_timer(n);
      }
    }
  }
}

void World::run_input() {
  input_.pressed = false;
  input_.released = false;
  typed_.swap(typed_next_);
  typed_next_.clear();
  text_wanted_ = false;
  std::vector<InputEvent> events;
  events.swap(pending_input_);
  for (const InputEvent& e : events) apply_input(e);
}

void World::apply_input(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::press:
      focus_.on_finger();
      input_.x = input_.press_x = e.x;
      input_.y = input_.press_y = e.y;
      input_.held = true;
      input_.pressed = true;
      for (Instance* inst : snapshot())
        if (inst->alive_ && inst->has_box_ && inst->world_box().contains(e.x, e.y)) inst->on_press();
      break;
    case InputEvent::Type::move:
      input_.x = e.x;
      input_.y = e.y;
      break;
    case InputEvent::Type::release:
      input_.x = input_.release_x = e.x;
      input_.y = input_.release_y = e.y;
      input_.held = false;
      input_.released = true;
      for (Instance* inst : snapshot())
        if (inst->alive_ && inst->has_box_ && inst->world_box().contains(e.x, e.y)) inst->on_release();
      for (Instance* inst : snapshot())
        if (inst->alive_) inst->on_release_anywhere();
      break;
    case InputEvent::Type::key: {
      Key key = e.key;
      if (!e.input.empty() && !hear_named(e, key)) break;
      const FocusController::Result r = focus_.on_key(*this, key);
      if (r.tap) {
        // The focused button hears exactly a tap on its middle: the press now, the release next frame.
        const bool shown = focus_.shown();
        apply_input({InputEvent::Type::press, r.tap_x, r.tap_y, Key::back});
        pending_input_.push_back({InputEvent::Type::release, r.tap_x, r.tap_y, Key::back});
        focus_.set_shown(shown);
      }
      for (Instance* inst : snapshot())
        if (inst->alive_) inst->on_key(r.key);
      break;
    }
    case InputEvent::Type::focus_lost:
      audio_.pause_all();
      for (Instance* inst : snapshot())
        if (inst->alive_) inst->on_focus_lost();
      break;
    case InputEvent::Type::focus_gained:
      audio_.resume_all();
      break;
  }
}

bool World::hear_named(const InputEvent& e, Key& key) {
  if (e.up) {
    if (swallowed_.erase(e.input) > 0 || capture_.waiting) return false;
  } else {
    swallowed_.erase(e.input);
    if (capture_.waiting) {
      capture_.heard = e.input;
      capture_.waiting = false;
      if (is_key_name(e.input)) swallowed_.insert(e.input);
      return false;
    }
  }
  const Heard h = hear_input(bindings_, e.input, e.up);
  if (h.what == Heard::What::fullscreen && fullscreen_) fullscreen_();
  if (h.what != Heard::What::key) return false;
  key = h.key;
  return true;
}

void World::run_steps() {
  for (Instance* inst : snapshot())
    if (inst->alive_) inst->on_step();
}

void World::run_motion() {
  for (Instance* inst : snapshot()) {
    if (!inst->alive_) continue;
    inst->x += inst->hspeed;
    inst->y += inst->vspeed;
    if (inst->image_speed != 0 && !inst->sprite_index.empty()) {
      inst->image_index += inst->image_speed;
      const int frames = inst->image_number();
      if (inst->image_index >= frames) inst->image_index = std::fmod(inst->image_index, frames);
    }
  }
  particles_.step();
}

void World::run_contacts() {
  for (Instance* inst : snapshot()) {
    if (!inst->alive_ || !inst->has_box_ || inst->contacts_.empty()) continue;
    for (std::size_t c = 0; c < inst->contacts_.size() && inst->alive_; ++c) {
      // Only the instances of the contact's kind, as they stood when its test began; the list is read
      // by index because a handler may create instances (which join it at the end).
      const int slot = inst->contacts_[c].slot;
      const std::size_t n = kind_list(slot, inst->contacts_[c].matches).size();
      // The dead at the head of the list stay dead until the frame's end: the next test starts past
      // them (a chain's hundreds of flames each test the same few dead epicentres otherwise).
      KindList* kl = &kind_lists_[static_cast<std::size_t>(slot)];
      while (kl->dead_before < n && !kl->list[kl->dead_before]->alive_) ++kl->dead_before;
      Box box = inst->world_box();
      if (box.empty()) continue;  // it meets nothing, and only a handler could change that
      // Only a handler can change anything the loop reads, so it looks again only after one ran. The
      // overlap is tested before the other's emptiness: most pairs fail at the first comparison.
      Instance* const* list = kl->list.data();
      for (std::size_t i = kl->dead_before; i < n; ++i) {
        Instance* other = list[i];
        if (!other->alive_ || !other->has_box_ || other == inst) continue;
        const Box o = other->world_box();
        if (!(box.left < o.right && o.left < box.right && box.top < o.bottom && o.top < box.bottom) || o.empty())
          continue;
        inst->contacts_[c].fire(*other);
        if (!inst->alive_) break;
        box = inst->world_box();  // the handler may have moved it
        if (box.empty()) break;
        list = kind_lists_[static_cast<std::size_t>(slot)].list.data();  // or made instances, which moves lists
      }
    }
  }
}

void World::run_draw(Canvas& canvas) {
  // Draw list: instances and particle systems, higher depth first; equal depths in creation order
  // (particle systems after instances of the same depth).
  struct Item {
    double depth;
    std::size_t order;
    Instance* inst;
    int system;
  };
  std::vector<Item> items;
  std::size_t order = 0;
  for (const auto& p : instances_)
    if (p->alive_) items.push_back({p->depth, order++, p.get(), 0});
  for (int id : particles_.system_ids()) items.push_back({particles_.system_depth(id), order++, nullptr, id});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  canvas.begin_frame(static_cast<int>(std::floor(view_w_)), static_cast<int>(std::lround(view_h_)), room_.background);
  for (int c = 0; c < kCameras; ++c) {
    Camera cam = cameras_[static_cast<std::size_t>(c)];
    if (!cam.visible) continue;
    // Shakes turn and shift cameras; with reduced motion the picture stands still.
    if (reduce_motion()) cam.angle = cam.offset_x = cam.offset_y = 0;
    canvas.begin_camera(c, cam);
    for (const Item& it : items) {
      if (it.inst) {
        if (it.inst->alive_ && it.inst->visible) it.inst->on_draw(canvas);
      } else {
        particles_.draw(it.system, canvas);
      }
    }
    // Every camera on the screen draws its part of the ring (a run splits the screen in three).
    if (cam.surface == 0) focus_.draw(*this, canvas);
    if (cam.surface == 0 && overlay_) overlay_(canvas);
    canvas.end_camera();
  }
  canvas.end_frame();
}

void World::set_reduce_motion(bool own) {
  reduce_motion_own_ = own;
  particles_.set_reduced(reduce_motion());
}

void World::set_reduce_motion_asked(bool asked) {
  reduce_motion_asked_ = asked;
  particles_.set_reduced(reduce_motion());
}

void World::end_frame() {
  // The lists by kind let go of the dead before the dead are freed.
  const auto dead = [](const auto& p) { return !p->alive_; };
  if (std::any_of(instances_.begin(), instances_.end(), dead)) {
    for (KindList& kl : kind_lists_) {
      std::erase_if(kl.list, dead);
      kl.dead_before = 0;
    }
    std::erase_if(instances_, dead);
  }
  audio_.tick();
  if (!next_room_.empty()) {
    const std::string name = next_room_;
    next_room_.clear();
    end_room();
    begin_room(name);
  }
}

void World::end_room() {
  for (Instance* inst : snapshot())
    if (inst->alive_) inst->on_room_end();
  // Leaving a room removes its instances without their destroy handlers, as a room change does.
  for (const auto& p : instances_) p->alive_ = false;
  for (KindList& kl : kind_lists_) {
    kl.list.clear();
    kl.dead_before = 0;
  }
  instances_.clear();
  particles_.clear_all();
}

void World::begin_room(const std::string& name) {
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return;
  if (tap_) tap_->room_starting(*this, name);
  room_ = it->second;
  events_.add(frame_, "room", name);
  cameras_ = {};
  // Until a controller sets up cameras, one view shows the whole room width.
  view_x_ = 0;
  view_w_ = room_.width;
  view_y_ = 0;
  view_h_ = 1280;
  cameras_[0] = {true, 0, 0, room_.width, room_.height, 0, 0, room_.width, room_.height, 0, 0, 0, 0};
  for (const auto& placed : room_.layout) create_by_name(placed.kind, placed.x, placed.y);
  if (room_started_) room_started_();
}

std::string World::dump_line() {
  std::string out = "{\"frame\": " + json_number(static_cast<double>(frame_)) +
                    ", \"room\": " + json_string(room_.name) + ", \"globals\": ";
  FieldWriter globals;
  state_->dump(globals);
  out += globals.str() + ", \"instances\": [";
  bool first_inst = true;
  for (const auto& p : instances_) {
    if (!p->alive_) continue;
    FieldWriter w;
    w.num("id", static_cast<double>(p->id_));
    w.str("object", p->object_name());
    w.num("x", p->x);
    w.num("y", p->y);
    w.num("depth", p->depth);
    w.boolean("visible", p->visible);
    FieldWriter timers;
    for (int n = 0; n < Instance::kTimers; ++n)
      if (p->timer[static_cast<std::size_t>(n)] > 0)
        timers.num(std::to_string(n), p->timer[static_cast<std::size_t>(n)]);
    w.raw("timers", timers.str());
    FieldWriter fields;
    p->dump_fields(fields);
    w.raw("fields", fields.str());
    out += (first_inst ? "" : ", ") + w.str();
    first_inst = false;
  }
  out += "], \"events\": [";
  const auto& all = events_.all();
  for (std::size_t i = dumped_events_; i < all.size(); ++i) {
    const Event& e = all[i];
    FieldWriter w;
    w.num("frame", static_cast<double>(e.frame));
    w.str("kind", e.kind);
    if (e.kind == "service") {
      w.str("call", e.name);
      std::string args = "[";
      for (std::size_t a = 0; a < e.args.size(); ++a) args += (a ? ", " : "") + e.args[a];
      w.raw("args", args + "]");
    } else if (e.kind == "url") {
      w.str("url", e.name);
    } else if (e.kind == "message") {
      w.str("text", e.name);
    } else {
      w.str("name", e.name);
    }
    out += (i > dumped_events_ ? ", " : "") + w.str();
  }
  dumped_events_ = all.size();
  out += "]";
  // Only the desktop has a focus; phone dumps stay as they were.
  if (focus_.enabled()) {
    const Instance* f = focus_.focused(*this);
    out += ", \"focus\": ";
    if (f) {
      FieldWriter w;
      w.num("id", static_cast<double>(f->id()));
      w.str("object", f->object_name());
      w.boolean("shown", focus_.shown());
      out += w.str();
    } else {
      out += "null";
    }
  }
  return out + "}";
}

}  // namespace vk
