/*
 * Builds an animated interface figure from a hero's unit data: look up the data, create the
 * object, initialize the skeleton, then apply skin, pose and animation in that order. Missing data
 * ends the call before any object is created, while missing skins or animations still yield a
 * graphic.
 */
#include "units/SpineGraphicUtils.h"

#include <algorithm>
#include <vector>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/CollectionUtil.h"
#include "units/UnitSkeleton.h"

engine::SkeletonGraphic* SpineGraphicUtils::Spawn(ItemID heroID, int skinIdx, AnimID animID, int /*animIdx*/,
                                                  engine::Transform* parent) {
    const CharacterData* data = CharacterDataManager::Instance().Get(heroID);
    if (!data) {
        engine::Debug::LogError("SpineGraphicUtils: no unit data for " + ItemIDName(heroID));
        return nullptr;
    }
    const SpineData& spine = data->uiSpineData;
    auto* go = engine::GameObject::Create(ItemIDName(heroID), parent);
    auto* graphic = go->AddComponent<engine::SkeletonGraphic>();
    graphic->raycastTarget = false;
    graphic->unscaledTime = true;
    graphic->material = spine.skeletonMaterial;
    graphic->Initialize(UnitSkeleton::For(*data, spine), true);
    if (!spine.skins.empty()) {
        const int last = static_cast<int>(spine.skins.size()) - 1;
        // With three skins, index 7 becomes 2 and -1 becomes 0.
        graphic->SetSkin(spine.skins[static_cast<size_t>(std::clamp(skinIdx, 0, last))]);
    }
    // Slots take their attachments from the skin just set, so this has to come after SetSkin.
    if (engine::Skeleton* skeleton = graphic->skeleton()) skeleton->SetSlotsToSetupPose();
    if (const AnimInfo* info = data->GetAnimInfo(animID); info && graphic->animationState()) {
        std::vector<const AnimData*> variants;
        for (const AnimData& d : info->animDatas) variants.push_back(&d);
        // The variants point into the hero's data rather than copying it; without a chosen one, no
        // animation is set.
        if (const AnimData* chosen = CollectionUtil::GetRandom(variants))
            graphic->animationState()->SetAnimation(0, chosen->anim.name, true);
    }
    return graphic;
}
