/*
 * Plays one random sound at each emission; the template step removes null clips beforehand, so the
 * choice cannot land on one.
 */
#include "units/overlays/FxItem.h"

#include "engine/render/SortingGroup.h"
#include "framework/AudioAssistant.h"
#include "framework/CollectionUtil.h"

void FxItem::PrepareTemplate() {
    sortingGroup = GetComponent<engine::SortingGroup>();
    std::erase_if(clips, [](const engine::AudioClipPtr& c) { return !c; });
}

void FxItem::Initialize() {
    Item::Initialize();
    if (!clips.empty()) AudioAssistant::PlaySound(CollectionUtil::GetRandom(clips));
}
