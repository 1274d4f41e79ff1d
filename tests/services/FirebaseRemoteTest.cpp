// Before a fetch of this launch has succeeded every remote value reads as its built-in default.
#include "services/FirebaseRemote.h"

#include <gtest/gtest.h>

namespace {

TEST(FirebaseRemoteTest, UnfetchedValuesAreTheDefaults) {
    const FirebaseRemote& r = FirebaseRemote::Instance();
    EXPECT_FALSE(r.IsInit);
    EXPECT_EQ(r.WaitAOA(), 6);
    EXPECT_EQ(r.GetInterFromLevel(), 2);
    EXPECT_FLOAT_EQ(r.GetTimeShowInter(), 10.0f);
    EXPECT_EQ(r.LevelWaveShowInter(), 3);
    EXPECT_TRUE(r.GetShowSkill());
    EXPECT_TRUE(r.GetShowBonusLevel());
    EXPECT_FALSE(r.GetCheckInternet());
    EXPECT_FALSE(r.GetWaveShowInter().has_value());
}

}  // namespace
