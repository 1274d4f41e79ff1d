#pragma once
// The web requests' transfer through libcurl: http and https only (redirects too), the loopback
// never through a proxy, aborted as soon as `stop` is set.
#include <atomic>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

WebResponse CurlTransfer(const std::string& url, double timeoutSeconds, const std::atomic<bool>& stop);

}  // namespace engine
