#pragma once
// Groups of item identifiers and the questions the game asks about one: its kind, whether two
// units of it merge, and into what.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ItemID.h"

class ItemType {
public:
    // Groups in ascending order of number, built once on first use.
    static const std::vector<ItemID>& khungLongs();        // monsters 300..309
    static const std::vector<ItemID>& characters();        // 200..209
    static const std::vector<ItemID>& maps();              // Map_1
    static const std::vector<ItemID>& heros();             // empty: no identifier is a "hero" here
    static const std::vector<ItemID>& ranges();            // I..W, 601..610
    static const std::vector<ItemID>& meeles();            // A..P, 501..511
    static const std::vector<ItemID>& collectionSkills();  // CAB, GUN, ICE, BALL
    static const std::vector<ItemID>& listHitFx();         // Attack_fx_1..3
    static const std::vector<ItemID>& listFxFireWorks();   // fireworks_fx1..5
    static const std::vector<ItemID>& listBosses();        // Boss_meo_1..3
    static constexpr ItemID defaultHero = ItemID::A;

    static bool IsMeele(ItemID id);
    static bool IsRange(ItemID id);
    static bool IsBoss(ItemID id);
    static bool IsHero(ItemID id);

    // By the level database's merge orders. A hero missing from its line's order does not merge:
    // it has no place to advance from.
    static bool CanMerge(ItemID id);
    static ItemID NextMerge(ItemID id);

    // "#RRGGBB" of the colour's channels in 0..1; alpha is ignored.
    static std::string ToRGBHex(float r, float g, float b);
    template <class Color>
    static std::string ToRGBHex(const Color& color) {
        return ToRGBHex(color.r, color.g, color.b);
    }
    // Clamped to 0..1, times 255, truncated; NaN reads as 0.
    static std::uint8_t ToByte(float f);
};
