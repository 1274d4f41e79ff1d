#pragma once
// Emission of a projectile of an expected kind by identifier.
#include <string>
#include <typeinfo>

#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Item.h"
#include "units/EmitItem.h"

// The projectile of the first template carrying `id`, when it is a T; null for None, an unknown id
// or a template of another kind (that item goes straight back to its pool: nobody would launch it).
template <class T>
T* EmitShot(ItemID id) {
    Zarnet::Item* item = EmitItem(id);
    if (!item) return nullptr;
    if (T* shot = item->GetComponent<T>()) return shot;
    engine::Debug::LogWarning("The template of " + ItemIDName(id) + " is not a " + typeid(T).name());
    item->Kill();
    return nullptr;
}
