// The game played with the mouse in a window on a private Xvfb, from a fresh data folder (with the
// first level's tutorial marked done, so the level is played freely): the
// consent popup over the splash, the game screen in preparation, a hero bought and the battle
// started through their buttons, the reward wheel at the level's end and the settings popup over
// the game screen. Each picture is checked where it matters: a button is drawn where its rect lies
// on screen (the same place the click goes) and looks like its sprite, a pressed button darkens, a
// popup dims what lies behind its panel. Skipped without Xvfb. With ROWFALL_SHOT_DIR set, every
// picture is kept there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/BoardTemplates.h"
#include "board/GameManager.h"
#include "data/TutID.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screenshot.h"
#include "framework/GameEvent.h"
#include "screens/BaseScene.h"
#include "screens/GameScene.h"
#include "screens/Loader.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupManager.h"
#include "screens/PopupSetting.h"
#include "screens/PopupSpin.h"
#include "screens/TutorialManager.h"
#include "screens/UiKit.h"
#include "tests/engine/window/XvfbWindowFixture.h"
#include "units/Slot.h"

namespace {

constexpr int kWidth = 270, kHeight = 585;  // half a phone
constexpr double kDt = 1.0 / 60.0;
// A level's battle and its end are over well within this.
constexpr int kLevelFrames = 60 * 240;

using Rgb = glm::ivec3;

int Distance(Rgb a, Rgb b) {
    const Rgb d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}
int Sum(Rgb c) {
    return c.x + c.y + c.z;
}

// A rect on screen in window pixels from the top-left.
struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::ivec2 At(glm::vec2 uv) const { return glm::ivec2(min + uv * size()); }
    glm::ivec2 centre() const { return At({0.5f, 0.5f}); }
};

// Where a rect lies on screen: its world corners through its root canvas (and the canvas's camera).
Box OnScreen(const engine::RectTransform* rect) {
    Box box;
    const auto* canvas = rect ? rect->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) {
        ADD_FAILURE() << "the rect is on no canvas";
        return box;
    }
    const engine::Canvas* root = canvas->rootCanvas();
    bool first = true;
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        const glm::vec3 s = root->WorldToScreenPoint(corner);
        const glm::vec2 p(s.x, static_cast<float>(kHeight) - s.y);
        box.min = first ? p : glm::min(box.min, p);
        box.max = first ? p : glm::max(box.max, p);
        first = false;
    }
    return box;
}
Box OnScreen(const engine::Component* c) {
    return OnScreen(c ? engine::RectTransform::Of(c->transform()) : nullptr);
}
// Window pixels of a point of the board.
glm::ivec2 BoardPixel(const glm::vec3& world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
}

// The mean colour of the (2r + 1)^2 pixels around p.
Rgb Mean(const engine::RgbaImage& image, glm::ivec2 p, int r = 2) {
    Rgb sum(0);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const auto px = image.At(p.x + dx, p.y + dy);
            sum += Rgb(px[0], px[1], px[2]);
        }
    return sum / ((2 * r + 1) * (2 * r + 1));
}

// How unlike its sprite an image looks around the point at uv of its box (u from the left, v from
// the top): the colour distance between the picture's mean there and the sprite's mean over the
// same part, tinted. 255, with a failure, where that part of the sprite is not opaque.
int UnlikeItsSprite(const engine::RgbaImage& shot, const engine::Image* image, glm::vec2 uv,
                    engine::Color tint = engine::Color::white(), int r = 2) {
    const engine::SpritePtr sprite = engine::SpriteLibrary::Find(image->sprite());
    if (!sprite || sprite->pixels().empty()) {
        ADD_FAILURE() << "no pixels for " << image->sprite();
        return 255;
    }
    const Box box = OnScreen(image);
    const glm::ivec2 p = box.At(uv);
    const glm::vec2 lo = (glm::vec2(p - r) - box.min) / box.size();
    const glm::vec2 hi = (glm::vec2(p + r + 1) - box.min) / box.size();
    const int w = sprite->pixelWidth(), h = sprite->pixelHeight();
    const int x0 = std::clamp(static_cast<int>(lo.x * static_cast<float>(w)), 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(hi.x * static_cast<float>(w)), x0 + 1, w);
    const int y0 = std::clamp(static_cast<int>(lo.y * static_cast<float>(h)), 0, h - 1);
    const int y1 = std::clamp(static_cast<int>(hi.y * static_cast<float>(h)), y0 + 1, h);
    glm::vec4 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* px = &sprite->pixels()[static_cast<size_t>((y * w + x) * 4)];
            sum += glm::vec4(px[0], px[1], px[2], px[3]);
        }
    const glm::vec4 mean = sum / static_cast<float>((x1 - x0) * (y1 - y0));
    if (mean.a < 245.0f) {
        ADD_FAILURE() << image->sprite() << " is not opaque at " << uv.x << ", " << uv.y;
        return 255;
    }
    const engine::Color c = image->color() * tint;
    const Rgb expected(static_cast<int>(mean.r * c.r), static_cast<int>(mean.g * c.g),
                       static_cast<int>(mean.b * c.b));
    return Distance(Mean(shot, p, r), expected);
}

