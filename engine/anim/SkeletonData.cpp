#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
}

float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(where + "." + key, "must be a number");
    const float v = it->get<float>();
    if (!std::isfinite(v)) Fail(where + "." + key, "must be finite");
    return v;
}

std::string Text(const json& obj, const char* key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(where + "." + key, "is missing");
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "must be a string");
    return it->get<std::string>();
}

const json& Array(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) Fail(where + "." + key, "must be an array");
    return *it;
}

std::vector<BoneKey> Keys(const json& obj, const char* channel, bool twoValues, const std::string& where) {
    std::vector<BoneKey> keys;
    const json& arr = Array(obj, channel, where);
    const float defaultValue = std::string_view(channel) == "scale" ? 1.0f : 0.0f;
    for (size_t i = 0; i < arr.size(); ++i) {
        const std::string at = where + "." + channel + "[" + std::to_string(i) + "]";
        const json& k = arr[i];
        if (!k.is_object()) Fail(at, "must be an object");
        BoneKey key;
        key.time = Number(k, "time", 0, at);
        if (key.time < 0) Fail(at + ".time", "must not be negative");
        if (twoValues) {
            key.a = Number(k, "x", defaultValue, at);
            key.b = Number(k, "y", defaultValue, at);
        } else {
            key.a = Number(k, "angle", 0, at);
        }
        key.stepped = k.value("curve", std::string()) == "stepped";
        if (!keys.empty() && key.time < keys.back().time) Fail(at + ".time", "keys must be in time order");
        keys.push_back(key);
    }
    return keys;
}

std::mutex cacheMutex;
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}
const BoneData* SkeletonData::FindBone(const std::string& boneName) const {
    const int i = FindBoneIndex(boneName);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}
