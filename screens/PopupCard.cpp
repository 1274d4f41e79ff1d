/*
 * Shows one tab of cells at a time and decides at closing whether to ask for an interstitial. A
 * tab click goes through SelectTab, which swaps the button sprites, to SetTab, which tints them
 * and calls LoadData; that releases the old cells, emits new ones for tab_ and hands their size
 * and number to FitCells. The closing side relies on one stored flag, read and written under the
 * same key.
 */
#include "screens/PopupCard.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "data/CharacterDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioAssistant.h"
#include "framework/Content.h"
#include "screens/CardCellView.h"
#include "screens/PopupFrame.h"
#include "screens/SkillCellView.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"

namespace {

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b ? b->GetComponent<engine::Image>() : nullptr;
}

// A cell from the pool of its template; none when this build has no such template (the content
// manager would otherwise hand out the first pooled template of any kind).
template <class Cell>
Cell* EmitCell(ItemID id) {
    Cell* templ = Kestor::GameCore::Content::GetPrefab<Cell>(
        std::function<bool(Cell*)>([id](Cell* c) { return c->id == id; }));
    return templ ? Kestor::GameCore::Content::Emit<Cell>(templ) : nullptr;
}

// The level is appended to the prefix without a space: level 4 gives "Level Show Popup4". Changing
// either part makes devices forget that the first close has happened.
std::string PrefKey(int level) {
    return std::string(PopupCard::kPrefPrefix) + std::to_string(level);
}

}  // namespace

void PopupCard::Awake() {
    Popup::Awake();
    if (!showInterstitial)
        showInterstitial = [](const std::string& placement) {
            if (MyGame::AdsManager* ads = MyGame::AdsManager::Instance())
                ads->TryToShowInterstitial(placement);
        };
}

bool PopupCard::GetCloseWithoutInter(int level) {
    return engine::PlayerPrefs::GetInt(PrefKey(level), 0) == 1;
}

void PopupCard::SetCloseWithoutInter(int level) {
    engine::PlayerPrefs::SetInt(PrefKey(level), 1);
}

void PopupCard::OnShow() {
    Popup::OnShow();
    const bool skillsOn = FirebaseRemote::Instance().GetShowSkill();
    if (engine::Button* b = btnSkill.get()) b->gameObject()->SetActive(skillsOn);
    // Drops the subscriptions of the previous show, so the list does not grow by up to three each
    // time the popup opens.
    tabClicks_.clear();
    BindTab(btnHero, PopupCardTab::Melee);
    BindTab(btnMonster, PopupCardTab::Range);
    BindTab(btnSkill, PopupCardTab::Skill);
    // With skills switched off remotely their button is hidden, so the popup must not start on
    // that tab.
    SelectTab(skillsOn ? PopupCardTab::Skill : PopupCardTab::Melee);
}

void PopupCard::BindTab(const engine::Ref<engine::Button>& button, PopupCardTab to) {
    engine::Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    // The tab is captured by value, since the listener outlives this call.
    tabClicks_.push_back(b->onClick.AddListener(this, [this, to] {
        AudioAssistant::PlaySound("BtnClick");
        SelectTab(to);
    }));
}

template <class F>
void PopupCard::ForEachTabImage(F&& visit) const {
    const std::pair<const engine::Ref<engine::Button>*, PopupCardTab> buttons[] = {
        {&btnHero, PopupCardTab::Melee},
        {&btnMonster, PopupCardTab::Range},
        {&btnSkill, PopupCardTab::Skill}};
    for (const auto& [button, which] : buttons)
        if (engine::Image* image = ImageOf(*button)) visit(*image, which);
}

// Call this rather than SetTab when the button sprites should follow too: SetTab changes the tint
// and the cells but leaves the sprites as they are.
void PopupCard::SelectTab(PopupCardTab to) {
    ForEachTabImage([this, to](engine::Image& image, PopupCardTab which) {
        image.SetSprite(which == to ? activeBtn : inactiveBtn);
    });
    SetTab(to);
}

