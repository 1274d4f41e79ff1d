#pragma once
// Pays a price for a caller and says whether it was paid. A requirement of the pseudo-item Ads is
// paid by watching one rewarded video; any other from the profile's counts, checked per item over
// the whole price before anything is spent. On success the requirements are spent and the rewards
// the dispatcher grants itself (RemoveAds) are added. One request at a time: a Buy while a video is
// pending is refused.
#include <functional>
#include <string>
#include <vector>

#include "data/ItemValue.h"
#include "framework/Singleton.h"
#include "services/AdLocation.h"

class BuyManager : public Singleton<BuyManager> {
public:
    using Done = std::function<void(bool)>;

    // Opens the notice popup (title, message); the app sets it, by default the message is logged.
    static inline std::function<void(const std::string&, const std::string&)> showNotice;

    static const std::vector<ItemID>& NoShowClaimItems();
    // "Insufficient  Gold !": the item's name with "_" read as " ".
    static std::string InsufficientMessage(ItemID item);

    std::vector<ItemValueFloat> requires_;  // "requires" is a keyword
    std::vector<ItemValue> rewards;
    Done OnDone;
    AdLocation location = AdLocation::None;

    void Buy(std::vector<ItemValueFloat> _requires, std::vector<ItemValue> _rewards, Done _OnDone,
             AdLocation _location = AdLocation::None);
    bool waitingVideo() const { return waitingVideo_; }

private:
    // The first item the profile cannot cover, summed over the price; None when all are covered.
    ItemID Uncovered() const;
    void Complete(bool success, ItemID failed);
    void SpendAndGrant();
    static void Notice(ItemID item);

    bool waitingVideo_ = false;
};
