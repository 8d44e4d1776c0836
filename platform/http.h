// HTTP requests, as the game sends its posts to the score server. The desktop sends them blocking with
// libcurl (platform/curl/), from a thread of the score client only; a page sends them with fetch
// (platform/web/web_http.h), started and looked at between frames. Neither is on the frame's path.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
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

// A request that does not wait, as a page sends with fetch: started, then looked at until it answers.
class AsyncHttp {
 public:
  virtual ~AsyncHttp() = default;
  // Starts a request; the number `answer` knows it by.
  virtual int start(const HttpRequest& request) = 0;
  // Its answer once it came (and then forgotten), nothing while it is on its way.
  virtual std::optional<HttpAnswer> answer(int id) = 0;
};

}  // namespace vk
