/*
 * Runs tweens on scene objects in fixed frame steps and compares positions, alphas and callback
 * counts with values worked out from the ease curves. Each tween is made by a static call, set up
 * by chained calls and advanced by the frames the fixture runs. The first tests cover curves and
 * clocks, the middle ones the ways a tween can end: finished, killed, or its target destroyed,
 * switched off or returned to a pool. Those check both the handle and the callbacks, since
 * completion and kill callbacks run in some endings and not in others.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/IFadeTarget.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
// The least a fade needs: a number that it can read and write, with no renderer behind it.
struct Fader : Component, IFadeTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};
}  // namespace

class TweenTest : public AnimTest {
protected:
    Transform* Make(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

TEST_F(TweenTest, OutQuartMoveFollowsItsCurve) {
    Transform* t = Make();
    Tween::DOMove(t, {8, 4, 0}, 1).SetEase(Ease::OutQuart);
    // 1 - (1 - s)^4 at s = 0, 0.25, 0.5, 1
    const float expected[] = {0, 0.68359375f, 0.9375f, 0.99609375f, 1};
    for (int i = 0; i <= 4; ++i) {
        // The first round checks the start before any frame has run. After two frames, at 0.5, x
        // is 8 * 0.9375 = 7.5.
        if (i > 0) Frames(1, 0.25);
        EXPECT_NEAR(t->position().x, 8 * expected[i], 1e-4f) << "at " << i * 0.25;
        EXPECT_NEAR(t->position().y, 4 * expected[i], 1e-4f) << "at " << i * 0.25;
    }
}

TEST_F(TweenTest, EasesMeetTheirEnds) {
    // Relies on the eases being numbered from 0 without gaps; one added after InOutBounce is not
    // covered until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5f) << EaseName(ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // In the first half the curve is 8 * s^4, so 8 / 256 = 0.03125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuart, 0.25f), 0.03125f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform* t = Make();
    Tween::DOLocalMoveX(t, 4, 1);
    Frames(2, 0.25);
    // Halfway in time OutQuad is at 1 - 0.5^2 = 0.75. Linear would give 2 here and InQuad 1, so
    // the check tells them apart.
    EXPECT_NEAR(t->localPosition().x, 4 * 0.75f, 1e-5f);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileGameTimeStands) {
    Transform* game = Make("game");
    Transform* real = Make("real");
    Tween::DOMoveX(game, 1, 0.5f).SetEase(Ease::Linear);
    bool done = false;
    Tween::DOMoveX(real, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { done = true; });
    Time::SetTimeScale(0);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(game->position().x, 0.0f);
    EXPECT_FLOAT_EQ(real->position().x, 1.0f);
    EXPECT_TRUE(done);
    // The game-time tween has not moved, but it is waiting and not finished.
    EXPECT_TRUE(Tween::IsTweening(game));
}

TEST_F(TweenTest, KillingTheTargetKillsItsTweens) {
    Transform* t = Make();
    bool completed = false, killed = false;
    Tweener move =
        Tween::DOMoveX(t, 1, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Tweener scale = Tween::DOScale(t, 2.0f, 1);
    Frames(1, 0.25);
    // Returns how many tweens it ended: the move and the scale.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(killed);
    // Taken after the kill; the further second of frames would carry a live tween to its end.
    const float x = t->position().x;
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(t->position().x, x);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Transform* t = Make();
    int completed = 0;
    Tween::DOMoveX(t, 3, 1).OnComplete([&] { ++completed; });
    // No frame has run yet, so the end value and the completion both come from this call. The
    // later frames must not complete it again.
    Tween::Kill(t, true);
    EXPECT_FLOAT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(completed, 1);
    Frames(5, 0.25);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    struct Case {
        const char* name;
        void (*end)(GameObject*, ObjectPool&);
    };
    const Case cases[] = {
        {"destroyed", [](GameObject* go, ObjectPool&) { GameObject::Destroy(go); }},
        {"deactivated", [](GameObject* go, ObjectPool&) { go->SetActive(false); }},
        {"despawned", [](GameObject* go, ObjectPool& pool) { pool.Despawn(go); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        ObjectPool pool([] { return GameObject::Create("pooled"); });
        GameObject* go = pool.Spawn();
        bool completed = false;
        Tweener tw = Tween::DOMoveX(go->transform(), 1, 0.5f).OnComplete([&] { completed = true; });
        // Half of the 0.5 s has played, so the tween is under way when its target goes. The four
        // frames after would have finished it.
        Frames(1, 0.25);
        c.end(go, pool);
        Frames(4, 0.25);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_FALSE(completed);
        EXPECT_EQ(Tween::TotalPlayingTweens(), 0);
    }
}

// A handle kept past its target's destruction must neither complete nor write through the
// dead transform (ASan sees the write of a Complete on a freed transform).
TEST_F(TweenTest, ADestroyedTargetEndsItsTweensAtOnceAndSilently) {
    struct Case {
        const char* name;
        void (*destroy)(GameObject*);
    };
    const Case cases[] = {
        {"destroyed now", [](GameObject* go) { GameObject::DestroyImmediate(go); }},
        {"destroy asked for this frame", [](GameObject* go) { GameObject::Destroy(go); }},
        {"parent destroyed now",
         [](GameObject* go) { GameObject::DestroyImmediate(go->transform()->parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("moved", parent->transform());
        int completed = 0, killed = 0;
        Tweener move = Tween::DOMoveX(go->transform(), 1, 0.5f).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
        // Both handles stand for one tween, so ending it must show in the copy as well.
        Tweener copy = move;
        Tweener chained = Tween::DOScale(go->transform(), 2.0f, 1).SetLoops(-1);
        Frames(1, 0.25);
        c.destroy(go);
        // Checked before another frame runs: even when destruction is only asked for, the tweens
        // end at once.
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(copy);
        EXPECT_FALSE(chained.IsPlaying());
        EXPECT_EQ(Tween::TotalPlayingTweens(), 0);
        // Late calls on dead handles must do nothing, even those that ask for completion.
        move.Complete();
        copy.Kill(true);
        chained.Complete();
        Frames(3, 0.25);
        EXPECT_EQ(completed, 0);
        // An explicit kill runs the kill callback; losing the target does not.
        EXPECT_EQ(killed, 0);
        EXPECT_FALSE(move.IsActive());
    }
}

// A completion that keeps its own handle must not keep the tween alive after the world is gone.
TEST_F(TweenTest, AHandleHeldByItsOwnCallbackIsReleased) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        Transform* t = Make();
        auto self = std::make_shared<Tweener>();
        *self = Tween::DOMoveX(t, 1, 10).OnComplete([self, held] { ++*held; });
        // The callback now holds the only strong reference, so the weak one expires exactly when
        // the callback is freed.
        held.reset();
        Frames(1, 0.25);
        EXPECT_FALSE(watch.expired());
    }
    Engine::Reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, TweenMadeOnAnInactiveObjectWaitsForItToWake) {
    GameObject* go = GameObject::Create("sleeping");
    go->SetActive(false);
    Tweener tw = Tween::DOMoveX(go->transform(), 1, 0.5f);
    Frames(1, 0.25);
    // Switching a target off ends its running tweens, but a tween made while it is already off
    // must stay alive.
    EXPECT_TRUE(tw.IsActive());
    go->SetActive(true);
    Frames(2, 0.25);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f);
}

TEST_F(TweenTest, DelayLoopsAndCompletion) {
    Transform* t = Make();
    int completed = 0;
    Tween::DOMoveX(t, 2, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // The first frame is taken up by the delay, two go out to 2 and two come back. All is done at
    // 0.25 + 2 * 0.5 = 1.25 s; the sixth frame shows that it stays put, and completion counts once
    // for both loops together.
    const float expected[] = {0, 1, 2, 1, 0, 0};  // after each 0.25 s frame
    for (float x : expected) {
        Frames(1, 0.25);
        EXPECT_NEAR(t->position().x, x, 1e-5f) << Time::time();
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween) {
    auto* go = GameObject::Create("text");
    auto* fader = go->AddComponent<Fader>();
    fader->alpha = 0;
    std::vector<float> ends;
    Tween::DOFade(fader, 1, 0.2f).OnComplete([&] {
        ends.push_back(Time::time());
        // Made inside the first tween's completion, so the fade back starts from the alpha of 1
        // just reached.
        Tween::DOFade(fader, 0, 0.2f).OnComplete([&] { ends.push_back(Time::time()); });
    });
    Frames(10, 0.1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 0.2f, 1e-5f);
    EXPECT_NEAR(ends[1], 0.4f, 1e-5f);  // starts the frame after the first ended
    EXPECT_FLOAT_EQ(fader->alpha, 0.0f);
}

TEST_F(TweenTest, ValueTweensAndRelativeMoves) {
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1).SetEase(Ease::Linear);
    Transform* t = Make();
    t->SetPosition({1, 1, 0});
    // Relative adds to where the object stands: (1, 1) plus (2, 0) is (3, 1). As a plain target it
    // would end at (2, 0).
    Tween::DOMove(t, {2, 0, 0}, 0.5f).SetRelative();
    int calls = 0;
    // Due between the frames at 0.25 and 0.5 s, and run once although frames go on to 1 s.
    Tween::DelayedCall(0.3f, [&] { ++calls; });
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FLOAT_EQ(t->position().x, 3.0f);
    EXPECT_FLOAT_EQ(t->position().y, 1.0f);
    EXPECT_EQ(calls, 1);
}
