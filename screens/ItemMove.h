#pragma once
// One flying reward icon of the fly effect: a pooled live object with an image.
#include "engine/core/Ref.h"
#include "framework/ILiveContentPoolable.h"
#include "framework/ItemID.h"

namespace engine {
class Image;
}  // namespace engine

class ItemMove : public ILiveContentPoolable {
public:
    engine::Ref<engine::Image> icon;

    // The icon shows the item's main image.
    void SetData(ItemID itemID);
};
