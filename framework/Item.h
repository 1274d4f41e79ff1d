#pragma once
// The pooled live object with an item identifier: bullets, effects, cells, floating texts...
#include "framework/ILiveContentPoolable.h"
#include "framework/ItemID.h"

namespace Zarnet {

class Item : public ILiveContentPoolable {
public:
    ItemID id = ItemID::None;  // how ContentPoolable::Emit(id) finds the template
};

}  // namespace Zarnet
