/*
 * Each test gets a fresh world from SetUp, picks its levels and line-up with UseLevels and
 * SetFormation, and then calls MakeLevel, which builds the controller and runs the frame that
 * reads them. After that, tests act through DragTo, Kill or the controller itself and look at the
 * board through CellAt and UnitAt. The fakes are members of the fixture and the controller holds
 * plain pointers to them. Much of the state is static or a singleton, so SetUp and TearDown both
 * reset it to keep one test from leaking into the next.
 */
#pragma once
// A level world: the shipped unit data, a profile in a folder of the test's own, a level database
// of the test's choosing, the unit and board templates, and a battle controller whose first frame
// starts the level. A fake game screen and popup manager record what the controller asks of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardScene.h"
#include "board/BoardTemplates.h"
#include "board/GameManager.h"
#include "board/IGameScreen.h"
#include "board/IPopupHost.h"
#include "board/LevelBonusPrefab.h"
#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "services/FirebaseManager.h"
#include "tests/engine/core/EngineFixture.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitSkeleton.h"
#include "units/UnitTemplate.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/OverlayTemplates.h"

namespace board_test {

class FakeScreen : public IGameScreen {
public:
    void SetLevelText(const std::string& text) override { levelText = text; }
    void ShowButtons(bool show) override { buttonsShown = show; }
    void SetButtonsInteractable(bool on) override { interactable = on; }
    void SetLevelProgress(float fill) override { progress = fill; }
    // Sets the state before raising the event, so a listener of OnStartGame already finds the
    // controller in Playing. The count lets a test tell one start from two.
    void OnStart() override {
        ++plays;
        if (GameManager* m = GameManager::Instance()) m->SetState(GameState::Playing);
        GameEvent::OnStartGame.Invoke();
    }
    std::string levelText;
    bool buttonsShown = true;
    bool interactable = true;
    float progress = 0.0f;
    int plays = 0;
};

class FakePopups : public IPopupHost {
public:
    bool hasPopup() const override { return open; }
    // Keeps each request as a pair of win flag and reward, so a test can check both how often the
    // wheel opened and with what.
    void OpenPopupSpin(bool isWin, int reward) override { wheels.emplace_back(isWin, reward); }
    void OpenPopupNewCharacter(ItemID hero) override { newHeroes.push_back(hero); }
    bool open = false;
    std::vector<std::pair<bool, int>> wheels;
    std::vector<ItemID> newHeroes;
};

class BoardTest : public EngineTest {
protected:
    using State = Zarnet::BaseCharacter::State;

    // The data path is set before the preferences reload and the user initialises, so both start
    // from the empty folder. The fixed seed makes random draws repeat from run to run.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(11);
        UnitSkeleton::ClearCache();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their suite and test names, which would turn into
        // nested folders. "Drops/DropTable" becomes "Drops-DropTable".
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("rowfall-board-" + std::to_string(::getpid()) + "-" + name);
        // A folder left by an interrupted run would otherwise supply an old profile.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
        FirebaseManager::ClearCalls();
        GameManager::isPlayLevelBonus = false;
        GameManager::isWinning = true;
        // Assigning new fakes matters when SetUp runs twice on one fixture object, as the
        // same-seed test does: old wheels would end the second run at once.
        screen = FakeScreen();
        popups = FakePopups();
    }
    // The engine's world goes first, then the delegates and singletons it may have used. The
    // folder is deleted last, after the data path no longer points at it.
    void TearDown() override {
        EngineTest::TearDown();
        GameEvent::ClearDelegates();
        GridCreator::SetInstance(nullptr);
        CharacterDataManager::SetInstance(nullptr);
        UnitSkeleton::ClearCache();
        User::ResetInstance();
        GameManager::isPlayLevelBonus = false;
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    // The level database holds these records only.
    static void UseLevels(std::vector<LevelData> levels, std::vector<LevelBonusData> bonus = {}) {
        // Works on a copy of the current database, so merge orders and prices stay as they were
        // and only the two level lists change. Call it before MakeLevel, whose first frame starts
        // the level.
        auto db = std::make_shared<GridCreator>(GridCreator::Instance());
        db->levelDatas = std::move(levels);
        db->levelBonusDatas = std::move(bonus);
        GridCreator::SetInstance(db);
    }
    // The ids and cells are parallel lists: entry i of one belongs to entry i of the other, so
    // they must grow together.
    static LevelData Level(int level, std::vector<std::pair<ItemID, int2>> units) {
        LevelData d;
        d.level = level;
        for (auto& [id, cell] : units) {
            d.doiHinh.quanIDs.push_back(id);
            d.doiHinh.quanSlots.push_back(cell);
        }
        return d;
    }
    static void SetFormation(std::vector<std::pair<ItemID, int2>> units) {
        DoiHinh& f = User::Instance().doiHinh();
        // Clears the old formation first, so an empty list really means no heroes.
        f = DoiHinh();
        for (auto& [id, cell] : units) {
            f.quanIDs.push_back(id);
            f.quanSlots.push_back(cell);
        }
    }

    // Templates for every hero, enemy and boss kind; then the controller, whose first frame starts
    // the level.
    void MakeLevel(bool bonus = false) {
        // The template pool must exist before the controller's first frame, because starting the
        // level spawns units from it.
        engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::ContentPoolable>(
            BoardScene::Templates());
        GameManager::isPlayLevelBonus = bonus;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Both fakes are attached before the frame below, since the controller may call them while
        // it starts the level.
        manager->screen = &screen;
        manager->popups = &popups;
        Frames(1, 1.0 / 60.0);
    }

    LevelPrefab* map() const { return manager->map.get(); }
    // Looks through the player cells first, then the normal map, and reaches the bonus level only
    // when there is no map. Returns null when no cell has that position.
    Slot* CellAt(int2 p) const {
        for (const auto& s : Slot::allPlayerSlots)
            if (s.get() && s->position() == p) return s.get();
        if (LevelPrefab* m = manager->map.get()) return m->SlotAt(p);
        if (LevelBonusPrefab* b = manager->levelBonusPrefab.get())
            for (const auto& s : b->allSlots)
                if (s.get() && s->position() == p) return s.get();
        return nullptr;
    }
    // Null means either that the cell is empty or that there is no such cell.
    MainCharacter* UnitAt(int2 p) const {
        Slot* c = CellAt(p);
        return c ? c->content() : nullptr;
    }
    // The cell must exist; there is no null check here.
    glm::vec3 CellPoint(int2 p) const { return CellAt(p)->transform()->position(); }

    // A drag from one player cell to a world point, as the pointer does it.
    void DragTo(int2 from, const glm::vec3& to) {
        // One press, one hold and one release, with no frame in between. Callers that need the
        // results of a frame step it themselves.
        manager->drag.Press(CellAt(from));
        manager->drag.Hold(to);
        manager->drag.Release();
    }

    // Goes through the ordinary hit path, with no attacker and damage far above what a test unit
    // should survive, so the usual reactions to a death follow.
    static void Kill(MainCharacter* u) {
        u->GetHit(nullptr, 100000000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    }

    std::filesystem::path dir;
    // Null until MakeLevel has run; map, CellAt and DragTo need it set.
    GameManager* manager = nullptr;
    FakeScreen screen;
    FakePopups popups;
};

}  // namespace board_test
