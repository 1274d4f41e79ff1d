/*
 * Runs simulated app-open ads from two lists that Step works through once per frame. Load queues a
 * request with a timer; when it runs out, Step decides fill or no fill and posts the answer. Show
 * leads to Present, which either posts a failure or takes the screen and starts a countdown that
 * Step ends through CloseShownAd. Callbacks do not run directly from these calls: they go through
 * Post and wait in due_ for a later frame. The state lives in the current World, and the first Get
 * registers Step with the engine.
 */
#include "engine/sdk/AppOpenAds.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Hooked {
    bool done = false;
};

template <class Fn, class... Args>
void Call(const Fn& handler, const Args&... args) {
    // Unset handlers are skipped. The copy keeps the callable alive while it runs, even if the
    // handler reassigns or clears the very member it was called through.
    if (!handler) return;
    Fn copy = handler;
    copy(args...);
}
template <class T>
bool Read(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    const auto it = j.find(key);
    // A missing key counts as success and leaves out untouched, so the caller's default stands.
    if (it == j.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
}

bool ReadScript(const nlohmann::json& j, const char* key, const char* yes, const char* no,
                std::deque<bool>& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const nlohmann::json& v : *it) {
        if (v == yes || v == no) {
            // Entries before a bad one are already in out when the function fails, so the caller
            // must discard out, as FromJson does with its whole settings object.
            out.push_back(v == yes);
            continue;
        }
        error = std::string("\"") + key + "\" holds an unknown outcome " + v.dump();
        return false;
    }
    return true;
}
}  // namespace

std::optional<AppOpenAdsSettings> AppOpenAdsSettings::FromJson(const nlohmann::json& j, std::string* error) {
    AppOpenAdsSettings s;
    std::string why = "the settings are not an object";
    // The && chain stops at the first failing read, so why describes the first problem found.
    const bool ok =
        j.is_object() && Read(j, "seed", s.seed, why) && Read(j, "fill_rate", s.fillRate, why) &&
        Read(j, "load_latency", s.loadLatency, why) && Read(j, "show_duration", s.showDuration, why) &&
        Read(j, "paid_currency", s.paidCurrency, why) && Read(j, "paid_value", s.paidValue, why) &&
        ReadScript(j, "script_loads", "fill", "no_fill", s.scriptedLoads, why) &&
        ReadScript(j, "script_presents", "present", "fail", s.scriptedPresents, why);
    if (ok) return s;
    if (error) *error = why;
    return std::nullopt;
}

AppOpenAdsSettings AppOpenAdsSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    // With exceptions turned off, malformed text yields a discarded value, which is tested below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::string error = "not JSON";
    if (!j.is_discarded()) {
        // The key is checked first because operator[] on a const json must not be given a missing
        // key.
        if (!j.is_object() || !j.contains("app_open")) return {};
        if (auto s = FromJson(j["app_open"], &error)) return *s;
    }
    Debug::LogError("App-open ad settings " + file.string() + " ignored: " + error);
    return {};
}

void AppOpenAd::Show() {
    AppOpenAds::Get().Present(shared_from_this());
}

AppOpenAds& AppOpenAds::Get() {
    World& world = World::Current();
    // The flag is stored in the world, so a new world registers its own Step once. The lambda
    // looks the instance up each frame instead of holding a reference.
    bool& hooked = world.Get<Hooked>().done;
    if (!hooked) {
        hooked = true;
        Engine::AddSystem(Phase::PostUpdate, "app-open ads",
                          [] { AppOpenAds::Get().Step(Time::unscaledDeltaTime()); });
    }
    return world.Get<AppOpenAds>();
}

void AppOpenAds::UseSettings(AppOpenAdsSettings settings) {
    settings_ = std::move(settings);
    // The seed is read from settings_ because the parameter has been moved from. Reseeding
    // restarts the sequence of draws.
    rng_.Seed(settings_.seed);
}

void AppOpenAds::Post(std::function<void()> fn) {
    due_.push_back(Due{Time::frameCount(), std::move(fn)});
}

