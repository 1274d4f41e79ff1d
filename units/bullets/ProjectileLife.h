#pragma once
// What every projectile kind shares about its life and its end: a live time for the kinds that
// never end by themselves, and the effect left where a shot lands.
#include <glm/vec3.hpp>

#include "framework/ItemID.h"

class ILiveContentPoolable;
namespace Zarnet {
class Item;
}

// Seconds a projectile lives when its template gives it no live time.
inline constexpr float kDefaultProjectileLiveTime = 5.0f;

// Makes sure the item kills itself in the end: a template without a live time gets the default,
// so nothing that misses flies for ever.
void EnsureLiveTime(ILiveContentPoolable& projectile);

// The effect of a shot landing at `position`. With replaceNone, a shooter without a hit effect
// gets one of the two default ones (even chance); otherwise None shows nothing.
Zarnet::Item* EmitDestroyEffect(ItemID effect, const glm::vec3& position, bool replaceNone);
