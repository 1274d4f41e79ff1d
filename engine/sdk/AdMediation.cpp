/*
 * Runs the life of simulated ads as a small state machine that advances once a frame. Loads and
 * shows only change a slot's state, start a timer or fill the single shown ad; Step then counts
 * the timers down, asks the network for the answer and ends the ad. Results never reach the game
 * directly: they are queued with the frame number and delivered by Step on a later frame, in the
 * order they were queued. Init must have completed before interstitial or banner loads are
 * accepted.
 */
#include "engine/sdk/AdMediation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Kept in the world, so each world registers its frame step once.
struct Hooked {
    bool done = false;
};

// A copy runs, so a handler that replaces itself does not destroy the function it runs in.
template <class Fn, class... Args>
void Call(const Fn& handler, const Args&... args) {
    if (!handler) return;
    Fn copy = handler;
    copy(args...);
}
}  // namespace

std::string AdInfo::ToString() const {
    return "adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceName: " + instanceName +
           ", placement: " + placement;
}

std::string AdError::ToString() const {
    return "code: " + std::to_string(code) + ", description: " + description;
}

std::string ImpressionData::ToString() const {
    return "adNetwork: " + adNetwork + ", adUnit: " + adUnit +
           ", revenue: " + (revenue ? std::to_string(*revenue) : std::string("none")) +
           ", placement: " + placement + ", country: " + country + ", instanceName: " + instanceName;
}

// Keys keep the order in which they are assigned here. A missing revenue is written as null, not
// left out.
std::string ImpressionData::allData() const {
    nlohmann::ordered_json j;
    j["adNetwork"] = adNetwork;
    j["adUnit"] = adUnit;
    j["revenue"] = revenue ? nlohmann::ordered_json(*revenue) : nlohmann::ordered_json(nullptr);
    j["placement"] = placement;
    j["country"] = country;
    j["instanceName"] = instanceName;
    return j.dump();
}

AdMediation& AdMediation::Get() {
    World& world = World::Current();
    bool& hooked = world.Get<Hooked>().done;
    if (!hooked) {
        hooked = true;
        // The step looks the instance up again each frame instead of capturing it, so it works on
        // whichever world is current.
        Engine::AddSystem(Phase::PostUpdate, "ad mediation",
                          [] { AdMediation::Get().Step(Time::unscaledDeltaTime()); });
    }
    return world.Get<AdMediation>();
}

// Slots and timers are left alone: a load already under way keeps its old latency but is answered
// by the new network.
void AdMediation::UseNetwork(AdNetworkSettings settings) {
    network_ = SimulatedAdNetwork(std::move(settings));
}

// Only starts the timer; Step completes the initialisation, so even a latency of 0 waits for the
// next step. Units passed to a repeated call are dropped with it.
void AdMediation::Init(std::string appKey, std::vector<AdUnit> units) {
    if (initStarted_) return;
    initStarted_ = true;
    appKey_ = std::move(appKey);
    units_ = std::move(units);
    initTimer_ = network_.settings().initLatency;
}

// Looks at what Init stored, so a call before Init reports both items as lacking.
bool AdMediation::ValidateIntegration() const {
    bool ok = true;
    if (appKey_.empty()) {
        Debug::LogWarning("[Mediation] integration: no app key");
        ok = false;
    }
    if (units_.empty()) {
        Debug::LogWarning("[Mediation] integration: no ad units");
        ok = false;
    }
    if (ok) Debug::Log("[Mediation] integration: ok");
    return ok;
}

bool AdMediation::HasUnit(AdFormat format) const {
    for (const AdUnit& u : units_)
        if (u.format == format) return true;
    return false;
}

// With several units of one format the last one's id wins. An empty unit id or instance name falls
// back to the format's name, so neither field depends on the set-up being complete.
AdInfo AdMediation::InfoFor(AdFormat format, const std::string& placement) const {
    AdInfo info;
    for (const AdUnit& u : units_)
        if (u.format == format) info.adUnit = u.id;
    if (info.adUnit.empty()) info.adUnit = std::string(AdFormatName(format));
    info.adNetwork = network_.settings().adNetwork;
    info.instanceName = network_.settings().of(format).instanceName;
    if (info.instanceName.empty()) info.instanceName = std::string(AdFormatName(format));
    info.placement = placement;
    return info;
}

AdMediation::Slot& AdMediation::SlotOf(AdFormat format) {
    return format == AdFormat::Interstitial    ? interSlot_
           : format == AdFormat::RewardedVideo ? videoSlot_
                                               : bannerSlot_;
}

