#include "screens/GameSceneLayout.h"

#include <algorithm>
#include <memory>

#include "board/BoardTemplates.h"
#include "data/ItemIDNames.h"
#include "data/SkillTable.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/BtnSpeedTimer.h"
#include "screens/ButtonSkill.h"
#include "screens/GameScene.h"
#include "screens/TutItem.h"
#include "screens/UiKit.h"
#include "units/Slot.h"

namespace GameSceneLayout {
namespace {

using engine::Color;
using glm::vec2;

// Anchor points of the parent rect.
constexpr vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr vec2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f};

const Color kBarColour{0.05f, 0.06f, 0.1f, 0.7f};
const Color kNoticeColour{0.95f, 0.15f, 0.15f, 1.0f};
const Color kGoldText{1.0f, 0.88f, 0.35f, 1.0f};

// The whole reference frame fits on every screen: a tall phone gets more height, a tablet more width.
engine::Canvas* Canvas(const std::string& name, int order, engine::Transform* parent) {
    engine::Canvas* canvas = UiKit::ScreenCanvas(name, order, parent);
    if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>())
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    return canvas;
}

template <class C>
TutItem* Tag(C* c, TutUI tag) {
    auto* item = c->gameObject()->template AddComponent<TutItem>();
    item->tutUI = tag;
    return item;
}

// pos is the rect's centre from the anchor point.
template <class C>
C* Anchor(C* c, vec2 anchor) {
    auto* rect = engine::RectTransform::Of(c->transform());
    const vec2 pos = rect->anchoredPosition();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(pos);
    return c;
}

engine::RectTransform* Group(const std::string& name, engine::Transform* parent) {
    return UiKit::StretchedRect(name, parent);
}

engine::GameObject* NoticeDot(engine::Button* button, vec2 buttonSize) {
    engine::Image* dot = UiKit::Image("Notice", button->transform(), "", buttonSize * 0.5f - vec2(14.0f),
                                      {40, 40}, kNoticeColour);
    dot->SetRaycastTarget(false);
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& sprite,
                           vec2 pos, vec2 anchor, float size = 130.0f) {
    return Anchor(UiKit::Button(name, parent, sprite, "", pos, {size, size}), anchor);
}

struct BuyButton {
    engine::Button* button;
    engine::Image* hero;
    engine::Image* priceIcon;
    engine::Text* price;
    engine::GameObject* badge;
};

// A buy button: the hero's face on the left, the price (coin or video) on the right, and the badge
// of the video offer (two heroes) at its corner.
BuyButton Buy(const std::string& name, engine::Transform* parent, const std::string& sprite, vec2 pos) {
    const vec2 size{320, 190};
    BuyButton b{};
    b.button = Anchor(UiKit::Button(name, parent, sprite, "", pos, size), kBottom);
    engine::Transform* t = b.button->transform();
    b.hero = UiKit::Image("Hero", t, "", {-85, 10}, {130, 130});
    b.hero->SetRaycastTarget(false);
    b.priceIcon = UiKit::Image("PriceIcon", t, "coin", {40, 0}, {56, 56});
    b.priceIcon->SetRaycastTarget(false);
    b.price = UiKit::Label("Price", t, "", 44.0f, {100, 0}, {130, 60});
    engine::Image* badge = UiKit::Image("Extra", t, "button_red", {120, 85}, {100, 56});
    badge->SetRaycastTarget(false);
    UiKit::Label("Text", badge->transform(), "x2", 36.0f, {0, 0}, {100, 56});
    b.badge = badge->gameObject();
    b.badge->SetActive(false);
    return b;
}

struct Captioned {
    engine::Button* button;
    engine::Image* icon;
    engine::Text* text;
};

// A revival button: the face of the hero waiting first and the revival mark.
Captioned Revive(const std::string& name, engine::Transform* parent, vec2 pos) {
    Captioned c{};
    c.button = Anchor(UiKit::Button(name, parent, "button_yellow", "", pos, {220, 130}), kBottom);
    c.icon = UiKit::Image("Hero", c.button->transform(), "", {-50, 0}, {100, 100});
    c.icon->SetRaycastTarget(false);
    UiKit::Image("Revive", c.button->transform(), "icon_revive", {55, 0}, {80, 80})->SetRaycastTarget(false);
    c.button->gameObject()->SetActive(false);
    return c;
}

// A gift button with its gold under it.
Captioned Gift(const std::string& name, engine::Transform* parent, vec2 pos, vec2 anchor, float size) {
    Captioned c{};
    c.button = IconButton(name, parent, "icon_gift", pos, anchor, size);
    c.text = UiKit::Label("Text", c.button->transform(), "", 40.0f, {0, -size * 0.5f - 30.0f}, {260, 56},
                          engine::TextAnchor::MiddleCenter, kGoldText);
    c.button->gameObject()->SetActive(false);
    return c;
}

