/*
 * Builds a complete game scene for each test and takes every global it touched back down
 * afterwards. A test first prepares the profile through the static helpers, then calls MakeScene,
 * which builds the layout, fills the screen and manager pointers and runs one frame; both pointers
 * are null before that. From then on a test acts either through Click, which fires a button's
 * event directly, or through Tap, which goes through scripted input and hit testing. Profile,
 * level data, random state and flags are shared statics, so set-up and tear-down both reset them.
 */
#pragma once
// The game scene as the game builds it: the screen laid out in code, then the board, on a
// 1080 x 1920 screen, with the shipped unit data, a profile in a folder of the test's own and a
// level database of the test's choosing. The first frame starts the screen, then the level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "board/IPopupHost.h"
#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/GameSceneLayout.h"
#include "services/FirebaseManager.h"
#include "tests/engine/core/EngineFixture.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitSkeleton.h"

namespace screens_test {

// Reports no open popup and ignores every request to open one, so no popup covers the board during
// a test.
class NoPopups : public IPopupHost {
public:
    bool hasPopup() const override { return false; }
    void OpenPopupSpin(bool, int) override {}
    void OpenPopupNewCharacter(ItemID) override {}
};

class GameSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::Input::SetSource(&input);
        backend = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(backend);
        // A fixed seed makes the random choices the same on every run.
        engine::Random::InitState(7);
        UnitSkeleton::ClearCache();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would split the folder name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test processes running side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("rowfall-gamescene-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The folder must be set before the preferences are reloaded and the profile is created,
        // or they would use the previous location.
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
        FirebaseManager::ClearCalls();
        // Static flags outlive a scene, so a test that played a bonus level would otherwise change
        // the next one.
        GameManager::isPlayLevelBonus = false;
        GameManager::isWinning = true;
        UseLevels({Level(0, {{ItemID::A, int2(2, 8)}})});
        SetFormation({});
    }
    void TearDown() override {
        // The engine holds a plain pointer to this fixture's input, which must be withdrawn before
        // the fixture is destroyed.
        engine::Input::SetSource(nullptr);
        engine::RenderSystem::SetBackend(nullptr);
        EngineTest::TearDown();
        GameEvent::ClearDelegates();
        GridCreator::SetInstance(nullptr);
        CharacterDataManager::SetInstance(nullptr);
        UnitSkeleton::ClearCache();
        User::ResetInstance();
        GameManager::isPlayLevelBonus = false;
        GameManager::isWinning = true;
        engine::Screen::SetResolution(1080, 1920);
        engine::Application::SetPersistentDataPath({});
        // Goes last, once the profile is reset and the data path no longer points here.
        std::filesystem::remove_all(dir);
    }

    static void UseLevels(std::vector<LevelData> levels, std::vector<LevelBonusData> bonus = {}) {
        // Works on a copy, so everything but the level lists stays as it was and the current
        // instance is not modified.
        auto db = std::make_shared<GridCreator>(GridCreator::Instance());
        db->levelDatas = std::move(levels);
        db->levelBonusDatas = std::move(bonus);
        GridCreator::SetInstance(db);
    }
    // Ids and cells are stored as two parallel lists: entry i of one belongs to entry i of the
    // other.
    static LevelData Level(int level, std::vector<std::pair<ItemID, int2>> units) {
        LevelData d;
        d.level = level;
        for (auto& [id, cell] : units) {
            d.doiHinh.quanIDs.push_back(id);
            d.doiHinh.quanSlots.push_back(cell);
        }
        return d;
    }
    static void SetFormation(const std::vector<std::pair<ItemID, int2>>& units) {
        DoiHinh& f = User::Instance().doiHinh();
        // Starts from an empty formation, so heroes from an earlier call do not remain; the result
        // is saved at once.
        f = DoiHinh();
        for (const auto& [id, cell] : units) {
            f.quanIDs.push_back(id);
            f.quanSlots.push_back(cell);
        }
        User::Instance().Save();
    }
    // Every player cell but these holds a hero.
    static void FillBoardBut(const std::vector<int2>& empty) {
        std::vector<std::pair<ItemID, int2>> units;
        // An empty list of exceptions fills the whole player area, row by row from y = 0.
        for (int y = 0; y < Slot::Area_Y; ++y)
            for (int x = 0; x < GridCreator::Width(); ++x)
                if (std::find(empty.begin(), empty.end(), int2(x, y)) == empty.end())
                    units.emplace_back(ItemID::A, int2(x, y));
        SetFormation(units);
    }
    static void TutorialDone() { User::Instance().SetCompletedTutID(TutID::Level1); }
    static void SetGold(int gold) { User::Instance().Set(ItemID::Gold, gold); }
    static int Gold() { return User::Instance().Get(ItemID::Gold); }

    // Gold, credits and formation should be in place before this call, as its frame already starts
    // the screen and the level. Later changes need a refresh of the screen to show.
    void MakeScene(bool bonus = false) {
        GameManager::isPlayLevelBonus = bonus;
        const GameSceneLayout::Parts parts = GameSceneLayout::Build(&popups);
        screen = parts.screen;
        manager = parts.board.manager;
        Frames(1, 1.0 / 60.0);
    }

    LevelPrefab* map() const { return manager->map.get(); }
    // Null for a missing map, a cell without a slot and an empty slot alike.
    MainCharacter* UnitAt(int2 p) const {
        Slot* s = map() ? map()->SlotAt(p) : nullptr;
        return s ? s->content() : nullptr;
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t.get() ? t->text() : "<none>"; }
    // Fires the listeners whether or not the button is visible, interactable or covered. A missing
    // button fails the test, but the assertion only leaves this helper and the caller goes on.
    static void Click(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b.get());
        b->onClick.Invoke();
    }
    // The screen point of a widget's centre.
    static glm::vec2 ScreenPoint(const engine::Component* c) {
        const engine::Canvas* canvas = nullptr;
        // Climbs from the widget itself to the nearest canvas above it.
        for (engine::Transform* t = c->transform(); t && !canvas; t = t->parent())
            canvas = t->gameObject()->GetComponent<engine::Canvas>();
        // Without a canvas there is no screen position; the negative point lies off the screen, so
        // a tap there hits nothing.
        if (!canvas) return glm::vec2(-1.0f);
        const glm::vec3 p = canvas->rootCanvas()->WorldToScreenPoint(c->transform()->position());
        return {p.x, p.y};
    }
    // Press, then release a frame later, at the widget's centre.
    void Tap(const engine::Component* c) {
        const glm::vec2 p = ScreenPoint(c);
        input.Tap(p.x, p.y);
        // One frame for the press and one for the release; the click needs both.
        Frames(2, 1.0 / 60.0);
    }
    static size_t FormationSize() { return User::Instance().doiHinh().quanIDs.size(); }

    std::filesystem::path dir;
    engine::ScriptedInput input;
    std::shared_ptr<engine::NullRenderBackend> backend;
    NoPopups popups;
    // Owned by the scene, not by the fixture.
    GameScene* screen = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace screens_test
