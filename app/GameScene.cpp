#include "app/GameScene.h"

#include "art/GameSounds.h"
#include "board/BoardScene.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/AudioAssistant.h"

namespace app {

void RegisterGameScene() {
    engine::SceneManager::RegisterScene(kGameScene, [] {
        // The level played is the one the saved profile is at.
        User::Instance().Init();
        auto* audio = engine::GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
        art::FillAudioCatalogue(*audio);
        audio->Init();
        BoardScene::Build(nullptr, nullptr);
    });
}

}  // namespace app
