/*
 * Sets the sorting layer name and the order on a renderer or a sorting group through one shared
 * template, so both kinds get the same null check.
 */
#include "framework/MySortingLayer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"

namespace {

template <class T>
void Apply(T* target, SortingLayerID layerID, int order) {
    if (!target) {
        engine::Debug::LogError("SetSortingLayer: no renderer");
        return;
    }
    target->SetSortingLayerName(MySortingLayer::Get(layerID));
    target->SetSortingOrder(order);
}

}  // namespace

void SetSortingLayer(engine::Renderer* r, SortingLayerID layerID, int order) {
    Apply(r, layerID, order);
}

void SetSortingLayer(engine::SortingGroup* group, SortingLayerID layerID, int order) {
    Apply(group, layerID, order);
}

// The leading :: in the body picks the free function; a plain call would find this member first
// and recurse without end.
void MySortingLayer::SetSortingLayer(engine::Renderer* r, SortingLayerID layerID, int order) {
    ::SetSortingLayer(r, layerID, order);
}

void MySortingLayer::SetSortingLayer(engine::SortingGroup* group, SortingLayerID layerID, int order) {
    ::SetSortingLayer(group, layerID, order);
}