// A call posted on frame 10 runs on frame 11 at the earliest. Entries are added in frame order, so
// Step need only look at the front of the queue.
void AdMediation::Post(std::function<void()> fn) {
    due_.push_back(Due{Time::frameCount(), std::move(fn)});
}

void AdMediation::StartLoad(AdFormat format) {
    Slot& slot = SlotOf(format);
    slot.state = SlotState::Loading;
    slot.timer = network_.settings().of(format).loadLatency;
}

// Ends a load whose timer ran out. A filled interstitial posts no handler and is found through
// IsInterstitialReady, while a filled banner announces itself. After a failure a rewarded video
// retries by itself; the other formats go back to Empty and wait for the next load call.
void AdMediation::LoadAnswered(AdFormat format) {
    Slot& slot = SlotOf(format);
    if (network_.NextLoadFills(format)) {
        slot.state = SlotState::Ready;
        if (format == AdFormat::Banner) {
            const AdInfo info = InfoFor(format, "");
            Post([this, info] { Call(banner_.loaded, info); });
        }
        return;
    }
    const AdError error{kNoFill, "No fill"};
    if (format == AdFormat::RewardedVideo) {
        slot.state = SlotState::Retry;
        slot.timer = network_.settings().rewardedVideo.retryDelay;
        Post([this, error] { Call(video_.loadFailed, error); });
    } else {
        slot.state = SlotState::Empty;
        // The reference is to the member, so the handler is looked up at delivery: one set after
        // the failure but before the next frame still gets the call.
        auto& handler = format == AdFormat::Interstitial ? inter_.loadFailed : banner_.loadFailed;
        Post([&handler, error] { Call(handler, error); });
    }
}

void AdMediation::LoadInterstitial() {
    if (!initialized_ || !HasUnit(AdFormat::Interstitial)) {
        Post([this] {
            Call(inter_.loadFailed, AdError{kNotInitialised, "Interstitial is not initialised"});
        });
        return;
    }
    // While an interstitial is loading, or one is ready, the call does nothing and posts nothing.
    if (interSlot_.state == SlotState::Empty) StartLoad(AdFormat::Interstitial);
}

bool AdMediation::IsInterstitialReady() const {
    return interSlot_.state == SlotState::Ready;
}

void AdMediation::ShowInterstitial(const std::string& placement) {
    Show(AdFormat::Interstitial, placement);
}

bool AdMediation::IsRewardedVideoAvailable() const {
    return videoSlot_.state == SlotState::Ready;
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    Show(AdFormat::RewardedVideo, placement);
}

void AdMediation::ShowFailed(AdFormat format, AdError error, const AdInfo& info) {
    auto& handler = format == AdFormat::Interstitial ? inter_.showFailed : video_.showFailed;
    Post([&handler, error, info] { Call(handler, error, info); });
}

void AdMediation::Show(AdFormat format, const std::string& placement) {
    const AdInfo info = InfoFor(format, placement);
    // Tested before readiness, so a refused show leaves the loaded ad in its slot. The screen is
    // asked too, as its panel can be held by someone other than this class.
    if (shown_ || AdScreen::busy()) {
        ShowFailed(format, AdError{kAnotherAdShowing, "Another ad is showing"}, info);
        return;
    }
    Slot& slot = SlotOf(format);
    if (slot.state != SlotState::Ready) {
        ShowFailed(format, AdError{kNotReady, "No ad ready to show"}, info);
        return;
    }
    // The ad is used up before the outcome is known, so a failed show costs it as well. A rewarded
    // video then reloads at once; an interstitial needs a new LoadInterstitial.
    slot.state = SlotState::Empty;
    const ShowOutcome outcome = network_.NextShow(format);
    if (outcome == ShowOutcome::Fail) {
        ShowFailed(format, AdError{kShowFailed, "Show failed"}, info);
        if (format == AdFormat::RewardedVideo) StartLoad(format);
        return;
    }
    const double duration = network_.settings().of(format).showDuration;
    // A viewer who skips leaves half-way.
    Shown shown{format, outcome, info, outcome == ShowOutcome::Skip ? duration * 0.5 : duration, 0};
    shown.screen = AdScreen::Open(format == AdFormat::Interstitial ? "Interstitial ad" : "Rewarded video");
    AdScreen::SetCountdown(shown.screen, duration);
    shown_ = shown;
    auto& opened = format == AdFormat::Interstitial ? inter_.opened : video_.opened;
    // Posted ahead of the impression, so the opened handler runs first.
    Post([&opened, info] { Call(opened, info); });
    ImpressionData data{
        info.adNetwork,   info.adUnit, network_.NextRevenue(), info.placement, network_.settings().country,
        info.instanceName};
    Post([this, data] { Call(impression_, data); });
}

