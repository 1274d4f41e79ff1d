#pragma once
// A battle world for unit tests: a content manager with the unit, effect and cell templates, a
// battle controller, and units placed on cells wherever a test wants them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/GameManager.h"
#include "data/CharacterDataManager.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"
#include "units/BaseCharacterController.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitSkeleton.h"
#include "units/UnitTemplate.h"

class UnitsTest : public EngineTest {
protected:
    using State = Zarnet::BaseCharacter::State;
    using Controller = Zarnet::BaseCharacterController;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(7);
        UnitSkeleton::ClearCache();
        // A kill pays gold into the profile, which saves: each test saves into a folder of its own,
        // never the user's, and never into a folder another test process is writing.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dataDir = std::filesystem::temp_directory_path() /
                  ("rowfall-units-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        User::ResetInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CharacterDataManager::SetInstance(nullptr);
        UnitSkeleton::ClearCache();
        MainCharacter::SetHeroSkinSource({});
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;

    // Templates for these kinds (and their effects) and, unless asked otherwise, a battle controller.
    void MakeWorld(const std::vector<ItemID>& kinds, bool withManager = true) {
        engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::ContentPoolable>(
            FightScene::Templates(kinds));
        if (withManager) {
            manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            manager->playsLevel = false;
        }
    }

    // A cell of that side standing at a world position.
    static Slot* Cell(CharacterSide side, const glm::vec3& position) {
        auto* cell = Kestor::GameCore::Content::Emit<Slot>("Slot_0");
        cell->SetSide(side);
        cell->transform()->SetPosition(position);
        return cell;
    }

    // A unit emitted, taken in by a new cell at that position (it stands 0.2 below the cell) and set up.
    static MainCharacter* Spawn(ItemID id, CharacterSide side, const glm::vec3& position) {
        Slot* cell = Cell(side, position + glm::vec3(0.0f, 0.2f, 0.0f));
        auto* unit = Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(id));
        cell->SetContent(unit);
        unit->Setup(id, AnimID::Idle);
        return unit;
    }

    static Controller* ControllerOf(const MainCharacter* unit) { return unit->GetModule<Controller>(); }

    // The battle starts, as the game screen's Play does it.
    void StartBattle() {
        if (manager) manager->SetState(GameState::Playing);
        GameEvent::OnStartGame.Invoke();
    }

    GameManager* manager = nullptr;
};