void PopupCard::SetTab(PopupCardTab value) {
    // Stored before LoadData runs, because LoadData picks its rows by tab_.
    tab_ = value;
    ForEachTabImage([value](engine::Image& image, PopupCardTab which) {
        image.SetColor(which == value ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
    });
    LoadData();
}

// Pooled cells can come back with the transform of an earlier use, so everything but the size,
// which the grid sets, is put back to neutral.
void PopupCard::Place(engine::Transform* cell) const {
    cell->SetParent(cellParent.get(), false);
    cell->SetLocalPosition(glm::vec3(0.0f));
    cell->SetLocalScale(glm::vec3(1.0f));
    cell->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Old cells are killed before the lists are cleared, since these lists are how the popup finds
// them again. If a cell cannot be emitted the loop stops, and the grid is fitted to the cells made
// so far.
void PopupCard::LoadData() {
    for (const engine::Ref<CardCellView>& c : cards)
        if (CardCellView* card = c.get()) card->Kill();
    for (const engine::Ref<SkillCellView>& s : skills)
        if (SkillCellView* cell = s.get()) cell->Kill();
    cards.clear();
    skills.clear();
    if (tab_ == PopupCardTab::Skill) {
        for (const SkillInfo& row : dictSkillsInfo) {
            if (row.skill == ItemID::Skill_None) continue;
            SkillCellView* cell = EmitCell<SkillCellView>(ItemID::SKillCellView);
            if (!cell) break;
            Place(cell->transform());
            cell->SetData(row.skill, row.heroIcon);
            skills.emplace_back(cell);
        }
        FitCells({SkillCellView::kWidth, SkillCellView::kHeight}, skills.size());
        return;
    }
    const CharacterDataManager& units = CharacterDataManager::Instance();
    const auto& line = tab_ == PopupCardTab::Melee ? units.meelesMergerOrder : units.rangesMergerOrder;
    for (const CharacterData& data : line) {
        // A template set on the popup wins; otherwise EmitCell searches by id and gives null when
        // there is none, which ends the loop.
        CardCellView* card = cardTemplate ? Kestor::GameCore::Content::Emit<CardCellView>(cardTemplate.get())
                                          : EmitCell<CardCellView>(ItemID::CardCellView);
        if (!card) break;
        Place(card->transform());
        card->SetData(data);
        cards.emplace_back(card);
    }
    FitCells({CardCellView::kWidth, CardCellView::kHeight}, cards.size());
}

// Lays out at full size, then shrinks the whole parent if it is too tall. Example with spacing 20:
// ten cells of 300 x 400 give 980 / 320 = 3 columns and 4 rows, a height of 4 * 420 - 20 = 1660
// and a scale of 1400 / 1660, about 0.84. Seven cells need 3 rows and 1240, which fits, so the
// scale stays 1.
void PopupCard::FitCells(glm::vec2 cell, size_t count) {
    engine::GridLayoutGroup* grid = layoutGroup.get();
    auto* parent = cellParent ? engine::RectTransform::Of(cellParent.get()) : nullptr;
    if (grid) grid->SetCellSize(cell);
    if (!grid || !parent) return;
    const float gap = grid->spacing().y;
    // n columns have n - 1 gaps, so one gap is added to the width before dividing by cell plus
    // gap. At least one column is kept, so a cell wider than the area cannot lead to a division by
    // zero below.
    const int columns =
        std::max(1, static_cast<int>((kAreaWidth + grid->spacing().x) / (cell.x + grid->spacing().x)));
    // Rounded up, so a part-filled last row counts. An empty tab counts as one row, which keeps
    // the height above zero for the division.
    const int rows = std::max(1, (static_cast<int>(count) + columns - 1) / columns);
    const float height = static_cast<float>(rows) * (cell.y + gap) - gap;
    const float scale = std::min(1.0f, kAreaHeight / height);
    parent->SetSizeDelta({kAreaWidth, height});
    parent->transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    // Top-aligned in the area: a short tab starts under the tabs rather than in the middle.
    const glm::vec2 top =
        cellArea ? cellArea->anchoredPosition() + glm::vec2(0.0f, kAreaHeight / 2) : glm::vec2(0.0f);
    // The position refers to the parent's middle, hence half the scaled height. With the area at y
    // = -70 the top is 630, and a height of 1240 at scale 1 puts the middle at 10.
    parent->SetAnchoredPosition(top - glm::vec2(0.0f, height * scale / 2));
}

void PopupCard::Close() {
    // Read before Popup::Close sets the flag, so a repeated Close during the closing delay neither
    // asks for a second interstitial nor turns the first close into a later one.
    const bool wasClosing = isClosing();
    Popup::Close();
    if (wasClosing) return;
    // The first close finds 0, stores 1 and asks for nothing; from then on the stored 1 leads to
    // the request.
    if (GetCloseWithoutInter(levelShowPopupCard)) {
        if (showInterstitial) showInterstitial(kInterPlacement);
    } else {
        SetCloseWithoutInter(levelShowPopupCard);
    }
}

engine::GameObject* PopupCard::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "HEROES";
    options.panelSize = {1020.0f, 1800.0f};
    return PopupFrame::Template<PopupCard>(
        "PopupCard", PopupID::PopupCard, options, [](PopupCard& card, const PopupFrame::Parts& parts) {
            // Game time stands still while the player reads the catalogue.
            card.isPause = true;
            engine::Transform* panel = parts.panel->transform();
            card.btnHero = UiKit::Button("BtnHero", panel, card.activeBtn, "MELEE", {-320, 700}, {300, 100});
            card.btnMonster =
                UiKit::Button("BtnMonster", panel, card.inactiveBtn, "RANGED", {0, 700}, {300, 100});
            card.btnSkill =
                UiKit::Button("BtnSkill", panel, card.inactiveBtn, "SKILLS", {320, 700}, {300, 100});
            // Starts as the same rectangle as "Cells" but is never resized: FitCells moves and
            // scales "Cells" and needs this one as its fixed reference.
            card.cellArea = UiKit::Rect("Area", panel, {0, -70}, {kAreaWidth, kAreaHeight});
            engine::RectTransform* cells = UiKit::Rect("Cells", panel, {0, -70}, {kAreaWidth, kAreaHeight});
            card.cellParent = cells->transform();
            auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
            grid->SetSpacing({kSpacing, kSpacing});
            grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
            card.layoutGroup = grid;
        });
}
