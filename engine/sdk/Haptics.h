#pragma once
// Haptic feedback: switched on or off as a whole, and played by kind. The installed
// implementation is a logging one until a platform provides real haptics.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

std::string_view HapticTypeName(HapticType type);

struct HapticOptions {
    bool alsoRumble = true;          // also as a game-controller rumble
    bool fallbackToVibrate = false;  // plain vibration on devices without haptics
    int controllerId = -1;           // -1: every controller
    Object* host = nullptr;          // component whose routines may carry a longer pattern
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void SetHapticsActive(bool active) = 0;
    virtual bool hapticsActive() const = 0;
    // Ignored while inactive.
    virtual void Play(HapticType type, const HapticOptions& options = {}) = 0;

    // The implementation in use (a LoggingHaptics by default).
    static Haptics& Get();
    static void Set(std::unique_ptr<Haptics> haptics);
};

// Writes each haptic to the log ("Haptic: LightImpact") and keeps the ones played.
class LoggingHaptics : public Haptics {
public:
    void SetHapticsActive(bool active) override;
    bool hapticsActive() const override { return active_; }
    void Play(HapticType type, const HapticOptions& options = {}) override;

    struct Played {
        HapticType type;
        HapticOptions options;
    };
    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

    static constexpr size_t kMaxKept = 1024;

private:
    bool active_ = true;
    std::vector<Played> played_;
};

}  // namespace engine
