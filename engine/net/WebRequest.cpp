/*
 * Get files the callback under a new id and starts a worker thread, which runs the transport and
 * puts the answer in the shared finished list. Deliver, run in PostUpdate, empties that list,
 * joins each worker and calls its callback. Only Shared crosses threads and is guarded by its
 * mutex; the callbacks and threads maps have no lock, so Get, pending and Deliver belong on the
 * frame loop's thread.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// What the workers and the frame loop share; the workers hold it, so it outlives the world's slot
// until the last of them has been joined.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<uint64_t, WebResponse>> finished;
    // Workers that have not filed their answer yet; refused requests are never counted.
    size_t running = 0;
    std::atomic<bool> stop{false};
};

struct State {
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    bool hooked = false;
    uint64_t nextId = 1;
    std::map<uint64_t, WebRequest::Callback> callbacks;
    std::map<uint64_t, std::thread> threads;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Sets stop before joining, so that a transport watching it can end early instead of running
    // to its timeout. The joins are required: destroying a joinable std::thread terminates the
    // program. Callbacks still waiting are dropped uncalled.
    ~State() {
        shared->stop = true;
        for (auto& [id, t] : threads)
            if (t.joinable()) t.join();
    }
};

void Deliver();

// The flag lives in the world's slot, so each world hooks Deliver once, on its first use of web
// requests.
State& S() {
    State& s = World::Current().Get<State>();
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddSystem(Phase::PostUpdate, "web requests", [] { Deliver(); });
    }
    return s;
}

void Deliver() {
    State& s = S();
    std::vector<std::pair<uint64_t, WebResponse>> done;
    {
        std::lock_guard lock(s.shared->mutex);
        // Taking the list out lets the callbacks run unlocked. One that calls Get with a refused
        // address locks this same mutex, which would deadlock if it were still held.
        done.swap(s.shared->finished);
    }
    for (auto& [id, response] : done) {
        if (auto t = s.threads.find(id); t != s.threads.end()) {
            // The worker has already filed its answer, so this waits only for its last steps. A
            // refused request has no thread to find.
            if (t->second.joinable()) t->second.join();
            s.threads.erase(t);
        }
        auto it = s.callbacks.find(id);
        if (it == s.callbacks.end()) continue;
        // Taken out before the call, so pending no longer counts this request while its callback
        // runs.
        WebRequest::Callback fn = std::move(it->second);
        s.callbacks.erase(it);
        if (fn) detail::RunGuarded("web request callback", [&] { fn(response); });
    }
}

bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (head.rfind("http://", 0) == 0 && url.size() > 7) ||
           (head.rfind("https://", 0) == 0 && url.size() > 8);
}

// Guards the installed transport, which workers copy while another thread may be replacing it.
std::mutex& TransportMutex() {
    static std::mutex mutex;
    return mutex;
}

WebRequest::Transport& CurrentTransport() {
    static WebRequest::Transport transport;
    return transport;
}

// Calls a copy of the transport outside the lock, so a slow transfer holds up neither SetTransport
// nor other workers. Without a transport the result keeps its default, ConnectionError.
WebResponse Transfer(const std::string& url, double timeoutSeconds, Shared& shared) {
    WebRequest::Transport transport;
    {
        std::lock_guard lock(TransportMutex());
        transport = CurrentTransport();
    }
    if (transport) return transport(url, timeoutSeconds, shared.stop);
    WebResponse r;
    r.error = "no web transport installed";
    return r;
}
}  // namespace

std::string_view WebResultName(WebResponse::Result result) {
    switch (result) {
        case WebResponse::Result::Success:
            return "Success";
        case WebResponse::Result::HttpError:
            return "HttpError";
        case WebResponse::Result::ConnectionError:
            return "ConnectionError";
        case WebResponse::Result::Timeout:
            return "Timeout";
        case WebResponse::Result::Refused:
            return "Refused";
    }
    return "Unknown";
}

void WebRequest::SetTransport(Transport transport) {
    std::lock_guard lock(TransportMutex());
    CurrentTransport() = std::move(transport);
}

void WebRequest::Get(const std::string& url, double timeoutSeconds, Callback done) {
    State& s = S();
    const uint64_t id = s.nextId++;
    s.callbacks.emplace(id, std::move(done));
    std::shared_ptr<Shared> shared = s.shared;
    if (!IsWebAddress(url)) {
        WebResponse r;
        r.result = WebResponse::Result::Refused;
        r.error = "only http and https addresses are fetched: " + url;
        // Filed like a worker's answer, so the callback still waits for Deliver.
        std::lock_guard lock(shared->mutex);
        shared->finished.emplace_back(id, std::move(r));
        return;
    }
    {
        // Counted before the thread starts, so WaitForTransfers called right after Get cannot miss
        // it.
        std::lock_guard lock(shared->mutex);
        ++shared->running;
    }
    // The worker captures by value because Get returns while it runs.
    s.threads.emplace(id, std::thread([shared, url, timeoutSeconds, id] {
                          WebResponse r = Transfer(url, timeoutSeconds, *shared);
                          {
                              // The answer and the count change under one lock, so whoever sees
                              // running at 0 also finds every answer in finished.
                              std::lock_guard lock(shared->mutex);
                              shared->finished.emplace_back(id, std::move(r));
                              --shared->running;
                          }
                          shared->changed.notify_all();
                      }));
}

size_t WebRequest::pending() {
    return S().callbacks.size();
}

// Returns at once when nothing is running. It calls no callbacks, so pending may still be above 0
// afterwards.
void WebRequest::WaitForTransfers() {
    std::shared_ptr<Shared> shared = S().shared;
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->running == 0; });
}

}  // namespace engine
