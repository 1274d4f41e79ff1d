/*
 * Puts a cell taken from a pool back to a neutral local placement at the end of its siblings.
 */
#include "engine/ui/PooledCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PooledCell::OnSpawned() {
    ResetForList();
}

void PooledCell::ResetForList() {
    Transform* t = transform();
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The quaternion lists w first, so this is the identity.
    t->SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetAsLastSibling();
}

RectTransform* PooledCell::rectTransform() const {
    return RectTransform::Of(transform());
}

}  // namespace engine
