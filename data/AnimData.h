#pragma once
// Animation variants of a unit kind: per kind (AnimInfo) the variants (AnimData) with their clip,
// hit timing, damage, reach and the effects started with them (AnimEffect).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/AnimTypes.h"
#include "framework/ItemID.h"

// Which variants and effects exist for a unit: by how many stars it stands above its kind.
struct SkinFlags {
    bool skin0 = true, skin1 = true, skin2 = true, skin3 = true, skin4 = true;

    // Offsets 0, 1 and 2-or-more read skin0, skin1, skin2; a negative offset keeps everything.
    bool ExistsFor(int starOffset) const;
};

// A clip of the unit's skeleton, by name, with its length in seconds.
struct AnimClip {
    std::string name;
    float length = 0.0f;
};

struct AnimEffect : SkinFlags {
    bool alwayPlay = true;  // also when the animation is started without effects
    bool followBone = false;
    std::string bone;
    float delayNormal = 0.0f;         // at time scale 1
    float delay = 0.0f;               // at the current time scale
    std::vector<ItemID> fxItems;      // one is chosen at random
    std::vector<std::string> sounds;  // sound clip names
};

class AnimData : public SkinFlags {
public:
    bool ignoreHit = false;
    AnimID id = AnimID::None;
    AnimDirection direction = AnimDirection::Len;
    std::string name;
    std::vector<std::string> icon;
    AnimClip anim;
    float animEventNormal = 0.0f;  // clip start to hit event at time scale 1
    float animEvent = 0.0f;        // the same at the current time scale
    float attackRange = 1.0f;
    float dmgPercent = 1.0f;
    std::int32_t dmg = 0;
    float duration = 0.0f;  // clip length at the current time scale
    // Owned: a unit's time scale rescales its own effect delays and nobody else's.
    std::vector<AnimEffect> effects;

    float timeScale() const { return _timeScale; }
    // Rescales duration, animEvent and every effect delay; a scale that is not a positive number
    // is refused (it would give infinite or negative waits).
    void SetTimeScale(float value);

    // A fresh variant at time scale 1 whose normal hit time is the source's current one.
    AnimData Clone() const;

private:
    float _timeScale = 1.0f;
};

struct AnimInfo {
    AnimID id = AnimID::None;
    std::vector<AnimData> animDatas;

    AnimInfo Clone() const;
};

// A variant may leave out animEvent and duration (they follow animEventNormal and the clip length at
// time scale 1) and its id (it takes its group's); an effect gives delayNormal or delay.
void from_json(const nlohmann::json& j, AnimClip& c);
void from_json(const nlohmann::json& j, AnimEffect& e);
void from_json(const nlohmann::json& j, AnimData& d);
void from_json(const nlohmann::json& j, AnimInfo& info);
