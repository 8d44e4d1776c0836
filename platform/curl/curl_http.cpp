/*
 * Sends HTTP requests one at a time over a single libcurl handle and waits for each answer. send()
 * wipes the handle's options, sets them from the request, runs the transfer, and gives back either
 * a status with its body or an error text. While the transfer runs, libcurl calls back into
 * collect(), which fills the body, and check_cancel(), which can end it early.
 */
#include "platform/curl/curl_http.h"

#include <curl/curl.h>

#include <mutex>

namespace vk {
namespace {

// Answers longer than this are no answer of our server's.
constexpr std::size_t kMaxAnswerBytes = 1u << 20;

// Any return other than the byte count makes libcurl fail the transfer, so send() reports an
// error, not a cut-off body. With 1,048,000 bytes held, a piece of 1,000 would pass the limit of
// 1,048,576 and is refused whole.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* out) {
  auto* body = static_cast<std::string*>(out);
  const std::size_t bytes = size * n;
  if (body->size() + bytes > kMaxAnswerBytes) return 0;  // stops the transfer
  body->append(data, bytes);
  return bytes;
}

// A non-zero return aborts the transfer. The flag is atomic because another thread may set it
// while send() is blocked.
int check_cancel(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
  return flag && flag->load() ? 1 : 0;
}

class CurlTransport : public HttpTransport {
 public:
  CurlTransport() {
    // Global start-up must run once per process, however many transports are made and on whichever
    // threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
  }
  ~CurlTransport() override {
    if (curl_) curl_easy_cleanup(curl_);
  }

  HttpAnswer send(const HttpRequest& r) override {
    HttpAnswer a;
    if (!curl_) {
      a.error = "libcurl could not start";
      return a;
    }
    // Drops the last request's options, among them its method and its pointers to a body that is
    // gone, but keeps open connections for reuse.
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_URL, r.url.c_str());
    // Only the server's own address: no redirects elsewhere, no other protocols.
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts must not use signals, which are unsafe with several threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, static_cast<long>(r.timeout_seconds));
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, "vulknogg");
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    if (r.method == "GET") {
      curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      // libcurl keeps only the pointer, so r.body must stay unchanged until the transfer ends. The
      // explicit size lets the body hold zero bytes.
      curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    if (r.cancel) {
      curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, check_cancel);
      curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(r.cancel));
      // The progress callback is off by default; without this line check_cancel() would not be
      // called.
      curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &a.body);
    const CURLcode rc = curl_easy_perform(curl_);
    // The handle refers to this list during the transfer, so it is freed only afterwards, on
    // success and failure alike.
    curl_slist_free_all(headers);
    // Only a failed transfer ends here. A 404 is a completed one and returns below with its status
    // and body.
    if (rc != CURLE_OK) {
      a.error = curl_easy_strerror(rc);
      a.body.clear();
      return a;
    }
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    a.status = static_cast<int>(status);
    return a;
  }

 private:
  CURL* curl_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpTransport> make_curl_transport() { return std::make_unique<CurlTransport>(); }

}  // namespace vk
