// The phone services the game talks to, as small interfaces: game services (sign-in, leaderboards,
// achievements), the network status, the share sheet, the browser and a blocking message box.
//
// Three sets exist: the desktop one (no game services; the machine's own network status; sharing keeps
// the picture in the save folder, puts the text on the clipboard and reports the share as completed), a
// fake one for tests (available, signed in, online, every call logged) and an offline one (no network,
// no service). The game's own services (`own`, the default on the desktop and the page) start from the
// desktop set, and the game puts its own game services and network in place once the world exists. In every set each call is logged to the event log; with a window, the browser, the
// clipboard and the message box are the desktop's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"

namespace vk {

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool available() = 0;
  virtual bool signed_in() = 0;
  virtual void sign_in() = 0;
  virtual void post_score(const std::string& board, double score) = 0;
  virtual void unlock_achievement(const std::string& id) = 0;
  virtual void increment_achievement(const std::string& id, int steps) = 0;
  virtual void show_leaderboards() = 0;
  virtual void show_achievements() = 0;
  // The phone platform's client serves Android only; the game's own score server serves every platform.
  virtual bool serves_every_platform() const { return false; }
};

class Network {
 public:
  virtual ~Network() = default;
  virtual bool connected() = 0;
};

struct ShareResult {
  bool finished = false;
  bool completed = false;
  int target = -1;
  std::string target_name;
  // Where the picture was kept, when the share left it in a folder for the player (desktop).
  std::string saved_picture;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void begin() = 0;
  virtual void add_text(const std::string& text) = 0;
  virtual void add_picture(const std::string& path) = 0;
  virtual void launch() = 0;
  // The result of the last launched share, reported once: afterwards it reads as not finished.
  virtual ShareResult take_result() = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const std::string& text) = 0;
};

// What a desktop window offers the services: its clipboard, the desktop's browser and a blocking
// message box. Absent headless, where the calls are only logged.
class WindowShell {
 public:
  virtual ~WindowShell() = default;
  virtual void set_clipboard_text(const std::string& text) = 0;
  virtual void open_url(const std::string& url) = 0;
  virtual void show_message(const std::string& text) = 0;
};

// Whether an address may be handed to the browser: a plain http(s) address with no spaces, quotes or
// control characters. The game only opens its own settings' addresses; this keeps anything else out.
bool is_openable_address(const std::string& url);
// Whether the machine has a network interface other than loopback that is up and running.
bool machine_has_network();

struct Services {
  std::unique_ptr<GameServices> game;
  std::unique_ptr<Network> network;
  std::unique_ptr<ShareSheet> share;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<MessageBox> message;
};

enum class ServiceMode { unavailable, fake, offline, own };

// Builds the set for a mode. Every call is reported to `events` (frame read from `frame`).
Services make_services(ServiceMode mode, EventLog& events, const long& frame, WindowShell* shell);

}  // namespace vk
