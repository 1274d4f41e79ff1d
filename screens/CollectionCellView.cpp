/*
 * Fills one pooled cell of the collection list and handles its claim. SetData binds the button,
 * copies the entry's gold and claimed flag into the cell and swaps in a fresh picture. OnUnlock
 * works from the collectionID and reward of that fill, so it needs a SetData first. Both look the
 * saved entry up by id and use ShowClaimed to switch between the claim button and the claimed
 * mark. CreateTemplate builds the object tree and sets the references that the other methods test
 * before use.
 */
#include "screens/CollectionCellView.h"

#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "data/CharacterDataManager.h"
#include "data/CollectionManager.h"
#include "data/CollectionTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "framework/NumberUtils.h"
#include "framework/Prefab.h"
#include "screens/GoldPayout.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "screens/WordImageCell.h"

namespace {

// Gives null when there is no manager too, so callers need only one test.
UserCollection* Entry(ItemID id) {
    CollectionManager* manager = CollectionManager::Instance();
    return manager ? manager->GetUserCollection(id) : nullptr;
}

// Puts a child exactly on its parent's origin. A pooled object can still carry the transform of
// its last use, so position, scale and rotation are all reset after the new parent is set.
void Place(engine::Transform* t, engine::Transform* parent) {
    t->SetParent(parent, false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // glm takes w first, so this is the identity rotation.
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

void CollectionCellView::SetData(ItemID entryId) {
    collectionID = entryId;
    const CharacterData* hero = CharacterDataManager::Instance().Get(entryId);
    // An id without character data gives an empty name, and the title is then just "Unlock ".
    const std::string name = hero ? hero->characterName : std::string();
    const UserCollection* entry = Entry(entryId);
    isClaimed = entry && entry->IsClaimed();
    if (engine::Button* b = btnClaim.get()) {
        // The same cell is filled again and again. Without this, one tap would run OnUnlock once
        // for each earlier fill.
        b->onClick.RemoveAllListeners();
        claimClick_ = b->onClick.AddListener(this, &CollectionCellView::OnUnlock);
    }
    if (engine::Text* t = txtName.get()) t->SetText(name);
    // Kept in the cell so that OnUnlock pays the amount the label shows.
    reward = CollectionTable::Reward(entryId);
    if (engine::Text* t = txtReward.get()) t->SetText(NumberUtils::ToKMB(reward));
    if (engine::Text* t = txtTitle.get()) t->SetText("Unlock " + name);
    ShowClaimed(isClaimed);

    // Clearing the list only drops the references. Each picture must be killed first, or the old
    // one would stay under wordsParent beside the new one.
    for (const engine::Ref<WordImageCell>& cell : wordImageCells)
        if (WordImageCell* c = cell.get()) c->Kill();
    wordImageCells.clear();
    if (engine::GridLayoutGroup* grid = wordsGrid.get()) {
        grid->SetCellSize({WordImageCell::kSize, WordImageCell::kSize});
        grid->SetSpacing({0.0f, 0.0f});
    }
    auto* picture =
        dynamic_cast<WordImageCell*>(Kestor::GameCore::ContentPoolable::Emit(ItemID::wordImageCell));
    // The cast gives null for no object and for one of another type. The cell then stays without a
    // picture, but its texts and claim button already work.
    if (!picture) return;
    Place(picture->transform(), wordsParent.get());
    picture->SetData(entryId);
    wordImageCells.emplace_back(picture);
}

// The button and the gold area show together, and unlockObject, the "CLAIMED" plate, shows in
// their place.
void CollectionCellView::ShowClaimed(bool claimed) {
    if (engine::Button* b = btnClaim.get()) b->gameObject()->SetActive(!claimed);
    if (engine::GameObject* g = rewardArea.get()) g->SetActive(!claimed);
    if (engine::GameObject* g = unlockObject.get()) g->SetActive(claimed);
}

void CollectionCellView::OnUnlock() {
    UserCollection* entry = Entry(collectionID);
    // Without its saved entry a claim could not be kept, and would pay again.
    if (!entry) {
        engine::Debug::LogWarning("CollectionCellView: no saved entry to claim");
        return;
    }
    // Asks the saved entry, not isClaimed, which only holds what was true when the cell was
    // filled.
    if (entry->IsClaimed()) return;
    if (!entry->Unlocked()) {
        if (PopupManager* popups = PopupManager::Instance())
            popups->OpenPopup<PopupNotice>(PopupID::PopupNotice, [](PopupNotice* n) {
                n->SetData("Notice", "You have to unlock require monster to claim reward");
            });
        // Nothing in the cell has changed, so the button stays and can be tried again later.
        return;
    }
    GoldPayout::Request pay;
    pay.parts = GoldPayout::Equal(reward, kParts);
    if (engine::RectTransform* from = iconGold.get()) pay.from = from->transform()->position();
    // The mark is handed over as a step of the payment instead of being set here. It holds a plain
    // pointer, so the entry must still exist when the step runs.
    pay.record = [entry] { entry->SetIsClaimed(true); };
    GoldPayout::Pay(std::move(pay));
    isClaimed = true;
    // GameScene answers this by asking again whether anything is left to claim, so it comes after
    // Pay.
    GameEvent::OnCollectionNotice.Invoke();
    ShowClaimed(true);
}

engine::GameObject* CollectionCellView::CreateTemplate() {
    return Kestor::GameCore::Prefab::CreateRect("CollectionCellView", [](engine::GameObject& root) {
        auto* cell = root.AddComponent<CollectionCellView>();
        cell->id = ItemID::collectionCellView;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({kWidth, kHeight});
        engine::Transform* t = root.transform();
        // 790 by 460 inside the 810 by 480 cell. It takes no raycasts, so only the button reacts
        // to a tap.
        UiKit::Image("Bg", t, "panel_popup", {0, 0}, {kWidth - 20.0f, kHeight - 20.0f})
            ->SetRaycastTarget(false);
        cell->txtName = UiKit::Label("Name", t, "", UiKit::kTitleSize, {130, 170}, {520, 80});
        cell->txtTitle = UiKit::Label("Title", t, "", UiKit::kBodySize, {130, 90}, {520, 60});
        engine::RectTransform* words =
            UiKit::Rect("Words", t, {-250, 20}, {WordImageCell::kSize, WordImageCell::kSize});
        cell->wordsParent = words->transform();
        cell->wordsGrid = words->gameObject()->AddComponent<engine::GridLayoutGroup>();

        engine::RectTransform* area = UiKit::Rect("Reward", t, {130, -30}, {520, 110});
        cell->rewardArea = area->gameObject();
        // An empty frame around the coin image. OnUnlock reads its position as the point the coins
        // fly from.
        cell->iconGold = UiKit::Rect("IconGold", area->transform(), {-150, 0}, {100, 100});
        cell->icon = UiKit::Image("Coin", cell->iconGold->transform(), "icon_gold", {0, 0}, {100, 100});
        cell->icon->SetRaycastTarget(false);
        cell->txtReward = UiKit::Label("Gold", area->transform(), "0", 56.0f, {60, 0}, {300, 90},
                                       engine::TextAnchor::MiddleLeft);
        cell->btnClaim = UiKit::Button("BtnClaim", t, "button_claim", "CLAIM", {130, -165}, {300, 100});

        engine::Image* done = UiKit::Image("Claimed", t, "button_grey", {130, -120}, {360, 110});
        done->SetRaycastTarget(false);
        UiKit::Label("Text", done->transform(), "CLAIMED", UiKit::kCaptionSize, {0, 0}, {360, 110});
        cell->unlockObject = done->gameObject();
        // Starts hidden; ShowClaimed decides at each fill.
        done->gameObject()->SetActive(false);
    });
}
