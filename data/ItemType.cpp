/*
 * Sorts item identifiers into groups by number range and answers kind and merge questions from
 * them. Where filters the named identifiers into a group, which its accessor keeps in a local
 * static, and the Is tests search that list. NextMerge uses those tests to pick a hero line, then
 * steps along that line's order in GridCreator. The colour helpers at the end stand apart from the
 * groups.
 */
#include "data/ItemType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

#include "data/GridCreator.h"
#include "data/ItemIDNames.h"

namespace {

int N(ItemID id) {
    return static_cast<int>(id);
}

// The result keeps the ascending order of AllItemIDs, which the binary search in Contains depends
// on. Numbers inside a range that no identifier names never get in, as only named values are
// tried.
std::vector<ItemID> Where(const std::function<bool(int)>& test) {
    std::vector<ItemID> out;
    for (ItemID id : AllItemIDs())
        if (test(N(id))) out.push_back(id);
    return out;
}

bool Contains(const std::vector<ItemID>& sorted, ItemID id) {
    return std::binary_search(sorted.begin(), sorted.end(), id,
                              [](ItemID a, ItemID b) { return N(a) < N(b); });
}

// The entry after id in order; None when id is last or not listed.
ItemID After(const std::vector<ItemID>& order, ItemID id) {
    // A linear search, since a merge order follows strength and need not ascend by number. If an
    // id is listed twice, its first place counts.
    auto it = std::find(order.begin(), order.end(), id);
    // Tested before stepping, because advancing past end() is undefined. With the order A, B, C,
    // the id B gives C, while C gives None.
    if (it == order.end() || std::next(it) == order.end()) return ItemID::None;
    return *std::next(it);
}

}  // namespace

const std::vector<ItemID>& ItemType::khungLongs() {
    static const auto v = Where([](int n) { return n >= 300 && n < 310; });
    return v;
}
const std::vector<ItemID>& ItemType::characters() {
    static const auto v = Where([](int n) { return n >= 200 && n < 210; });
    return v;
}
const std::vector<ItemID>& ItemType::maps() {
    static const auto v = Where([](int n) { return n == N(ItemID::Map_1); });
    return v;
}
const std::vector<ItemID>& ItemType::heros() {
    static const std::vector<ItemID> v;
    return v;
}
const std::vector<ItemID>& ItemType::ranges() {
    // Both bounds are exclusive, so Enemy_Cung and Range_End themselves stay out of the group.
    static const auto v = Where([](int n) { return n > N(ItemID::Enemy_Cung) && n < N(ItemID::Range_End); });
    return v;
}
const std::vector<ItemID>& ItemType::meeles() {
    static const auto v = Where([](int n) { return n > N(ItemID::Kabuto) && n < N(ItemID::Melee_End); });
    return v;
}
const std::vector<ItemID>& ItemType::collectionSkills() {
    static const auto v =
        Where([](int n) { return n >= N(ItemID::CAB) && n < N(ItemID::Collection_Skill_End); });
    return v;
}
const std::vector<ItemID>& ItemType::listHitFx() {
    static const auto v =
        Where([](int n) { return n >= N(ItemID::Attack_fx_1) && n <= N(ItemID::Attack_fx_3); });
    return v;
}
const std::vector<ItemID>& ItemType::listFxFireWorks() {
    static const auto v =
        Where([](int n) { return n >= N(ItemID::fireworks_fx1) && n <= N(ItemID::fireworks_fx5); });
    return v;
}
const std::vector<ItemID>& ItemType::listBosses() {
    // The lower bound belongs to the group, the upper one does not.
    static const auto v = Where([](int n) { return n >= N(ItemID::Boss_meo_1) && n < N(ItemID::Boss_end); });
    return v;
}

bool ItemType::IsMeele(ItemID id) {
    return Contains(meeles(), id);
}
bool ItemType::IsRange(ItemID id) {
    return Contains(ranges(), id);
}
bool ItemType::IsBoss(ItemID id) {
    return Contains(listBosses(), id);
}
bool ItemType::IsHero(ItemID id) {
    return Contains(heros(), id);
}

bool ItemType::CanMerge(ItemID id) {
    // False for the last hero of a line as well as for an id outside both lines.
    return NextMerge(id) != ItemID::None;
}

ItemID ItemType::NextMerge(ItemID id) {
    if (IsMeele(id)) return After(GridCreator::Instance().meelesMergeOrder, id);
    if (IsRange(id)) return After(GridCreator::Instance().rangesMergeOrder, id);
    return ItemID::None;
}

std::uint8_t ItemType::ToByte(float f) {
    // std::clamp lets NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(f)) return 0;
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f);
}

std::string ItemType::ToRGBHex(float r, float g, float b) {
    // The hash, six digits and the terminator fill the 8 bytes exactly. The channels 1, 0.5 and 0
    // give "#FF7F00", since 127.5 truncates to 127.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    return text;
}
