#pragma once
// The small enumerations of unit data: animation kinds, named bones and attack directions.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

enum class AnimID : std::int32_t {
    Idle = 0,
    Attack = 1,
    Die = 2,
    Run = 3,
    Hit = 4,
    Skill = 5,
    Ultimate = 6,
    XuatHien = 7,  // appear
    BienMat = 8,   // disappear
    Walk = 9,
    Victory = 10,
    SongLai = 11,  // revive
    UI = 12,
    None = 1000,
};

enum class BoneID : std::int32_t {
    TayTrai = 0,   // left hand
    TayPhai = 1,   // right hand
    ChanTrai = 2,  // left foot
    ChanPhai = 3,  // right foot
    Bung = 4,      // belly
};

enum class AnimDirection : std::int32_t {
    Len = 0,    // up
    Xuong = 1,  // down
};

std::string AnimIDName(AnimID id);

void from_json(const nlohmann::json& j, AnimID& v);
void from_json(const nlohmann::json& j, BoneID& v);
void from_json(const nlohmann::json& j, AnimDirection& v);
void to_json(nlohmann::json& j, AnimID v);
