/*
 * Routes haptic calls to one replaceable implementation shared by the whole process. Until another
 * is installed, that is a logging one which records what it was asked to play.
 */
#include "engine/sdk/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<Haptics>& Current() {
    // Built on first use, so Get works without any setup call.
    static std::unique_ptr<Haptics> current = std::make_unique<LoggingHaptics>();
    return current;
}
}  // namespace

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::RigidImpact:
            return "RigidImpact";
        case HapticType::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

Haptics& Haptics::Get() {
    return *Current();
}

void Haptics::Set(std::unique_ptr<Haptics> haptics) {
    // Null restores a fresh logging implementation, so Get always has an object to return. The
    // previous one is destroyed here, which ends any reference taken from Get.
    Current() = haptics ? std::move(haptics) : std::make_unique<LoggingHaptics>();
}

void LoggingHaptics::SetHapticsActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Debug::Log(active ? "Haptics: on" : "Haptics: off");
}

void LoggingHaptics::Play(HapticType type, const HapticOptions& options) {
    if (!active_) return;
    Debug::Log("Haptic: " + std::string(HapticTypeName(type)));
    // Drops the oldest entry once kMaxKept are held, so the list stays bounded.
    if (played_.size() >= kMaxKept) played_.erase(played_.begin());
    played_.push_back({type, options});
}

}  // namespace engine
