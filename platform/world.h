// The engine: rooms of instances run in one frame loop at 30 frames per second.
//
// A frame runs, in this order (the game relies on it):
//   1. timers: per instance in creation order, the lower timer number first;
//   2. touch and key input, with the press / release / release-anywhere / key handlers, and the
//      window's focus (losing it pauses all audio and tells every instance; regaining it resumes);
//   3. every instance's step;
//   4. motion (speeds, picture animation) and particles;
//   5. contacts between instances;
//   6. drawing, once per visible camera, lower depths last (on top);
//   7. destroyed instances are freed, and a requested room change happens.
// An instance created during a phase takes part in the later phases of the same frame; a destroyed
// one vanishes from every look-up at once.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/bindings.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/focus.h"
#include "platform/ini_file.h"
#include "platform/input.h"
#include "platform/instance.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/services.h"

namespace vk {

enum class OsKind { desktop, android, ios, windowsphone };

const char* os_kind_name(OsKind kind);
bool parse_os_kind(const std::string& text, OsKind& out);
inline bool is_phone(OsKind kind) { return kind != OsKind::desktop; }

// The game's own state that outlives rooms (its globals). The engine only keeps it and dumps it.
class WorldState {
 public:
  virtual ~WorldState() = default;
  virtual void dump(FieldWriter& out) const = 0;
};

// Every kind of object, by name: used to build room layouts, by the dump and by tests.
class KindRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Instance>()>;
  template <class T>
  void add() {
    factories_[T::kObjectName] = [] { return std::make_unique<T>(); };
    names_.push_back(T::kObjectName);
  }
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  std::unique_ptr<Instance> make(const std::string& name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::map<std::string, Factory> factories_;
  std::vector<std::string> names_;
};

struct RoomDef {
  struct Placed {
    std::string kind;
    double x = 0, y = 0;
  };
  std::string name;
  double width = 700, height = 1280;
  Color background = kBlack;
  std::vector<Placed> layout;  // created in this order when the room starts
};

struct InputEvent {
  // focus_lost: the window went to the background or was minimised; focus_gained: it came back.
  enum class Type { press, move, release, key, focus_lost, focus_gained };
  Type type = Type::press;
  double x = 0, y = 0;
  Key key = Key::back;
  // A key or button by its name (platform/key_names.h), going down or coming `up`: the world hears it
  // through the player's bindings. With no name, `key` is heard as it is (the phone's Back, a stick).
  std::string input = {};
  bool up = false;
};

// The controls card waiting for a key or button: while `waiting`, the next key or button that goes
// down is kept in `heard` instead of acting (and its release is not heard either).
struct InputCapture {
  bool waiting = false;
  std::string heard;
};

struct WorldConfig {
  OsKind os = OsKind::desktop;
  bool touch = false;  // the system has a touch screen (a desktop without one is played with keys and mouse)
  bool browser = false;  // a web page: keys but no game controllers, and the browser's own fullscreen
  int display_w = 700, display_h = 1280;
  std::string save_dir = ".";
  std::uint64_t seed = 1;
  bool seeded = false;  // a --seed was given: the menu's clock seeding uses it
  // False while another copy of the game holds the save folder: this one reads it but writes nothing.
  bool saving = true;
};

// Where the world hears of saves that could not be written: each failure goes into the events, the
// first one of the program's life is printed on stderr and handed to the game (which tells the player
// once), and play goes on; the next save simply tries again.
class SaveReport : public SaveWatcher {
 public:
  SaveReport(EventLog& events, const long& frame) : events_(events), frame_(frame) {}
  using Handler = std::function<void(const std::string& path, const std::string& reason)>;
  void set_first_failure_handler(Handler h) { first_failure_ = std::move(h); }
  void save_failed(const std::string& path, const std::string& reason) override;
  int failures() const { return failures_; }

 private:
  EventLog& events_;
  const long& frame_;
  Handler first_failure_;
  int failures_ = 0;
};

class World;

// Watches a world for what a run needs to be played again: each room as it starts (before its layout
// is created), each input queued from outside (not the release a focused button's tap queues itself),
// and the canvas the world draws and measures text on, which the tap may stand in front of.
class WorldTap {
 public:
  virtual ~WorldTap() = default;
  virtual void room_starting(World& world, const std::string& room) = 0;
  virtual void input_queued(World& world, const InputEvent& e) = 0;
  // The canvas the world uses in place of `canvas`; the tap's own canvas comes back unchanged.
  virtual Canvas* canvas_for(Canvas* canvas) { return canvas; }
};

class World {
 public:
  static constexpr int kCameras = 5;

