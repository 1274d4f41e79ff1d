#include "board/LevelBonusPrefab.h"

#include "data/CharacterDataManager.h"
#include "data/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Content.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitTemplate.h"

ItemID LevelBonusPrefab::KeyKind(const LevelBonusDoiHinh& doiHinh) {
    for (ItemID id : doiHinh.quanIDs)
        if (ItemType::IsBoss(id)) return id;
    ItemID best = ItemID::None;
    int bestAtk = 0;
    for (ItemID id : doiHinh.quanIDs) {
        const CharacterData* d = CharacterDataManager::Instance().Get(id);
        const int atk = d ? d->baseAtk : 0;
        if (best == ItemID::None || atk > bestAtk) {
            best = id;
            bestAtk = atk;
        }
    }
    return best;
}

void LevelBonusPrefab::SpawnDoiHinh(const LevelBonusData& data) {
    const LevelBonusDoiHinh& f = data.levelBonusDoiHinh;
    const ItemID key = KeyKind(f);
    for (size_t i = 0; i < f.quanIDs.size() && i < f.quanSlots.size(); ++i)
        SpawnContent(f.quanIDs[i], f.quanSlots[i], f.quanIDs[i] == key ? 2.0f : 1.0f);
}

MainCharacter* LevelBonusPrefab::SpawnContent(ItemID id, int2 pos, float scale) {
    Slot* cell = nullptr;
    for (const auto& s : allSlots)
        if (Slot* c = s.get(); c && c->position() == pos) {
            cell = c;
            break;
        }
    if (!cell) return nullptr;
    auto* unit = Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(id));
    if (!unit) return nullptr;
    cell->SetContent(unit);
    unit->Setup(id, AnimID::Idle);
    const glm::vec3 s = unit->transform()->localScale();
    unit->transform()->SetLocalScale(glm::vec3(scale, scale, s.z));
    return unit;
}

void LevelBonusPrefab::SaveDoiHinhAllSide(LevelBonusDoiHinh& doiHinh) const {
    doiHinh.quanIDs.clear();
    doiHinh.quanSlots.clear();
    for (const auto& s : allSlots) {
        const Slot* cell = s.get();
        if (!cell || !cell->content()) continue;
        doiHinh.quanIDs.push_back(cell->content()->id);
        doiHinh.quanSlots.push_back(cell->position());
    }
}
