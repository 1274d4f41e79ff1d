/*
 * Checks what is drawn and in which order. Apart from the layer table test, each test builds a
 * small scene, runs a frame and reads what reached a NullRenderBackend, which keeps the last
 * frame's items. Items sort by layer, then order, then creation; an enabled sorting group takes
 * one place among the outside items and sorts its children within it. Cameras split a frame into
 * views, drawn by depth, and overlay items follow the world. Names are compared through
 * sourceName, which for renderers is the name of the game object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

class DrawOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture keeps its own pointer to the backend, because the tests read the recorded
        // frames from it after RenderSystem has drawn into it.
        backend_ = std::make_shared<NullRenderBackend>();
        RenderSystem::SetBackend(backend_);
        SpriteLibrary::Register("dot", 100, 100);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Gives the scene a tagged camera; the tests find it again through Camera::main.
        cam->AddComponent<Camera>();
    }
    void TearDown() override {
        // The backend is detached before the base fixture tears the engine down.
        RenderSystem::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // Creates an object with a sprite renderer that shows "dot", which SetUp registered. Without a
    // parent the object stands at the root; with one it can fall under that parent's sorting
    // group.
    static SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order,
                                  Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite("dot");
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }

    // Runs one frame first, so the list shows the scene as it is now and not as it was at an
    // earlier frame.
    std::vector<std::string> Drawn() {
        Frames(1);
        return backend_->lastFrameNames();
    }

    std::shared_ptr<NullRenderBackend> backend_;
};

TEST(SortingLayerTest, LayersDrawInTheProjectOrder) {
    const char* names[] = {"Background", "Default", "Character", "Foreground", "UI"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(names[i]), i) << names[i];
        EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID(names[i])), names[i]);
    }
    EXPECT_EQ(SortingLayer::NameToID("Nope"), SortingLayer::kInvalidID);
    // An unknown name sorts as Default although its ID is invalid, so a mistyped layer still has a
    // place in the order.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), SortingLayer::GetLayerValueFromName("Default"));
}

// The layer outweighs the order: bg comes first despite order 100 and ui last despite -5. Within
// Character, the two at order 10 tie and keep the order they were created in, ahead of charFront
// at 20.
TEST_F(DrawOrderTest, LayerThenOrderThenCreation) {
    Sprite("ui", "UI", -5);
    Sprite("charFront", "Character", 20);
    Sprite("bg", "Background", 100);
    Sprite("charBackA", "Character", 10);
    Sprite("charBackB", "Character", 10);
    Sprite("fg", "Foreground", 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bg", "charBackA", "charBackB", "charFront", "fg", "ui"}));

    // The order is re-read every frame.
    GameObject::Create("x");  // unrelated objects change nothing
    Renderer* front = Sprite("late", "Character", 0);
    // Changed after creation but before the next frame, so 15 is the value that counts and "late"
    // lands between 10 and 20.
    front->SetSortingOrder(15);
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"bg", "charBackA", "charBackB", "late", "charFront", "fg", "ui"}));
}

TEST_F(DrawOrderTest, SortingGroupKeepsItsChildrenTogether) {
    // A group at Character 15 holds a child at order 100 and one at -100: both land between the
    // outside renderers at 10 and 20, ordered among themselves by their own orders.
    auto* groupGo = GameObject::Create("group");
    auto* group = groupGo->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Character");
    group->SetSortingOrder(15);
    Sprite("in100", "Character", 100, groupGo->transform());
    // Inside the group the layer still counts before the order, so this child comes after in100
    // although its order is -100. Its Foreground layer does not lift it above out20, because
    // outside renderers are compared with the group.
    Sprite("inFg", "Foreground", -100, groupGo->transform());
    Sprite("inMinus", "Character", -100, groupGo->transform());
    Sprite("out10", "Character", 10);
    Sprite("out20", "Character", 20);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"out10", "inMinus", "in100", "inFg", "out20"}));

    // Disabled, the group no longer binds its children.
    group->SetEnabled(false);
    // Each child now sorts by its own keys: Character at -100, 10, 20 and 100, then Foreground.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"inMinus", "out10", "out20", "in100", "inFg"}));
}

// The children are created alternately, and sorting them by their own orders alone would give a0,
// b0, a1, b1. The groups have the same layer and order, so something more than these keys must
// keep them apart; the group created first comes first as a whole.
TEST_F(DrawOrderTest, TwoGroupsWithEqualKeysDoNotInterleave) {
    GameObject* groups[2];
    for (int g = 0; g < 2; ++g) {
        groups[g] = GameObject::Create("g" + std::to_string(g));
        groups[g]->AddComponent<SortingGroup>()->SetSortingLayerName("Character");
    }
    Sprite("a0", "Default", 0, groups[0]->transform());
    Sprite("b0", "Default", 0, groups[1]->transform());
    Sprite("a1", "Default", 1, groups[0]->transform());
    Sprite("b1", "Default", 1, groups[1]->transform());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a0", "a1", "b0", "b1"}));
}

TEST_F(DrawOrderTest, HiddenRenderersAndMissingSpritesDrawNothing) {
    Sprite("shown", "Default", 0);
    Sprite("disabled", "Default", 0)->SetEnabled(false);
    Sprite("inactive", "Default", 0)->gameObject()->SetActive(false);
    auto* noSprite = GameObject::Create("noSprite")->AddComponent<SpriteRenderer>();
    (void)noSprite;
    auto* line = GameObject::Create("onePointLine")->AddComponent<LineRenderer>();
    // A single point makes no segment, so the line has nothing to draw.
    line->SetPositionCount(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrderTest, CamerasDrawInDepthOrderAndHonourTheirCullingMask) {
    auto* uiCamGo = GameObject::Create("UI Camera");
    auto* uiCam = uiCamGo->AddComponent<Camera>();
    uiCam->SetDepth(1);
    uiCam->SetCullingMask(1 << 5);
    // The two masks are complements: the UI camera sees only layer 5 and the main camera
    // everything else. Each sprite therefore matches one camera, which is why exactly two items
    // are expected; overlapping masks would let one sprite appear in both views.
    Camera::main()->SetCullingMask(~(1 << 5));
    Sprite("world", "Default", 0);
    Sprite("hud", "UI", 0)->gameObject()->SetLayer(5);

    Frames(1);
    // An item holds an index into the views of the same frame, so the camera's name is looked up
    // in lastFrameInfo.
    const auto& items = backend_->lastFrame();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sourceName, "world");
    EXPECT_EQ(backend_->lastFrameInfo().views[items[0].view].name, "Main Camera");
    EXPECT_EQ(items[1].sourceName, "hud");
    EXPECT_EQ(backend_->lastFrameInfo().views[items[1].view].name, "UI Camera");
}

TEST_F(DrawOrderTest, SubmittedItemsSortWithTheWorldAndOverlayComesLast) {
    Sprite("charA", "Character", 10);
    Sprite("charB", "Character", 30);
    // The overlay is added first and still has to come out last, which shows that its place comes
    // from kOverlay and not from the order of adding. The canvas item uses the same sorting keys
    // as renderers, so its order 20 puts it between charA at 10 and charB at 30.
    RenderSystem::AddSubmitter([](RenderFrame& frame) {
        DrawItem overlay;
        overlay.view = DrawItem::kOverlay;
        overlay.screenSpace = true;
        overlay.text = TextRun{"Gold", "", 24.0f};
        overlay.sourceName = "overlay";
        frame.Add(overlay);

        DrawItem canvas;
        canvas.kind = DrawKind::Quad;
        // The item needs the index of the main camera's view in this frame, which the frame itself
        // looks up.
        canvas.view = frame.ViewOf(Camera::main());
        canvas.sortingLayerID = SortingLayer::NameToID("Character");
        canvas.sortingOrder = 20;
        canvas.sourceName = "canvas";
        frame.Add(canvas);
    });
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"charA", "canvas", "charB", "overlay"}));

    // Submitters go with the world on reset; the next world has none.
    Engine::Reset();
    SpriteLibrary::Register("dot", 100, 100);
    // This camera has no MainCamera tag and the sprite is still drawn: the tag decides what
    // Camera::main returns, not which cameras render.
    GameObject::Create("cam")->AddComponent<Camera>();
    Sprite("only", "Default", 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"only"}));
}

TEST_F(DrawOrderTest, SpriteQuadFollowsPivotScaleAndPosition) {
    // The engine:: prefix is needed because the fixture's Sprite function hides the class of that
    // name. At 100 pixels per unit the sprite is 2 by 4 units, and its pivot at the bottom centre
    // puts local x between -1 and 1 and y between 0 and 4.
    auto sprite = std::make_shared<engine::Sprite>("tall", 200, 400, 100.0f, glm::vec2(0.5f, 0.0f));
    SpriteLibrary::Register(sprite);
    auto* go = GameObject::Create("unit");
    go->transform()->SetPosition({3, 1, 0});
    go->transform()->SetLocalScale({-1, 1, 1});  // flipped by scale, as units face left
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite("tall");
    r->SetColor(Color(1, 0, 0, 0.5f));

    Frames(1);
    ASSERT_EQ(backend_->lastFrame().size(), 1u);
    const DrawItem& item = backend_->lastFrame()[0];
    EXPECT_EQ(item.kind, DrawKind::Sprite);
    EXPECT_EQ(item.sprite, "tall");
    EXPECT_EQ(item.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(item.quad[0], glm::vec3(4, 1, 0));  // local (-1, 0) mirrored
    // The opposite corner, local (1, 4): x is -1 + 3 = 2 and y is 4 + 1 = 5.
    EXPECT_EQ(item.quad[2], glm::vec3(2, 5, 0));
    const Bounds b = r->bounds();
    EXPECT_EQ(b.center, glm::vec3(3, 3, 0));
    // The size stays positive although the x scale is negative.
    EXPECT_EQ(b.size, glm::vec3(2, 4, 0));
}

TEST_F(DrawOrderTest, SkeletonHookItemsKeepTheRenderersSorting) {
    auto* go = GameObject::Create("hero");
    auto* skel = go->AddComponent<SkeletonRenderer>();
    skel->SetSortingLayerName("Character");
    skel->SetSortingOrder(146);
    skel->SetDrawHook([](const SkeletonRenderer& r, std::vector<DrawItem>& out) {
        for (const char* part : {"body", "head"}) {
            // MakeItem fills in the renderer's name and sorting, so the hook sets only the sprite.
            // Both parts then share order 146, stay between the neighbours at 145 and 147, and
            // keep the order in which they were pushed.
            DrawItem item = r.MakeItem();
            item.sprite = part;
            out.push_back(item);
        }
    });
    Sprite("front", "Character", 147);
    Sprite("back", "Character", 145);

    Frames(1);
    std::vector<std::string> got;
    for (const DrawItem& i : backend_->lastFrame()) got.push_back(i.sourceName + ":" + i.sprite);
    EXPECT_EQ(got, (std::vector<std::string>{"back:dot", "hero:body", "hero:head", "front:dot"}));
}

TEST_F(DrawOrderTest, UnknownSortingLayerFallsBackToDefaultWithAWarning) {
    // The capture has to exist before the sprite is made, since setting the layer name is what
    // logs the warning.
    LogCapture log;
    SpriteRenderer* r = Sprite("x", "Characters", 0);
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_TRUE(log.Contains("Characters"));
}

}  // namespace

// The headless game switches drawing off: frames go on, the backend sees none, and switched back on
// it draws the scene as it stands.
TEST_F(DrawOrderTest, SwitchedOffTheRenderPhaseDrawsNothing) {
    Sprite("bg", "Background", 0);
    // The count is compared with its value before the switch, so frames drawn earlier do not
    // matter. Drawing is back on before the check, but no frame has run since, so the count must
    // be unchanged.
    const int before = backend_->framesDrawn();
    RenderSystem::SetDrawing(false);
    Frames(3);
    RenderSystem::SetDrawing(true);
    EXPECT_EQ(backend_->framesDrawn(), before);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"bg"});
}
