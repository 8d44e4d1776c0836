/*
 * Passes the game's clipboard, link, message and share calls to the browser through the bridge. A
 * share gathers its text and picture after begin, and launch sends both to the page.
 * use_web_services must run before the game picks up its share sheet.
 */
#include "platform/web/web_shell.h"

#include <cstdlib>
#include <memory>

#include "platform/web/bridge.h"

namespace vk {
namespace {

class WebNetwork : public Network {
 public:
  bool connected() override { return vkw_online() != 0; }
};

// Keeps the services' own share sheet (its log and its result) and hands the share to the browser.
class WebShareSheet : public ShareSheet {
 public:
  explicit WebShareSheet(std::unique_ptr<ShareSheet> logged) : logged_(std::move(logged)) {}
  void begin() override {
    // Without this, a share lacking a picture would send the previous one's path.
    text_.clear();
    picture_.clear();
    logged_->begin();
  }
  void add_text(const std::string& text) override {
    text_ = text;
    logged_->add_text(text);
  }
  void add_picture(const std::string& path) override {
    picture_ = path;
    logged_->add_picture(path);
  }
  void launch() override {
    logged_->launch();
    vkw_share(text_.c_str(), picture_.c_str());
  }
  // The result is the wrapped sheet's own; nothing from vkw_share feeds into it.
  ShareResult take_result() override { return logged_->take_result(); }

 private:
  std::unique_ptr<ShareSheet> logged_;
  std::string text_, picture_;
};

}  // namespace

void WebShell::set_clipboard_text(const std::string& text) { vkw_clipboard(text.c_str()); }
void WebShell::open_url(const std::string& url) { vkw_open_url(url.c_str()); }
void WebShell::show_message(const std::string& text) { vkw_message(text.c_str()); }

void use_web_services(World& world, ServiceMode mode) {
  Services& s = world.services();
  if (mode == ServiceMode::unavailable) s.network = std::make_unique<WebNetwork>();
  // Wraps the sheet already there, so one must exist first; a second call would wrap the wrapper
  // and share twice per launch.
  s.share = std::make_unique<WebShareSheet>(std::move(s.share));
}

std::string page_parameter(const std::string& name) {
  char* v = vkw_parameter(name.c_str());
  std::string out = v ? v : "";
  std::free(v);
  return out;
}

}  // namespace vk
