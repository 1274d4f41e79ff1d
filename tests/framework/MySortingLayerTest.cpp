/*
 * Checks that SetSortingLayer puts a renderer or a sorting group on the layer named by an id, with
 * the given order, and how it handles a missing renderer and an unknown id.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MySortingLayer.h"
#include "tests/engine/core/EngineFixture.h"

class MySortingLayerTest : public EngineTest {};

TEST_F(MySortingLayerTest, PutsRenderersAndGroupsOnTheNamedLayer) {
    auto* go = engine::GameObject::Create("unit");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // Renderer and group sit on one object, yet each must keep its own layer and order.
    auto* g = go->AddComponent<engine::SortingGroup>();
    const struct {
        SortingLayerID id;
        int order;
        const char* name;
    } cases[] = {
        {SortingLayerID::Character, 150 - 3, "Character"},
        {SortingLayerID::Foreground, MySortingLayer::ForegroundEffectOrder, "Foreground"},
        {SortingLayerID::Background, -2, "Background"},
        {SortingLayerID::UI, 1000, "UI"},
    };
    for (const auto& c : cases) {
        SetSortingLayer(r, c.id, c.order);
        // One higher than the renderer's order, so a call that wrote to the wrong component would
        // be noticed.
        SetSortingLayer(g, c.id, c.order + 1);
        EXPECT_EQ(r->sortingLayerName(), c.name);
        EXPECT_EQ(r->sortingOrder(), c.order);
        EXPECT_EQ(g->sortingLayerName(), c.name);
        EXPECT_EQ(g->sortingOrder(), c.order + 1);
    }
}

TEST_F(MySortingLayerTest, MissingRendererIsReportedAndUnknownIdFallsToDefault) {
    engine::LogCapture log;
    // The cast picks the renderer overload, which a bare nullptr would not do. The call logs and
    // returns.
    SetSortingLayer(static_cast<engine::Renderer*>(nullptr), SortingLayerID::Character, 10);
    EXPECT_TRUE(log.Contains("no renderer"));

    auto* r = engine::GameObject::Create("x")->AddComponent<engine::SpriteRenderer>();
    // Only the layer falls back; the order 5 is still applied.
    SetSortingLayer(r, static_cast<SortingLayerID>(9), 5);
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(r->sortingOrder(), 5);
}
