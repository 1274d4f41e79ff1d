/*
 * Runs a beam as one coroutine that casts a ray each pass, then either strikes what it meets or
 * turns towards an enemy. Fire must come first: it resets the rotation, timers and line of a
 * pooled beam, emits the charge effect and starts the coroutine. Two clocks drive the loop,
 * duration for the beam's whole life and tick_ for the gap between strikes. Strike and TurnTowards
 * do the work of a pass, and both leave through the shared rotation and line that the next pass
 * reads again.
 */
#include "units/bullets/LaserLineRender.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/CharacterData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "framework/WaitForSecondsCache.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/ProjectileLife.h"

namespace {

// The rotation whose forward axis is `forward` and whose up axis leans to `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // The inputs must not be zero or parallel, or the normalising divides by zero; TurnTowards
    // checks this first. With forward (0, 0, 1) and up (1, 0, 0), r is (0, -1, 0) and u is (1, 0,
    // 0), a quarter turn about z.
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

// From `from` towards `to` by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the absolute value measures the
    // shorter way round. The cap at 1 keeps rounding from pushing acos out of its domain.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= 0.0f) return to;
    // The fraction of the way allowed: 40 degrees apart with a limit of 10 gives 0.25, and a limit
    // beyond the angle stops at the goal.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

MainCharacter* FirstUnit(const std::vector<engine::RaycastHit2D>& hits) {
    // Hits come nearest first; whatever is not a unit is looked through.
    for (const engine::RaycastHit2D& h : hits)
        if (MainCharacter* u = ShooterRef::UnitOf(h.collider.get())) return u;
    return nullptr;
}

}  // namespace

void LaserLineRender::Awake() {
    Item::Awake();
    // A reused beam starts from its template's rotation, not from where its last target left it.
    templateRotation_ = transform()->localRotation();
}

void LaserLineRender::Fire(MainCharacter* _root, engine::Transform* _boneTay, glm::vec3 _dir, int _dmg,
                           float _duration) {
    root.Take(_root);
    boneTay = _boneTay;
    dir = Bullet::SafeNormalize(_dir);
    dmg = _dmg;
    duration = _duration;
    transform()->SetLocalRotation(templateRotation_);
    // Hidden until the coroutine has a ray result to draw, so the last beam's line does not show
    // at the new place.
    if (lineRenderer) lineRenderer->SetEnabled(false);
    chargeFx_ = Kestor::GameCore::LifeRef<Zarnet::Item>(
        _root && _root->data ? EmitItem(_root->data->tu_skill_fx) : nullptr);
    if (Zarnet::Item* fx = chargeFx_.get())
        if (_boneTay) fx->transform()->SetPosition(_boneTay->position());
    // The first strike needs no wait, since tick_ starts at 0: a 3 s beam on a steady target
    // strikes at about 0, 1 and 2 s.
    hitCoolDown = duration / 3.0f;
    tick_ = 0.0f;
    if (beam_) StopCoroutine(beam_);
    beam_ = StartCoroutine(Beam());
}

engine::Routine LaserLineRender::Beam() {
    // Written as a negated test so that a NaN duration ends the beam too, instead of looping for
    // ever.
    if (!(duration > 0.0f)) {
        End();
        co_return;
    }
    co_yield nullptr;
    std::vector<engine::RaycastHit2D>& hits = hits_;
    while (true) {
        MainCharacter* shooter = root.get();
        if (!shooter || shooter->hp() < 1) {
            if (Zarnet::Item* fx = chargeFx_.get()) fx->Kill();
            Kill();
            co_return;
        }
        // dir is in the beam's own frame, so turning the object is what swings the ray.
        const glm::vec3 beamDir = transform()->rotation() * dir;
        const int mask = engine::LayerMask::Bit(
            root.side == CharacterSide::Player ? engine::Layers::EnemyUnits : engine::Layers::PlayerUnits);
        const glm::vec3 at = transform()->position();
        const glm::vec2 ray(beamDir.x, beamDir.y);
        // The buffer outlives the pass; without clearing it, a pass that casts no ray would still
        // see old hits.
        hits.clear();
        if (glm::length(ray) > 0.00001f)
            engine::Physics2D::RaycastAll(glm::vec2(at), ray, kRange, mask, hits);
        if (MainCharacter* struck = FirstUnit(hits)) {
            if (tick_ <= 0.0f) {
                if (Strike(struck, beamDir)) {
                    co_yield WaitForSecondsCache::Get(kOverkillPause);
                    // The pause replaces the usual cooldown. With tick_ at 0 the next pass may
                    // strike at once, whereas a unit left at exactly 0 hp or above brings the full
                    // hitCoolDown.
                    tick_ = 0.0f;
                } else {
                    tick_ = hitCoolDown;
                }
            }
        } else {
            ShowLine(at, at + beamDir * kEmptyLength);
            if (MainCharacter* nearest = GetTarget()) TurnTowards(nearest);
        }
        const float dt = engine::Time::deltaTime();
        duration -= dt;
        tick_ -= dt;
        // Checked after the strike, so a beam with any time left gets its pass before it ends.
        if (!(duration > 0.0f)) break;
        co_yield nullptr;
    }
    End();
}

bool LaserLineRender::Strike(MainCharacter* unit, const glm::vec3& beamDir) {
    const glm::vec3 at = transform()->position();
    // Read before the damage, so the effect lands where the unit stood when it was struck.
    const glm::vec3 belly = ShooterRef::BellyOf(unit);
    // Only the length comes from the belly; the line keeps the beam's heading even when the ray
    // met the unit off centre.
    ShowLine(at, at + beamDir * glm::distance(at, belly));
    unit->GetHit(root.get(), dmg, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
    EmitDestroyEffect(root.bulletDestroy, belly, false);
    return unit->hp() < 0;
}

void LaserLineRender::TurnTowards(const MainCharacter* enemy) {
    const glm::vec3 up = Bullet::SafeNormalize(ShooterRef::BellyOf(enemy) - transform()->position());
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // Straight along the forward axis there is no way to lean; the beam keeps its heading.
    if (glm::length(glm::cross(up, forward)) < 0.00001f) return;
    // Forward stays on z, so the beam turns within the plane and its up axis is what comes to
    // point at the enemy.
    const glm::quat goal = LookRotation(forward, up);
    transform()->SetRotation(
        RotateTowards(transform()->rotation(), goal, turnSpeed * engine::Time::deltaTime()));
}

void LaserLineRender::ShowLine(const glm::vec3& from, const glm::vec3& to) {
    if (!lineRenderer) return;
    lineRenderer->SetUseWorldSpace(true);
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, from);
    lineRenderer->SetPosition(1, to);
    lineRenderer->SetEnabled(true);
}

void LaserLineRender::End() {
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (Zarnet::Item* fx = chargeFx_.get()) fx->Kill();
    Kill();
}

MainCharacter* LaserLineRender::GetTarget() const {
    // Every frame while the beam turns. Held units stay in its sights, unlike a task's search.
    if (!root) return nullptr;
    return MainCharacter::NearestOpponent(transform()->position(), root.side, true);
}
