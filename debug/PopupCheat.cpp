/*
 * Handles the buttons of a cheat popup and builds the template it is made from. CreateTemplate
 * lays out the rows and stores each widget in the popup's refs; at every enable, OnEnable connects
 * the clicks and fills the texts. The pickers store only an index, and the hero or skill is looked
 * up from it when a label or an action needs one, so a handler must change the index before it
 * rewrites the label. Work on the board goes through CheatBoard, changes to the profile through
 * User.
 */
#include "debug/PopupCheat.h"

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "data/SkillTable.h"
#include "data/User.h"
#include "debug/CheatBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

namespace {

// Taken from the table itself, so a row added there widens the range SetSkillIndex accepts with no
// change here.
constexpr int kSkillRows = static_cast<int>(SkillTable::dictSkillsInfo.size());

// A ref that yields no text is skipped, which lets the handlers write labels without checks of
// their own.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// The sign is tested before the cast, because -1 as size_t would be a huge number. Any index into
// an empty line gives None, which the spawn handlers take as nothing to spawn.
ItemID At(const std::vector<CharacterData>& line, int index) {
    if (index < 0 || static_cast<size_t>(index) >= line.size()) return ItemID::None;
    return line[static_cast<size_t>(index)].id;
}

// Stops at the ends instead of wrapping: with a count of 3, index 2 plus 1 stays 2 and index 0
// minus 1 stays 0. The inner max gives an empty list the upper bound 0, since std::clamp needs its
// low bound not to exceed the high one.
int Step(int index, int delta, int count) {
    return std::clamp(index + delta, 0, std::max(count - 1, 0));
}

}  // namespace

ItemID PopupCheat::Melee(int index) {
    return At(CharacterDataManager::Instance().meelesMergerOrder, index);
}

ItemID PopupCheat::Ranger(int index) {
    return At(CharacterDataManager::Instance().rangesMergerOrder, index);
}

int PopupCheat::MeleeCount() {
    return static_cast<int>(CharacterDataManager::Instance().meelesMergerOrder.size());
}

int PopupCheat::RangerCount() {
    return static_cast<int>(CharacterDataManager::Instance().rangesMergerOrder.size());
}

// Both ends fall back to row 0, unlike Step. OnSkillRight on the last row therefore goes round to
// the first, while OnSkillLeft on the first row stays there.
void PopupCheat::SetSkillIndex(int value) {
    skillIndex = value < 0 || value >= kSkillRows ? 0 : value;
}

// Indexes without a check: skillIndex is private and changed only by SetSkillIndex, which keeps it
// inside the table. The starting value 0 needs a table of at least one row.
ItemID PopupCheat::SelectedSkill() const {
    return SkillTable::dictSkillsInfo[static_cast<size_t>(skillIndex)].skill;
}

void PopupCheat::OnEnable() {
    ResgisterButton();
    ShowTexts();
}

// Runs again each time the popup is enabled, so it has to leave exactly one listener on each
// button it finds, however often that happens.
void PopupCheat::ResgisterButton() {
    clicks_.clear();
    const std::pair<engine::Ref<engine::Button>*, void (PopupCheat::*)()> table[] = {
        {&btnSelectTheme, &PopupCheat::SelectTheme},
        {&btnTangTheme, &PopupCheat::TangThemeIdx},
        {&btnGiamTheme, &PopupCheat::GiamThemeIdx},
        {&btnFight, &PopupCheat::Fight},
        {&btnHideUI, &PopupCheat::OnHideUI},
        {&btnPreIdMelee, &PopupCheat::PreIdxMelee},
        {&btnNextIdMelee, &PopupCheat::NextIdxMelee},
        {&btnSpawnMelee, &PopupCheat::SpawnMelee},
        {&btnPreIdRanger, &PopupCheat::PreIdxRanger},
        {&btnNextIdRanger, &PopupCheat::NextIdxRanger},
        {&btnSpawnRanger, &PopupCheat::SpawnRanger},
        {&btnClearEnemy, &PopupCheat::ClearEnemy},
        {&btnClearQuanMinh, &PopupCheat::ClearQuanMinh},
        {&btnTangSizeCam, &PopupCheat::TangSizeCam},
        {&btnGiamSizeCam, &PopupCheat::GiamSizeCam},
        {&btnSkillLeft, &PopupCheat::OnSkillLeft},
        {&btnSkillRight, &PopupCheat::OnSkillRight},
        {&unlockSkill, &PopupCheat::OnUnlockSkill},
    };
    for (const auto& [ref, action] : table) {
        engine::Button* b = ref->get();
        if (!b) continue;
        // Without this, a button that kept its listener from an earlier enable would run its
        // handler twice for one click. It removes listeners added elsewhere as well.
        b->onClick.RemoveAllListeners();
        // The subscription is held in the popup until the next enable or the popup's end.
        clicks_.push_back(b->onClick.AddListener(this, action));
    }
}

