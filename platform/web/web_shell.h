// What a browser page offers the game's services: the clipboard, new tabs, a message, the network
// status from navigator.onLine, and the share sheet (navigator.share with the picture where the
// browser has it, else a download of the picture and the text on the clipboard). Each of these needs
// the player's gesture; the game calls them from the frame that handles the tap, inside the browser's
// window of user activation.
#pragma once

#include <string>

#include "platform/services.h"
#include "platform/world.h"

namespace vk {

class WebShell : public WindowShell {
 public:
  void set_clipboard_text(const std::string& text) override;
  // Opens the address in a new tab; the services have already checked it.
  void open_url(const std::string& url) override;
  void show_message(const std::string& text) override;
};

// Puts the page's own network status and share sheet in place of the desktop's, keeping their logging.
// With `mode` other than unavailable, the test modes stay as they are but for the real share.
void use_web_services(World& world, ServiceMode mode);

// A query parameter of the page's address ("" when absent).
std::string page_parameter(const std::string& name);

}  // namespace vk
