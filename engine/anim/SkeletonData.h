#pragma once
// Skeleton description of the skeletal runtime, in our own JSON format: bones with setup pose and
// parents (a parent comes before its children), slots with their setup attachment, skins by name,
// named events and animations with a duration, events at times and bone keyframes.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment, "" for none
};

struct SkinData {
    std::string name;
    std::unordered_map<std::string, std::string> attachments;  // slot name -> attachment name
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A key of one bone channel: rotate uses a, translate and scale use a (x) and b (y).
struct BoneKey {
    float time = 0;
    float a = 0, b = 0;
    bool stepped = false;  // hold until the next key instead of interpolating
};

struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> rotate, translate, scale;
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletalAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
    std::vector<EventKey> events;  // sorted by time
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // in file order
    std::vector<EventData> events;
    std::vector<SkeletalAnimation> animations;  // in file order

    int FindBoneIndex(const std::string& boneName) const;
    const BoneData* FindBone(const std::string& boneName) const;
    int FindSlotIndex(const std::string& slotName) const;
    const SkinData* FindSkin(const std::string& skinName) const;
    const SkeletalAnimation* FindAnimation(const std::string& animationName) const;
    const EventData* FindEvent(const std::string& eventName) const;
    std::vector<std::string> SkinNames() const;

    // Parses and checks a description; throws std::invalid_argument naming the field at fault.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j);
    // Reads a file of at most kMaxFileBytes; throws std::runtime_error naming the file and field.
    static std::shared_ptr<SkeletonData> LoadFile(const std::filesystem::path& file);
    // "Skeletons/Hero" -> the assets file of that path (Resources::FileFor), read once and
    // shared; null (and logged) when it is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& assetPath);
    static void ClearCache();

    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
};

}  // namespace engine
