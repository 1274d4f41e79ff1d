/*
 * Turns the sorted batches into frame items. Graphics append to one reused buffer, and Submit
 * stamps each item with the view and sort keys of its canvas before moving it into the frame.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

void UiRenderer::Submit(RenderFrame& frame) {
    // Comes first because the graphics compute their items from the canvases' current layout.
    Canvas::ForceUpdateCanvases();
    std::vector<DrawItem> items;
    for (const UiBatch& batch : CollectUiBatches()) {
        const int view = batch.camera ? frame.ViewOf(batch.camera) : DrawItem::kOverlay;
        // Without this skip, the items of a camera missing from the frame would be taken for
        // overlay items and cover everything.
        if (batch.camera && view == DrawItem::kOverlay) continue;  // its camera draws nothing this frame
        const Canvas* canvas = batch.canvas;
        // One path level per canvas; the group keeps a canvas's items together.
        const int layerValue = batch.camera ? SortingLayer::GetLayerValueFromID(canvas->sortingLayerID()) : 0;
        const std::vector<SortLevel> path = {
            {layerValue, canvas->sortingOrder(), canvas->creationIndex() + 1}};
        uint64_t sequence = 0;
        for (const UiEntry& entry : batch.entries) {
            const Graphic* g = entry.graphic;
            items.clear();
            g->AppendDrawItems(UiDrawContext{batch.camera, entry.group.alpha}, items);
            for (DrawItem& item : items) {
                if (item.color.a <= 0.0f) continue;
                item.view = view;
                item.screenSpace = true;
                item.sortingLayerID = canvas->sortingLayerID();
                item.sortingOrder = canvas->sortingOrder();
                item.sortPath = path;
                // Counts graphics, not items: the items of one graphic share a number, and the
                // count restarts for each canvas.
                item.sequence = sequence;
                item.sourceInstanceId = g->GetInstanceID();
                item.sourceName = g->gameObject()->name();
                frame.Add(std::move(item));
            }
            ++sequence;
        }
    }
}

}  // namespace engine