double AppOpenAds::Draw() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53 to the
    // range 0 up to but not including 1. A fill rate of 1 thus always fills and 0 never does.
    return static_cast<double>(rng_.NextUInt64() >> 11) * 0x1p-53;
}

void AppOpenAds::Initialize(std::function<void()> done) {
    Post([this, done = std::move(done)] {
        initialized_ = true;
        Call(done);
    });
}

void AppOpenAds::Load(const std::string& unitId, LoadCallback done) {
    requests_.push_back(unitId);
    pending_.push_back(Pending{settings_.loadLatency, unitId, std::move(done)});
}

void AppOpenAds::Present(const std::shared_ptr<AppOpenAd>& ad) {
    bool presents = true;
    if (!settings_.scriptedPresents.empty()) {
        // An entry is taken for every call, even when the show is then refused for another reason.
        presents = settings_.scriptedPresents.front();
        settings_.scriptedPresents.pop_front();
    }
    std::string why;
    if (ad->used_)
        why = "The ad has already been shown";
    else if (shown_ || AdScreen::busy())
        why = "Another ad is showing";
    else if (!presents)
        why = "The ad failed to present";
    // Marked before the outcome is looked at, so a failed show spends the ad as well.
    ad->used_ = true;
    if (!why.empty()) {
        Post([ad, why] { Call(ad->onFailedToPresent, why); });
        return;
    }
    shown_ = ad;
    left_ = settings_.showDuration;
    screen_ = AdScreen::Open("App-open ad");
    AdScreen::SetCountdown(screen_, left_);
    const std::string currency = settings_.paidCurrency;
    const int64_t value = settings_.paidValue;
    // The closures hold the shared pointer, so the ad outlives its queued events even if the
    // caller lets go of it. Posting order is delivery order: opened, impression, paid.
    Post([ad] { Call(ad->onOpened); });
    Post([ad] { Call(ad->onImpressionRecorded); });
    if (value > 0) Post([ad, currency, value] { Call(ad->onPaid, currency, value); });
}

void AppOpenAds::CloseShownAd() {
    if (!shown_) return;
    std::shared_ptr<AppOpenAd> ad = std::move(shown_);
    shown_.reset();
    AdScreen::Close(screen_);
    screen_ = 0;
    Post([ad] { Call(ad->onClosed); });
}

void AppOpenAds::Step(double dt) {
    // Answers in request order; a callback may load again, so the list is taken first.
    std::vector<Pending> answering;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With a latency of 0.5 and steps of 0.25 the timer reads 0.25, then 0, so the second step
        // answers and the callback runs on the next frame.
        if ((it->timer -= dt) <= 0) {
            answering.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : answering) {
        bool fills;
        if (!settings_.scriptedLoads.empty()) {
            fills = settings_.scriptedLoads.front();
            settings_.scriptedLoads.pop_front();
        } else {
            fills = Draw() < settings_.fillRate;
        }
        if (fills) {
            auto ad = std::make_shared<AppOpenAd>();
            ad->unitId_ = p.unitId;
            Post([done = std::move(p.done), ad] { Call(done, ad, std::optional<std::string>()); });
        } else {
            Post([done = std::move(p.done)] {
                Call(done, std::shared_ptr<AppOpenAd>(), std::optional<std::string>("No fill"));
            });
        }
    }
    if (shown_) {
        left_ -= dt;
        AdScreen::SetCountdown(screen_, left_);
        if (AdScreen::Poll(screen_).closePressed || left_ <= 0) CloseShownAd();
    }
    const int64_t now = Time::frameCount();
    // Frames are appended in rising order, so checking the front is enough. A call posted by a
    // handler in this loop carries the current frame and ends the loop instead of running now.
    while (!due_.empty() && due_.front().frame < now) {
        std::function<void()> fn = std::move(due_.front().fn);
        // Removed before it runs, since the handler may append to due_.
        due_.pop_front();
        detail::RunGuarded("app-open ad handler", fn);
    }
}

}  // namespace engine