std::optional<AdFormat> AdMediation::shownFormat() const {
    if (!shown_) return std::nullopt;
    return shown_->format;
}

// Closing with time left counts as not watched, which forfeits the reward.
void AdMediation::CloseShownAd() {
    if (shown_) Finish(shown_->left <= 0);
}

void AdMediation::ClickShownAd() {
    if (!shown_ || shown_->format != AdFormat::RewardedVideo) return;
    const AdInfo info = shown_->info;
    Post([this, info] { Call(video_.clicked, info.placement, info); });
}

void AdMediation::Finish(bool watched) {
    // Copied because the reset destroys the original. Both the ad and the screen are released
    // before any handler runs, so a closed handler may show the next ad.
    const Shown shown = *shown_;
    shown_.reset();
    AdScreen::Close(shown.screen);
    const AdInfo info = shown.info;
    if (shown.format == AdFormat::Interstitial) {
        Post([this, info] { Call(inter_.closed, info); });
        return;
    }
    // Time running out is not enough: with a duration of 30 a skipping viewer starts at 15 and
    // also reaches 0, yet must get no reward. A Complete outcome closed early gets none either.
    const bool rewarded = watched && shown.outcome == ShowOutcome::Complete;
    auto closed = [this, info] { Call(video_.closed, info); };
    auto reward = [this, info] { Call(video_.rewarded, info.placement, info); };
    // The queue is first in, first out, so posting on one side or the other of closed sets the
    // order the game sees.
    if (rewarded && network_.settings().rewardOrder == RewardOrder::RewardedThenClosed) Post(reward);
    Post(closed);
    if (rewarded && network_.settings().rewardOrder == RewardOrder::ClosedThenRewarded) Post(reward);
    StartLoad(AdFormat::RewardedVideo);
}

void AdMediation::LoadBanner(BannerSize, BannerPosition) {
    if (!initialized_ || !HasUnit(AdFormat::Banner)) {
        Post([this] { Call(banner_.loadFailed, AdError{kNotInitialised, "Banner is not initialised"}); });
        return;
    }
    // Loading again over a ready banner takes it out of Ready until the answer comes; a strip
    // already on screen stays there.
    if (bannerSlot_.state != SlotState::Loading) StartLoad(AdFormat::Banner);
}

void AdMediation::DisplayBanner() {
    // The request is not remembered: a call before the banner has loaded has to be repeated, for
    // instance from the loaded handler.
    if (bannerSlot_.state != SlotState::Ready) return;
    bannerDisplayed_ = true;
    AdScreen::SetBanner(true);
}

void AdMediation::HideBanner() {
    bannerDisplayed_ = false;
    AdScreen::SetBanner(false);
}

void AdMediation::Step(double dt) {
    // A pause freezes timers and the panel, but handlers already queued are still delivered below.
    if (!paused_) {
        // The timer comes last in the condition, so it is reduced only while initialisation is
        // pending.
        if (initStarted_ && !initialized_ && (initTimer_ -= dt) <= 0) {
            initialized_ = true;
            Debug::Log(std::string("[Mediation] initialised, consent ") + (consent_ ? "given" : "not given"));
            Post([this] { Call(initCompleted_); });
            if (HasUnit(AdFormat::RewardedVideo)) StartLoad(AdFormat::RewardedVideo);
        }
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Banner}) {
            Slot& slot = SlotOf(f);
            if (slot.state != SlotState::Loading && slot.state != SlotState::Retry) continue;
            if ((slot.timer -= dt) > 0) continue;
            // A retry starts a full load, so with a retry delay of 5 and a load latency of 1 the
            // next answer comes about 6 seconds after the failure.
            if (slot.state == SlotState::Retry)
                StartLoad(f);
            else
                LoadAnswered(f);
        }
        if (shown_) {
            const AdScreen::Pointer pointer = AdScreen::Poll(shown_->screen);
            // A click leaves the ad showing, so its state can still be used below; Finish clears
            // it and therefore comes last.
            if (pointer.adPressed) ClickShownAd();
            shown_->left -= dt;
            AdScreen::SetCountdown(shown_->screen, shown_->left);
            if (pointer.closePressed || shown_->left <= 0) Finish(shown_->left <= 0);
        }
    }
    const int64_t now = Time::frameCount();
    // Handlers that post more work stamp it with the current frame, which this test leaves for the
    // next one, so the loop ends.
    while (!due_.empty() && due_.front().frame < now) {
        // Taken out of the queue before it runs, because the handler may itself add to the queue.
        std::function<void()> fn = std::move(due_.front().fn);
        due_.pop_front();
        detail::RunGuarded("ad mediation handler", fn);
    }
}

}  // namespace engine
