/*
 * Builds the reward wheel's popup and its effect templates, and names the sprites and sounds that
 * go with them. Create hands Fill to PopupFrame, and Fill lays out banners, cells, arrow, gold and
 * buttons while storing a reference in PopupSpin for each part it drives later. The cell geometry
 * here and PopupSpin::CellAtAngle describe the same wheel, so a change to one needs the same
 * change in the other. EffectIds feeds both the effect templates and the sprite list.
 */
#include "screens/PopupSpinTemplate.h"

#include <cmath>
#include <numbers>

#include "art/GameArt.h"
#include "art/WheelArt.h"
#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Item.h"
#include "framework/Prefab.h"
#include "screens/FxClaimTemplates.h"
#include "screens/PopupFrame.h"
#include "screens/PopupSpin.h"
#include "screens/UiKit.h"

namespace PopupSpinTemplate {
namespace {

constexpr glm::vec2 kPanel{1000.0f, 1560.0f};
// Cells, hub, arrow and coin effect are all placed from this point, so they move together when it
// changes.
constexpr glm::vec2 kWheelAt{0.0f, -40.0f};
const char* const kClaimSprite = "button_green";
const char* const kNoThanksSprite = "button_grey";

// Where cell i sits: the arrow points at it at local angles 315 - 45 i .. 360 - 45 i.
glm::vec2 CellPosition(int cell, float radius) {
    // The middle of the cell's 45 degrees. Cell 0 is at 337.5, so at radius 100 it sits about 38
    // right of and 92 above the centre; later cells follow clockwise. The sine is negated because
    // angles grow counter-clockwise from straight up.
    const float degrees = 337.5f - 45.0f * static_cast<float>(cell);
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return kWheelAt + radius * glm::vec2(-std::sin(r), std::cos(r));
}

const engine::Color kCellColours[2] = {{0.95f, 0.45f, 0.35f, 1.0f}, {0.35f, 0.6f, 0.95f, 1.0f}};

void Fill(PopupSpin& spin, const PopupFrame::Parts& parts) {
    engine::Transform* panel = parts.panel->transform();
    spin.isPopupGameWin = true;  // the Back key cannot skip the payout
    spin.isPause = false;        // the decline button and the confetti wait in game time

    spin.titleWinBG = UiKit::Image("TitleWin", panel, art::kBannerWin, {0, 660}, {640, 160})->gameObject();
    spin.titleLoseBG = UiKit::Image("TitleLose", panel, art::kBannerLose, {0, 660}, {640, 160})->gameObject();
    spin.heroTf = UiKit::Rect("Hero", panel, {-330, 470}, {200, 200})->transform();

    // Zero size at the panel's centre, so its children use panel coordinates. Their positions
    // already include kWheelAt; moving this rect as well would shift them twice.
    engine::RectTransform* wheel = UiKit::Rect("Wheel", panel, {0, 0}, {0, 0});
    // Lights, captions and multipliers are appended in cell order, because SetSpinIdx looks up
    // lights and muls by the index from CellAtAngle.
    for (int i = 0; i < PopupSpin::kCells; ++i) {
        const glm::vec2 at = CellPosition(i, kWheelRadius);
        const std::string n = std::to_string(i);
        UiKit::Image("Cell" + n, wheel->transform(), art::kWheelCell, at, {170, 170}, kCellColours[i % 2]);
        engine::Image* light =
            UiKit::Image("Light" + n, wheel->transform(), art::kWheelLight, at, {200, 200});
        light->SetRaycastTarget(false);
        light->gameObject()->SetActive(false);
        spin.lights.emplace_back(light->gameObject());
        engine::Text* caption =
            UiKit::Label("Caption" + n, wheel->transform(), kCaptions[i], 56.0f, at, {160, 80});
        spin.cellTxts.emplace_back(caption);
        // Parsed from the caption itself, so the number shown is the number paid.
        spin.muls.push_back(PopupSpin::ParseMultiplier(kCaptions[i]));
    }
    UiKit::Image("Hub", wheel->transform(), art::kWheelHub, kWheelAt, {120, 120})->SetRaycastTarget(false);
    engine::Image* arrow = UiKit::Image("Arrow", wheel->transform(), art::kWheelArrow, kWheelAt, {50, 220});
    arrow->SetRaycastTarget(false);
    // A pivot at the bottom middle makes the arrow turn about its tail on the hub, not about its
    // own centre.
    arrow->rectTransform()->SetPivot({0.5f, 0.0f});
    spin.arrow = arrow->rectTransform();

    spin.txtEarn = UiKit::Label("TxtEarn", panel, "Collect +0", UiKit::kBodySize, {0, -460}, {700, 60});
    spin.iconGold = UiKit::Image("IconGold", panel, art::kCoin, {-120, -540}, {80, 80})->rectTransform();
    spin.txtReward = UiKit::Label("TxtReward", panel, "0", UiKit::kTitleSize, {60, -540}, {300, 90},
                                  engine::TextAnchor::MiddleLeft);
    // Same place and size as the coin icon; OnClaim passes both to GoldPayout::StartAt.
    spin.goldRect = UiKit::Rect("GoldRect", panel, {-120, -540}, {80, 80});
    spin.btnClaim = UiKit::Button("BtnClaim", panel, kClaimSprite, "CLAIM", {0, -650}, {420, 130});
    spin.btnNoThanks =
        UiKit::Button("BtnNoThanks", panel, kNoThanksSprite, "No, thanks", {0, -750}, {360, 90});
    // Hidden until PopupSpin::IE_NoThanks shows it after the delay.
    spin.btnNoThanks->gameObject()->SetActive(false);

    const glm::vec2 confetti[] = {{-380, 560}, {380, 560}, {-420, 120}, {420, 120}};
    for (int i = 0; i < 4; ++i)
        spin.fxHoaGiayPos.emplace_back(
            UiKit::Rect("FxHoaGiay" + std::to_string(i), panel, confetti[i], {10, 10})->transform());
    spin.fxCoinSpin = UiKit::Rect("FxCoinSpin", panel, kWheelAt, {10, 10})->transform();
}

engine::GameObject* Effect(ItemID id) {
    return Kestor::GameCore::Prefab::CreateRect(ItemIDName(id), [id](engine::GameObject& root) {
        auto* fx = root.AddComponent<Zarnet::Item>();
        // PopupSpin::HasTemplate finds the effect by this id.
        fx->id = id;
        fx->autoKill = true;
        fx->liveTime = kEffectLiveTime;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({260, 260});
        root.AddComponent<engine::Image>()->SetSprite(ItemIDName(id));
        root.GetComponent<engine::Image>()->SetRaycastTarget(false);
    });
}

// Must cover the effects PopupSpin emits: fx_hoa_giay on a normal win, one of the fireworks on a
// bonus level, and fx_coin at the wheel.
std::vector<ItemID> EffectIds() {
    std::vector<ItemID> ids{ItemID::fx_hoa_giay};
    for (ItemID id : ItemType::listFxFireWorks()) ids.push_back(id);
    ids.push_back(ItemID::fx_coin);
    return ids;
}

}  // namespace

engine::GameObject* Create() {
    PopupFrame::Options options;
    options.panelSize = kPanel;
    // Without a close button the player leaves by claiming or declining, so the gold is paid
    // first.
    options.closeButton = false;
    return PopupFrame::Template<PopupSpin>("PopupSpin", PopupID::PopupSpin, options, Fill);
}

std::vector<engine::GameObject*> EffectTemplates() {
    std::vector<engine::GameObject*> out;
    for (ItemID id : EffectIds()) out.push_back(Effect(id));
    return out;
}

std::vector<std::string> Sprites() {
    // Covers the sprites Fill uses and the panel's own; one newly used there belongs here too.
    std::vector<std::string> out{art::kBannerWin, art::kBannerLose,        art::kWheelCell, art::kWheelLight,
                                 art::kWheelHub,  art::kWheelArrow,        art::kCoin,      kClaimSprite,
                                 kNoThanksSprite, PopupFrame::kPanelSprite};
    for (ItemID id : EffectIds()) out.push_back(ItemIDName(id));
    for (const std::string& s : FxClaimTemplates::Sprites()) out.push_back(s);
    return out;
}

std::vector<std::string> Sounds() {
    // "LuckySpin" has to match the name PopupSpin::SetIsRotate plays.
    return {"LuckySpin", "Coin", "Popup"};
}

}  // namespace PopupSpinTemplate
