/*
 * Fills a popup with one skill's picture and power and closes it from its button. The template
 * builds the child objects and stores them in the popup's references; SetData later writes through
 * those references, testing each one first, so a missing part is skipped.
 */
#include "screens/PopupUnlockSkill.h"

#include <string>

#include "data/SkillTable.h"
#include "data/SpriteManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

void PopupUnlockSkill::SetData(ItemID skillID) {
    if (engine::Button* b = btnCool.get()) {
        // Clears what an earlier SetData bound, so one press runs OnClose once.
        b->onClick.RemoveAllListeners();
        coolClick_ = b->onClick.AddListener(this, &PopupUnlockSkill::OnClose);
    }
    AudioAssistant::PlaySound("NewHero");
    id = skillID;
    // With no sprite for the skill the icon keeps the picture it had, at first the template's.
    if (engine::Image* icon = iconSkill.get())
        if (const std::string* sprite = SpriteManager::Instance().GetSprite(skillID, 0))
            icon->SetSprite(*sprite);
    // A skill without a row shows no power.
    const SkillInfo* row = SkillTable::Find(skillID);
    if (engine::Text* t = txtDmg.get()) t->SetText(row ? std::string(row->basePower) : std::string());
}

void PopupUnlockSkill::OnClose() {
    Close();
}

engine::GameObject* PopupUnlockSkill::CreateTemplate() {
    return PopupFrame::Template<PopupUnlockSkill>(
        "PopupUnlockSkill", PopupID::PopupUnlockSkill, {"Skill Unlocked", {900, 1000}, false},
        [](PopupUnlockSkill& p, const PopupFrame::Parts& parts) {
            engine::Transform* panel = parts.panel->transform();
            p.iconSkill = UiKit::Image("IconSkill", panel, "icon_skill_CAB", {0, 130}, {300, 300});
            UiKit::Label("PowerLabel", panel, "POWER", UiKit::kBodySize, {0, -80}, {300, 60});
            p.txtDmg = UiKit::Label("Dmg", panel, "", UiKit::kCaptionSize, {0, -150}, {300, 70});
            p.btnCool = UiKit::Button("Cool", panel, "button_blue", "COOL", {0, -350}, {320, 110});
        });
}
