/*
 * Handles one purchase at a time, kept in requires_, rewards, OnDone and location from Buy until
 * Complete. Buy validates the price and checks the counts, then either completes at once or waits
 * for a rewarded video whose callbacks complete it. Complete spends and grants or shows a notice,
 * and reports the result to the caller last.
 */
#include "services/BuyManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/ItemIDNames.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"

const std::vector<ItemID>& BuyManager::NoShowClaimItems() {
    static const std::vector<ItemID> items{ItemID::RemoveAds};
    return items;
}

std::string BuyManager::InsufficientMessage(ItemID item) {
    std::string name = ItemIDName(item);
    std::replace(name.begin(), name.end(), '_', ' ');
    return "Insufficient  " + name + " !";
}

void BuyManager::Notice(ItemID item) {
    if (item == ItemID::Ads) return;  // the video's caller owns that message
    const std::string message = InsufficientMessage(item);
    if (showNotice)
        showNotice("Notice", message);
    else
        engine::Debug::Log("Notice: " + message);
}

ItemID BuyManager::Uncovered() const {
    const User& user = User::Instance();
    std::map<ItemID, double> cost;
    // Amounts of the same item are added up first. With 100 held and two entries of 60, each fits
    // alone, but 120 > 100 makes the item uncovered; a total of exactly 100 passes.
    for (const ItemValueFloat& r : requires_)
        if (r.item != ItemID::Ads) cost[r.item] += static_cast<double>(r.value);
    for (const ItemValueFloat& r : requires_) {
        if (r.item == ItemID::Ads) continue;
        if (cost[r.item] > static_cast<double>(user.Get(r.item))) return r.item;
    }
    return ItemID::None;
}

void BuyManager::Buy(std::vector<ItemValueFloat> _requires, std::vector<ItemValue> _rewards, Done _OnDone,
                     AdLocation _location) {
    if (waitingVideo_) {
        // The pending video's outcome belongs to the request that started it.
        engine::Debug::LogWarning("Buy refused: another price waits for its video");
        if (_OnDone) _OnDone(false);
        return;
    }
    for (const ItemValueFloat& r : _requires) {
        // NaN needs its own test because comparisons with it are false: it would pass both this
        // check and the one in Uncovered. Checking before the members are assigned means a refused
        // price changes nothing.
        if (r.value < 0 || std::isnan(r.value)) {
            engine::Debug::LogError("Buy refused: negative amount of " + ItemIDName(r.item));
            if (_OnDone) _OnDone(false);
            return;
        }
    }
    requires_ = std::move(_requires);
    rewards = std::move(_rewards);
    OnDone = std::move(_OnDone);
    location = _location;

    // Items first, also for a video price: a video watched for a price that cannot be paid is wasted.
    if (const ItemID missing = Uncovered(); missing != ItemID::None) {
        engine::Debug::Log("Not enough " + ItemIDName(missing));
        Complete(false, missing);
        return;
    }
    const bool video = std::any_of(requires_.begin(), requires_.end(),
                                   [](const ItemValueFloat& r) { return r.item == ItemID::Ads; });
    // An empty price also ends here and succeeds without spending anything.
    if (!video) {
        Complete(true, ItemID::None);
        return;
    }
    // Set before the call because Video can fail synchronously. Complete clears the flag then, and
    // setting it afterwards would leave each later Buy refused.
    waitingVideo_ = true;
    engine::Ref<BuyManager> self(this);
    MyGame::AdsManager::Video(
        location,
        [self] {
            if (BuyManager* m = self.get()) {
                // The counts may have moved while the video played.
                const ItemID missing = m->Uncovered();
                m->Complete(missing == ItemID::None, missing);
            }
        },
        [self] {
            if (BuyManager* m = self.get()) m->Complete(false, ItemID::Ads);
        });
}

void BuyManager::Complete(bool success, ItemID failed) {
    waitingVideo_ = false;
    // Must come before the lists are cleared, as SpendAndGrant reads both.
    if (success)
        SpendAndGrant();
    else
        Notice(failed);
    requires_.clear();
    rewards.clear();
    // Moved out with the request's state already reset, so the callback may start another Buy
    // without this method wiping it.
    Done done = std::move(OnDone);
    OnDone = {};
    if (done) done(success);
}

void BuyManager::SpendAndGrant() {
    User& user = User::Instance();
    // The count is read anew for each entry, so an item listed twice is charged twice: 100 less 30
    // and 30 leaves 40. Fractions are dropped, so 2.5 takes 2.
    for (const ItemValueFloat& r : requires_)
        user.Set(r.item, user.Get(r.item) - static_cast<int>(std::trunc(r.value)), location);
    const auto& claim = NoShowClaimItems();
    for (auto it = rewards.begin(); it != rewards.end();) {
        if (std::find(claim.begin(), claim.end(), it->item) != claim.end()) {
            user.Set(it->item, user.Get(it->item) + it->value, location);
            // erase returns the element after the removed one, so only the other branch advances.
            // Rewards not on the claim list are not added to the profile here.
            it = rewards.erase(it);
        } else {
            ++it;
        }
    }
}
