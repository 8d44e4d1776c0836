#include "platform/services.h"

#include <cstdio>

namespace vk {
namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Shared by the three sets: logging of every call, with the behaviour chosen by flags.
struct Log {
  EventLog& events;
  const long& frame;
  void call(const std::string& name, std::vector<std::string> args = {}) const {
    events.add(frame, "service", name, std::move(args));
  }
};

class LoggedGameServices : public GameServices {
 public:
  LoggedGameServices(Log log, bool available) : log_(log), available_(available), signed_in_(available) {}
  bool available() override { return available_; }
  bool signed_in() override { return signed_in_; }
  void sign_in() override {
    log_.call("sign_in");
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

// On a desktop the "share sheet" keeps the picture where it was saved, puts the text on the clipboard
// and reports the share as completed, so the player gets the same confirmation as on a phone.
class DesktopShareSheet : public ShareSheet {
 public:
  DesktopShareSheet(Log log, Clipboard* clipboard) : log_(log), clipboard_(clipboard) {}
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
    if (clipboard_) clipboard_->set_text(text_);
    pending_ = {true, true, -1, "the clipboard"};
  }
  ShareResult take_result() override {
    ShareResult r = pending_;
    pending_ = {};
    return r;
  }

 private:
  Log log_;
  Clipboard* clipboard_;
  std::string text_, picture_;
  ShareResult pending_;
};

class LoggedBrowser : public Browser {
 public:
  explicit LoggedBrowser(Log log) : log_(log) {}
  void open(const std::string& url) override { log_.events.add(log_.frame, "url", url); }

 private:
  Log log_;
};

class LoggedMessageBox : public MessageBox {
 public:
  explicit LoggedMessageBox(Log log) : log_(log) {}
  void show(const std::string& text) override { log_.events.add(log_.frame, "message", text); }

 private:
  Log log_;
};

}  // namespace

Services make_services(ServiceMode mode, EventLog& events, const long& frame, Clipboard* clipboard) {
  const Log log{events, frame};
  Services s;
  s.game = std::make_unique<LoggedGameServices>(log, mode == ServiceMode::fake);
  s.network = std::make_unique<FixedNetwork>(mode != ServiceMode::offline);
  s.share = std::make_unique<DesktopShareSheet>(log, clipboard);
  s.browser = std::make_unique<LoggedBrowser>(log);
  s.message = std::make_unique<LoggedMessageBox>(log);
  return s;
}

}  // namespace vk
