#pragma once
// Tweens: a value moves from where it is to an end value over a duration, shaped by an ease.
// Advanced once a frame in the animation phase, from the frame after they were made, in game time
// or (SetUpdate(true)) in real time.
//
// A tween with a target (a transform, a fade target, SetTarget) ends with it, never completing:
// - Destroyed (or its destroy asked for): at once and silently. Every handle reads inactive from
//   then on, Kill / Complete do nothing, and neither the completion nor the kill callback runs,
//   since both would reach the dead target.
// - Deactivated after having been active (a despawn to a pool): at the next tween step, with its
//   kill callback and no completion, so a reused object never carries an old tween.
// Hence what must finish its tweens is never hidden by deactivation: a floating text ends itself
// from its last tween's completion, and deactivating its canvas would leave it out of its pool,
// half faded. Interface that hides for a while (the game screen's overlay under a popup) uses
// Canvas::SetHidden, which keeps everything below active and ticking.
//
//   Tween::DOLocalMove(text, {0, 80, 0}, 0.3f).SetEase(Ease::OutQuart).OnComplete([] { ... });
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace engine {

class Object;
class Transform;
class IFadeTarget;

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenCore;
}

// Handle of a tween; copies name the same tween. Every call on a dead tween does nothing.
// A handle may outlive its tween and its target; it then reads inactive.
class Tweener {
public:
    Tweener() = default;

    Tweener& SetEase(Ease ease);
    Tweener& SetEase(const AnimationCurve& curve);
    // true: real time, running while the game's time scale is 0.
    Tweener& SetUpdate(bool independentOfTimeScale);
    Tweener& SetDelay(float seconds);
    // loops < 0: for ever.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tweener& SetRelative(bool relative = true);
    Tweener& SetTarget(Object* target);
    Tweener& OnComplete(std::function<void()> fn);
    Tweener& OnUpdate(std::function<void()> fn);
    Tweener& OnKill(std::function<void()> fn);

    // complete: jump to the end and run the completion first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;
    // Seconds into the current loop.
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    // Made by the Tween functions.
    explicit Tweener(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

private:
    std::shared_ptr<detail::TweenCore> core_;
};

class Tween {
public:
    static Tweener DOMove(Transform* t, const glm::vec3& to, float duration);
    static Tweener DOMoveX(Transform* t, float to, float duration);
    static Tweener DOMoveY(Transform* t, float to, float duration);
    static Tweener DOMoveZ(Transform* t, float to, float duration);
    static Tweener DOLocalMove(Transform* t, const glm::vec3& to, float duration);
    static Tweener DOLocalMoveX(Transform* t, float to, float duration);
    static Tweener DOLocalMoveY(Transform* t, float to, float duration);
    static Tweener DOLocalMoveZ(Transform* t, float to, float duration);
    static Tweener DOScale(Transform* t, const glm::vec3& to, float duration);
    static Tweener DOScale(Transform* t, float uniform, float duration);
    static Tweener DOScaleX(Transform* t, float to, float duration);
    static Tweener DOScaleY(Transform* t, float to, float duration);
    static Tweener DOLocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration);
    static Tweener DOFade(IFadeTarget* target, float to, float duration);

    // Value tweens through a getter and a setter (SetTarget ties them to an object).
    static Tweener To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tweener To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                      float duration);
    static Tweener To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                      float duration);
    static Tweener To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                      float duration);
    // From a to b, handing each value to onValue.
    static Tweener Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs fn after delay seconds.
    static Tweener DelayedCall(float delay, std::function<void()> fn, bool independentOfTimeScale = false);

    // Kills every tween of the target; returns how many.
    static int Kill(Object* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(Object* target);
    static int TotalPlayingTweens();
};

}  // namespace engine
