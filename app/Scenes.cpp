#include "app/Scenes.h"

#include <utility>
#include <vector>

#include "app/KeptObjects.h"
#include "app/PopupHost.h"
#include "board/BoardScene.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Content.h"
#include "screens/CardCellView.h"
#include "screens/CollectionCellView.h"
#include "screens/FxClaimTemplates.h"
#include "screens/GameScene.h"
#include "screens/GameSceneLayout.h"
#include "screens/PopupBonusLevel.h"
#include "screens/PopupCard.h"
#include "screens/PopupCollection.h"
#include "screens/PopupConQua.h"
#include "screens/PopupManager.h"
#include "screens/PopupNewCharacter.h"
#include "screens/PopupShop.h"
#include "screens/PopupSpinTemplate.h"
#include "screens/PopupTemplates.h"
#include "screens/ShopAdsCellView.h"
#include "screens/SkillCellView.h"
#include "screens/SplashScene.h"
#include "screens/TutorialTemplates.h"
#include "screens/UiKit.h"
#include "screens/WordImageCell.h"
#ifdef ROWFALL_DEBUG_TOOLS
#include "debug/PopupCheat.h"
#endif

namespace app {
namespace {

using Templates = std::vector<Kestor::GameCore::Content::Item>;

// Draws the interface canvases; the board has its own camera.
engine::Camera* InterfaceCamera() {
    auto* go = engine::GameObject::Create("UICamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    return camera;
}

// The popup canvas's order: under the loader's cover (100) in the game scene; over it in the
// splash scene, where the cover is the splash screen the consent popup shows on.
constexpr int kPopupOrder = 20;
constexpr int kSplashPopupOrder = 110;

// The popup canvas and its manager over the whole of it.
PopupManager* MakePopups(int sortingOrder) {
    engine::Canvas* canvas = UiKit::ScreenCanvas("PopupCanvas", sortingOrder);
    auto* go = engine::GameObject::Create<engine::RectTransform>("PopupManager", canvas->transform());
    UiKit::Stretch(engine::RectTransform::Of(go->transform()));
    PopupManager* popups = go->AddComponent<PopupManager>();
    popups->canvas = canvas;
    return popups;
}

Templates PopupItems() {
    Templates items;
    for (engine::GameObject* t : PopupTemplates::CreateAll()) items.emplace_back(t);
    return items;
}

void BuildSplashScene() {
    MakeKeptObjects();
    engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::Content>(PopupItems());
    engine::Camera* camera = InterfaceCamera();
    PopupManager* popups = MakePopups(kSplashPopupOrder);
    popups->canvas->SetWorldCamera(camera);
    auto* splash = engine::GameObject::Create("SplashScene")->AddComponent<SplashScene>();
    splash->UICamera = camera;
}

void BuildGameScene() {
    // Loaded without the splash before it (tests, tools): start-up's objects are made here.
    if (MakeKeptObjects()) InitKeptObjects();
    // The screen's start comes before the battle controller's, which calls back into it.
    engine::ExecutionOrder::Set<GameScene>(-100);

    Templates extra = PopupItems();
    extra.emplace_back(PopupSpinTemplate::Create());
    extra.emplace_back(PopupBonusLevel::CreateTemplate());
    extra.emplace_back(PopupShop::CreateTemplate());
    extra.emplace_back(ShopAdsCellView::CreateTemplate());
    extra.emplace_back(PopupNewCharacter::CreateTemplate());
    extra.emplace_back(PopupConQua::CreateTemplate());
    extra.emplace_back(PopupCollection::CreateTemplate());
    extra.emplace_back(CollectionCellView::CreateTemplate());
    extra.emplace_back(WordImageCell::CreateTemplate());
    extra.emplace_back(PopupCard::CreateTemplate());
    extra.emplace_back(CardCellView::CreateTemplate());
    extra.emplace_back(SkillCellView::CreateTemplate());
#ifdef ROWFALL_DEBUG_TOOLS
    extra.emplace_back(PopupCheat::CreateTemplate());
#endif
    for (engine::GameObject* t : PopupSpinTemplate::EffectTemplates()) extra.emplace_back(t);
    engine::GameObject* itemMove = nullptr;
    for (engine::GameObject* t : FxClaimTemplates::CreateAll()) {
        if (!itemMove) itemMove = t;
        extra.emplace_back(t);
    }

    engine::Camera* camera = InterfaceCamera();
    PopupManager* popups = MakePopups(kPopupOrder);
    auto* host = popups->gameObject()->AddComponent<PopupHost>();
    GameScene* screen = GameSceneLayout::BuildScreen();
    screen->sceneName = SceneName::GameScene;
    screen->UICamera = camera;
    BoardScene::Parts board = BoardScene::Build(screen, host, std::move(extra));
    screen->mainCamera = board.camera;
    // The player's rows start above the bottom bar, the first wave's front row below the top bar.
    if (board.camera)
        GameSceneLayout::FrameBoard(*board.camera, engine::Screen::width(), engine::Screen::height());
    static_cast<Tovane::Core::BaseScene*>(screen)->GameCamera = board.camera;
    FxClaimTemplates::CreateService(itemMove);
    TutorialTemplates::CreateService();
}

}  // namespace

void RegisterSplashScene() {
    engine::SceneManager::RegisterScene(kSplashScene, BuildSplashScene);
}

void RegisterGameScene() {
    engine::SceneManager::RegisterScene(kGameScene, BuildGameScene);
}

void RegisterScenes() {
    RegisterSplashScene();
    RegisterGameScene();
}

}  // namespace app