int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}
const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}
const SkeletalAnimation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}
const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    for (const auto& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    for (const auto& s : skins) out.push_back(s.name);
    return out;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const json& j) {
    if (!j.is_object()) Fail("skeleton", "must be an object");
    auto data = std::make_shared<SkeletonData>();
    data->name = Text(j, "name", "skeleton", false);

    const json& bones = Array(j, "bones", "skeleton");
    if (bones.empty()) Fail("skeleton.bones", "needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string at = "bones[" + std::to_string(i) + "]";
        const json& b = bones[i];
        if (!b.is_object()) Fail(at, "must be an object");
        BoneData bone;
        bone.index = static_cast<int>(i);
        bone.name = Text(b, "name", at, true);
        if (data->FindBone(bone.name)) Fail(at + ".name", "\"" + bone.name + "\" is used twice");
        const std::string parent = Text(b, "parent", at, false);
        if (!parent.empty()) {
            bone.parent = data->FindBoneIndex(parent);
            if (bone.parent < 0) Fail(at + ".parent", "\"" + parent + "\" is not a bone listed before it");
        } else if (i > 0) {
            Fail(at + ".parent", "only the first bone may be the root");
        }
        bone.x = Number(b, "x", 0, at);
        bone.y = Number(b, "y", 0, at);
        bone.rotation = Number(b, "rotation", 0, at);
        bone.scaleX = Number(b, "scaleX", 1, at);
        bone.scaleY = Number(b, "scaleY", 1, at);
        bone.length = Number(b, "length", 0, at);
        data->bones.push_back(std::move(bone));
    }

    const json& slots = Array(j, "slots", "skeleton");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string at = "slots[" + std::to_string(i) + "]";
        const json& s = slots[i];
        if (!s.is_object()) Fail(at, "must be an object");
        SlotData slot;
        slot.index = static_cast<int>(i);
        slot.name = Text(s, "name", at, true);
        if (data->FindSlotIndex(slot.name) >= 0) Fail(at + ".name", "\"" + slot.name + "\" is used twice");
        const std::string bone = Text(s, "bone", at, true);
        slot.bone = data->FindBoneIndex(bone);
        if (slot.bone < 0) Fail(at + ".bone", "no bone \"" + bone + "\"");
        slot.attachment = Text(s, "attachment", at, false);
        data->slots.push_back(std::move(slot));
    }

    const json& skins = Array(j, "skins", "skeleton");
    for (size_t i = 0; i < skins.size(); ++i) {
        const std::string at = "skins[" + std::to_string(i) + "]";
        const json& s = skins[i];
        if (!s.is_object()) Fail(at, "must be an object");
        SkinData skin;
        skin.name = Text(s, "name", at, true);
        if (data->FindSkin(skin.name)) Fail(at + ".name", "\"" + skin.name + "\" is used twice");
        if (auto it = s.find("attachments"); it != s.end()) {
            if (!it->is_object()) Fail(at + ".attachments", "must be an object");
            for (auto& [slotName, attachment] : it->items()) {
                if (data->FindSlotIndex(slotName) < 0)
                    Fail(at + ".attachments", "no slot \"" + slotName + "\"");
                if (!attachment.is_string()) Fail(at + ".attachments." + slotName, "must be a string");
                skin.attachments[slotName] = attachment.get<std::string>();
            }
        }
        data->skins.push_back(std::move(skin));
    }

    const json& events = Array(j, "events", "skeleton");
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = "events[" + std::to_string(i) + "]";
        const json& e = events[i];
        if (!e.is_object()) Fail(at, "must be an object");
        EventData ev;
        ev.name = Text(e, "name", at, true);
        if (data->FindEvent(ev.name)) Fail(at + ".name", "\"" + ev.name + "\" is used twice");
        ev.intValue = static_cast<int>(Number(e, "int", 0, at));
        ev.floatValue = Number(e, "float", 0, at);
        ev.stringValue = Text(e, "string", at, false);
        data->events.push_back(std::move(ev));
    }

    const json& animations = Array(j, "animations", "skeleton");
    for (size_t i = 0; i < animations.size(); ++i) {
        const std::string at = "animations[" + std::to_string(i) + "]";
        const json& a = animations[i];
        if (!a.is_object()) Fail(at, "must be an object");
        SkeletalAnimation anim;
        anim.name = Text(a, "name", at, true);
        if (data->FindAnimation(anim.name)) Fail(at + ".name", "\"" + anim.name + "\" is used twice");
        float lastKey = 0;
        if (auto it = a.find("bones"); it != a.end()) {
            if (!it->is_object()) Fail(at + ".bones", "must be an object");
            for (auto& [boneName, channels] : it->items()) {
                const std::string bt = at + ".bones." + boneName;
                BoneTimeline tl;
                tl.bone = data->FindBoneIndex(boneName);
                if (tl.bone < 0) Fail(bt, "no such bone");
                if (!channels.is_object()) Fail(bt, "must be an object");
                tl.rotate = Keys(channels, "rotate", false, bt);
                tl.translate = Keys(channels, "translate", true, bt);
                tl.scale = Keys(channels, "scale", true, bt);
                for (auto* keys : {&tl.rotate, &tl.translate, &tl.scale})
                    if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
                anim.timelines.push_back(std::move(tl));
            }
        }
        const json& evs = Array(a, "events", at);
        for (size_t k = 0; k < evs.size(); ++k) {
            const std::string et = at + ".events[" + std::to_string(k) + "]";
            const json& e = evs[k];
            if (!e.is_object()) Fail(et, "must be an object");
            EventKey key;
            key.time = Number(e, "time", 0, et);
            if (key.time < 0) Fail(et + ".time", "must not be negative");
            const std::string name = Text(e, "name", et, true);
            const EventData* def = data->FindEvent(name);
            if (!def) Fail(et + ".name", "no event \"" + name + "\" in skeleton.events");
            key.event = static_cast<int>(def - data->events.data());
            key.intValue = static_cast<int>(Number(e, "int", static_cast<float>(def->intValue), et));
            key.floatValue = Number(e, "float", def->floatValue, et);
            key.stringValue = e.contains("string") ? Text(e, "string", et, false) : def->stringValue;
            lastKey = std::max(lastKey, key.time);
            anim.events.push_back(std::move(key));
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        anim.duration = std::max(Number(a, "duration", 0, at), lastKey);
        data->animations.push_back(std::move(anim));
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot be read (" + ec.message() + ")");
    if (size > kMaxFileBytes)
        throw std::runtime_error(file.string() + ": larger than the limit for skeletons");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        auto data = FromJson(json::parse(text.str()));
        if (data->name.empty()) data->name = file.stem().string();
        return data;
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& assetPath) {
    // Asset paths are plain relative names; anything climbing out of the assets folder is refused.
    const std::filesystem::path rel(assetPath);
    if (assetPath.empty() || rel.is_absolute() ||
        std::any_of(rel.begin(), rel.end(), [](const std::filesystem::path& p) { return p == ".."; })) {
        Debug::LogError("Skeleton \"" + assetPath + "\": not a relative asset path");
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    if (auto it = Cache().find(assetPath); it != Cache().end()) return it->second;
    try {
        std::shared_ptr<const SkeletonData> data = LoadFile(Resources::FileFor(assetPath));
        Cache()[assetPath] = data;
        return data;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Skeleton load failed: ") + e.what());
        return nullptr;
    }
}

void SkeletonData::ClearCache() {
    std::lock_guard lock(cacheMutex);
    Cache().clear();
}

}  // namespace engine