// The theme number is not written here: CreateTemplate sets its first text, and the two theme
// steppers rewrite it on each change.
void PopupCheat::ShowTexts() {
    SetText(txtRangerID, ItemIDName(Ranger(rangerIdx)));
    SetText(txtMeleeID, ItemIDName(Melee(meleeIdx)));
    ShowCameraSize();
    SetText(txtUnlockSkill, ItemIDName(SelectedSkill()));
}

// With no battle camera the label keeps its last text.
void PopupCheat::ShowCameraSize() {
    if (const engine::Camera* camera = CheatBoard::BattleCamera())
        SetText(txtSizeCam, CheatBoard::SizeText(camera->orthographicSize()));
}

// The index is stored before the load is requested, so that it is in place when the scene comes up
// again.
void PopupCheat::SelectTheme() {
    User::Instance().SetMapIndex(themeNumber);
    engine::SceneManager::LoadScene("GameScene");
}

// The theme runs from 0 to kThemeCount - 1, here 0 to 2; the popup starts at 1, so either button
// has an effect at first.
void PopupCheat::TangThemeIdx() {
    themeNumber = Step(themeNumber, 1, kThemeCount);
    SetText(txtThemeIndex, std::to_string(themeNumber));
}

void PopupCheat::GiamThemeIdx() {
    themeNumber = Step(themeNumber, -1, kThemeCount);
    SetText(txtThemeIndex, std::to_string(themeNumber));
}

void PopupCheat::Fight() {
    // A second Play in a running battle would start it again.
    const GameManager* manager = GameManager::Instance();
    // The state comes from the manager but the start goes through the screen; if either is absent,
    // only Close below runs.
    if (manager && manager->state() == GameState::Prepare)
        if (GameScene* screen = GameScene::main()) screen->OnStart();
    Close();
}

// The flag is static and is the same one SROptions reads and writes, so a change made in one place
// shows in the other.
void PopupCheat::OnHideUI() {
    GameManager::hideUI = !GameManager::hideUI;
}

void PopupCheat::PreIdxMelee() {
    meleeIdx = Step(meleeIdx, -1, MeleeCount());
    SetText(txtMeleeID, ItemIDName(Melee(meleeIdx)));
}

void PopupCheat::NextIdxMelee() {
    meleeIdx = Step(meleeIdx, 1, MeleeCount());
    SetText(txtMeleeID, ItemIDName(Melee(meleeIdx)));
}

// An empty melee line makes Melee return None, and the click then does nothing.
void PopupCheat::SpawnMelee() {
    if (const ItemID hero = Melee(meleeIdx); hero != ItemID::None) CheatBoard::SpawnHero(hero);
}

void PopupCheat::PreIdxRanger() {
    rangerIdx = Step(rangerIdx, -1, RangerCount());
    SetText(txtRangerID, ItemIDName(Ranger(rangerIdx)));
}

void PopupCheat::NextIdxRanger() {
    rangerIdx = Step(rangerIdx, 1, RangerCount());
    SetText(txtRangerID, ItemIDName(Ranger(rangerIdx)));
}

void PopupCheat::SpawnRanger() {
    if (const ItemID hero = Ranger(rangerIdx); hero != ItemID::None) CheatBoard::SpawnHero(hero);
}

void PopupCheat::ClearEnemy() {
    CheatBoard::ClearEnemies();
}

void PopupCheat::ClearQuanMinh() {
    CheatBoard::ClearOwnUnits();
}

// The label is read back from the camera after the step, so it shows the size the camera really
// has and not a sum kept here.
void PopupCheat::TangSizeCam() {
    CheatBoard::StepCameraSize(CheatBoard::kCameraStep);
    ShowCameraSize();
}

void PopupCheat::GiamSizeCam() {
    CheatBoard::StepCameraSize(-CheatBoard::kCameraStep);
    ShowCameraSize();
}

void PopupCheat::OnSkillLeft() {
    SetSkillIndex(skillIndex - 1);
    SetText(txtUnlockSkill, ItemIDName(SelectedSkill()));
}

