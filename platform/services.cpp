/*
 * Provides services that mostly record what they are asked to do: requests go to the event log
 * with the current frame, and with a window the clipboard text, addresses and messages go on to
 * the shell. Queries such as connected and take_result leave no event. The mode decides only
 * whether game services are available and how the network status is found; sharing, browser and
 * message box are built alike for every mode. The log, the frame counter and the shell are not
 * owned, so they must outlive the services.
 */
#include "platform/services.h"

#include <cstdio>

#include "platform/pending_files.h"

#if defined(__EMSCRIPTEN__) || !__has_include(<ifaddrs.h>)
#define VK_NO_IFADDRS 1
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace vk {
namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A quote or backslash gets a backslash in front, so a"b is logged as "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are left out. The cast matters where char is signed: UTF-8 bytes would be
    // negative there and be dropped too.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

std::string number(double v) {
  char buf[32];
  // Fifteen significant digits print 0.1 as 0.1 and 1200 without a decimal point; the longest
  // result, with sign and exponent, is 22 characters and fits the buffer.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Shared by the three sets: logging of every call, with the behaviour chosen by flags.
struct Log {
  EventLog& events;
  // A reference, so each event gets the frame at the time of the call, not the one when the
  // services were built.
  const long& frame;
  void call(const std::string& name, std::vector<std::string> args = {}) const {
    events.add(frame, "service", name, std::move(args));
  }
};

class LoggedGameServices : public GameServices {
 public:
  // Where available, the player counts as signed in from the start.
  LoggedGameServices(Log log, bool available) : log_(log), available_(available), signed_in_(available) {}
  bool available() override { return available_; }
  bool signed_in() override { return signed_in_; }
  void sign_in() override {
    log_.call("sign_in");
    // Takes effect at once, with no pending state; where game services are unavailable the request
    // is logged and the player stays signed out.
    signed_in_ = available_;
  }
  void post_score(const std::string& board, double score) override {
    log_.call("post_score", {quoted(board), number(score)});
  }
  void unlock_achievement(const std::string& id) override { log_.call("unlock_achievement", {quoted(id)}); }
  void increment_achievement(const std::string& id, int steps) override {
    log_.call("increment_achievement", {quoted(id), number(steps)});
  }
  void show_leaderboards() override { log_.call("show_leaderboards"); }
  void show_achievements() override { log_.call("show_achievements"); }

 private:
  Log log_;
  bool available_;
  bool signed_in_;
};

class FixedNetwork : public Network {
 public:
  explicit FixedNetwork(bool up) : up_(up) {}
  bool connected() override { return up_; }

 private:
  bool up_;
};

// Asks the machine each time: a cable pulled out or a Wi-Fi lost shows at the next tap.
class MachineNetwork : public Network {
 public:
  bool connected() override { return machine_has_network(); }
};

// On a desktop the "share sheet" keeps the picture where it was saved, puts the text on the clipboard
// and reports the share as completed, so the player gets the same confirmation as on a phone.
class DesktopShareSheet : public ShareSheet {
 public:
  DesktopShareSheet(Log log, WindowShell* shell) : log_(log), shell_(shell) {}
  // Without this reset, a share that adds no picture would wait for and report the previous one's.
  void begin() override {
    text_.clear();
    picture_.clear();
    log_.call("share_begin");
  }
  void add_text(const std::string& text) override {
    text_ = text;
    log_.call("share_text", {quoted(text)});
  }
  void add_picture(const std::string& path) override {
    picture_ = path;
    log_.call("share_picture", {quoted(path)});
  }
  void launch() override {
    log_.call("share_launch");
    // The picture leaves the game whole: a background write of it finishes first.
    if (!picture_.empty()) pending_files::wait(picture_);
    if (shell_) shell_->set_clipboard_text(text_);
    // The result is complete before launch returns, so the very next take_result reads as
    // finished.
    pending_ = {true, true, -1, "the clipboard", picture_};
  }
  ShareResult take_result() override {
    ShareResult r = pending_;
    pending_ = {};
    return r;
  }

 private:
  Log log_;
  WindowShell* shell_;
  std::string text_, picture_;
  ShareResult pending_;
};

class LoggedBrowser : public Browser {
 public:
  LoggedBrowser(Log log, WindowShell* shell) : log_(log), shell_(shell) {}
  void open(const std::string& url) override {
    // A refused address leaves no event either, so the log holds just those that passed.
    if (!is_openable_address(url)) return;
    log_.events.add(log_.frame, "url", url);
    if (shell_) shell_->open_url(url);
  }

 private:
  Log log_;
  WindowShell* shell_;
};

class LoggedMessageBox : public MessageBox {
 public:
  LoggedMessageBox(Log log, WindowShell* shell) : log_(log), shell_(shell) {}
  void show(const std::string& text) override {
    // Logged first, so the event is recorded before the blocking box opens.
    log_.events.add(log_.frame, "message", text);
    if (shell_) shell_->show_message(text);
  }

 private:
  Log log_;
  WindowShell* shell_;
};

}  // namespace

bool is_openable_address(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // An address of 2048 characters still passes, one of 2049 does not.
  if (!web || url.size() > 2048) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x7f up are refused as well, so non-ASCII characters must arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  }
  return true;
}

bool machine_has_network() {
#ifdef VK_NO_IFADDRS
  // With no way to list interfaces, the machine is taken to be connected.
  return true;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface can be listed without an address, and reading its family would then dereference
    // null.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
#endif
}

Services make_services(ServiceMode mode, EventLog& events, const long& frame, WindowShell* shell) {
  const Log log{events, frame};
  Services s;
  s.game = std::make_unique<LoggedGameServices>(log, mode == ServiceMode::fake);
  // There is no default case: a new mode without a branch here would leave the network pointer
  // null.
  switch (mode) {
    case ServiceMode::unavailable:
    case ServiceMode::own:
      s.network = std::make_unique<MachineNetwork>();
      break;
    case ServiceMode::fake:
      s.network = std::make_unique<FixedNetwork>(true);
      break;
    case ServiceMode::offline:
      s.network = std::make_unique<FixedNetwork>(false);
      break;
  }
  s.share = std::make_unique<DesktopShareSheet>(log, shell);
  s.browser = std::make_unique<LoggedBrowser>(log, shell);
  s.message = std::make_unique<LoggedMessageBox>(log, shell);
  return s;
}

}  // namespace vk