// Drawn looking like its sprite, within rounding and scaling.
constexpr int kLooksLike = 24;
// Not its sprite there: covered, dimmed or not drawn.
constexpr int kLooksUnlike = 45;

class GameLoopWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Screen::SetResolution(kWidth, kHeight);
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        // The level is played freely here; the first level's tutorial has tests of its own.
        User::Instance().Init();
        User::Instance().SetCompletedTutID(TutID::Level1);
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        app::RegisterScenes();
        engine::SceneManager::LoadScene(app::kSplashScene);
    }
    void TearDown() override {
        XvfbWindowFixture::TearDown();
        GameEvent::ClearDelegates();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(window_->PumpEvents());
            engine::Engine::Step(kDt);
        }
    }
    // Steps until done() holds, at most limit frames; false when it never did.
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
            if (HasFatalFailure()) return false;
        }
        return done();
    }
    engine::RgbaImage Shot(const std::string& name) {
        const std::filesystem::path file = dir / (name + ".png");
        window_->Screenshot(file.string());
        Step();
        auto image = engine::LoadImage(file);
        EXPECT_TRUE(image) << "no screenshot " << name;
        if (const char* keep = std::getenv("ROWFALL_SHOT_DIR"); keep && image)
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        if (!image || image->width != kWidth || image->height != kHeight) {
            ADD_FAILURE() << "the screenshot " << name << " is not of the window";
            return {kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth * kHeight * 4), 0)};
        }
        return *image;
    }

    static void Push(Uint32 type, glm::ivec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Down(glm::ivec2 p) {
        Push(SDL_MOUSEMOTION, p);
        Push(SDL_MOUSEBUTTONDOWN, p);
        Step(2);
    }
    void Up(glm::ivec2 p) {
        Push(SDL_MOUSEBUTTONUP, p);
        Step(2);
    }
    void Click(glm::ivec2 p) {
        Down(p);
        Up(p);
    }

    // A bar of the game screen, a sibling of the level's progress.
    static Box Bar(const GameScene& screen, const char* name) {
        engine::Transform* root = screen.levelProgressObject->transform()->parent();
        const auto* bar = engine::RectTransform::Of(root->Find(name));
        if (!bar) ADD_FAILURE() << "no " << name;
        return bar ? OnScreen(bar) : Box{};
    }
    static engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
        return button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeInHierarchy();
    }

    // The consent popup over the splash, agreed to with the mouse, and the game scene's level in
    // preparation once the loader's cover is gone.
    void StartAndAgree() {
        Step(60);
        PopupManager* popups = PopupManager::Instance();
        ASSERT_TRUE(popups && popups->IsPopupActive(PopupID::PopupGDPR)) << "a fresh start asks for consent";
        auto* consent = popups->GetPopup<PopupGDPR>(PopupID::PopupGDPR);
        ASSERT_TRUE(consent && Shown(consent->btnAgree));
        const engine::RgbaImage start = Shot("1-start");
        engine::Image* agree = ImageOf(consent->btnAgree);
        const Box box = OnScreen(agree);
        const glm::vec2 uv(0.12f, 0.5f);  // beside the caption
        EXPECT_LE(UnlikeItsSprite(start, agree, uv), kLooksLike) << "the Agree button is drawn where it lies";
        const glm::ivec2 beside(static_cast<int>(box.min.x) - 8, box.centre().y);
        EXPECT_GT(Distance(Mean(start, box.At(uv)), Mean(start, beside)), 40)
            << "the Agree button stands out from the panel";
        // The splash cover's corner, seen through the dim only.
        EXPECT_LT(std::max({Mean(start, {4, 4}).x, Mean(start, {4, 4}).y, Mean(start, {4, 4}).z}), 25)
            << "the dim covers the splash behind the panel";

        Click(box.centre());
        ASSERT_EQ(User::Instance()[ItemID::IronSource_Consent], 1) << "the click on Agree was taken";
        ASSERT_TRUE(StepUntil(
            [] {
                const engine::Scene* scene = engine::SceneManager::GetActiveScene();
                auto* loader = Tovane::Core::Loader::Instance();
                return scene && scene->name() == app::kGameScene && GameManager::Instance() &&
                       GameScene::main() && (!loader || !loader->gameObject()->activeInHierarchy());
            },
            60 * 15))
            << "the game scene came up from behind the loader";
        ASSERT_EQ(GameManager::Instance()->state(), GameState::Prepare);
        Step(10);
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-gameloopwindow-" + std::to_string(getpid()));
};

