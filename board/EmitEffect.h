#pragma once
// Effects of the board (merge flashes, can-merge hints, backgrounds) come from their templates only
// when one carries the id: a scene without that template shows nothing rather than some other item.
#include <glm/vec3.hpp>

#include "framework/ItemID.h"

namespace Zarnet {
class Item;
}

Zarnet::Item* EmitEffect(ItemID id, const glm::vec3& position);
