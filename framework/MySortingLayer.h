#pragma once
// Putting a renderer, or a sorting group, on the sorting layer named for a SortingLayerID with an
// order within that layer (units, skill objects and the dragged hero use the orders of
// MySortingLayer).
#include "framework/SortingLayer.h"

namespace engine {
class Renderer;
class SortingGroup;
}  // namespace engine

// A null target logs an error and changes nothing; an id outside the table lands on "Default".
void SetSortingLayer(engine::Renderer* r, SortingLayerID layerID, int order);
void SetSortingLayer(engine::SortingGroup* group, SortingLayerID layerID, int order);
