/*
 * Registers a small stand-alone scene: a camera, three orbs that move by themselves, and music.
 * Registering only stores the builder; the objects are made when the scene is loaded. Each orb
 * starts its own endless routine, so they share no state and need no controller.
 */
#include "app/PlaceholderScene.h"

#include <cmath>
#include <string>

#include "art/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AudioAssistant.h"

namespace app {
namespace {

// Hops between random spots on the board, pausing between hops.
class Orb : public engine::Component {
public:
    void Start() override { StartCoroutine(Hop()); }

private:
    engine::Routine Hop() {
        for (;;) {
            glm::vec3 from = transform()->position();
            glm::vec3 to(engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(-4.0f, 4.0f), 0.0f);
            const float duration = 0.6f;
            for (float t = 0; t < duration; t += engine::Time::deltaTime()) {
                float k = t / duration;
                // Eases out, fast at first and slow at the end: halfway through the time, k = 0.5
                // gives 1 - 0.25 = 0.75 of the way.
                transform()->SetPosition(from + (to - from) * (1 - (1 - k) * (1 - k)));
                co_yield nullptr;
            }
            // The loop ends once t reaches the duration, so its last k was below 1; this puts the
            // orb exactly on the target.
            transform()->SetPosition(to);
            co_yield engine::WaitForSeconds{engine::Random::Range(0.2f, 0.8f)};
        }
    }
};

}  // namespace

void RegisterPlaceholderScene() {
    engine::SceneManager::RegisterScene(kPlaceholderScene, [] {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        for (int i = 0; i < 3; ++i) {
            auto* go = engine::GameObject::Create("Orb " + std::to_string(i));
            // Places the orbs side by side at x = -2, 0 and 2.
            go->transform()->SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
            go->AddComponent<engine::SpriteRenderer>()->SetSprite("coin");
            go->AddComponent<Orb>();
        }
        auto* audio = engine::GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
        // The catalogue is filled before Init runs, and the music is asked for last.
        art::FillAudioCatalogue(*audio);
        audio->Init();
        audio->PlayMusic("Menu");
    });
}

}  // namespace app
