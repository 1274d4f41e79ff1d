/*
 * Init copies the setting into the engine's haptics switch when called; Haptic does not consult
 * the setting itself.
 */
#include "framework/VibrateManager.h"

void VibrateManager::Init() {
    const int setting = vibrationSetting ? vibrationSetting() : 1;
    engine::Haptics::Get().SetHapticsActive(setting == 1);
}

void VibrateManager::Haptic(engine::HapticType type) {
    engine::HapticOptions options;
    options.alsoRumble = true;
    options.fallbackToVibrate = false;
    options.controllerId = -1;
    options.host = this;
    engine::Haptics::Get().Play(type, options);
}
