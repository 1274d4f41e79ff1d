#include "engine/anim/Tween.h"

#include <optional>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/IFadeTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

struct TweenCore {
    Ref<Object> target;
    bool hasTarget = false;
    bool targetWasActive = false;
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool relative = false;
    bool started = false;
    bool paused = false;
    bool dead = false;
    int64_t createdFrame = 0;

    std::function<void(bool relative)> startup;  // reads the start value
    std::function<void(float progress)> apply;
    std::function<void()> increment;  // an incremental loop moves start and end on
    std::function<void()> onComplete, onUpdate, onKill;
};

namespace {

// Drops what a dead tween holds: its closures may hold handles to the tween itself.
void Release(TweenCore& c) {
    c.startup = nullptr;
    c.apply = nullptr;
    c.increment = nullptr;
    c.onComplete = nullptr;
    c.onUpdate = nullptr;
    c.onKill = nullptr;
}

struct Tweens {
    std::vector<std::shared_ptr<TweenCore>> all;
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens() {
        for (auto& c : all) {
            c->dead = true;
            Release(*c);
        }
    }
};

std::vector<std::shared_ptr<TweenCore>>& All() {
    return World::Current().Get<Tweens>().all;
}

// A destroy asked for this frame already counts: the object is gone by the end of it.
bool TargetGone(Object* o) {
    if (!o || o->IsDestroyRequested()) return true;
    auto* c = dynamic_cast<Component*>(o);
    return c && c->gameObject() && c->gameObject()->IsDestroyRequested();
}

bool TargetActive(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject() && c->gameObject()->activeInHierarchy();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->activeInHierarchy();
    return true;
}

void Call(const TweenCore& c, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    Engine::SafeCall(c.target.get(), what, fn);
}

void Die(TweenCore& c) {
    if (c.dead) return;
    c.dead = true;
    auto onKill = std::move(c.onKill);
    c.onKill = nullptr;
    Call(c, onKill, "tween kill");
}

// A destroyed target ends its tweens silently: the completion and kill callbacks would reach it.
bool EndIfTargetGone(TweenCore& c) {
    if (c.dead) return true;
    if (!c.hasTarget || !TargetGone(c.target.get())) return false;
    c.dead = true;
    c.onComplete = nullptr;
    c.onKill = nullptr;
    return true;
}

bool Alive(TweenCore& c) {
    return !EndIfTargetGone(c);
}

float Progress(const TweenCore& c, float elapsed, int loopIndex) {
    float t = c.duration > 0 ? elapsed / c.duration : 1.0f;
    if (c.loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    return c.curve ? c.curve->Evaluate(t) : Evaluate(c.ease, t);
}

void Startup(TweenCore& c) {
    if (c.started) return;
    c.started = true;
    if (c.startup) c.startup(c.relative);
}

// Goes to the end of the last loop and completes.
void Finish(TweenCore& c) {
    Startup(c);
    const int lastLoop = c.loops < 0 ? 0 : std::max(0, c.loops - 1);
    if (c.apply) c.apply(Progress(c, c.duration, lastLoop));
    auto onComplete = std::move(c.onComplete);
    c.onComplete = nullptr;
    Call(c, onComplete, "tween completion");
    Die(c);
}

void Advance(TweenCore& c, float dt) {
    if (c.delayLeft > 0) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0) return;
        dt = -c.delayLeft;
        c.delayLeft = 0;
    }
    Startup(c);
    c.elapsed += dt;
    while (c.elapsed >= c.duration) {
        const bool last = c.loops >= 0 && c.loopsDone + 1 >= c.loops;
        if (last) {
            Finish(c);
            return;
        }
        if (c.duration <= 0) break;  // an endless loop of nothing: hold at the end
        ++c.loopsDone;
        c.elapsed -= c.duration;
        if (c.loopType == LoopType::Incremental && c.increment) c.increment();
    }
    if (c.apply) c.apply(Progress(c, c.elapsed, c.loopsDone));
    Call(c, c.onUpdate, "tween update");
}

