#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Marker : Component {};
}  // namespace

// The shared fixture under this file's own suite name.
class HandleTest : public EngineTest {};

TEST_F(HandleTest, HandlesReadAbsentAfterDestroyAtEndOfFrame) {
    GameObject* go = GameObject::Create("x");
    GameObject* child = GameObject::Create("child", go->transform());
    Ref<GameObject> ref(go);
    Ref<Marker> comp(child->AddComponent<Marker>());
    Ref<Component> base = comp;
    GameObject::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    // A new object may reuse the slot; the old handle stays absent.
    GameObject* again = GameObject::Create("y");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(HandleTest, HandlesReadAbsentAfterSceneLoad) {
    SceneManager::RegisterScene("Next", [] {});
    Ref<GameObject> ref(GameObject::Create("old"));
    SceneManager::LoadScene("Next");
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}
