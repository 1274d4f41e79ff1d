/*
 * Makes live instances from templates by id, reference, name and type, and checks which template
 * answers and what is thrown when none does. Tests of the first fixture start from the same four
 * templates and a ready manager; they read the results from the instances, the list of registered
 * live objects and the scene's root objects. The second fixture adds nothing to its base, so its
 * tests build templates and manager themselves, in the faulty or unready state they need.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/core/Scene.h"

using Kestor::GameCore::ContentError;
using Kestor::GameCore::ContentType;
using Kestor::GameCore::ILiveContent;
using Zarnet::Item;

namespace {

// A live object that is not pooled: emissions copy it plainly.
struct PlainLive : ILiveContent {};
// A component that is no live object.
struct Marker : engine::Component {};

// Longer than a string keeps inline: instances share the template's text.
constexpr const char* kLongName = "C_named_longer_than_fifteen";

// The order of the templates is part of the setup: B comes before the long-named one and both have
// id 7, so a test can tell that the first match wins.
class EmissionTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ILiveContentPoolable::InitAll();
        a = ItemTemplate("A", static_cast<ItemID>(5));
        b = ItemTemplate("B", static_cast<ItemID>(7));
        c = ItemTemplate(kLongName, static_cast<ItemID>(7));
        plain = Template("Plain", [](engine::GameObject& go) {
            go.AddComponent<PlainLive>();
            go.AddComponent<Marker>();
        });
        manager = MakeManager();
    }
    size_t Roots() const { return engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(); }

    engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr, *plain = nullptr;
    ContentPoolable* manager = nullptr;
};

// Id 7 fits two templates and must give B, the earlier one; id 99 fits none and falls back to A.
// No instance is killed between the cases, so three stay registered at the end.
TEST_F(EmissionTest, EmitByIdTakesTheFirstTemplateOfThatIdOrTheFirstItem) {
    struct Case {
        int id;
        const char* name;
    } cases[] = {{7, "B"}, {5, "A"}, {99, "A"}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.id);
        Item* item = ContentPoolable::Emit(static_cast<ItemID>(tc.id));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject()->name(), tc.name);
        EXPECT_EQ(item->original(), Content::GetPrefab(tc.name));
        EXPECT_NE(item->gameObject(), item->original());
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_TRUE(item->IsRegistered());
    }
    EXPECT_EQ(ILiveContent::all().size(), 3u);
}

TEST_F(EmissionTest, EmittingFromAnInstanceMakesAnotherOfItsTemplate) {
    Item* first = Content::Emit<Item>(c->GetComponent<Item>());
    // The reference is itself an instance here, so the call has to go back to its template: the
    // new original is c, not first.
    Item* second = Content::Emit<Item>(first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->original(), c);
    EXPECT_EQ(first->gameObject()->name(), kLongName);
    EXPECT_EQ(second->gameObject()->name(), kLongName);
    EXPECT_EQ(c->name(), kLongName);
    EXPECT_TRUE(second->EqualContent(first));
}

TEST_F(EmissionTest, AbsentReferenceEmitsTheFirstTemplateOfTheType) {
    EXPECT_EQ(Content::Emit<Item>(nullptr)->original(), a);
    // The type is matched before the order counts, so the fourth template answers here.
    EXPECT_EQ(Content::Emit<PlainLive>(nullptr)->original(), plain);
}

TEST_F(EmissionTest, ByNameAndByTypeFollowTheIndexOrder) {
    EXPECT_EQ(Content::Emit<Item>("B")->original(), b);
    EXPECT_EQ(Content::Emit(kLongName)->original(), c);
    EXPECT_EQ(Content::Emit(ContentType::Of<Item>())->original(), a);
    // The base type is enough when asking by name; the component found may be of a derived class.
    ILiveContent* named = Content::Emit(ContentType::Of<ILiveContent>(), "Plain");
    EXPECT_EQ(named->original(), plain);
    EXPECT_EQ(named->gameObject()->name(), "Plain");
    EXPECT_NE(dynamic_cast<PlainLive*>(named), nullptr);
}

TEST_F(EmissionTest, MistakesThrowTheirTextAndCreateNothing) {
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<Item>();
    // Counted after the loose object exists, so that any difference at the end comes from the
    // failed calls.
    const size_t roots = Roots();
    struct Case {
        const char* what;
        std::function<void()> emit;
        std::string text;
    } cases[] = {
        {"wrong reference", [&] { Content::Emit<Item>(loose); }, Kestor::GameCore::kWrongReferenceError},
        {"wrong name", [] { Content::Emit<Item>("Nope"); }, Kestor::GameCore::kWrongNameError},
        {"wrong name untyped", [] { Content::Emit("Nope"); }, Kestor::GameCore::kWrongNameError},
        {"wrong name by type", [] { Content::Emit(ContentType::Of<Item>(), "Nope"); },
         Kestor::GameCore::kWrongNameError},
        {"wrong type", [] { Content::Emit(ContentType::Of<Marker>(), "Plain"); },
         Kestor::GameCore::kWrongTypeError},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        try {
            tc.emit();
            // This records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), tc.text);
        }
    }
    // A template without the asked type fails too, also before anything is built.
    EXPECT_THROW(Content::Emit<PlainLive>("A"), ContentError);
    EXPECT_EQ(Roots(), roots);
    EXPECT_TRUE(ILiveContent::all().empty());
}

TEST_F(EmissionTest, PooledInstanceKilledAndEmittedAgainIsTheSameObject) {
    Item* first = ContentPoolable::Emit(static_cast<ItemID>(5));
    first->Kill();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->IsRegistered());
    Item* again = ContentPoolable::Emit(static_cast<ItemID>(5));
    // The same pointer shows that the killed object waited in its pool and was not replaced by a
    // new copy.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->IsRegistered());
    EXPECT_EQ(manager->PoolOf(a)->CountActive(), 1u);
}

TEST_F(EmissionTest, PlainTemplatesAreCopiedAndDestroyedByTheirKill) {
    ILiveContent* one = Content::Emit<PlainLive>("Plain");
    ILiveContent* two = Content::Emit<PlainLive>("Plain");
    EXPECT_NE(one, two);
    EXPECT_EQ(manager->PoolOf(plain), nullptr);
    // The weak view turns false once its object is destroyed, which is looked at only after a
    // frame has run. The second copy must survive, hence one registered object.
    engine::Ref<ILiveContent> ref(one);
    one->Kill();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ILiveContent::all().size(), 1u);
}

TEST_F(EmissionTest, GetItemCopiesWithoutRegisteringAndPrefabListIsFresh) {
    engine::GameObject* copy = Content::GetItem("B", glm::vec3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), glm::vec3(1, 2, 3));
    // A plain copy has no link to its template, unlike an emitted instance.
    EXPECT_EQ(copy->GetComponent<Item>()->original(), nullptr);
    EXPECT_TRUE(ILiveContent::all().empty());
    EXPECT_EQ(Content::GetItem("Nope"), nullptr);
    EXPECT_EQ(Content::GetItem<Marker>()->gameObject()->name(), "Plain");

    auto list = Content::GetPrefabList<Item>({});
    ASSERT_EQ(list.size(), 3u);
    // Emptying the returned list must not reach the manager's own; the next query still finds both
    // items with id 7.
    list.clear();
    auto sevens = Content::GetPrefabList<Item>([](Item* i) { return i->id == static_cast<ItemID>(7); });
    ASSERT_EQ(sevens.size(), 2u);
    EXPECT_EQ(sevens[0]->gameObject(), b);
    EXPECT_EQ(Content::GetPrefab<Item>([](Item* i) { return i->id == static_cast<ItemID>(7); })->gameObject(),
              b);
}

// Configuration that is broken or not yet read.
class ContentSetupTest : public ContentTest {};

TEST_F(ContentSetupTest, GetItemFindsNothingBeforeInitialisation) {
    ItemTemplate("A", ItemID::Gold);
    auto* go = engine::GameObject::Create("Content");
    go->SetActive(false);  // its creation hook has not run yet
    go->AddComponent<ContentPoolable>(templates);
    // The order of these checks matters: GetItem does not initialise the manager, GetPrefab does,
    // and after that the same GetItem succeeds.
    EXPECT_EQ(Content::GetItem("A"), nullptr);
    EXPECT_NE(Content::GetPrefab("A"), nullptr);  // initialises lazily
    EXPECT_NE(Content::GetItem("A"), nullptr);
}

TEST_F(ContentSetupTest, DuplicateNamesFailEveryTimeAndLeaveTheIndexUnset) {
    ItemTemplate("Twin", ItemID::Gold);
    ItemTemplate("Twin", ItemID::Star);
    auto* go = engine::GameObject::Create("Content");
    go->SetActive(false);
    auto* m = go->AddComponent<ContentPoolable>(templates);
    EXPECT_THROW(m->Initialize(), ContentError);
    EXPECT_FALSE(m->IsInitialized());
    // The failed attempt left no index, so each later call tries again and meets the same error
    // instead of a half-built index.
    EXPECT_THROW(Content::GetPrefab("Twin"), ContentError);
    EXPECT_THROW(ContentPoolable::Emit(ItemID::Gold), ContentError);
}

TEST_F(ContentSetupTest, AbsentTemplatesAreDroppedAtInitialisation) {
    ItemTemplate("Kept", ItemID::Gold);
    engine::GameObject* gone = ItemTemplate("Gone", ItemID::Star);
    // Two kinds of absence are mixed in: an entry that was null from the start and one whose
    // object is destroyed afterwards. Of three entries one remains.
    templates.emplace_back(nullptr);
    engine::GameObject::DestroyImmediate(gone);
    ContentPoolable* m = MakeManager();
    EXPECT_EQ(m->cItems.size(), 1u);
    EXPECT_EQ(Content::GetPrefabList<Item>({}).size(), 1u);
}

TEST_F(ContentSetupTest, DestroyedManagerAnswersAbsent) {
    ItemTemplate("A", ItemID::Gold);
    ContentPoolable* m = MakeManager();
    engine::GameObject::DestroyImmediate(m->gameObject());
    // Without a manager the calls answer null or an empty list and do not throw, even for a name
    // that had a template.
    EXPECT_EQ(Content::GetPrefab("A"), nullptr);
    EXPECT_TRUE(Content::GetPrefabList<Item>({}).empty());
    EXPECT_EQ(ContentPoolable::Emit(ItemID::Gold), nullptr);
    EXPECT_EQ(Content::Emit<Item>("A"), nullptr);
}

TEST_F(ContentSetupTest, NoTemplateOfTheTypeFailsWithoutCreating) {
    Template("Bare", [](engine::GameObject& go) { go.AddComponent<Marker>(); });
    MakeManager();
    // The manager exists here, but the fallback to the first item has no item to take, so this
    // throws where a destroyed manager would give null.
    EXPECT_THROW(ContentPoolable::Emit(ItemID::Gold), ContentError);
    EXPECT_TRUE(ILiveContent::all().empty());
}

}  // namespace
