#pragma once
// Object tags by id.
#include <map>
#include <string>

#include "framework/EnumValues.h"

enum class TagID : int {
    Player = 0,
    Enemy = 1,
    Food = 2,
    Bullet = 3,
    Default = 4,
    Untagged = 5,
    Pet = 6,
};

template <>
struct EnumValueList<TagID> {
    static constexpr std::array values{TagID::Player,  TagID::Enemy,    TagID::Food, TagID::Bullet,
                                       TagID::Default, TagID::Untagged, TagID::Pet};
};

class MyTag {
public:
    // The engine's tag of each id; empty for a value outside the table.
    static const std::map<TagID, std::string>& tagDic();
    static std::string Get(TagID id);
};
