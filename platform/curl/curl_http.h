// HTTP through libcurl for the desktop's score client.
#pragma once

#include "platform/http.h"

namespace vk {

// A transport of its own for the thread that sends: one libcurl handle, reused between requests.
std::unique_ptr<HttpTransport> make_curl_transport();

}  // namespace vk
