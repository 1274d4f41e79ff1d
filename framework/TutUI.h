#pragma once

// Tags of the game-screen controls that a tutorial step can lift above its blocker.
enum class TutUI : int {
    BtnBuyRange = 0,
    BtnBuyMeele = 1,
    ChangeMeelePositon = 2,
    MergeMeele = 3,
    BtnStart = 4,
    MergeLineUI = 5,
};
