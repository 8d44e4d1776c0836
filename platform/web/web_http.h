// The page's requests: the browser's fetch through the bridge (platform/web/page/net.js).
#pragma once

#include <string>

#include "platform/http.h"

namespace vk {

class WebHttp : public AsyncHttp {
 public:
  int start(const HttpRequest& request) override;
  std::optional<HttpAnswer> answer(int id) override;
};

// The score server's address: the page's own when the page was served by it, else "".
std::string page_origin();

}  // namespace vk
