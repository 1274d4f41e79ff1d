#include "data/AnimTypes.h"

#include "data/EnumNames.h"

namespace {

constexpr std::array kAnimIDs = std::to_array<EnumName<AnimID>>({
    {AnimID::Idle, "Idle"},
    {AnimID::Attack, "Attack"},
    {AnimID::Die, "Die"},
    {AnimID::Run, "Run"},
    {AnimID::Hit, "Hit"},
    {AnimID::Skill, "Skill"},
    {AnimID::Ultimate, "Ultimate"},
    {AnimID::XuatHien, "XuatHien"},
    {AnimID::BienMat, "BienMat"},
    {AnimID::Walk, "Walk"},
    {AnimID::Victory, "Victory"},
    {AnimID::SongLai, "SongLai"},
    {AnimID::UI, "UI"},
    {AnimID::None, "None"},
});

constexpr std::array kBoneIDs = std::to_array<EnumName<BoneID>>({
    {BoneID::TayTrai, "TayTrai"},
    {BoneID::TayPhai, "TayPhai"},
    {BoneID::ChanTrai, "ChanTrai"},
    {BoneID::ChanPhai, "ChanPhai"},
    {BoneID::Bung, "Bung"},
});

constexpr std::array kDirections = std::to_array<EnumName<AnimDirection>>({
    {AnimDirection::Len, "Len"},
    {AnimDirection::Xuong, "Xuong"},
});

}  // namespace

std::string AnimIDName(AnimID id) {
    if (auto name = FindEnumName(kAnimIDs, id)) return std::string(*name);
    return std::to_string(static_cast<int>(id));
}

void from_json(const nlohmann::json& j, AnimID& v) {
    v = ReadEnumName(j, kAnimIDs, "AnimID");
}
void from_json(const nlohmann::json& j, BoneID& v) {
    v = ReadEnumName(j, kBoneIDs, "BoneID");
}
void from_json(const nlohmann::json& j, AnimDirection& v) {
    v = ReadEnumName(j, kDirections, "AnimDirection");
}
void to_json(nlohmann::json& j, AnimID v) {
    j = AnimIDName(v);
}