template <class T>
Tweener Make(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration);

}  // namespace

void TickTweens() {
    auto& all = All();
    const int64_t frame = Time::frameCount();
    // New tweens are appended while we walk; they start next frame anyway.
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> c = all[i];
        if (c->dead) continue;
        if (EndIfTargetGone(*c)) continue;
        if (c->hasTarget) {
            Object* t = c->target.get();
            const bool active = TargetActive(t);
            if (!active && c->targetWasActive) {
                Die(*c);
                continue;
            }
            c->targetWasActive = c->targetWasActive || active;
        }
        if (c->createdFrame == frame || c->paused) continue;
        Advance(*c, c->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(all, [](const std::shared_ptr<TweenCore>& c) {
        if (c->dead) Release(*c);
        return c->dead;
    });
}

namespace {

std::shared_ptr<TweenCore> NewCore(Object* target, float duration) {
    AnimationSystem::Ensure();
    auto c = std::make_shared<TweenCore>();
    c->duration = duration < 0 ? 0 : duration;
    c->createdFrame = Time::frameCount();
    if (target) {
        c->target = target;
        c->hasTarget = true;
        c->targetWasActive = TargetActive(target);
    }
    All().push_back(c);
    return c;
}

template <class T>
Tweener Make(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto c = NewCore(target, duration);
    struct Values {
        T from{}, to{};
    };
    auto v = std::make_shared<Values>();
    v->to = to;
    c->startup = [v, get](bool relative) {
        v->from = get();
        if (relative) v->to = v->from + v->to;
    };
    c->apply = [v, set](float p) { set(v->from + (v->to - v->from) * p); };
    c->increment = [v] {
        const T d = v->to - v->from;
        v->from = v->to;
        v->to = v->to + d;
    };
    return Tweener(c);
}

template <int Axis>
Tweener MoveAxis(Transform* t, float to, float duration, bool local) {
    if (!t) return {};
    std::function<float()> get = [t, local] { return (local ? t->localPosition() : t->position())[Axis]; };
    std::function<void(float)> set = [t, local](float x) {
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[Axis] = x;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return Make<float>(t, get, set, to, duration);
}

template <int Axis>
Tweener ScaleAxis(Transform* t, float to, float duration) {
    if (!t) return {};
    std::function<float()> get = [t] { return t->localScale()[Axis]; };
    std::function<void(float)> set = [t](float x) {
        glm::vec3 s = t->localScale();
        s[Axis] = x;
        t->SetLocalScale(s);
    };
    return Make<float>(t, get, set, to, duration);
}

}  // namespace
}  // namespace detail

using detail::Make;

Tweener& Tweener::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        core_->curve.reset();
    }
    return *this;
}
Tweener& Tweener::SetEase(const AnimationCurve& curve) {
    if (core_) core_->curve = curve;
    return *this;
}
Tweener& Tweener::SetUpdate(bool independentOfTimeScale) {
    if (core_) core_->unscaled = independentOfTimeScale;
    return *this;
}
Tweener& Tweener::SetDelay(float seconds) {
    if (core_ && !core_->started) core_->delayLeft = seconds;
    return *this;
}
Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tweener& Tweener::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}
Tweener& Tweener::SetTarget(Object* target) {
    if (core_) {
        core_->target = target;
        core_->hasTarget = target != nullptr;
        core_->targetWasActive = target && detail::TargetActive(target);
    }
    return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tweener& Tweener::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tweener::Kill(bool complete) {
    if (!core_ || !detail::Alive(*core_)) return;
    if (complete) {
        detail::Finish(*core_);
    } else {
        detail::Die(*core_);
    }
}
void Tweener::Pause() {
    if (core_) core_->paused = true;
}
void Tweener::Play() {
    if (core_) core_->paused = false;
}
bool Tweener::IsActive() const {
    return core_ && detail::Alive(*core_);
}
bool Tweener::IsPlaying() const {
    return IsActive() && !core_->paused;
}
float Tweener::Duration() const {
    return core_ ? core_->duration : 0;
}
float Tweener::Elapsed() const {
    return core_ ? core_->elapsed : 0;
}

Tweener Tween::DOMove(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return {};
    return Make<glm::vec3>(
        t, [t] { return t->position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, to, duration);
}
Tweener Tween::DOMoveX(Transform* t, float to, float d) {
    return detail::MoveAxis<0>(t, to, d, false);
}
Tweener Tween::DOMoveY(Transform* t, float to, float d) {
    return detail::MoveAxis<1>(t, to, d, false);
}
Tweener Tween::DOMoveZ(Transform* t, float to, float d) {
    return detail::MoveAxis<2>(t, to, d, false);
}
Tweener Tween::DOLocalMove(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return {};
    return Make<glm::vec3>(
        t, [t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, to, duration);
}
Tweener Tween::DOLocalMoveX(Transform* t, float to, float d) {
    return detail::MoveAxis<0>(t, to, d, true);
}
Tweener Tween::DOLocalMoveY(Transform* t, float to, float d) {
    return detail::MoveAxis<1>(t, to, d, true);
}
Tweener Tween::DOLocalMoveZ(Transform* t, float to, float d) {
    return detail::MoveAxis<2>(t, to, d, true);
}
Tweener Tween::DOScale(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return {};
    return Make<glm::vec3>(
        t, [t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, to, duration);
}
Tweener Tween::DOScale(Transform* t, float uniform, float duration) {
    return DOScale(t, glm::vec3(uniform), duration);
}
Tweener Tween::DOScaleX(Transform* t, float to, float d) {
    return detail::ScaleAxis<0>(t, to, d);
}
Tweener Tween::DOScaleY(Transform* t, float to, float d) {
    return detail::ScaleAxis<1>(t, to, d);
}
Tweener Tween::DOLocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration) {
    if (!t) return {};
    return Make<glm::vec3>(
        t, [t] { return t->localEulerAngles(); }, [t](glm::vec3 e) { t->SetLocalEulerAngles(e); },
        eulerDegrees, duration);
}
Tweener Tween::DOFade(IFadeTarget* target, float to, float duration) {
    if (!target) return {};
    return Make<float>(
        dynamic_cast<Object*>(target), [target] { return target->GetAlpha(); },
        [target](float a) { target->SetAlpha(a); }, to, duration);
}

Tweener Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Make<float>(nullptr, std::move(get), std::move(set), to, duration);
}
Tweener Tween::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                  float duration) {
    return Make<glm::vec2>(nullptr, std::move(get), std::move(set), to, duration);
}
Tweener Tween::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                  float duration) {
    return Make<glm::vec3>(nullptr, std::move(get), std::move(set), to, duration);
}
Tweener Tween::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                  float duration) {
    return Make<glm::vec4>(nullptr, std::move(get), std::move(set), to, duration);
}
Tweener Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return Make<float>(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}
Tweener Tween::DelayedCall(float delay, std::function<void()> fn, bool independentOfTimeScale) {
    auto c = detail::NewCore(nullptr, 0);
    c->delayLeft = delay;
    c->unscaled = independentOfTimeScale;
    c->onComplete = std::move(fn);
    return Tweener(c);
}

int Tween::Kill(Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto all = detail::All();  // completions may start new tweens
    for (auto& c : all) {
        if (!c->hasTarget || c->target.get() != target || !detail::Alive(*c)) continue;
        ++n;
        complete ? detail::Finish(*c) : detail::Die(*c);
    }
    return n;
}

void Tween::KillAll() {
    auto all = detail::All();
    for (auto& c : all) detail::Die(*c);
}

bool Tween::IsTweening(Object* target) {
    for (auto& c : detail::All())
        if (c->hasTarget && c->target.get() == target && detail::Alive(*c)) return true;
    return false;
}

int Tween::TotalPlayingTweens() {
    int n = 0;
    for (auto& c : detail::All()) n += (detail::Alive(*c) && !c->paused) ? 1 : 0;
    return n;
}

}  // namespace engine
