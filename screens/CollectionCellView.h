#pragma once
// One entry of the letter collection: the hero's name and picture, the entry's gold and the claim
// button, or the claimed mark once it has paid. A claim before the hero is unlocked says what is
// missing; a claim after pays the gold in five parts that fly to the gold counter.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/Item.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class WordImageCell;

class CollectionCellView : public Zarnet::Item {
public:
    static constexpr float kWidth = 810.0f;
    static constexpr float kHeight = 480.0f;
    // Four flying coins and a last part when they have landed.
    static constexpr int kParts = 5;

    // Scene data.
    engine::Ref<engine::Text> txtName, txtTitle, txtReward;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::GameObject> rewardArea, unlockObject;
    engine::Ref<engine::Transform> wordsParent;
    engine::Ref<engine::GridLayoutGroup> wordsGrid;
    engine::Ref<engine::RectTransform> iconGold;
    engine::Ref<engine::Image> icon;

    // State.
    ItemID collectionID = ItemID::None;
    int reward = 0;
    // The saved flag when the cell was filled.
    bool isClaimed = false;
    std::vector<engine::Ref<WordImageCell>> wordImageCells;

    void SetData(ItemID entryId);
    // The claim button.
    void OnUnlock();

    // The pooled cell's template (ItemID collectionCellView).
    static engine::GameObject* CreateTemplate();

private:
    void ShowClaimed(bool claimed);
    engine::Subscription claimClick_;
};
