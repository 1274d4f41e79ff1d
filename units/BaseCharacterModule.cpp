/*
 * Binds a module to its root's transform and data, and decides whether a state change applies here
 * or goes up to the root.
 */
#include "units/BaseCharacterModule.h"

#include "units/MainCharacter.h"

namespace Zarnet {

void BaseCharacterModule::ChangeState(State newState, State oldState, BaseCharacter* sender,
                                      TransferData transferData) {
    if (oldState == State::None) oldState = GetState();
    // A change sent by the root itself must stop here: forwarding it would bounce it between the
    // two forever.
    if (root && !root->IsDestroyRequested() && sender != root) {
        root->ChangeState(newState, oldState, sender, std::move(transferData));
        return;
    }
    BaseCharacter::ChangeState(newState, oldState, sender, std::move(transferData));
}

void BaseCharacterModule::SetRoot(MainCharacter* newRoot) {
    root = newRoot;
    rootTf = newRoot ? newRoot->transform() : nullptr;
    dataSave = newRoot ? newRoot->dataSave : nullptr;
    data = newRoot ? newRoot->data : nullptr;
}

}  // namespace Zarnet
