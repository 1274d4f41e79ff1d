#pragma once
// The map of a bonus level: the same board as a normal level, filled at once with both sides of the
// bonus formation. Its key unit kind (the formation's boss, or else its hardest hitter) is drawn at
// double size.
#include <vector>

#include "data/GridCreator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"

class MainCharacter;
class Slot;

class LevelBonusPrefab : public engine::Component {
public:
    int level = 0;
    std::vector<engine::Ref<Slot>> allSlots;

    void SpawnDoiHinh(const LevelBonusData& levelBonusData);
    MainCharacter* SpawnContent(ItemID id, int2 pos, float scale);
    // Both sides, column by column.
    void SaveDoiHinhAllSide(LevelBonusDoiHinh& doiHinh) const;

    // The first boss of the formation, else its kind of highest base attack (first of equals).
    static ItemID KeyKind(const LevelBonusDoiHinh& doiHinh);
};
