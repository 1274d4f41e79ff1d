/*
 * Drives scene loads through SceneManager and checks what survives them, when they finish and what
 * a type search finds. A scene is registered as a name plus a builder callback, and the tests step
 * frames before looking at the result. Ref handles show which objects are still alive after the
 * load.
 */
#include "EngineFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Tracker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};
}  // namespace

// The shared fixture under this file's own suite name.
class SceneTest : public EngineTest {};

TEST_F(SceneTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
    int built = 0;
    SceneManager::RegisterScene("Game", [&] {
        ++built;
        GameObject::Create("fresh");
    });
    // The counter is static and outlives a single test, so it starts again from zero here.
    Tracker::destroyed = 0;
    Ref<GameObject> keep(GameObject::Create("keeper"));
    keep->AddComponent<Tracker>();
    SceneManager::DontDestroyOnLoad(keep.get());
    Ref<GameObject> lose(GameObject::Create("temp"));
    lose->AddComponent<Tracker>();

    std::string changedTo;
    auto sub =
        SceneManager::activeSceneChanged().AddListener([&](Scene*, Scene* now) { changedTo = now->name(); });
    SceneManager::LoadScene("Game");
    Frames(1);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(lose);
    // Two trackers existed and one was on the persistent object, so a single OnDestroy is
    // expected.
    EXPECT_EQ(Tracker::destroyed, 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(changedTo, "Game");
    Scene* active = SceneManager::GetActiveScene();
    // The keeper is alive but is not counted among the new scene's roots.
    ASSERT_EQ(active->rootCount(), 1);
    EXPECT_EQ(active->GetRootGameObjects()[0]->name(), "fresh");
}

TEST_F(SceneTest, AsyncLoadIsDoneOnlyAfterFramesPolledIt) {
    SceneManager::RegisterScene("Game", [] { GameObject::Create("fresh"); });
    auto op = SceneManager::LoadSceneAsync("Game");
    EXPECT_FALSE(op->isDone());
    Frames(1);
    // One frame is not enough: the old scene stays active until the second.
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Game");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(SceneTest, FindObjectOfTypeSeesActiveObjectsOfEveryLoadedScene) {
    auto* t = GameObject::Create("t")->AddComponent<Tracker>();
    EXPECT_EQ(FindObjectOfType<Tracker>(), t);
    t->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Tracker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Tracker>(true), t);
}
