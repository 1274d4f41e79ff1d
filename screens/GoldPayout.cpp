/*
 * Adds a payout to the profile at once and lets the counter on screen catch up as coins land. Pay
 * records the sum both in the profile and in a total of unshown gold held by the current world,
 * and the counter shows the first minus the second. Each landing lowers that total through a
 * Flight shared by the effect's callbacks. Payouts may overlap, since each Flight tracks its own
 * remainder.
 */
#include "screens/GoldPayout.h"

#include <memory>
#include <utility>

#include "data/User.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "framework/NumberUtils.h"
#include "framework/SceneObjectUtil.h"
#include "screens/FxClaimItem.h"
#include "screens/GameScene.h"

namespace {

struct FlyingGold {
    int unshown = 0;
};

// Returns a reference, so a Flight changes the world's total in place.
int& Flying() {
    return engine::World::Current().Get<FlyingGold>().unshown;
}

void ShowCounter() {
    if (GameScene* scene = GameScene::main())
        if (engine::Text* t = scene->txtGold.get())
            t->SetText(NumberUtils::ToKMB(GoldPayout::Shown(User::Instance()[ItemID::Gold])));
}

// The part of one payout not on the counter yet. Dropped with its flight before everything landed
// (the routine ended with its service), it gives the rest to the counter.
class Flight {
public:
    Flight(int total, std::function<void(int)> onShown) : left_(total), onShown_(std::move(onShown)) {
        Flying() += total;
    }
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;
    ~Flight() {
        // Nothing is owed once all parts have landed. While the world is being torn down, neither
        // its total nor the counter is touched.
        if (left_ <= 0 || engine::World::Current().tearingDown()) return;
        Flying() -= left_;
        left_ = 0;
        ShowCounter();
    }
    void Land(int gold) {
        // Capped at what this flight still owes: with 30 left, a landing of 50 takes off 30, so it
        // cannot eat into another payout's share.
        const int shown = gold < left_ ? gold : left_;
        left_ -= shown;
        Flying() -= shown;
        Show();
        AudioAssistant::PlaySound("Coin");
    }
    void Show() const {
        ShowCounter();
        if (onShown_) onShown_(GoldPayout::Shown(User::Instance()[ItemID::Gold]));
    }

private:
    int left_;
    std::function<void(int)> onShown_;
};

}  // namespace

GoldPayout::Parts GoldPayout::Equal(int gold, int parts) {
    Parts p;
    // Bad input gives empty Parts with a total of 0. For 100 gold in 6 parts: 5 coins of 16 and a
    // rest of 16, 96 in all.
    if (parts < 1 || gold <= 0) return p;
    p.coins = parts - 1;
    p.coinValue = gold / parts;
    p.rest = p.coinValue;
    return p;
}

int GoldPayout::Unshown() {
    return Flying();
}

void GoldPayout::Pay(Request request) {
    const Parts parts = request.parts;
    if (request.record) request.record();
    // The flight is counted before the profile rises, so the counter never jumps ahead: 500 gold
    // plus 96, less 96 unshown, still reads 500.
    auto flight = std::make_shared<Flight>(parts.total(), std::move(request.onShown));
    User::Instance()(ItemID::Gold) += parts.total();
    flight->Show();

    glm::vec3 to{0.0f};
    if (GameScene* scene = GameScene::main())
        if (engine::RectTransform* target = scene->iconGold.get()) to = target->transform()->position();
    FxClaimItem* fx = FxClaimItem::Instance();
    if (!fx) {
        // With no effect to wait for, the whole sum lands in one step before onClose.
        flight->Land(parts.total());
        if (request.onClose) request.onClose();
        return;
    }
    // The callbacks share ownership of the flight. When the last copy is dropped, its destructor
    // settles whatever has not landed.
    fx->ItemMove(
        ItemID::Gold, parts.coins, request.from, to, 0.0f, [flight, v = parts.coinValue] { flight->Land(v); },
        [flight, v = parts.rest] { flight->Land(v); }, std::move(request.onClose));
}

glm::vec3 GoldPayout::StartAt(engine::RectTransform* icon, engine::RectTransform* rect, bool& isVisible) {
    if (!icon) return glm::vec3(0.0f);
    GameScene* scene = GameScene::main();
    // Falls back to the icon's own position and leaves isVisible as the caller set it.
    if (!rect || !scene) return icon->transform()->position();
    SceneObjectUtil::SetCanvasPos(icon->transform(), glm::vec3(0.0f), scene->UICamera.get(),
                                  scene->goldBGCanvas.get(), rect, isVisible);
    return rect->transform()->position();
}
