#pragma once
// A plain HTTP GET. The transfer runs on a worker thread; the answer is handed to the caller from
// the frame loop (PostUpdate) on a later frame, never from inside Get. Only http:// and https://
// addresses are fetched; anything else is refused, and that answer too comes from the frame loop.
// The transfer itself is the installed transport's (libcurl's, see CurlTransfer).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct WebResponse {
    enum class Result {
        Success,          // an answer with a 2xx status
        HttpError,        // an answer with another status
        ConnectionError,  // no answer: refused, unreachable, name not found, broken transfer
        Timeout,
        Refused,  // not an http(s) address; nothing was sent
    };
    Result result = Result::ConnectionError;
    long status = 0;  // the HTTP status when there was an answer
    std::string body;
    std::string error;  // what went wrong, empty on success
};

std::string_view WebResultName(WebResponse::Result result);

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;
    // One blocking GET on a worker thread; `stop` is set when the transfer should give up.
    using Transport = std::function<WebResponse(const std::string& url, double timeoutSeconds,
                                                const std::atomic<bool>& stop)>;

    // For the whole process; without one, every fetch fails with a connection error saying so.
    static void SetTransport(Transport transport);

    static void Get(const std::string& url, double timeoutSeconds, Callback done);
    // Requests of this world whose answer has not been handed over yet.
    static size_t pending();
    // Blocks until every transfer of this world has finished; their answers still wait for the
    // frame loop (tests, shutdown).
    static void WaitForTransfers();
};

}  // namespace engine
