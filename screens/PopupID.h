/*
 * Gives popups explicit numbers, which templates carry, PopupManager searches by and its error
 * messages print. Because each value is written out, adding or removing an entry does not shift
 * the others. The numbers have gaps: 53 is unused and PopupGDPR lies far outside the run.
 */
#pragma once
// Identifies a popup: the manager finds instances and templates by it. Most values name no popup of
// this game; None stands for no popup.
#include <cstdint>

enum class PopupID : std::int32_t {
    PopupAreYouSure = 0, PopupLevelComplete = 1, PopupLevelFail = 2, PopupLuckyWheel = 3,
    PopupOffline = 4, PopupPause = 5, PopupQuitGame = 6, PopupRateGame = 7, PopupSetting = 8,
    PopupShop = 9, PopupUpdateGame = 10, PopupWarning = 11, PopupRevive = 12, PopupLeaderBoard = 13,
    PopupLeaderboardProfile = 14, PopupLoading = 15, PopupOpenChest = 16, PopupRewardDetail = 17,
    PopupSettingInGame = 18, PopupMessage = 19, PopupDailyReward = 20, PopupSpin = 21,
    PopupSpecialOffers = 22, PopupStarChest = 23, PopupIdleReward = 24, PopupEndLevel = 25,
    PopupRandomReward = 26, PopupBuyPlayTicket = 27, PopupConfirm = 28, PopupUnlock = 29,
    PopupAdsReward = 30, PopupBoosterIngame = 31, PopupTutorial = 32, PopupSkins = 33,
    PopupUnlockItem = 34, PopupSelectFrog = 35, PopupEndGame = 36, PopupMatching = 37,
    PopupTryNow = 38, PopupNotice = 39, PopupSelectMap = 40, PopupBuyGold = 41, PopupCard = 42,
    PopupConQua = 43, PopupNewCharacter = 44, PopupNewMap = 45, PopupEvolve = 46,
    PopupEvovleDone = 47, PopupUpLevelHero = 48, PopupHero = 49, PopupCheat = 50,
    // None is 55, not zero, so a zero-initialised PopupID means PopupAreYouSure. Code that needs
    // "no popup" must say None.
    PopupUnlockSkill = 51, PopupBonusLevel = 52, PopupCollection = 54, None = 55,
    PopupGDPR = 999999,
};