void TopBar(GameScene& s, engine::Transform* root, engine::Transform* buttons) {
    Anchor(UiKit::Image("TopBar", root, "", {0, -130}, {1080, 260}, kBarColour), kTop)
        ->SetRaycastTarget(false);
    s.txtLevel = Anchor(UiKit::Label("Level", root, "LEVEL 1", 56.0f, {0, -80}, {640, 80}), kTop);
    engine::Image* back = Anchor(
        UiKit::Image("LevelProgress", root, "", {0, -170}, {560, 34}, Color(0.1f, 0.1f, 0.15f, 1.0f)), kTop);
    back->SetRaycastTarget(false);
    s.levelProgressObject = back->gameObject();
    engine::Image* fill = UiKit::Image("Fill", back->transform(), "bar_progress", {0, 0}, {552, 26});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::Left);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    s.levelProgress = fill;

    s.btnSetting = IconButton("Setting", buttons, "icon_settings", {-85, -85}, kTopRight);
    s.btnPause =
        Anchor(UiKit::Button("Pause", buttons, "button_grey", "II", {-235, -85}, {130, 130}), kTopRight);
    s.btnPause->gameObject()->SetActive(false);
    // The debug tools' button: outside the button group, it shows while the group is hidden.
    s.btnCheat = Anchor(UiKit::Button("Cheat", root, "button_grey", "DEV", {85, -330}, {130, 80}), kTopLeft);
    s.btnCheat->gameObject()->SetActive(false);
}

// The gold counter has a canvas of its own over the popups' dim: reward coins fly onto it.
void Gold(GameScene& s, engine::Transform* sceneRoot) {
    engine::Canvas* canvas = Canvas("GoldCanvas", kGoldOrder, sceneRoot);
    s.goldBGCanvas = canvas;
    engine::Image* bg = Anchor(UiKit::Image("GoldBG", canvas->transform(), "", {190, -85}, {320, 96},
                                            Color(0.0f, 0.0f, 0.0f, 0.55f)),
                               kTopLeft);
    bg->SetRaycastTarget(false);
    s.goldBG = bg->gameObject();
    engine::Image* icon = UiKit::Image("IconGold", bg->transform(), "coin", {-110, 0}, {80, 80});
    icon->SetRaycastTarget(false);
    s.iconGold = engine::RectTransform::Of(icon->transform());
    s.txtGold = UiKit::Label("Gold", bg->transform(), "0", 48.0f, {40, 0}, {220, 80},
                             engine::TextAnchor::MiddleLeft, kGoldText);
    s.goldBG->SetActive(false);
}

void SideButtons(GameScene& s, engine::Transform* buttons) {
    const vec2 size{130, 130};
    s.btnCard = IconButton("Card", buttons, "icon_catalogue", {-85, -250}, kTopRight);
    s.noticeCard = NoticeDot(s.btnCard.get(), size);
    s.btnCollection = IconButton("Collection", buttons, "icon_collection", {-85, -400}, kTopRight);
    s.noticeCollection = NoticeDot(s.btnCollection.get(), size);
    s.btnShop = IconButton("Shop", buttons, "icon_shop", {-85, -550}, kTopRight);
    s.shopNotice = NoticeDot(s.btnShop.get(), size);

    const Captioned left = Gift("GiftLeft", buttons, {110, 200}, kLeft, 160.0f);
    s.conQuaLeft = left.button;
    s.conQuaLeftText = left.text;
    const Captioned right = Gift("GiftRight", buttons, {-110, 200}, kRight, 160.0f);
    s.conQuaRight = right.button;
    s.conQuaRightText = right.text;
    s.quaBox = Gift("GiftBox", buttons, {0, 420}, kCentre, 200.0f).button;
}

// The double-speed toggle under the pause button, shown once the battle runs: its picture, the
// label of the speed a tap selects, the video icon while locked and the unlock's time left under it.
void SpeedToggle(GameScene& s, engine::Transform* buttons) {
    engine::Toggle* toggle =
        Anchor(UiKit::Toggle("SpeedX2", buttons, "button_grey", "", {-235, -250}, {130, 130}), kTopRight);
    engine::Transform* t = toggle->transform();
    engine::Image* icon = UiKit::Image("Icon", t, "x2_Speed_off", {0, 10}, {100, 100});
    icon->SetRaycastTarget(false);
    s.btnSpeedIcon = icon;
    s.txtSpeed = UiKit::Label("Text", t, "x2", 36.0f, {0, -45}, {120, 44});
    engine::Image* ads = UiKit::Image("Ads", t, "icon_ads", {50, 50}, {56, 56});
    ads->SetRaycastTarget(false);
    s.iconSpeedAds = ads->gameObject();
    // The countdown runs on the always active screen root: an unlock that ran out while the toggle
    // was hidden still lapses before the next battle.
    auto* timer = s.gameObject()->AddComponent<BtnSpeedTimer>();
    timer->resetTimeText =
        UiKit::Label("Timer", t, "", 32.0f, {0, -95}, {240, 44}, engine::TextAnchor::MiddleCenter, kGoldText);
    s.speedTimer = timer;
    s.btn_x2_Speed = toggle;
    toggle->gameObject()->SetActive(false);
}

