#pragma once
// Reward icons (coins) that fly one after another from a point of the interface to another, calling
// back as each lands, when all have landed and at the end. While an effect runs a full-screen
// blocker takes every tap. Real time throughout: a paused game does not hold it.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

class FxClaimItem : public Singleton<FxClaimItem> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> lockUI;
    // The flying icon's template (an ItemMove).
    engine::Ref<engine::GameObject> itemMoveTemplate;
    int lockCount = 0;

    void OnSetupCamera(engine::Camera* camera);
    engine::Routine IE_ItemMove(ItemID item, int count, glm::vec3 from, glm::vec3 to, float delay,
                                Callback eachComplete, Callback allComplete, Callback onClose);
    // Starts IE_ItemMove on the service.
    void ItemMove(ItemID item, int count, glm::vec3 from, glm::vec3 to, float delay, Callback eachComplete,
                  Callback allComplete, Callback onClose);
    // lockCount + 1 and the blocker shows; - 1 and it hides below 1 (never below 0). An effect
    // takes its hold for as long as its routine lives, also when the routine is dropped half-way.
    void LockUI();
    void UnlockUI();
    // Where the icons fly: the game screen's gold canvas, or the service's own canvas.
    engine::Canvas* FlyCanvas() const;
    // Bumped whenever the count is reset, so a hold taken before never releases a later one.
    int lockEpoch() const { return lockEpoch_; }

    // The effects' routines end with the service: so do their holds.
    void OnDisable() override;

private:
    void ResetLock();
    int lockEpoch_ = 0;
};