TEST_F(GameLoopWindowTest, ALevelPlayedWithTheMouseIsDrawnAtEachStep) {
    StartAndAgree();
    if (HasFatalFailure()) return;
    GameManager* manager = GameManager::Instance();
    GameScene* screen = GameScene::main();
    ASSERT_TRUE(Shown(screen->btnPlay) && Shown(screen->btnBuyMeele));

    // Preparation: the Play button where it lies, the board between the bars.
    const engine::RgbaImage prepare = Shot("2-prepare");
    engine::Image* play = ImageOf(screen->btnPlay);
    const Box playBox = OnScreen(play);
    const glm::vec2 playUv(0.1f, 0.5f);
    EXPECT_LE(UnlikeItsSprite(prepare, play, playUv), kLooksLike) << "the Play button is drawn where it lies";
    // The cells: above the bottom bar, below the top bar, drawn in their own colour.
    const Box topBar = Bar(*screen, "TopBar"), bottomBar = Bar(*screen, "BottomBar");
    ASSERT_GT(bottomBar.min.y, topBar.max.y);
    const glm::ivec2 barOnly = bottomBar.At({0.5f, 0.9f});  // under the Play button
    EXPECT_GT(Distance(Mean(prepare, playBox.At(playUv)), Mean(prepare, barOnly)), 60)
        << "the Play button stands out from the bar";
    int freeCells = 0;
    for (const auto& ref : Slot::allPlayerSlots) {
        const Slot* cell = ref.get();
        if (!cell) continue;
        const glm::vec3 at = cell->transform()->position();
        const glm::vec3 half(0.5f * BoardTemplates::kCellSize.x, 0.5f * BoardTemplates::kCellSize.y, 0.0f);
        const glm::ivec2 p = BoardPixel(at), low = BoardPixel(at - half), high = BoardPixel(at + half);
        EXPECT_LE(static_cast<float>(low.y), bottomBar.min.y) << "a player's cell lies under the bottom bar";
        EXPECT_GE(static_cast<float>(high.y), topBar.max.y) << "a player's cell lies under the top bar";
        if (cell->content()) continue;
        ++freeCells;
        const Rgb colour = Mean(prepare, p, 3);
        EXPECT_GT(colour.y, colour.x + 20) << "the free cell is drawn green";
        EXPECT_GT(colour.y, colour.z + 20) << "the free cell is drawn green";
    }
    EXPECT_GT(freeCells, 0);

    // A hero bought with the mouse: the button darkens while it is held.
    engine::Image* buy = ImageOf(screen->btnBuyMeele);
    const Box buyBox = OnScreen(buy);
    const glm::vec2 buyUv(0.5f, 0.88f);  // under the face and the price
    const int gold = User::Instance().Get(ItemID::Gold);
    const int price = screen->meeleGold;
    const size_t heroes = User::Instance().doiHinh().quanSlots.size();
    ASSERT_GE(gold, price) << "a fresh profile affords a hero";
    EXPECT_LE(UnlikeItsSprite(prepare, buy, buyUv), kLooksLike) << "the buy button is drawn where it lies";
    Down(buyBox.At(buyUv));
    const engine::RgbaImage held = Shot("3-buy-held");
    EXPECT_LE(UnlikeItsSprite(held, buy, buyUv, UiKit::kPressedTint), kLooksLike)
        << "the held buy button is drawn in its pressed tint";
    EXPECT_LT(Sum(Mean(held, buyBox.At(buyUv))) * 10, Sum(Mean(prepare, buyBox.At(buyUv))) * 8)
        << "the held button is darker";
    Up(buyBox.At(buyUv));
    EXPECT_EQ(User::Instance().Get(ItemID::Gold), gold - price) << "the click bought a hero";
    EXPECT_EQ(User::Instance().doiHinh().quanSlots.size(), heroes + 1);
    const engine::RgbaImage bought = Shot("3-bought");
    EXPECT_LE(UnlikeItsSprite(bought, buy, buyUv), kLooksLike) << "the let-go button is drawn as before";

    // The battle, started by a click where the Play button is drawn.
    Click(playBox.At(playUv));
    ASSERT_EQ(manager->state(), GameState::Playing) << "the Play button takes the click where it is drawn";
    Step(30);
    const engine::RgbaImage battle = Shot("3-battle");
    EXPECT_GE(UnlikeItsSprite(battle, play, playUv), kLooksUnlike)
        << "the buttons of preparation are put away";
    EXPECT_LE(Distance(Mean(battle, barOnly), Mean(prepare, barOnly)), 6) << "the bottom bar stays";

    // The wheel at the level's end.
    ASSERT_TRUE(StepUntil(
        [] {
            PopupManager* popups = PopupManager::Instance();
            return popups && popups->IsPopupActive(PopupID::PopupSpin);
        },
        kLevelFrames))
        << "the level ends with the reward wheel";
    auto* wheel = PopupManager::Instance()->GetPopup<PopupSpin>(PopupID::PopupSpin);
    ASSERT_NE(wheel, nullptr);
    Step(40);  // opened
    const engine::RgbaImage spin = Shot("4-wheel");
    const Box panel = OnScreen(wheel->rootObj.get());
    EXPECT_GT(panel.size().x, kWidth * 0.8f);
    auto* panelImage = wheel->rootObj->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(panelImage, nullptr);
    for (glm::vec2 uv : {glm::vec2(0.06f, 0.5f), glm::vec2(0.94f, 0.3f), glm::vec2(0.5f, 0.97f)})
        EXPECT_LE(UnlikeItsSprite(spin, panelImage, uv), kLooksLike)
            << "the wheel's panel is drawn at " << uv.x << ", " << uv.y;
    engine::Image* claim = ImageOf(wheel->btnClaim);
    EXPECT_LE(UnlikeItsSprite(spin, claim, {0.1f, 0.5f}), kLooksLike) << "the claim button is drawn";
    // Outside the panel, under it and beside it, the screen is seen through the dim.
    ASSERT_GT(static_cast<float>(barOnly.y), panel.max.y);
    EXPECT_LT(Sum(Mean(spin, barOnly)) * 10, Sum(Mean(battle, barOnly)) * 6) << "the wheel dims the bar";
    const glm::ivec2 side(static_cast<int>(panel.min.x / 2.0f), panel.centre().y);
    ASSERT_GE(side.x, 2) << "no room beside the panel";
    EXPECT_LT(Sum(Mean(spin, side, 1)) * 10, Sum(Mean(battle, side, 1)) * 6) << "the wheel dims the board";

    // Its plain reward, once offered, taken with the mouse: the next level comes.
    ASSERT_TRUE(StepUntil([wheel] { return Shown(wheel->btnNoThanks); }, 60 * 5));
    const int level = engine::SceneManager::GetActiveScene()->handle();
    Click(OnScreen(ImageOf(wheel->btnNoThanks)).centre());
    ASSERT_TRUE(wheel->paid()) << "the No thanks button takes the click where it is drawn";
    EXPECT_TRUE(StepUntil(
        [level] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            return scene && scene->handle() != level && GameManager::Instance() &&
                   GameManager::Instance()->state() == GameState::Prepare;
        },
        60 * 20))
        << "the next level is prepared";
}