// The four skills, in the catalogue's order from the top: the skill's picture as the play button,
// the cooldown's dark fill over it, and the lock over both with the video mark.
void SkillButtons(engine::Transform* group) {
    struct Scene {
        ItemID skill;
        float cooldown;
    };
    const Scene skills[] = {
        {ItemID::CAB, 15.0f}, {ItemID::ICE, 20.0f}, {ItemID::BALL, 25.0f}, {ItemID::GUN, 30.0f}};
    const vec2 size{130, 130};
    float y = 225.0f;
    for (const Scene& s : skills) {
        const std::string name = std::string("Skill") + std::to_string(static_cast<int>(s.skill));
        const SkillInfo* row = SkillTable::Find(s.skill);
        engine::RectTransform* slot = UiKit::Rect(name, group, {0, y}, size);
        auto* button = slot->gameObject()->AddComponent<ButtonSkill>();
        button->skillID = s.skill;
        button->cooldown = s.cooldown;
        // The catalogue offers the skill from the level shown with its unlock number.
        button->levelRequid = row ? row->unlockLevel - 1 : 0;
        const std::string icon = "icon_skill_" + ItemIDName(s.skill);
        button->btnPlaySkill = UiKit::Button("Play", slot->transform(), icon, "", {0, 0}, size);
        engine::Image* fill =
            UiKit::Image("Cooldown", slot->transform(), "", {0, 0}, size, Color(0, 0, 0, 0.6f));
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Radial360);
        fill->SetFillAmount(0.0f);
        fill->SetRaycastTarget(false);
        button->imgSkill = fill;
        engine::Button* lock = UiKit::Button("Lock", slot->transform(), "button_grey", "", {0, 0}, size);
        button->btnLockSkill = lock;
        button->ingIconSkillLock = UiKit::Image("Icon", lock->transform(), "icon_lock", {0, 0}, {80, 80});
        button->ingIconSkillLock->SetRaycastTarget(false);
        button->imgAds = UiKit::Image("Ads", lock->transform(), "icon_ads", {40, 40}, {56, 56});
        button->imgAds->SetRaycastTarget(false);
        y -= 150.0f;
    }
}

// The buy, revival and Play buttons sit in one group that "HideUI" switches off when the battle
// starts.
engine::GameObject* BottomBar(GameScene& s, engine::Transform* root, engine::Transform* buttons) {
    Anchor(UiKit::Image("BottomBar", root, "", {0, 150}, {1080, 300}, kBarColour), kBottom)
        ->SetRaycastTarget(false);
    engine::RectTransform* prepare = Group("Prepare", buttons);
    const BuyButton melee = Buy("BuyMeele", prepare, "button_green", {-350, 150});
    s.btnBuyMeele = melee.button;
    s.iconMeele = melee.hero;
    s.iconPiceMeele = melee.priceIcon;
    s.txtGoldMeele = melee.price;
    s.extraMeele = melee.badge;
    const BuyButton ranged = Buy("BuyRange", prepare, "button_blue", {350, 150});
    s.btnBuyRange = ranged.button;
    s.iconRange = ranged.hero;
    s.iconPiceRange = ranged.priceIcon;
    s.txtGoldRange = ranged.price;
    s.extraRange = ranged.badge;
    s.btnPlay = Anchor(UiKit::Button("Play", prepare, "button_play", "", {0, 150}, {300, 190}), kBottom);

    Tag(s.btnBuyMeele.get(), TutUI::BtnBuyMeele);
    Tag(s.btnBuyRange.get(), TutUI::BtnBuyRange);
    Tag(s.btnPlay.get(), TutUI::BtnStart);

    const Captioned meleeFree = Revive("BuyMeeleFree", prepare, {-350, 360});
    s.btnBuyMeeleFree = meleeFree.button;
    s.iconMeeleFree = meleeFree.icon;
    const Captioned rangedFree = Revive("BuyRangerFree", prepare, {350, 360});
    s.btnBuyRangerFree = rangedFree.button;
    s.iconRangeFree = rangedFree.icon;
    return prepare->gameObject();
}

