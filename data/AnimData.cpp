#include "data/AnimData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using engine::ReadField;
using engine::ReadOptionalField;

bool SkinFlags::ExistsFor(int starOffset) const {
    if (starOffset < 0) return true;
    if (starOffset == 0) return skin0;
    if (starOffset == 1) return skin1;
    return skin2;
}

void AnimData::SetTimeScale(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        engine::Debug::LogWarning("AnimData " + name + ": ignored time scale " + std::to_string(value));
        return;
    }
    _timeScale = value;
    duration = anim.length / value;
    animEvent = animEventNormal / value;
    for (auto& e : effects) e.delay = e.delayNormal / value;
}

AnimData AnimData::Clone() const {
    AnimData c;
    c.ignoreHit = ignoreHit;
    static_cast<SkinFlags&>(c) = *this;
    c.id = id;
    c.direction = direction;
    c.name = name;
    c.icon = icon;
    c.anim = anim;
    c.animEvent = animEvent;
    c.attackRange = attackRange;
    c.dmgPercent = dmgPercent;
    c.dmg = dmg;
    c.duration = duration;
    c.animEventNormal = animEvent;
    c.effects = effects;
    return c;
}

AnimInfo AnimInfo::Clone() const {
    AnimInfo c;
    c.id = id;
    c.animDatas.reserve(animDatas.size());
    for (const auto& d : animDatas) c.animDatas.push_back(d.Clone());
    return c;
}

namespace {

void ReadSkins(const nlohmann::json& j, SkinFlags& s) {
    ReadOptionalField(j, "skin0", s.skin0);
    ReadOptionalField(j, "skin1", s.skin1);
    ReadOptionalField(j, "skin2", s.skin2);
    ReadOptionalField(j, "skin3", s.skin3);
    ReadOptionalField(j, "skin4", s.skin4);
}

}  // namespace

void from_json(const nlohmann::json& j, AnimClip& c) {
    ReadField(j, "name", c.name);
    ReadField(j, "length", c.length);
}

void from_json(const nlohmann::json& j, AnimEffect& e) {
    ReadSkins(j, e);
    ReadOptionalField(j, "alwayPlay", e.alwayPlay);
    ReadOptionalField(j, "followBone", e.followBone);
    ReadOptionalField(j, "bone", e.bone);
    const bool hasNormal = ReadOptionalField(j, "delayNormal", e.delayNormal);
    const bool hasDelay = ReadOptionalField(j, "delay", e.delay);
    if (hasNormal && !hasDelay) e.delay = e.delayNormal;
    if (hasDelay && !hasNormal) e.delayNormal = e.delay;
    ReadOptionalField(j, "fxItems", e.fxItems);
    ReadOptionalField(j, "sounds", e.sounds);
}

void from_json(const nlohmann::json& j, AnimData& d) {
    ReadSkins(j, d);
    ReadOptionalField(j, "ignoreHit", d.ignoreHit);
    ReadOptionalField(j, "id", d.id);
    ReadOptionalField(j, "direction", d.direction);
    ReadField(j, "name", d.name);
    ReadOptionalField(j, "icon", d.icon);
    ReadField(j, "anim", d.anim);
    ReadOptionalField(j, "animEventNormal", d.animEventNormal);
    if (!ReadOptionalField(j, "animEvent", d.animEvent)) d.animEvent = d.animEventNormal;
    ReadOptionalField(j, "attackRange", d.attackRange);
    ReadOptionalField(j, "dmgPercent", d.dmgPercent);
    ReadOptionalField(j, "dmg", d.dmg);
    if (!ReadOptionalField(j, "duration", d.duration)) d.duration = d.anim.length;
    ReadOptionalField(j, "effects", d.effects);
}

void from_json(const nlohmann::json& j, AnimInfo& info) {
    ReadField(j, "id", info.id);
    ReadField(j, "animDatas", info.animDatas);
    for (auto& d : info.animDatas)
        if (d.id == AnimID::None) d.id = info.id;
}
