/*
 * Flies the icons in a coroutine and keeps the screen blocked meanwhile. IE_ItemMove takes a
 * LockHold, launches the icons one by one and then checks each frame until none is in flight,
 * before it calls allComplete and, after a pause, onClose. Landing state sits in a Flight shared
 * with the tween callbacks, which can outlive the routine. lockCount lets effects overlap, since
 * the blocker hides only with the last hold, and lockEpoch_ makes holds from before a reset count
 * for nothing.
 */
#include "screens/FxClaimItem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/Content.h"
#include "screens/GameScene.h"
#include "screens/ItemMove.h"

namespace {

// Seconds. With four icons and no delay they start at about 0, 0.2, 0.4 and 0.6; the last lands
// near 1.6 and onClose follows near 2.1.
constexpr float kFlyTime = 1.0f;
constexpr float kGap = 0.2f;
constexpr float kCloseDelay = 0.5f;

// The blocker held by one effect: let go when the effect ends, and also when its routine is
// dropped half-way (the service deactivated, a scene change), so the screen never stays locked.
class LockHold {
public:
    explicit LockHold(FxClaimItem* service) : service_(service), epoch_(service->lockEpoch()) {
        service->LockUI();
    }
    // A copy would give the same hold back twice.
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;
    ~LockHold() { Release(); }
    // Runs at the end of the effect and again from the destructor; held_ makes the second call do
    // nothing. Example: a hold taken in epoch 3 outlives a reset to 4, and a new effect locks. The
    // old release sees 3 against 4 and leaves the new lock alone.
    void Release() {
        if (!held_) return;
        held_ = false;
        if (FxClaimItem* s = service_.get(); s && s->lockEpoch() == epoch_) s->UnlockUI();
    }

private:
    engine::Ref<FxClaimItem> service_;
    int epoch_;
    bool held_ = true;
};

// The icons of one effect. An icon killed on its way (a clean-up returns every pooled object)
// counts as landed, so the callbacks still add up and the effect ends.
struct Flight {
    struct Icon {
        engine::Ref<engine::GameObject> object;
        bool landed = false;
    };
    // Callbacks keep an index, not a pointer, because push_back can move the elements while
    // earlier icons are flying.
    std::vector<Icon> icons;
    int inFlight = 0;
    FxClaimItem::Callback eachComplete;

    void Land(size_t i) {
        if (icons[i].landed) return;
        // Set before the callback, so a call that comes back here for the same icon ends at the
        // test above.
        icons[i].landed = true;
        --inFlight;
        if (eachComplete) eachComplete();
    }
    // Icons destroyed from outside end their tweens silently.
    void LandVanished() {
        for (size_t i = 0; i < icons.size(); ++i)
            if (!icons[i].landed && !icons[i].object) Land(i);
    }
};

// A failed emit becomes null instead of an exception that would end the routine. The caller counts
// a null icon as landed.
ItemMove* EmitIcon(engine::GameObject* templ) {
    try {
        ItemMove* reference = templ ? templ->GetComponent<ItemMove>() : nullptr;
        return Kestor::GameCore::Content::Emit<ItemMove>(reference);
    } catch (const Kestor::GameCore::ContentError& e) {
        engine::Debug::LogWarning(std::string("FxClaimItem: no icon to fly: ") + e.what());
        return nullptr;
    }
}

void Launch(const std::shared_ptr<Flight>& flight, size_t index, ItemMove* icon, engine::Canvas* on,
            ItemID item, glm::vec3 from, glm::vec3 to) {
    icon->SetData(item);
    engine::Transform* tf = icon->transform();
    if (on) tf->SetParent(on->transform(), false);
    tf->SetLocalScale({1.0f, 1.0f, 1.0f});
    // A world position, so it is set after the parent: SetParent with false keeps local values and
    // would shift it.
    tf->SetPosition(from);
    engine::Ref<ItemMove> ref(icon);
    engine::Tween::DOMove(tf, to, kFlyTime)
        .SetUpdate(true)
        .OnComplete([flight, index, ref] {
            if (flight->icons[index].landed) return;
            // Marked before Kill, so an OnKill that follows finds the icon landed and does not
            // count it twice.
            flight->icons[index].landed = true;
            --flight->inFlight;
            if (ItemMove* m = ref.get()) m->Kill();
            if (flight->eachComplete) flight->eachComplete();
        })
        .OnKill([flight, index] { flight->Land(index); });
}

}  // namespace

void FxClaimItem::OnSetupCamera(engine::Camera* camera) {
    if (engine::Canvas* c = canvas.get()) {
        c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(camera);
        c->SetPlaneDistance(2.0f);
        c->SetSortingLayerName("UI");
        c->SetSortingOrder(50);
    }
    ResetLock();
}

void FxClaimItem::ResetLock() {
    ++lockEpoch_;
    lockCount = 0;
    if (engine::GameObject* blocker = lockUI.get()) blocker->SetActive(false);
}

void FxClaimItem::OnDisable() {
    ResetLock();
}

void FxClaimItem::LockUI() {
    ++lockCount;
    if (engine::GameObject* blocker = lockUI.get()) blocker->SetActive(true);
}

void FxClaimItem::UnlockUI() {
    if (lockCount > 0) --lockCount;
    if (lockCount < 1)
        if (engine::GameObject* blocker = lockUI.get()) blocker->SetActive(false);
}

engine::Routine FxClaimItem::IE_ItemMove(ItemID item, int count, glm::vec3 from, glm::vec3 to, float delay,
                                         Callback eachComplete, Callback allComplete, Callback onClose) {
    // Taken before the delay, so taps are blocked during the wait as well. It lives in the
    // coroutine's frame and goes when that is destroyed.
    LockHold hold(this);
    if (delay > 0) co_yield engine::WaitForSecondsRealtime{delay};
    auto flight = std::make_shared<Flight>();
    flight->eachComplete = std::move(eachComplete);
    // With a count of zero or less no icon flies, but allComplete and onClose are still called.
    flight->inFlight = count > 0 ? count : 0;
    for (int i = 0; i < count; ++i) {
        const size_t index = flight->icons.size();
        ::ItemMove* icon = EmitIcon(itemMoveTemplate.get());
        // Stored before Launch, whose callbacks look the icon up by this index.
        flight->icons.push_back(
            {engine::Ref<engine::GameObject>(icon ? icon->gameObject() : nullptr), false});
        if (icon)
            Launch(flight, index, icon, FlyCanvas(), item, from, to);
        else
            flight->Land(index);
        if (i + 1 < count) co_yield engine::WaitForSecondsRealtime{kGap};
    }
    while (flight->inFlight > 0) {
        co_yield nullptr;
        flight->LandVanished();
    }
    if (allComplete) allComplete();
    co_yield engine::WaitForSecondsRealtime{kCloseDelay};
    if (onClose) onClose();
    // Let go only after onClose, so the blocker is still up while that callback runs.
    hold.Release();
}

void FxClaimItem::ItemMove(ItemID item, int count, glm::vec3 from, glm::vec3 to, float delay,
                           Callback eachComplete, Callback allComplete, Callback onClose) {
    StartCoroutine(IE_ItemMove(item, count, from, to, delay, std::move(eachComplete), std::move(allComplete),
                               std::move(onClose)));
}

engine::Canvas* FxClaimItem::FlyCanvas() const {
    if (GameScene* scene = GameScene::main())
        if (engine::Canvas* gold = scene->goldBGCanvas.get()) return gold;
    return canvas.get();
}
