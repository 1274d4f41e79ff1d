#pragma once
// Switches haptics on or off from the player's vibration setting and plays haptics on request.
#include <functional>

#include "engine/sdk/Haptics.h"
#include "framework/Singleton.h"

class VibrateManager : public Singleton<VibrateManager> {
public:
    // The profile's vibration item (1: on). The profile fills this in; until then vibration is on.
    static inline std::function<int()> vibrationSetting;

    // Haptics active exactly when the setting is 1.
    void Init();
    // A haptic of that kind, also as a controller rumble, never as a plain vibration.
    void Haptic(engine::HapticType type);
};
