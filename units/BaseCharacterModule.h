#pragma once
// Base of a unit's modules (animation driver, hit-point bar, task controller): each knows the unit
// root that owns it and shares the root's unit data. The module and its root live in one object
// tree and are destroyed together, so the module holds its root by plain pointer.
#include "units/BaseCharacter.h"

namespace engine {
class Transform;
}

namespace Zarnet {

class BaseCharacterModule : public BaseCharacter {
public:
    MainCharacter* root = nullptr;
    engine::Transform* rootTf = nullptr;

    // The root updates its modules itself, once a frame.
    bool WantsUpdates() const override { return false; }
    // Only the machine's update: the root skips a frame's updates of modules whose machines have
    // nothing to run.
    void OnUpdate() final { BaseCharacter::OnUpdate(); }

    // A change asked of a module by anyone but its root goes to the root, which passes it back to
    // every module.
    void ChangeState(State newState, State oldState, BaseCharacter* sender,
                     TransferData transferData) override;
    // Takes the root, its transform and its shared and per-spawn data.
    virtual void SetRoot(MainCharacter* root);
};

}  // namespace Zarnet
