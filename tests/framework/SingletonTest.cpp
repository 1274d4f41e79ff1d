/*
 * Checks how a singleton component is found, kept and forgotten, and how that differs from the
 * ComponentAssistant base. Instance searches when nothing is held, while HasInstance only tells
 * whether something is held already. The tests vary which objects are active, the order of
 * creation, the scene they live in and whether they are being destroyed, and then read both.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ComponentAssistant.h"
#include "framework/DontDestroy.h"
#include "framework/Prefab.h"
#include "framework/Singleton.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

// Two separate types, so that a found Manager can be shown not to leak into Other: each
// instantiation of the template holds its own instance.
struct Manager : Singleton<Manager> {};
struct Other : Singleton<Other> {};

using engine::GameObject;

// An object whose creation hook has not run yet (inactive from the start).
template <class T>
T* Dormant(const char* name, engine::Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    // The object must be switched off before the component is added; on an active object the
    // creation hook would run and register the component at once.
    go->SetActive(false);
    return go->AddComponent<T>();
}

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, NothingAnywhereIsAbsentAndTheNextReadSearchesAgain) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::HasInstance());
    Manager* m = Dormant<Manager>("M");
    EXPECT_FALSE(Manager::HasInstance());  // exists, but neither created nor looked up
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(Other::Instance(), nullptr);
}

TEST_F(SingletonTest, InactiveDescendantsOfTheActiveSceneAreFound) {
    auto* root = GameObject::Create("Root");
    auto* middle = GameObject::Create("Middle", root->transform());
    // The parent is inactive as well, so the search has to descend through inactive objects and
    // not merely accept an inactive one at the end.
    middle->SetActive(false);
    Manager* deep = Dormant<Manager>("Deep", middle->transform());
    EXPECT_EQ(Manager::Instance(), deep);
}

TEST_F(SingletonTest, AnActiveObjectWinsOverAnEarlierInactiveOne) {
    // Created first, so a search that took the first match regardless of activity would return
    // this one.
    Dormant<Manager>("Sleeping");
    auto* awake = GameObject::Create("Awake")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), awake);
}

TEST_F(SingletonTest, TheFirstCreatedStaysUntilItIsDestroyed) {
    auto* first = GameObject::Create("First")->AddComponent<Manager>();
    auto* second = GameObject::Create("Second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    GameObject::Destroy(second->gameObject());
    // Destroy takes effect at the end of a frame, so one frame must pass before the removal of the
    // second manager can be judged.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), first);
    second = GameObject::Create("Third")->AddComponent<Manager>();
    GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Manager::HasInstance());
    // Removing the holder empties the slot, and the next read finds the remaining manager by
    // searching.
    EXPECT_EQ(Manager::Instance(), second);
}

TEST_F(SingletonTest, AnObjectWaitingForItsDestroyCountsAsAbsent) {
    auto* first = GameObject::Create("First")->AddComponent<Manager>();
    GameObject::Destroy(first->gameObject());
    // No frame has run, so the component still exists in memory; both reads must already treat it
    // as gone.
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, TemplatesAreNotSceneManagers) {
    Kestor::GameCore::Prefab::Create("ManagerTemplate", [](GameObject& go) { go.AddComponent<Manager>(); });
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, OtherLoadedScenesCountOnlyWhileActive) {
    engine::SceneManager::RegisterScene("Next", [] {});
    auto* holder = GameObject::Create("Kept");
    holder->AddComponent<DontDestroy>();
    Manager* kept = Dormant<Manager>("M", holder->transform());
    Frames(1);  // DontDestroy marks its object on its first frame
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    // Guards the premise: if the kept object were in the active scene, the null below would be
    // testing something else.
    ASSERT_NE(holder->scene(), engine::SceneManager::GetActiveScene());
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Activation alone makes the manager count; its scene has not changed.
    kept->gameObject()->SetActive(true);
    EXPECT_EQ(Manager::Instance(), kept);
}

struct Assistant : Kestor::GameCore::ComponentAssistant<Assistant> {};
// Inherits from Assistant and not from a ComponentAssistant of its own, so both types share one
// main pointer.
struct SubAssistant : Assistant {};

TEST_F(SingletonTest, ComponentAssistantMainIsTheLastConstructed) {
    EXPECT_EQ(Assistant::main(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<Assistant>();
    EXPECT_EQ(Assistant::main(), a);
    // The object is inactive, so the change of main must come from construction and not from the
    // creation hook.
    auto* sub = Dormant<SubAssistant>("Sub");
    EXPECT_EQ(Assistant::main(), sub);
    GameObject::DestroyImmediate(sub->gameObject());
    EXPECT_EQ(Assistant::main(), nullptr);  // never falls back to the earlier one
}

}  // namespace
