/*
 * Passes each game event along one path: a public sender builds its parameters through a small
 * helper, and Send keeps the call in the record before offering it to the analytics service. The
 * senders are static and the call list belongs to no object, so recording works before any manager
 * exists. Start begins a dependency check; its answer leads to Initialise, which builds the
 * service, applies consent and starts the remote fetch. Until then service events are dropped, not
 * queued. The call list has no lock.
 */
#include "services/FirebaseManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/FileAside.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/GameEvent.h"
#include "services/FirebaseRemote.h"

namespace {

using engine::AnalyticsParameter;

// Built on first use, so the static senders need no instance and no start-up order. Calls() hands
// out this same vector: a later Record can invalidate iterators and references into it.
std::vector<FirebaseManager::Call>& CallList() {
    static std::vector<FirebaseManager::Call> calls;
    return calls;
}

namespace fs = std::filesystem;

// Longer than any id the game writes (32 hexadecimal digits), short enough to read at once.
constexpr std::uintmax_t kMaxUserIdBytes = 256;

// Accepts 1 to 128 characters. Plain ASCII ranges keep the test independent of the locale; a
// carriage return left at the end of a line makes the id invalid.
bool IsUserId(const std::string& id) {
    return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '_';
    });
}

std::filesystem::path DataFile(const char* name) {
    return engine::Application::persistentDataPath() / name;
}

// Analytics never stops the game: a file that cannot be written costs the line, with a log entry.
void Record(const std::string& event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["params"] = params;
    // Kept in memory before the file is touched, so Calls() has the event even when the write
    // fails.
    CallList().push_back({event, params});
    const auto file = DataFile(FirebaseManager::kLogFile);
    // Stays set after the first failure, so the error is logged once per run, while every later
    // call still tries to write.
    static bool failed = false;
    std::ofstream out(file, std::ios::app);
    // The open fails, for example, when a directory has the file's name. A successful second open
    // clears the stream's fail state, so the write below goes ahead.
    if (!out) {
        engine::SetAsideUnlessFile(file);
        out.open(file, std::ios::app);
    }
    if (out) out << line.dump() << '\n';
    if (!out && !failed) engine::Debug::LogError("analytics: cannot append to " + file.string());
    failed = failed || !out;
}

// Each value keeps its own type, so an integer stays a JSON number. Starting from object() makes
// an empty list {} rather than null, and a repeated name would keep only its last value. A win of
// level 7 in 42 seconds gives {"level":7,"time":42}.
nlohmann::ordered_json AsJson(const std::vector<AnalyticsParameter>& params) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : params) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    return j;
}

// The game's record always; the service only once it is set up.
void Send(const std::string& event, const std::vector<AnalyticsParameter>& params) {
    Record(event, AsJson(params));
    FirebaseManager::LogServiceEvent(event, params);
}

void Marker(std::string_view event) {
    engine::Debug::Log("___________ " + std::string(event) + " ___________");
}

void Currency(const char* event, std::string_view item, std::int64_t value, std::string_view placement) {
    Marker(event);
    engine::Debug::Log(std::string(item));
    engine::Debug::Log(std::to_string(value));
    engine::Debug::Log(std::string(placement));
    Send(event, {{FirebaseManager::EventParameter::item_id, std::string(item)},
                 {FirebaseManager::EventParameter::value, value},
                 {FirebaseManager::EventParameter::placement, std::string(placement)}});
}

// A null pointer means the event has no "time" at all, as for level_start. A duration of 0 is
// still sent as 0.
void Level(const char* event, int level, const std::int64_t* seconds) {
    Marker(event);
    std::vector<AnalyticsParameter> params{{FirebaseManager::EventParameter::level, std::int64_t{level}}};
    if (seconds) params.push_back({FirebaseManager::EventParameter::time, *seconds});
    Send(event, params);
}

// Attribution gets only the event's name; level and placement go to the analytics side alone.
void AdShown(const char* event, int level, std::string_view placement) {
    Marker(event);
    FirebaseManager::Attribution().TrackEvent(event);
    Send(event, {{FirebaseManager::EventParameter::level, std::int64_t{level}},
                 {FirebaseManager::EventParameter::placement, std::string(placement)}});
}

