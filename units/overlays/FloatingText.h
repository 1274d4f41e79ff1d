#pragma once
// A number that floats up over a unit on the game screen's overlay canvas and fades: the base of
// the gold shown over a killed enemy and of the damage number. It follows the unit's place on
// screen for as long as it shows.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "framework/Item.h"

namespace engine {
class Canvas;
class Component;
class RectTransform;
class Text;
}  // namespace engine
class IGameScene;
class MainCharacter;

class FloatingText : public Zarnet::Item {
public:
    static constexpr float kFadeIn = 0.2f;
    static constexpr float kRise = 0.3f;
    static constexpr float kFadeOut = 0.2f;
    static constexpr float kRiseHeight = 80.0f;

    // Template data: the label.
    engine::Text* txtValue = nullptr;
    // Taken at the first show.
    engine::RectTransform* rect = nullptr;
    IGameScene* gameScene = nullptr;
    // World units above the unit's origin.
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    bool IsInit = false;
    bool isVisible = false;
    // Follows its unit while true.
    bool showing = false;
    engine::Ref<MainCharacter> root;

    void Kill() override;
    void LateUpdate() override;

protected:
    // Steps 1 to 4 of a show over `unit` on the first overlay canvas: false (and the item killed)
    // when there is no game screen to show it on.
    bool BeginShow(MainCharacter* unit, const engine::Color& color, const std::string& content);
    // The one-time set-up; the game screen when there is one.
    IGameScene* Scene();
    // The rise of `to` with its fades; the kill when the fade-out is complete.
    void Rise(const glm::vec3& to, bool outQuart);
    void SetAlpha(float alpha);

private:
    engine::Ref<engine::Component> sceneComponent_;
};