// The first player cell of the map at (column, row).
engine::Transform* PlayerCell(int column, int row) {
    for (const auto& ref : Slot::allPlayerSlots)
        if (Slot* cell = ref.get();
            cell && !cell->IsDestroyRequested() && cell->position() == int2(column, row))
            return cell->transform();
    return nullptr;
}

// Marks over the board for the tutorial's hand: the hero bought in the first level stands at (2, 0)
// and goes two rows up; the first merge line is drawn across the middle row.
void BoardMarks(engine::Transform* root) {
    struct Mark {
        const char* name;
        TutUI tag;
        int column, row;
    };
    for (const Mark& m : {Mark{"TutMoveMeele", TutUI::ChangeMeelePositon, 2, 0},
                          Mark{"TutMergeLine", TutUI::MergeLineUI, 2, 1}}) {
        engine::RectTransform* rect = UiKit::Rect(m.name, root, {0, 0}, {10, 10});
        TutItem* item = Tag(rect, m.tag);
        item->point = rect;
        item->over = [column = m.column, row = m.row] { return PlayerCell(column, row); };
    }
}

void HideClip(GameScene& s, engine::GameObject* screenRoot, const std::string& preparePath) {
    auto* anim = screenRoot->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("HideUI", 0.1f);
    clip->SetCurve(preparePath, "active", engine::AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
    anim->AddClip(clip, "HideUI");
    s.anim = anim;
}

}  // namespace

GameScene* BuildScreen() {
    engine::GameObject* sceneRoot = engine::GameObject::Create("GameScene");
    auto* screen = sceneRoot->AddComponent<GameScene>();
    screen->sceneName = SceneName::GameScene;
    // The shrunk main buttons keep a depth scale of 1: flattened to 0, their rects have no inverse
    // and the pointer's hit test misses them.
    screen->scale = {0.9f, 0.9f, 1.0f};

    screen->sceneOverlayCanvas_ = Canvas("SceneOverlay", kOverlayOrder, sceneRoot->transform());
    screen->sceneOverlayCanvas2_ = Canvas("SceneOverlay2", kOverlay2Order, sceneRoot->transform());
    engine::Transform* overlay2 = screen->sceneOverlayCanvas2_->transform();
    // The skill texts fly from the board's middle up to the gold.
    screen->startMoveITemPos = UiKit::Rect("StartMoveItem", overlay2, {0, 0}, {10, 10});
    screen->endMoveITemPos = Anchor(UiKit::Rect("EndMoveItem", overlay2, {80, -85}, {10, 10}), kTopLeft);

    engine::Canvas* canvas = Canvas("Screen", kScreenOrder, sceneRoot->transform());
    engine::Transform* root = canvas->transform();
    engine::RectTransform* buttons = Group("Buttons", root);
    screen->btnGroup = buttons->gameObject()->AddComponent<engine::CanvasGroup>();

    TopBar(*screen, root, buttons);
    SideButtons(*screen, buttons);
    SpeedToggle(*screen, buttons);
    // Skills are launched from here, at the left of the board.
    engine::RectTransform* skills = Anchor(UiKit::Rect("SkillGroup", buttons, {90, -200}, {150, 600}), kLeft);
    SkillButtons(skills->transform());
    screen->skillGroup = skills->gameObject();
    BoardMarks(root);
    engine::GameObject* prepare = BottomBar(*screen, root, buttons);
    // The bars are backdrops: the buttons are drawn over them.
    buttons->SetAsLastSibling();
    Gold(*screen, sceneRoot->transform());
    (void)prepare;
    HideClip(*screen, canvas->gameObject(), "Buttons/Prepare");
    return screen;
}

float ReferenceUnit(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / UiKit::kReference.x,
                    static_cast<float>(screenHeight) / UiKit::kReference.y);
}

void FrameBoard(engine::Camera& camera, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const float size = camera.orthographicSize();
    const float barPixels = kBottomBar * ReferenceUnit(screenWidth, screenHeight);
    const float barWorld = barPixels * 2.0f * size / static_cast<float>(screenHeight);
    const float rowsBottom = BoardTemplates::kMapOrigin.y - BoardTemplates::kCellSize.y * 0.5f;
    glm::vec3 at = camera.transform()->position();
    at.y = rowsBottom - barWorld + size;
    camera.transform()->SetPosition(at);
}

Parts Build(IPopupHost* popups) {
    Parts p;
    p.screen = BuildScreen();
    p.board = BoardScene::Build(p.screen, popups);
    p.screen->mainCamera = p.board.camera;
    if (p.board.camera) FrameBoard(*p.board.camera, engine::Screen::width(), engine::Screen::height());
    static_cast<Tovane::Core::BaseScene*>(p.screen)->GameCamera = p.board.camera;
    return p;
}

}  // namespace GameSceneLayout