// Any stored value other than 1 counts as no consent, the same test OnItemChanged applies to later
// changes.
bool ConsentGiven() {
    return User::Instance().Get(ItemID::IronSource_Consent) == 1;
}

}  // namespace

void FirebaseManager::earn_virtual_currency(std::string_view item, std::int64_t value,
                                            std::string_view placement) {
    Currency(EventName::earn_virtual_currency, item, value, placement);
}

void FirebaseManager::spend_virtual_currency(std::string_view item, std::int64_t value,
                                             std::string_view placement) {
    Currency(EventName::spend_virtual_currency, item, value, placement);
}

void FirebaseManager::level_start(int level) {
    Level(EventName::level_start, level, nullptr);
}

void FirebaseManager::level_win(int level, std::int64_t seconds) {
    Level(EventName::level_win, level, &seconds);
}

void FirebaseManager::level_lose(int level, std::int64_t seconds) {
    Level(EventName::level_lose, level, &seconds);
}

void FirebaseManager::tutorial_begin() {
    Marker(EventName::tutorial_begin);
    Send(EventName::tutorial_begin, {});
}

void FirebaseManager::tutorial_complete() {
    Marker(EventName::tutorial_complete);
    Send(EventName::tutorial_complete, {});
}

void FirebaseManager::rewarded_video_show(int level, std::string_view placement) {
    AdShown(EventName::rewarded_video_show, level, placement);
}

void FirebaseManager::Interstitial_show(int level, std::string_view placement) {
    AdShown(EventName::Interstitial_show, level, placement);
}

// Here "level" is sent as text, while the level and ad events send it as an integer under the same
// parameter name.
void FirebaseManager::winrate(const std::string& level, const std::string& status,
                              const std::string& firstWinCount) {
    Marker(EventName::winrate);
    Send(EventName::winrate, {{EventParameter::level, level},
                              {EventParameter::status, status},
                              {EventParameter::firstWinCount, firstWinCount}});
}

// Does not go through Send: the record gets a "user_property" entry, but the service must receive
// a property, not an event.
void FirebaseManager::UserProperty(const std::string& name, const std::string& value, const std::string&) {
    nlohmann::ordered_json params;
    params["name"] = name;
    params["value"] = value;
    Record("user_property", params);
    if (initialised()) Instance()->service_->SetUserProperty(name, value);
}

void FirebaseManager::LogServiceEvent(const std::string& name,
                                      const std::vector<AnalyticsParameter>& params) {
    if (initialised()) Instance()->service_->LogEvent(name, params);
}

// With a start of 10.0 and a clock of 73.9, the 63.9 seconds give 63. A start later than the clock
// gives 0.
std::int64_t FirebaseManager::LevelSeconds(double startUnscaled) {
    const double elapsed = engine::Time::unscaledTimeAsDouble() - startUnscaled;
    return elapsed > 0 ? static_cast<std::int64_t>(std::trunc(elapsed)) : 0;
}

const std::vector<FirebaseManager::Call>& FirebaseManager::Calls() {
    return CallList();
}

void FirebaseManager::ClearCalls() {
    CallList().clear();
}

bool FirebaseManager::initialised() {
    // Registered instances only: senders run often and never search the scene.
    const FirebaseManager* m = HasInstance() ? Instance() : nullptr;
    return m && m->initialized_ && m->service_;
}

// The reference holds only until the data folder changes, since the next call then destroys the
// old sink. Fetch it for each use instead of storing it.
engine::AttributionSink& FirebaseManager::Attribution() {
    // One sink per data folder: tests move the folder between cases.
    static std::unique_ptr<engine::AttributionSink> sink;
    static std::filesystem::path folder;
    const auto now = engine::Application::persistentDataPath();
    if (!sink || folder != now) {
        folder = now;
        sink = std::make_unique<engine::AttributionSink>(DataFile(kAttributionFile));
    }
    return *sink;
}

FirebaseRemote& FirebaseManager::remote() {
    return FirebaseRemote::Instance();
}

