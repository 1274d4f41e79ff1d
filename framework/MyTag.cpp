/*
 * Looks up engine tag names by id in a table built on the first call and shared afterwards.
 */
#include "framework/MyTag.h"

const std::map<TagID, std::string>& MyTag::tagDic() {
    static const std::map<TagID, std::string> table{
        {TagID::Player, "Player"}, {TagID::Enemy, "Enemy"},     {TagID::Food, "Food"},
        {TagID::Bullet, "Bullet"}, {TagID::Default, "Default"}, {TagID::Untagged, "Untagged"},
        {TagID::Pet, "Pet"},
    };
    return table;
}

std::string MyTag::Get(TagID id) {
    const auto& table = tagDic();
    // Uses find because operator[] would insert missing ids and does not compile on a const map.
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}
