#pragma once
// Emission of the pooled item with an identifier, as effects, swing effects and visuals need it.
#include "framework/ItemID.h"

namespace Zarnet {
class Item;
}

// The item of the first template carrying `id`, or null when no template does (or for None): the
// content manager's own fallback would emit an unrelated template.
Zarnet::Item* EmitItem(ItemID id);
