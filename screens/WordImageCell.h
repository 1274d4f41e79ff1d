#pragma once
// One picture in a collection entry: the hero's icon, in full colour once the hero is unlocked and
// dark while it is locked.
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "framework/Item.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class WordImageCell : public Zarnet::Item {
public:
    static constexpr float kSize = 250.0f;

    engine::Ref<engine::Image> icon;
    engine::Color white = engine::Color::white();
    engine::Color black{0.08f, 0.08f, 0.1f, 1.0f};

    void SetData(ItemID heroId);

    // The pooled cell's template (ItemID wordImageCell).
    static engine::GameObject* CreateTemplate();
};