TEST_F(GameLoopWindowTest, TheSettingsPopupOpensOverTheDimmedGameScreen) {
    StartAndAgree();
    if (HasFatalFailure()) return;
    GameScene* screen = GameScene::main();
    ASSERT_TRUE(Shown(screen->btnSetting));
    const engine::RgbaImage before = Shot("5-before");
    engine::Image* setting = ImageOf(screen->btnSetting);
    engine::Image* play = ImageOf(screen->btnPlay);
    const Box settingBox = OnScreen(setting);
    const glm::vec2 uv(0.5f, 0.5f);
    EXPECT_LE(UnlikeItsSprite(before, setting, uv), kLooksLike)
        << "the settings button is drawn where it lies";

    Down(settingBox.centre());
    const engine::RgbaImage held = Shot("5-setting-held");
    EXPECT_LE(UnlikeItsSprite(held, setting, uv, UiKit::kPressedTint), kLooksLike)
        << "the held settings button is drawn in its pressed tint";
    EXPECT_LT(Sum(Mean(held, settingBox.centre())) * 10, Sum(Mean(before, settingBox.centre())) * 8)
        << "the held button is darker";
    Up(settingBox.centre());
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupSetting)) << "the click opens the settings";
    Step(40);  // opened
    const engine::RgbaImage open = Shot("5-setting");
    auto* popup = popups->GetPopup<PopupSetting>(PopupID::PopupSetting);
    ASSERT_NE(popup, nullptr);
    const Box panel = OnScreen(popup->rootObj.get());
    auto* panelImage = popup->rootObj->gameObject()->GetComponent<engine::Image>();
    for (glm::vec2 at : {glm::vec2(0.05f, 0.5f), glm::vec2(0.95f, 0.6f)})
        EXPECT_LE(UnlikeItsSprite(open, panelImage, at), kLooksLike) << "the panel is drawn at " << at.x;
    // The Play button below the panel, seen through the dim.
    const glm::ivec2 under = OnScreen(play).At({0.1f, 0.5f});
    ASSERT_GT(static_cast<float>(under.y), panel.max.y);
    EXPECT_LT(Sum(Mean(open, under)) * 10, Sum(Mean(before, under)) * 6) << "the popup dims the Play button";
    const glm::ivec2 barOnly = Bar(*screen, "BottomBar").At({0.5f, 0.9f});
    EXPECT_LT(Sum(Mean(open, barOnly)) * 10, Sum(Mean(before, barOnly)) * 6) << "the popup dims the bar";
    EXPECT_GE(UnlikeItsSprite(open, play, {0.1f, 0.5f}), kLooksUnlike);
    engine::Image* close = ImageOf(popup->btnClose);
    ASSERT_NE(close, nullptr);
    EXPECT_LE(UnlikeItsSprite(open, close, {0.15f, 0.5f}), kLooksLike)
        << "the close button is drawn where it lies";

    Click(OnScreen(close).centre());
    ASSERT_TRUE(StepUntil([popups] { return !popups->hasPopup(); }, 60))
        << "the close button takes the click";
    Step(10);
    const engine::RgbaImage after = Shot("5-closed");
    EXPECT_LE(UnlikeItsSprite(after, play, {0.1f, 0.5f}), kLooksLike) << "the dim goes with the popup";
}