// Only the first line of the file counts. A missing file takes the same path as an invalid one, so
// SetFileAside is also called on a first launch.
std::string FirebaseManager::InstallUserId() {
    const auto file = DataFile(kUserIdFile);
    {
        // With an error code these calls do not throw. A failed file_size returns the largest
        // possible value, which the size limit then rejects.
        std::error_code ec;
        std::ifstream in(file);
        std::string id;
        // A short line of letters, digits, '-' and '_' is an id; anything else is set aside for a new one.
        if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) <= kMaxUserIdBytes && in &&
            std::getline(in, id) && IsUserId(id))
            return id;
        // Closed before the file is set aside, because some platforms refuse to move an open file.
        in.close();
        engine::SetFileAside(file, "not a user id");
    }
    // Its own generator, seeded from the system's entropy: a new install never repeats an id, and
    // the game's seeded draws stay untouched.
    std::uint64_t seed = 0;
    if (idSeed) {
        seed = idSeed();
    } else {
        std::random_device device;
        // One 32-bit draw fills the upper half and the other the lower: 1 and 2 give
        // 0x0000000100000002.
        seed = (std::uint64_t{device()} << 32) ^ device();
    }
    engine::RandomGenerator rng(seed);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int part = 0; part < 2; ++part) {
        const std::uint64_t bits = rng.NextUInt64();
        // Takes four bits at a time from the low end, so 0x2F begins with "f2". Two parts of 16
        // digits make the 32-digit id, which IsUserId accepts on the next read.
        for (int i = 0; i < 16; ++i) id += kHex[(bits >> (i * 4)) & 0xF];
    }
    std::ofstream out(file, std::ios::trunc);
    if (out) out << id << '\n';
    // The new id is still returned and used, but without a stored copy the next call makes a
    // different one.
    if (!out) engine::Debug::LogError("analytics: cannot store the user id in " + file.string());
    return id;
}

void FirebaseManager::Start() {
    // The callback holds a Ref instead of a bare this, and checks it, because the answer may come
    // after the component is gone.
    engine::Ref<FirebaseManager> self(this);
    engine::AnalyticsSink::CheckAndFixDependencies([self](engine::AnalyticsDependencyStatus status) {
        if (FirebaseManager* m = self.get()) m->OnDependencies(status);
    });
}

void FirebaseManager::OnDependencies(engine::AnalyticsDependencyStatus status) {
    // Stored for every outcome, so dependencyStatus() is empty only until the check answers.
    // Without Available no service is built, and events reach just the game's record.
    status_ = status;
    if (status == engine::AnalyticsDependencyStatus::Available) {
        Initialise();
        return;
    }
    engine::Debug::LogError("Could not resolve all analytics dependencies: UnavailableOther");
}

void FirebaseManager::Initialise() {
    if (initialized_) return;
    engine::Debug::Log("___________ analytics initialised ___________");
    service_ = std::make_unique<engine::AnalyticsSink>(DataFile(kServiceFile));
    // Consent is applied before any property or user id is handed over, so the service never holds
    // them under an unset collection switch.
    service_->SetCollectionEnabled(ConsentGiven());
    service_->SetUserProperty("sign_up_method", "Google");
    service_->SetUserId(InstallUserId());
    service_->SetSessionTimeout(30 * 60);
    // Set last, because initialised() lets senders through on it and they should find a fully
    // configured service.
    initialized_ = true;
    Listen(GameEvent::OnItemChanged, &FirebaseManager::OnItemChanged);
    // Leaving a scene clears the hub: a kept manager must still hear a later consent answer.
    Keep(engine::SceneManager::activeSceneChanged().AddListener([this](engine::Scene*, engine::Scene*) {
        Listen(GameEvent::OnItemChanged, &FirebaseManager::OnItemChanged);
    }));
    // This class starts the remote fetch nowhere else, so a failed dependency check leaves the
    // remote values at their defaults.
    remote().FetchDataAsync();
}

void FirebaseManager::OnItemChanged(ItemID id, int value) {
    // Every item change arrives here, not just consent. Any answer but 1 turns collection off
    // again.
    if (id == ItemID::IronSource_Consent && service_) service_->SetCollectionEnabled(value == 1);
}
