#include "framework/ItemID.h"

// Save files hold these numbers; a shifted entry would silently remap every saved item.
static_assert(static_cast<int>(ItemID::RemoveAds) == 16);
static_assert(static_cast<int>(ItemID::Merge_fx) == 18);
static_assert(static_cast<int>(ItemID::slowTrap) == 62);
static_assert(static_cast<int>(ItemID::Melee_End) == 512);
static_assert(static_cast<int>(ItemID::Range_End) == 611);
static_assert(static_cast<int>(ItemID::Boss_end) == 1703);
static_assert(static_cast<int>(ItemID::ShowedGDPR) == 1000000);