void PopupCheat::OnSkillRight() {
    SetSkillIndex(skillIndex + 1);
    SetText(txtUnlockSkill, ItemIDName(SelectedSkill()));
}

void PopupCheat::OnUnlockSkill() {
    User::Instance().UnlockSkill(SelectedSkill());
}

namespace {

using glm::vec2;

engine::Button* Btn(const std::string& name, engine::Transform* parent, const std::string& caption, vec2 pos,
                    vec2 size = {130, 100}, const std::string& sprite = "button_grey") {
    return UiKit::Button(name, parent, sprite, caption, pos, size);
}

// Starts empty: the template fills the theme's value, and ShowTexts the others once the popup is
// enabled.
engine::Text* Value(const std::string& name, engine::Transform* parent, vec2 pos) {
    return UiKit::Label(name, parent, "", UiKit::kBodySize, pos, {260, 90});
}

// A row: "<", the value, ">" and the row's action on the right.
struct Picker {
    engine::Button* previous;
    engine::Text* value;
    engine::Button* next;
    engine::Button* action;
};

// The name serves both as the visible label and as the prefix of the widget names: "Map" gives
// MapLabel, MapPre, MapValue, MapNext and MapAction.
Picker Row(const std::string& name, engine::Transform* panel, float y, const std::string& caption) {
    // Zeroed first, because a row without a caption never assigns action; the pointer then stays
    // null.
    Picker p{};
    UiKit::Label(name + "Label", panel, name, UiKit::kBodySize, {-340, y}, {220, 90},
                 engine::TextAnchor::MiddleLeft);
    p.previous = Btn(name + "Pre", panel, "<", {-150, y});
    p.value = Value(name + "Value", panel, {40, y});
    p.next = Btn(name + "Next", panel, ">", {230, y});
    if (!caption.empty())
        p.action = Btn(name + "Action", panel, caption, {380, y}, {150, 100}, "button_green");
    return p;
}

}  // namespace

engine::GameObject* PopupCheat::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "CHEAT";
    options.panelSize = {1000.0f, 1500.0f};
    return PopupFrame::Template<PopupCheat>(
        "PopupCheat", PopupID::PopupCheat, options, [](PopupCheat& cheat, const PopupFrame::Parts& parts) {
            engine::Transform* panel = parts.panel;
            // Rows are 140 apart, from 480 down to -80, with the wide buttons below at -240 and
            // -390. In each row the left button steps down and the right one up.
            const Picker theme = Row("Map", panel, 480, "SET");
            cheat.btnGiamTheme = theme.previous;
            cheat.txtThemeIndex = theme.value;
            cheat.txtThemeIndex->SetText(std::to_string(cheat.themeNumber));
            cheat.btnTangTheme = theme.next;
            cheat.btnSelectTheme = theme.action;

            const Picker melee = Row("Melee", panel, 340, "SPAWN");
            cheat.btnPreIdMelee = melee.previous;
            cheat.txtMeleeID = melee.value;
            cheat.btnNextIdMelee = melee.next;
            cheat.btnSpawnMelee = melee.action;

            const Picker ranger = Row("Ranged", panel, 200, "SPAWN");
            cheat.btnPreIdRanger = ranger.previous;
            cheat.txtRangerID = ranger.value;
            cheat.btnNextIdRanger = ranger.next;
            cheat.btnSpawnRanger = ranger.action;

            // This row has no caption and so no action button; the step buttons change the camera
            // at once.
            const Picker camera = Row("Camera", panel, 60, "");
            cheat.btnGiamSizeCam = camera.previous;
            cheat.txtSizeCam = camera.value;
            cheat.btnTangSizeCam = camera.next;

            const Picker skill = Row("Skill", panel, -80, "UNLOCK");
            cheat.btnSkillLeft = skill.previous;
            cheat.txtUnlockSkill = skill.value;
            cheat.btnSkillRight = skill.next;
            cheat.unlockSkill = skill.action;

            const vec2 wide{400, 110};
            cheat.btnClearEnemy = Btn("ClearEnemy", panel, "CLEAR ENEMIES", {-220, -240}, wide, "button_red");
            cheat.btnClearQuanMinh = Btn("ClearOwn", panel, "CLEAR OWN", {220, -240}, wide, "button_red");
            cheat.btnHideUI = Btn("HideUI", panel, "HIDE UI", {-220, -390}, wide);
            cheat.btnFight = Btn("Fight", panel, "FIGHT", {220, -390}, wide, "button_play");
        });
}
