// The move listener of a transform: heard at the first change here or above after a read of the
// world state, never for changes below or beside it, and not after its watch was reset or went.
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Builds the chain Parent, Self, Child with Other standing apart, and watches Self. Each test
// starts with the watch armed and a count of zero.
class TransformListenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("Parent")->transform();
        self = GameObject::Create("Self")->transform();
        child = GameObject::Create("Child")->transform();
        other = GameObject::Create("Other")->transform();
        self->SetParent(parent, true);
        child->SetParent(self, true);
        watch = self->WatchMoves(&Count, &heard);
        // Reading the world state arms the watch; the next change is then reported.
        self->version();
    }
    // Static, so it can be passed as a plain function pointer; the void pointer carries the
    // counter to raise.
    static void Count(void* n) { ++*static_cast<int*>(n); }
    Transform* parent = nullptr;
    Transform* self = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
    int heard = 0;
    Subscription watch;
};

TEST_F(TransformListenerTest, HeardOncePerMoveSinceTheLastRead) {
    self->SetPosition({1, 0, 0});
    self->SetPosition({2, 0, 0});
    EXPECT_EQ(heard, 1) << "a second change before a read adds nothing";
    self->version();
    parent->SetLocalScale({2, 2, 2});
    EXPECT_EQ(heard, 2) << "a change above moves it too";
    // Any world read arms it again, not only version(). Without this, the silence after the next
    // two moves would prove nothing.
    self->rotation();
    child->SetPosition({5, 0, 0});
    other->SetPosition({5, 0, 0});
    EXPECT_EQ(heard, 2) << "changes below or beside it do not";
    self->SetParent(other, true);
    EXPECT_EQ(heard, 3) << "a new parent";
    // Armed once more, so that the silence below comes from the reset alone.
    self->version();
    watch.Reset();
    self->SetPosition({3, 0, 0});
    EXPECT_EQ(heard, 3);
}

TEST_F(TransformListenerTest, AWatchEndsWithItsOwnerAndLeavesAReplacementAlone) {
    // Hides the fixture's transform of the same name; in this test it is a second counter.
    int other = 0;
    {
        const Subscription scoped = child->WatchMoves(&Count, &other);
        EXPECT_TRUE(scoped.active());
    }
    child->version();
    child->SetPosition({1, 0, 0});
    EXPECT_EQ(other, 0) << "the watch went, so did its listener";

    Subscription moved = std::move(watch);
    EXPECT_FALSE(watch.active());
    EXPECT_TRUE(moved.active());
    // A transform holds one watch at a time, so this takes the place of the first and leaves its
    // subscription inactive.
    const Subscription replacement = self->WatchMoves(&Count, &other);
    EXPECT_FALSE(moved.active());
    moved.Reset();
    // Self has not changed since the read in SetUp, so it is still armed and the new listener
    // hears this move.
    self->SetPosition({4, 0, 0});
    EXPECT_EQ(other, 1) << "resetting a replaced watch keeps the new listener";
    EXPECT_EQ(heard, 0);
}

TEST_F(TransformListenerTest, AWatchOutlivingItsTransformResetsQuietly) {
    GameObject::DestroyImmediate(self->gameObject());
    EXPECT_FALSE(watch.active());
    watch.Reset();
}

}  // namespace