// A fresh install's first level as the player sees it: the screen dimmed but for the lifted buy
// button, the hand drawn over that button, taps elsewhere taken by the dim, the button's own tap
// buying the hero.
TEST_F(GameLoopWindowTest, TheFirstLevelTutorialShowsOnlyTheMeleeBuyButton) {
    User::Instance().userData.completedTutID.clear();
    User::Instance().Save();
    StartAndAgree();
    if (HasFatalFailure()) return;
    GameScene* screen = GameScene::main();
    const TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_TRUE(tutorial && tutorial->showingTutID == TutID::Level1);
    const engine::RgbaImage shot = Shot("6-tutorial");
    engine::Image* buy = ImageOf(screen->btnBuyMeele);
    engine::Image* setting = ImageOf(screen->btnSetting);
    const Box buyBox = OnScreen(buy);
    EXPECT_LE(UnlikeItsSprite(shot, buy, {0.5f, 0.12f}), kLooksLike) << "the lifted button is not dimmed";
    EXPECT_GE(UnlikeItsSprite(shot, setting, {0.5f, 0.5f}), kLooksUnlike) << "the settings button is dimmed";
    // The hand's fingertip is at the button's centre; the palm of the glove hangs below it.
    const Rgb glove = Mean(shot, buyBox.At({0.5f, 0.5f}) + glm::ivec2(1, 23), 1);
    EXPECT_GT(std::min({glove.x, glove.y, glove.z}), 200) << "the white hand is drawn over the button";

    Click(OnScreen(setting).centre());
    EXPECT_FALSE(PopupManager::Instance()->IsPopupActive(PopupID::PopupSetting)) << "the dim took the tap";
    const size_t heroes = User::Instance().doiHinh().quanSlots.size();
    Click(buyBox.At({0.5f, 0.12f}));
    EXPECT_EQ(User::Instance().doiHinh().quanSlots.size(), heroes + 1) << "the lifted button bought a hero";
    EXPECT_TRUE(tutorial->stepDone);
}

}  // namespace
