/*
 * Runs one GET to its end on the calling thread and turns libcurl's outcome into a WebResponse.
 * While the transfer runs, libcurl calls back into WriteBody to gather the body and into Progress
 * to learn whether to give up.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

namespace engine {
namespace {

// Called once per chunk, so it appends; returning any other count than it was given would make
// libcurl fail the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A nonzero return aborts the transfer, which the caller then sees as a ConnectionError.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return *static_cast<const std::atomic<bool>*>(user) ? 1 : 0;
}

}  // namespace

WebResponse CurlTransfer(const std::string& url, double timeoutSeconds, const std::atomic<bool>& stop) {
    // Several workers may arrive here at once, and the global setup must be done once before the
    // first handle is made.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    WebResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    char errors[CURL_ERROR_SIZE] = {};
    // libcurl takes 0 as "no limit", so a tiny timeout is raised to 1 ms: 0.0004 s gives 0.4, cut
    // to 0, then 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // The loopback never goes through a proxy the environment may name.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    // Progress is called only while this option is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // An answer with another status still counts as a completed transfer: a 404 keeps its body
        // and gets the error "HTTP 404".
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        if (r.status >= 200 && r.status < 300) {
            r.result = WebResponse::Result::Success;
        } else {
            r.result = WebResponse::Result::HttpError;
            r.error = "HTTP " + std::to_string(r.status);
        }
    } else {
        r.result = code == CURLE_OPERATION_TIMEDOUT ? WebResponse::Result::Timeout
                                                    : WebResponse::Result::ConnectionError;
        // The buffer stays empty when libcurl has no detail to give, hence the general text for
        // the code.
        r.error = errors[0] ? errors : curl_easy_strerror(code);
        // A broken transfer may have left part of a body behind.
        r.body.clear();
    }
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace engine
