#pragma once
// The developer popup of the game screen (its DEV button, shown while the screen's buttons are
// hidden): pick the map background and reload, start the battle, toggle the hidden buttons, put
// any hero of either line on a free cell, clear the enemies or the own units, zoom the battle
// camera by 0.1 and unlock any active skill.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/ItemID.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupCheat : public Tovane::Core::Popup {
public:
    static constexpr int kThemeCount = 3;

    int themeNumber = 1;
    int meleeIdx = 0;
    int rangerIdx = 0;

    engine::Ref<engine::Button> btnSelectTheme, btnTangTheme, btnGiamTheme, btnFight, btnHideUI;
    engine::Ref<engine::Button> btnPreIdMelee, btnNextIdMelee, btnSpawnMelee;
    engine::Ref<engine::Button> btnPreIdRanger, btnNextIdRanger, btnSpawnRanger;
    engine::Ref<engine::Button> btnClearEnemy, btnClearQuanMinh, btnTangSizeCam, btnGiamSizeCam;
    engine::Ref<engine::Button> btnSkillLeft, btnSkillRight, unlockSkill;
    engine::Ref<engine::Text> txtThemeIndex, txtMeleeID, txtRangerID, txtSizeCam, txtUnlockSkill;

    int SkillIndex() const { return skillIndex; }
    // A row outside the skill table reads as the first.
    void SetSkillIndex(int value);

    void OnEnable() override;

    void SelectTheme();
    void TangThemeIdx();
    void GiamThemeIdx();
    // Play, from preparation only; the popup closes either way.
    void Fight();
    void OnHideUI();
    void PreIdxMelee();
    void NextIdxMelee();
    void SpawnMelee();
    void PreIdxRanger();
    void NextIdxRanger();
    void SpawnRanger();
    void ClearEnemy();
    void ClearQuanMinh();
    void TangSizeCam();
    void GiamSizeCam();
    void OnSkillLeft();
    void OnSkillRight();
    void OnUnlockSkill();

    // The hero at a position of a merge line, or None past its end.
    static ItemID Melee(int index);
    static ItemID Ranger(int index);
    static int MeleeCount();
    static int RangerCount();
    ItemID SelectedSkill() const;

    static engine::GameObject* CreateTemplate();

private:
    void ResgisterButton();
    void ShowTexts();
    void ShowCameraSize();

    int skillIndex = 0;
    std::vector<engine::Subscription> clicks_;
};
