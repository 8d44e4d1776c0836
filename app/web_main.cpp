// The game's program in a browser page. main() numbers the pictures and readies the sounds; once the
// page has its font and the save folder (kept in IndexedDB), it calls vk_web_start, and from then on it
// calls vk_web_frames from requestAnimationFrame with the number of game frames due (30 a second on any
// display rate, none while the page is hidden), and feeds touch, mouse and keys through vk_web_pointer
// and vk_web_key. It asks for each picture's SVG text when it first draws it (vk_web_picture), and for
// each sound's samples once its audio is unlocked (vk_web_idle, vk_web_sound). The page's address takes ?seed=N, ?platform=KIND, ?services=KIND and
// ?scene=NAME (a testing scene of app/scenes.h instead of the menu; vk_web_scene starts one later), as
// the command line takes the options of the same names.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/kinds.h"
#include "app/options.h"
#include "app/page_score_client.h"
#include "app/scenes.h"
#include "app/score_services.h"
#include "assets/game_assets.h"
#include "platform/bindings.h"
#include "platform/key_names.h"
#include "platform/web/bridge.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_http.h"
#include "platform/web/web_shell.h"
#include "runend/own_services.h"

namespace vk {
namespace {

constexpr const char* kSaveDir = "/save";
// A scene marks progress in its save folder: it gets one of its own in memory, never the player's.
constexpr const char* kSceneSaveDir = "/scene";

// The page's one game: its platform parts and the world they play.
struct WebGame {
  Options options;
  WebShell shell;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<WebAudioBackend> audio;
  std::unique_ptr<World> world;
  std::unique_ptr<FrameDriver> driver;
  PageScoreClient* scores = nullptr;  // the world's, when the page talks to its server
  std::string dump;
  bool reduce_motion_asked = false;  // the page's prefers-reduced-motion
};

std::unique_ptr<WebGame> the_game;

WebGame& game() { return *the_game; }

// The page's address, read by the command line's parser; a parameter it refuses is left out, and said
// so on the console.
void read_parameters(Options& o) {
  o.headless = false;
  o.platform = vkw_is_touch() ? OsKind::android : OsKind::desktop;
  std::vector<std::string> refused;
  read_page_parameters(page_parameter, o, refused);
  for (const std::string& r : refused) std::fprintf(stderr, "vulknogg: left out of the address: %s\n", r.c_str());
}

// The display the game believes it has: a phone's screen in device pixels, kept to the shapes the
// command line accepts; a desktop always has the usual portrait window.
void set_display(Options& o, int w, int h) {
  if (!is_phone(o.platform) || w <= 0 || h <= 0) {
    o.display_w = 700, o.display_h = 1280;
    return;
  }
  const double longer = std::max(w, h), shorter = std::min(w, h);
  // The game is played upright: a phone turned on its side still counts as upright.
  double dw = shorter, dh = longer;
  if (dh / dw > kMaxDisplayAspect) dh = dw * kMaxDisplayAspect;
  const double grow = dw < kMinDisplaySide ? kMinDisplaySide / dw : 1;
  const double shrink = dh * grow > kMaxDisplaySide ? kMaxDisplaySide / (dh * grow) : 1;
  o.display_w = static_cast<int>(std::lround(dw * grow * shrink));
  o.display_h = static_cast<int>(std::lround(dh * grow * shrink));
}

// The game's own services post to the server the page came from, when it is one.
void use_page_server(WebGame& g) {
  const std::string origin = page_origin();
  if (origin.empty() || g.options.services != ServiceMode::own) return;
  const std::string save_dir = g.world->config().save_dir;
  const ScoreSettings settings = load_score_settings(save_dir);
  if (OwnServices* own = own_services(*g.world); own && !settings.name.empty()) own->set_known_name(settings.name);
  std::string error;
  const bool ok = use_score_client(
      *g.world, settings.name,
      [&](const PlayerIdentity& identity) {
        auto client = std::make_unique<PageScoreClient>(origin, save_dir, identity, settings.name,
                                                        std::make_unique<WebHttp>());
        g.scores = client.get();
        return client;
      },
      error);
  if (!ok) {
    g.scores = nullptr;
    std::fprintf(stderr, "vulknogg: the score server is not used: %s\n", error.c_str());
  }
}

void start_world() {
  WebGame& g = game();
  g.driver.reset();
  g.scores = nullptr;
  g.world.reset();
  const bool scene = !g.options.scene.empty();
  if (scene) {
    std::error_code ec;
    std::filesystem::create_directories(kSceneSaveDir, ec);
  }
  WorldConfig config = world_config(g.options, scene ? kSceneSaveDir : kSaveDir);
  config.touch = vkw_is_touch() != 0;
  config.browser = true;
  g.world = make_game_world(config, *g.audio, g.options.services, &g.shell);
  g.world->set_reduce_motion_asked(g.reduce_motion_asked);
  use_web_services(*g.world, g.options.services);
  if (!scene) use_page_server(g);
  g.world->set_canvas(g.canvas.get());
  if (!scene || !start_scene(*g.world, g.options.scene)) start_game(*g.world, g.options.start_mode);
  g.driver = std::make_unique<FrameDriver>(*g.world, *g.canvas, g.options);
  g.driver->set_watch_audio(g.audio.get());
}

}  // namespace
}  // namespace vk

