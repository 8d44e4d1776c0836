/*
 * Hands requests to the browser's fetch and polls each by the id that start returned.
 */
#include "platform/web/web_http.h"

#include <cstdlib>

#include "platform/web/bridge.h"

namespace vk {
namespace {

// The bridge's text is ours to free once copied; null becomes empty.
std::string taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

}  // namespace

int WebHttp::start(const HttpRequest& request) {
  return vkw_fetch(request.method.c_str(), request.url.c_str(), request.body.c_str(), request.timeout_seconds * 1000);
}

std::optional<HttpAnswer> WebHttp::answer(int id) {
  const int status = vkw_fetch_status(id);
  // A negative status yields no answer; 0 still yields one, with its error set.
  if (status < 0) return std::nullopt;
  HttpAnswer a;
  a.status = status;
  a.body = taken(vkw_fetch_take(id));
  if (status == 0) a.error = "no answer came";
  return a;
}

std::string page_origin() { return taken(vkw_page_origin()); }

}  // namespace vk
