#pragma once
// A pooled visual effect: the effects of animation entries, the hit effects of shots and the charge
// of a beam. It may play one of its sounds each time it is emitted.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/Item.h"

namespace engine {
class SortingGroup;
}

class FxItem : public Zarnet::Item {
public:
    engine::SortingGroup* sortingGroup = nullptr;
    std::vector<engine::AudioClipPtr> clips;

    // The editor step of an effect template: its sorting group, and no missing clips.
    void PrepareTemplate();
    void Initialize() override;
    bool WantsUpdates() const override { return false; }
};