// The page's calls into the game, declared with the rest of the page's calls in platform/web/bridge.h.
extern "C" {

// The page is ready: the element is w by h device pixels.
EMSCRIPTEN_KEEPALIVE void vk_web_start(int w, int h) {
  vk::WebGame& g = vk::game();
  vk::set_display(g.options, w, h);
  g.canvas->set_output(w, h);
  vk::start_world();
}

EMSCRIPTEN_KEEPALIVE void vk_web_resize(int w, int h) {
  if (vk::game().canvas) vk::game().canvas->set_output(w, h);
}

// Runs n frames; only the last is drawn.
EMSCRIPTEN_KEEPALIVE void vk_web_frames(int n) {
  vk::WebGame& g = vk::game();
  if (!g.driver) return;
  for (int i = 0; i < n; ++i) {
    g.canvas->set_batch_discard(i + 1 < n);
    g.driver->run_one();
    if (g.world->quit_requested()) {
      // A page cannot close itself: it goes back to where the player came from, or else the menu
      // starts again.
      vkw_leave();
      g.options.scene.clear();
      vk::start_world();
      break;
    }
  }
  g.canvas->set_batch_discard(false);
  // The score server's requests are started and taken in after the frames, never in them.
  if (g.scores) g.scores->pump();
}

// Starts a testing scene in place of whatever is playing; false for a name no scene has.
EMSCRIPTEN_KEEPALIVE int vk_web_scene(const char* name) {
  vk::WebGame& g = vk::game();
  const auto& names = vk::scene_names();
  if (!g.world || !name || std::find(names.begin(), names.end(), name) == names.end()) return 0;
  g.options.scene = name;
  vk::start_world();
  return 1;
}

// type 0 press, 1 move, 2 release; (px, py) in device pixels of the element.
EMSCRIPTEN_KEEPALIVE int vk_web_pointer(int type, double px, double py) {
  vk::WebGame& g = vk::game();
  if (!g.world) return 0;
  double ux = 0, uy = 0;
  const bool inside = g.canvas->screen_to_units(px, py, ux, uy);
  if (type == 0 && !inside) return 0;
  vk::InputEvent e;
  e.type = type == 0   ? vk::InputEvent::Type::press
           : type == 1 ? vk::InputEvent::Type::move
                       : vk::InputEvent::Type::release;
  const vk::World& shown = g.driver ? g.driver->shown_world() : *g.world;
  e.x = ux + shown.view_x();
  e.y = uy + shown.view_y();
  if (g.driver)
    g.driver->queue_input(e);
  else
    g.world->queue_input(e);
  return 1;
}

// The game's keys by their number in vk::Key.
EMSCRIPTEN_KEEPALIVE void vk_web_key(int key) {
  vk::WebGame& g = vk::game();
  if (!g.world || key < 0 || key > static_cast<int>(vk::Key::d)) return;
  vk::InputEvent e;
  e.type = vk::InputEvent::Type::key;
  e.key = static_cast<vk::Key>(key);
  if (g.driver)
    g.driver->queue_input(e);
  else
    g.world->queue_input(e);
}

// A key by its KeyboardEvent.code, going down (up 0) or coming up (1), heard through the player's
// bindings. Returns 0 for a key the game does not take (the browser may have it), 1 for one it takes,
// 2 for one that goes Back.
EMSCRIPTEN_KEEPALIVE int vk_web_key_code(const char* code, int up) {
  vk::WebGame& g = vk::game();
  const std::string name = code ? vk::key_from_dom_code(code) : "";
  if (!g.world || name.empty()) return 0;
  vk::InputEvent e;
  e.type = vk::InputEvent::Type::key;
  e.input = name;
  e.up = up != 0;
  if (g.driver)
    g.driver->queue_input(e);
  else
    g.world->queue_input(e);
  vk::Action action;
  if (!g.world->bindings().action_of(name, action))
    return g.world->capture().waiting || vk::is_reserved_input(name) ? 1 : 0;
  return action == vk::Action::back ? 2 : 1;
}

// The page's prefers-reduced-motion, when the page starts and whenever it changes.
EMSCRIPTEN_KEEPALIVE void vk_web_reduce_motion(int on) {
  vk::WebGame& g = vk::game();
  g.reduce_motion_asked = on != 0;
  if (g.world) g.world->set_reduce_motion_asked(g.reduce_motion_asked);
}

EMSCRIPTEN_KEEPALIVE int vk_web_motion_reduced() {
  vk::WebGame& g = vk::game();
  return g.world && g.world->reduce_motion() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vk_web_focus(int gained) {
  vk::WebGame& g = vk::game();
  if (!g.world) return;
  vk::InputEvent e;
  e.type = gained ? vk::InputEvent::Type::focus_gained : vk::InputEvent::Type::focus_lost;
  if (g.driver)
    g.driver->queue_input(e);
  else
    g.world->queue_input(e);
}

EMSCRIPTEN_KEEPALIVE const char* vk_web_dump() {
  vk::WebGame& g = vk::game();
  g.dump = g.driver ? g.driver->dump_now() : std::string("{}");
  return g.dump.c_str();
}

// The device pixel of the element where a room point of the current view is shown (axis 0 x, 1 y).
EMSCRIPTEN_KEEPALIVE double vk_web_room_to_device(int axis, double room) {
  vk::WebGame& g = vk::game();
  if (!g.world) return 0;
  double px = 0, py = 0;
  const vk::World& shown = g.driver ? g.driver->shown_world() : *g.world;
  g.canvas->units_to_screen(room - shown.view_x(), room - shown.view_y(), px, py);
  return axis == 0 ? px : py;
}

EMSCRIPTEN_KEEPALIVE const char* vk_web_picture(int id, int* size) {
  vk::WebGame& g = vk::game();
  int w = 0, h = 0;
  const char* svg = g.canvas ? g.canvas->picture_svg(id, w, h).c_str() : "";
  if (size) size[0] = w, size[1] = h;
  return svg;
}

EMSCRIPTEN_KEEPALIVE int vk_web_picture_count() { return vk::game().canvas ? vk::game().canvas->picture_count() : 0; }

EMSCRIPTEN_KEEPALIVE int vk_web_idle() { return vk::game().audio && vk::game().audio->hand_over_next() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void vk_web_sound(const char* name) {
  if (vk::game().audio && name) vk::game().audio->hand_over(name);
}

EMSCRIPTEN_KEEPALIVE double vk_web_frame_number() {
  return vk::game().world ? static_cast<double>(vk::game().world->frames_run()) : -1;
}

}  // extern "C"

int main() {
  vk::the_game = std::make_unique<vk::WebGame>();
  vk::WebGame& g = vk::game();
  vk::read_parameters(g.options);
  const vk::AssetRegistry& assets = vk::game_assets();
  g.canvas = std::make_unique<vk::WebCanvas>(assets);
  g.canvas->register_pictures();
  g.audio = std::make_unique<vk::WebAudioBackend>(assets);
  vkw_boot();
  return 0;
}
