/*
 * Finds a unit's skeleton in up to three steps: the shared cache, then a file for the asset name,
 * then a description that Describe writes as JSON and FromJson reads. The cache is one map under
 * one lock, keyed by asset name. Describe makes the slots along with the bones and the skins from
 * the slots, so each skin has an attachment for every slot.
 */
#include "units/UnitSkeleton.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

using nlohmann::json;

// Where the usual bones sit in the setup pose (skeleton units, feet on the ground).
struct BonePlace {
    const char* name;
    float x, y;
};
constexpr BonePlace kPlaces[] = {{"body", 0.0f, 0.6f},   {"head", 0.0f, 1.2f},    {"hand_l", -0.4f, 0.7f},
                                 {"hand_r", 0.4f, 0.7f}, {"foot_l", -0.2f, 0.0f}, {"foot_r", 0.2f, 0.0f},
                                 {"weapon", 0.6f, 0.8f}};

// A bone not listed in kPlaces gets no x or y. An empty parent is how the root is asked for: its
// entry then has no parent at all.
json Bone(const std::string& name, const std::string& parent) {
    json b{{"name", name}};
    if (!parent.empty()) b["parent"] = parent;
    for (const BonePlace& p : kPlaces) {
        if (name == p.name) {
            b["x"] = p.x;
            b["y"] = p.y;
        }
    }
    return b;
}

bool Hits(AnimID id) {
    return id == AnimID::Attack || id == AnimID::Skill || id == AnimID::Ultimate;
}

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const engine::SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::SkeletonData>> cache;
    return cache;
}

}  // namespace

json UnitSkeleton::Describe(const CharacterData& data, const SpineData& spine) {
    json j{{"name", spine.dataAsset.empty() ? data.characterName : spine.dataAsset}};
    std::vector<std::string> bones = spine.AllBones;
    // The other bones all hang from root, so it must be there and come first. A root further down
    // the list is dropped as a duplicate below: body, root becomes root, body.
    if (bones.empty() || bones.front() != "root") bones.insert(bones.begin(), "root");
    json bonesJson = json::array();
    json slots = json::array();
    std::set<std::string> seen;
    for (const std::string& name : bones) {
        if (!seen.insert(name).second) continue;
        bonesJson.push_back(Bone(name, name == "root" ? "" : "root"));
        if (name != "root") slots.push_back({{"name", name}, {"bone", name}, {"attachment", name}});
    }
    j["bones"] = bonesJson;
    j["slots"] = slots;
    json skins = json::array();
    std::set<std::string> skinNames;
    for (const std::string& skin : spine.skins) {
        if (!skinNames.insert(skin).second) continue;
        json attachments = json::object();
        for (const json& s : slots)
            attachments[s["name"].get<std::string>()] = skin + "/" + s["name"].get<std::string>();
        skins.push_back({{"name", skin}, {"attachments", attachments}});
    }
    j["skins"] = skins;
    j["events"] = json::array({json{{"name", "hit"}}});
    json animations = json::array();
    std::set<std::string> clips;
    for (const AnimInfo& info : data.animInfos) {
        for (const AnimData& d : info.animDatas) {
            // A clip named by several entries is described once; the first entry to name it
            // settles its length and its hit event.
            if (d.anim.name.empty() || !clips.insert(d.anim.name).second) continue;
            // A negative length counts as zero, which puts all three sway keys at time 0.
            const float length = std::max(d.anim.length, 0.0f);
            // A small sway of the body, so a playing clip shows.
            json a{{"name", d.anim.name},
                   {"duration", length},
                   {"bones",
                    {{"root",
                      {{"rotate", json::array({{{"time", 0.0f}, {"angle", 0.0f}},
                                               {{"time", length / 2}, {"angle", 4.0f}},
                                               {{"time", length}, {"angle", 0.0f}}})}}}}}};
            // The event time is on the same scale as length, not a fraction of it: with length
            // 1.0, a value of 0.4 gives a hit at 0.4, while 1.2 or a negative value gives none.
            if (Hits(info.id) && d.animEventNormal >= 0 && d.animEventNormal <= length)
                a["events"] = json::array({json{{"name", "hit"}, {"time", d.animEventNormal}}});
            animations.push_back(std::move(a));
        }
    }
    j["animations"] = animations;
    return j;
}

std::shared_ptr<const engine::SkeletonData> UnitSkeleton::For(const CharacterData& data,
                                                              const SpineData& spine) {
    // Without an asset name there is nothing to share it under.
    const std::string& key = spine.dataAsset;
    if (!key.empty()) {
        std::lock_guard lock(cacheMutex);
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    std::shared_ptr<const engine::SkeletonData> skeleton;
    std::error_code ec;
    // With an error code passed in, a file check that fails reads as no file instead of throwing,
    // and the described skeleton is used.
    if (!spine.dataAsset.empty() &&
        std::filesystem::exists(engine::Resources::FileFor(spine.dataAsset), ec)) {
        skeleton = engine::SkeletonData::Load(spine.dataAsset);
    } else {
        try {
            skeleton = engine::SkeletonData::FromJson(Describe(data, spine));
        } catch (const std::exception& e) {
            engine::Debug::LogError("Skeleton of " + data.characterName + ": " + e.what());
        }
    }
    if (key.empty()) return skeleton;
    std::lock_guard lock(cacheMutex);
    // The lock is not held while building, so two threads may build the same key; emplace keeps
    // the first and both return it. A null result is stored too, so a failure is not retried until
    // ClearCache.
    return Cache().emplace(key, skeleton).first->second;
}

void UnitSkeleton::ClearCache() {
    std::lock_guard lock(cacheMutex);
    // Skeletons already handed out live on through their shared pointers.
    Cache().clear();
}
