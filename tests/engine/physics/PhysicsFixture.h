/*
 * Physics callbacks are turned into short strings here, so a test can arrange boxes, step the
 * world and compare what was heard, and in which order. Box and KinematicBox attach a ContactLog
 * to each object they create, and all of these write into the fixture's two vectors. A test moves
 * or switches objects, calls Step, then reads log for enters and exits for trigger exits.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/core/EngineFixture.h"

// Writes "receiver<-other" for every enter callback into a shared log, and "receiver->other" for
// every trigger exit into another one when given.
class ContactLog : public engine::Component {
public:
    // Both vectors are borrowed and must outlive the component. Without an exits vector, trigger
    // exits go unrecorded.
    explicit ContactLog(std::vector<std::string>* log, std::vector<std::string>* exits = nullptr)
        : log_(log), exits_(exits) {}
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        // The entry is written before onTrigger runs, so it stays in the log even if the hook
        // disables colliders or destroys objects.
        log_->push_back(gameObject()->name() + "<-" + other->gameObject()->name());
        if (onTrigger) onTrigger(other);
    }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        if (exits_) exits_->push_back(gameObject()->name() + "->" + other->gameObject()->name());
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // "<=" marks a solid collision, to tell it from the "<-" of a trigger.
        log_->push_back(gameObject()->name() + "<=" + c.gameObject()->name());
        // Each new collision overwrites the last one, so read it before another can arrive.
        lastCollision = c;
    }
    std::function<void(engine::Collider2D*)> onTrigger;
    engine::Collision2D lastCollision;

private:
    std::vector<std::string>* log_;
    std::vector<std::string>* exits_;
};

// Physics steps once per frame: frames of exactly one fixed step.
class PhysicsTest : public EngineTest {
protected:
    // This must equal the engine's fixed step, or Step(n) would no longer run n physics steps.
    static constexpr double kDt = 0.02;
    void Step(int n = 1) { Frames(n, kDt); }

    // The box gets no Rigidbody2D, which makes it static. Two static boxes do not report each
    // other, so a test needs a body on at least one side.
    engine::GameObject* Box(const std::string& name, glm::vec3 pos, bool trigger, glm::vec2 size = {1, 1}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        go->AddComponent<ContactLog>(&log, &exits);
        return go;
    }
    engine::GameObject* KinematicBox(const std::string& name, glm::vec3 pos, bool trigger,
                                     glm::vec2 size = {1, 1}) {
        auto* go = Box(name, pos, trigger, size);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return go;
    }

    std::vector<std::string> log;
    std::vector<std::string> exits;
};
