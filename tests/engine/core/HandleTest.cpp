#include <string>
#include <vector>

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

// Many objects live and die in a scattered order: every live one still reads as live and every
// gone one as gone, as the registry of addresses grows and closes the gaps it is left with.
TEST_F(HandleTest, LiveObjectsAreToldFromGoneOnesThroughManyRemovals) {
#if !defined(ROWFALL_CHECKS)
    GTEST_SKIP() << "stale pointers go unseen without ROWFALL_CHECKS";
#endif
    std::vector<GameObject*> all;
    for (int i = 0; i < 300; ++i) all.push_back(GameObject::Create("o" + std::to_string(i)));
    std::vector<bool> gone(all.size(), false);
    for (size_t i = 0; i < all.size(); i += (i % 7) + 1) {
        GameObject::DestroyImmediate(all[i]);
        gone[i] = true;
    }
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(HandleTable::IsLive(all[i]), !gone[i]) << "object " << i;
    // More made afterwards are seen too, while the first survivors still are.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(HandleTable::IsLive(GameObject::Create("late")));
    for (size_t i = 0; i < all.size(); ++i) {
        if (!gone[i]) {
            EXPECT_TRUE(HandleTable::IsLive(all[i])) << "object " << i;
        }
    }
}

// A long name is shared, short ones copied; either way each object keeps reading its own name
// whoever renames or goes first, whether the original made its shared text ahead or not.
TEST_F(HandleTest, SharedNamesOutliveTheirFirstOwnerAndRenameAlone) {
    const std::string longName = "Bullet_Destroy_fx_with_a_long_name";
    for (const bool prepared : {false, true})
        for (const std::string& name : {std::string("fx"), longName}) {
            SCOPED_TRACE(name + (prepared ? ", prepared" : ""));
            GameObject* original = GameObject::Create(name);
            GameObject* a = GameObject::Create(std::string());
            GameObject* b = GameObject::Create("something else entirely, long too");
            const std::string& handedOut = original->name();
            if (prepared) original->PrepareNameToShare();
            EXPECT_EQ(original->name(), name);
            a->ShareName(*original);
            EXPECT_EQ(handedOut, name) << "a name read before the sharing still reads the same";
            b->ShareName(*a);
            b->ShareName(*original);  // sharing again changes nothing
            b->SetName(name);         // nor does naming it the same
            EXPECT_EQ(original->name(), name);
            EXPECT_EQ(a->name(), name);
            EXPECT_EQ(b->name(), name);
            if (name.size() > 15) {
                EXPECT_EQ(&a->name(), &original->name()) << "one text, not a copy";
            }
            GameObject::DestroyImmediate(original);
            EXPECT_EQ(a->name(), name);
            a->SetName("renamed");
            EXPECT_EQ(a->name(), "renamed");
            EXPECT_EQ(b->name(), name);
            a->ShareName(*b);
            GameObject::DestroyImmediate(b);
            EXPECT_EQ(a->name(), name);
            GameObject::DestroyImmediate(a);
        }
}
