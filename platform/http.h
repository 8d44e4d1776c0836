// A blocking HTTP request, as the game sends its posts to the score server. The desktop sends them with
// libcurl (platform/curl/); a page would send them with fetch. Sending happens off the frame's path:
// only a thread of the score client calls send().
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace vk {

struct HttpRequest {
  std::string method = "POST";  // POST, PUT or GET
  std::string url;
  std::string body;  // JSON
  int timeout_seconds = 20;
  // When it turns true the request gives up at once (the game is closing).
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpAnswer {
  int status = 0;     // 0: no answer came (no network, no server, a timeout)
  std::string body;
  std::string error;  // why no answer came
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpAnswer send(const HttpRequest& request) = 0;
};

}  // namespace vk
