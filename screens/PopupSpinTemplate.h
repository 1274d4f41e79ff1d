#pragma once
// The reward wheel's template, built in code on the 1080 x 1920 frame, and the pooled effects it
// shows: confetti on a win, fireworks and a coin shower in a bonus level.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace PopupSpinTemplate {

// The cells' captions in cell order; the multipliers are read from them.
inline constexpr const char* kCaptions[] = {"x2", "x3", "x4", "x5", "x2", "x3", "x4", "x10"};
inline constexpr float kWheelRadius = 300.0f;
// Seconds an effect shows before it returns to its pool.
inline constexpr float kEffectLiveTime = 1.0f;

engine::GameObject* Create();
// fx_hoa_giay, the five fireworks and fx_coin.
std::vector<engine::GameObject*> EffectTemplates();
// Every image and sound the templates name.
std::vector<std::string> Sprites();
std::vector<std::string> Sounds();

}  // namespace PopupSpinTemplate
