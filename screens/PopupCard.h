#pragma once
// The catalogue: three tabs, the melee heroes, the ranged heroes and the skills, each rebuilt from
// the pooled cells whenever it is chosen. The first close on a device shows no interstitial; every
// later close tries one at "PopupCard".
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "data/SkillTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine
class CardCellView;
class SkillCellView;

class PopupCard : public Tovane::Core::Popup {
public:
    enum class PopupCardTab { Melee = 0, Range = 1, Skill = 2 };

    static constexpr const auto& dictSkillsInfo = SkillTable::dictSkillsInfo;
    static constexpr int levelShowPopupCard = 4;
    static constexpr const char* kPrefPrefix = "Level Show Popup";
    static constexpr const char* kInterPlacement = "PopupCard";
    // The area the cells of a tab are fitted into, under the tabs.
    static constexpr float kAreaWidth = 960.0f;
    static constexpr float kAreaHeight = 1400.0f;
    static constexpr float kSpacing = 20.0f;

    // Scene data.
    engine::Ref<engine::Button> btnHero, btnMonster, btnSkill;
    std::string activeBtn = "button_yellow";
    std::string inactiveBtn = "button_grey";
    engine::Ref<engine::Transform> cellParent;
    engine::Ref<engine::GridLayoutGroup> layoutGroup;
    // Where the cells may go: the cell parent shrinks to fit it.
    engine::Ref<engine::RectTransform> cellArea;
    // The hero card's template; none takes the content manager's CardCellView template.
    engine::Ref<CardCellView> cardTemplate;
    // How an interstitial is asked for (the ad manager's).
    std::function<void(const std::string&)> showInterstitial;

    std::vector<engine::Ref<CardCellView>> cards;
    std::vector<engine::Ref<SkillCellView>> skills;

    PopupCardTab tab() const { return tab_; }
    void SetTab(PopupCardTab value);
    void LoadData();

    static bool GetCloseWithoutInter(int level);
    static void SetCloseWithoutInter(int level);

    void OnShow() override;
    void Close() override;
    void Awake() override;

    static engine::GameObject* CreateTemplate();

private:
    void BindTab(const engine::Ref<engine::Button>& button, PopupCardTab to);
    // Gives the chosen tab button activeBtn and the others inactiveBtn, then sets the tab.
    void SelectTab(PopupCardTab to);
    template <class F>
    void ForEachTabImage(F&& visit) const;
    void Place(engine::Transform* cell) const;
    // Sizes the cell parent for its cells and shrinks it to fit the area.
    void FitCells(glm::vec2 cell, size_t count);

    PopupCardTab tab_ = PopupCardTab::Melee;
    std::vector<engine::Subscription> tabClicks_;
};