  // The services are built by `make_services` once the world's event log exists, so that every call
  // they take can be logged.
  using ServiceFactory = std::function<Services(EventLog&, const long& frame)>;
  World(WorldConfig config, const KindRegistry& kinds, const AssetRegistry& assets, AudioBackend& audio_backend,
        const ServiceFactory& make_services, std::unique_ptr<WorldState> state);
  ~World();

  void define_room(RoomDef room);
  // Starts the first room (its layout's create handlers run now, before frame 0).
  void start(const std::string& room);
  // Runs one frame. `canvas` may be null when nothing is drawn (tests of pure rules).
  void frame(Canvas* canvas);
  // The number of the frame being run, or of the last one run (0 before the first).
  long frame_number() const { return frame_; }
  // Only the drawing phase, on the current state (benchmarks measure it apart from the update).
  void draw_only(Canvas& canvas) { run_draw(canvas); }
  long frames_run() const { return frames_run_; }
  bool quit_requested() const { return quit_; }

  // Instances.
  template <class T>
  T& create(double x, double y) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    adopt(std::move(owned), x, y);
    return ref;
  }
  Instance* create_by_name(const std::string& kind, double x, double y);
  const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

  // Look-ups by kind or family; destroyed instances are never found. Each kind or family asked for
  // keeps its own list of instances in creation order, so a look-up walks only what it can find.
  template <class T>
  const std::vector<Instance*>& of_kind() const {
    return kind_list(detail::kind_slot<T>(), &detail::is_kind<T>);
  }
  template <class T>
  T* first() const {
    return static_cast<T*>(first_alive(detail::kind_slot<T>(), &detail::is_kind<T>));
  }
  template <class T>
  bool exists() const {
    return first<T>() != nullptr;
  }
  template <class T>
  int count() const {
    int n = 0;
    for (Instance* p : of_kind<T>())
      if (p->alive_) ++n;
    return n;
  }
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Instance* p : of_kind<T>())
      if (p->alive_) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <class T>
  T* find(InstanceId id) const {
    Instance* p = find_id(id);
    return p ? dynamic_cast<T*>(p) : nullptr;
  }
  // The first instance of T whose box contains the point.
  template <class T>
  T* at_point(double px, double py) const {
    for (Instance* p : of_kind<T>())
      if (p->alive_ && p->has_box_ && p->world_box().contains(px, py)) return static_cast<T*>(p);
    return nullptr;
  }
  // The first instance of T (other than `self`) whose box meets the box of `self` placed at (px, py).
  template <class T>
  T* meeting(const Instance& self, double px, double py) const {
    if (!self.has_box_) return nullptr;
    const Box b = self.world_box_at(px, py);
    for (Instance* p : of_kind<T>())
      if (p->alive_ && p != &self && p->has_box_ && p->world_box().meets(b)) return static_cast<T*>(p);
    return nullptr;
  }
  // The first instance of T whose box meets the given box.
  template <class T>
  T* in_box(const Box& b) const {
    for (Instance* p : of_kind<T>())
      if (p->alive_ && p->has_box_ && p->world_box().meets(b)) return static_cast<T*>(p);
    return nullptr;
  }
  template <class T>
  void destroy_all() {
    for (T* t : all<T>()) t->destroy();
  }

  // Rooms. Changes happen at the end of the frame.
  void goto_room(const std::string& name);
  void restart_room();
  void quit();
  const std::string& room_name() const { return room_.name; }
  const RoomDef& room() const { return room_; }

  // Views and cameras. The view width is the screen's width in room pixels; view_x is its left edge.
  std::array<Camera, kCameras>& cameras() { return cameras_; }
  // The screen shows view_w by view_h room pixels from (view_x, view_y). It is 1280 high but on
  // displays taller than the room's shape, where the extra height lies above and below the room.
  void set_single_view(double view_x, double view_w, double view_y = 0, double view_h = 1280);
  double view_x() const { return view_x_; }
  double view_w() const { return view_w_; }
  double view_y() const { return view_y_; }
  double view_h() const { return view_h_; }
  void set_background(Color c) { room_.background = c; }

  // Input: queue events for the next frame (the app and scripted input do this).
  void queue_input(const InputEvent& e) {
    if (tap_) tap_->input_queued(*this, e);
    pending_input_.push_back(e);
  }
  const Input& input() const { return input_; }
  // What a run starts from besides the game's own state: the finger, input already queued, and the
  // numbers the next instance and particle system get.
  const std::vector<InputEvent>& pending_input() const { return pending_input_; }
  void set_input_state(const Input& in) { input_ = in; }
  InstanceId next_instance_id() const { return next_id_; }
  void set_next_instance_id(InstanceId id) { next_id_ = id; }
  // One tap at most, kept by the world for its life.
  void set_tap(std::unique_ptr<WorldTap> tap);
  WorldTap* tap() const { return tap_.get(); }
  // The keyboard focus (desktop only).
  FocusController& focus() { return focus_; }
  // Typing, for a text field of the game: the field asks for it in its step each frame it is open, and
  // the platform hands over what a keyboard typed (UTF-8, each erase a backspace character '\b'),
  // which the fields read in the next frame. It is no input of a run: nothing records or replays it.
  void want_text() { text_wanted_ = true; }
  bool text_wanted() const { return text_wanted_; }
  void type_text(const std::string& text) { typed_next_ += text; }
  const std::string& typed() const { return typed_; }

  // The player's controls (read from settings.ini when the game starts) and the card's wait for a key.
  Bindings& bindings() { return bindings_; }
  const Bindings& bindings() const { return bindings_; }
  InputCapture& capture() { return capture_; }
  // What a key bound to fullscreen does (the window toggles it); without a handler, nothing.
  void set_fullscreen_handler(std::function<void()> h) { fullscreen_ = std::move(h); }

  // Reduced motion: no turned or shifted camera, and calmer particles and blinks. It is on when the
  // player chose it (`own`, kept in settings.ini) or something outside asked for it (`asked`: the
  // --reduce-motion option, the page's prefers-reduced-motion). It changes only how frames are drawn,
  // never the game's state, its random draws or its dump, so runs and replays are the same either way.
  void set_reduce_motion(bool own);
  void set_reduce_motion_asked(bool asked);
  bool reduce_motion() const { return reduce_motion_own_ || reduce_motion_asked_; }
  bool reduce_motion_own() const { return reduce_motion_own_; }
  bool reduce_motion_asked() const { return reduce_motion_asked_; }

  // Platform and services.
  const WorldConfig& config() const { return config_; }
  OsKind os() const { return config_.os; }
  std::string save_file(const std::string& file) const { return config_.save_dir + "/" + file; }
  // Opens a file of the save folder for one access, reporting a failed write.
  IniFile open_save(const std::string& file) {
    return IniFile(save_file(file), &save_report_, !config_.saving, save_keys_);
  }
  // The keys the game itself keeps in its save files (kept whole when a file must be cut to size).
  void set_save_keys(IniFile::OwnKeys keys) { save_keys_ = std::move(keys); }
  bool saving() const { return config_.saving; }
  SaveReport& save_report() { return save_report_; }
  // Called each time a room has started, after its layout was created.
  void set_room_start_handler(std::function<void()> h) { room_started_ = std::move(h); }
  Audio& audio() { return audio_; }
  Random& random() { return random_; }
  Particles& particles() { return particles_; }
  EventLog& events() { return events_; }
  Services& services() { return services_; }
  const AssetRegistry& assets() const { return assets_; }
  const KindRegistry& kinds() const { return kinds_; }
  WorldState& state() { return *state_; }
  const WorldState& state() const { return *state_; }
  // The canvas of the frame being drawn, or of the last one (for surface work outside drawing).
  Canvas* canvas() const { return canvas_; }
  void set_canvas(Canvas* c) { canvas_ = tap_ && c ? tap_->canvas_for(c) : c; }

  // Drawn over everything in each camera on the screen, after the instances (a replay's marker, which
  // is none of the world's instances).
  void set_overlay(std::function<void(Canvas&)> overlay) { overlay_ = std::move(overlay); }

  // One JSON line of the world: frame, room, globals, instances and the events since the last line.
  std::string dump_line();

 private:
  friend class Instance;
  void adopt(std::unique_ptr<Instance> owned, double x, double y);
  void run_timers();
  void run_input();
  void apply_input(const InputEvent& e);
  // A named key or button as the bindings have it: false when the game's objects hear nothing of it.
  bool hear_named(const InputEvent& e, Key& key);
  void run_steps();
  void run_motion();
  void run_contacts();
  void run_draw(Canvas& canvas);
  void end_frame();
  void begin_room(const std::string& name);
  void end_room();
  std::vector<Instance*> snapshot() const;
  const std::vector<Instance*>& kind_list(int slot, detail::KindTest test) const {
    const auto s = static_cast<std::size_t>(slot);
    return s < kind_lists_.size() && kind_lists_[s].test ? kind_lists_[s].list : gather_kind(slot, test);
  }
  const std::vector<Instance*>& gather_kind(int slot, detail::KindTest test) const;
  // The dead stay dead: the search goes on from the last one found.
  Instance* first_alive(int slot, detail::KindTest test) const {
    const std::vector<Instance*>& list = kind_list(slot, test);
    std::size_t& i = kind_lists_[static_cast<std::size_t>(slot)].dead_before;
    while (i < list.size() && !list[i]->alive_) ++i;
    return i < list.size() ? list[i] : nullptr;
  }
  bool in_kind(Instance& inst, int slot) const;
  Instance* find_id(InstanceId id) const;

  WorldConfig config_;
  const KindRegistry& kinds_;
  const AssetRegistry& assets_;
  long frame_ = 0;
  long frames_run_ = 0;
  EventLog events_;
  SaveReport save_report_{events_, frame_};
  IniFile::OwnKeys save_keys_;
  std::function<void()> room_started_;
  Audio audio_;
  Random random_;
  Particles particles_;
  Services services_;
  std::unique_ptr<WorldState> state_;
  Canvas* canvas_ = nullptr;
  std::unique_ptr<WorldTap> tap_;

  std::map<std::string, RoomDef> rooms_;
  RoomDef room_;
  std::string next_room_;
  bool quit_ = false;

  std::vector<std::unique_ptr<Instance>> instances_;
  InstanceId next_id_ = 100001;
  // The lists by kind or family (by slot; `test` is null for one never asked for in this world), and
  // for every class met, whether it belongs to each slot (-1 not known yet).
  struct KindList {
    detail::KindTest test = nullptr;
    std::vector<Instance*> list;
    std::size_t dead_before = 0;  // every entry before it is dead (they are freed at the frame's end)
  };
  mutable std::vector<KindList> kind_lists_;
  struct ClassInfo {
    std::vector<std::int8_t> known;
    std::vector<int> members;       // the slots asked for so far that it belongs to
    std::uint64_t version = ~0ull;  // slots_version_ when members was worked out
  };
  mutable std::vector<ClassInfo> classes_;
  mutable std::uint64_t slots_version_ = 0;
  std::unordered_map<std::type_index, int> class_numbers_;
  const std::type_info* last_class_ = nullptr;
  int last_class_number_ = -1;

  std::array<Camera, kCameras> cameras_{};
  double view_x_ = 0, view_w_ = 700, view_y_ = 0, view_h_ = 1280;

  std::vector<InputEvent> pending_input_;
  Input input_;
  bool text_wanted_ = false;
  std::function<void(Canvas&)> overlay_;
  std::string typed_, typed_next_;
  FocusController focus_;
  Bindings bindings_ = Bindings::defaults();
  InputCapture capture_;
  std::set<std::string> swallowed_;  // keys whose release is not to be heard (they were captured)
  std::function<void()> fullscreen_;
  bool reduce_motion_own_ = false, reduce_motion_asked_ = false;
  std::size_t dumped_events_ = 0;
};

// Whether the game reports achievements and scores here: on Android to its platform's client, and on
// any platform to a client that serves them all.
inline bool reports_to_game_services(const World& world, const GameServices* gs) {
  return world.os() == OsKind::android || (gs && gs->serves_every_platform());
}

}  // namespace vk
