/*
 * Picks one of five motions from an animation name and works out its pose at a given time. Nothing
 * is kept between calls, so poses can be asked for in any order. Idle and Run repeat through a
 * wrapping cycle, while Attack, Hit and Die follow a phase that stops at 1.
 */
#include "engine/paint/UnitMotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

UnitMotion DefaultMotionOf(std::string_view animationName) {
    std::string n(animationName);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the start of the lower-cased name counts: "Attack_02" lunges, but "heavy_attack" falls
    // through to Idle.
    for (const char* p : {"attack", "shot", "skill", "ult"})
        if (StartsWith(n, p)) return UnitMotion::Attack;
    if (StartsWith(n, "hit")) return UnitMotion::Hit;
    if (StartsWith(n, "die") || StartsWith(n, "death")) return UnitMotion::Die;
    for (const char* p : {"run", "move", "walk"})
        if (StartsWith(n, p)) return UnitMotion::Run;
    return UnitMotion::Idle;
}

MotionPose MotionAt(UnitMotion motion, float time, float length) {
    // A length of 0.05 s or less is taken as 1 s, which keeps the divisions below away from zero.
    const float len = length > 0.05f ? length : 1.0f;
    const float phase = std::clamp(time / len, 0.0f, 1.0f);
    const float cycle = std::fmod(std::max(time, 0.0f), len) / len;
    MotionPose p;
    switch (motion) {
        case UnitMotion::Idle: {
            const float s = std::sin(kTau * cycle);
            p.scale = {1.0f - 0.015f * s, 1.0f + 0.03f * s};
            break;
        }
        case UnitMotion::Run:
            // Two steps per cycle.
            p.offset.y = 0.06f * std::fabs(std::sin(kTau * cycle));
            break;
        // Both strike branches give 1 at phase 0.35. At 0.675 strike is 0.5, so the offset is
        // 0.125 and the scale 1.06.
        case UnitMotion::Attack: {
            // Wind up, strike at about a third of the animation, then settle back.
            const float strike = phase < 0.35f ? std::sin(phase / 0.35f * std::numbers::pi_v<float> * 0.5f)
                                               : std::max(0.0f, 1.0f - (phase - 0.35f) / 0.65f);
            const float windUp = phase < 0.15f ? std::sin(phase / 0.15f * std::numbers::pi_v<float>) : 0.0f;
            p.offset.x = 0.25f * strike - 0.06f * windUp;
            p.scale = glm::vec2(1.0f + 0.12f * strike);
            break;
        }
        case UnitMotion::Hit:
            // Three full shakes whose width shrinks to 0 at phase 1.
            p.offset.x = 0.06f * (1.0f - phase) * std::sin(kTau * 3.0f * phase);
            break;
        case UnitMotion::Die:
            // At phase 1 the sprite is 1.2 wide, 0.2 high and at alpha 0.2, and it stays so
            // afterwards.
            p.scale = {1.0f + 0.2f * phase, std::max(0.05f, 1.0f - 0.8f * phase)};
            p.alpha = 1.0f - 0.8f * phase;
            break;
    }
    return p;
}

}  // namespace engine
