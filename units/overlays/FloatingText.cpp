/*
 * Runs the life of a text over a unit, from its canvas to its return to the pool. BeginShow must
 * succeed before Rise is called, because Rise uses the label unchecked. Two movements are kept
 * apart: LateUpdate places the frame at the unit's screen position, while Rise moves the label
 * inside it. Losing the unit only stops the following; the fades still run to the kill.
 */
#include "units/overlays/FloatingText.h"

#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SceneObjectUtil.h"
#include "units/MainCharacter.h"
#include "units/overlays/IGameScene.h"

void FloatingText::Kill() {
    showing = false;
    Item::Kill();
}

IGameScene* FloatingText::Scene() {
    if (!IsInit) {
        gameScene = IGameScene::Current();
        // The view interface is no component, so its liveness cannot be asked directly; this
        // reference to the same object tells when the raw gameScene pointer may no longer be used.
        sceneComponent_ = dynamic_cast<engine::Component*>(gameScene);
        rect = engine::RectTransform::Of(transform());
        if (!rect) {
            // Templates are plain objects: the text's frame is the first rect below the root.
            for (engine::Transform* child : transform()->children())
                if ((rect = engine::RectTransform::Of(child))) break;
        }
        IsInit = true;
    }
    engine::Component* c = sceneComponent_.get();
    return c && !c->IsDestroyRequested() ? gameScene : nullptr;
}

bool FloatingText::BeginShow(MainCharacter* unit, const engine::Color& color, const std::string& content) {
    root = unit;
    showing = false;
    // Called before anything is placed, because the first call also finds rect, which LateUpdate
    // needs.
    IGameScene* scene = Scene();
    engine::Canvas* canvas = scene ? scene->sceneOverlayCanvas() : nullptr;
    if (!canvas || !txtValue) {
        // Nowhere to show it: a text that never shows must not stay out of its pool.
        Kill();
        return false;
    }
    transform()->SetParent(canvas->transform(), false);
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The previous show left the label at the top of its rise, so a reused item has to start from
    // zero again.
    txtValue->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    txtValue->SetColor(color);
    txtValue->SetText(content);
    showing = true;
    // Comes after SetColor, whose colour carries an alpha of its own; the fade-in then starts from
    // invisible.
    SetAlpha(0.0f);
    return true;
}

void FloatingText::SetAlpha(float alpha) {
    if (txtValue) txtValue->SetAlpha(alpha);
}

// The fade-in (0.2 s) runs during the move (0.3 s), and the fade-out (0.2 s) starts when the move
// ends, so a text lives 0.5 s in all.
void FloatingText::Rise(const glm::vec3& to, bool outQuart) {
    engine::Text* text = txtValue;
    engine::Tween::DOFade(text, 1.0f, kFadeIn);
    text->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweener move = engine::Tween::DOLocalMove(text->transform(), to, kRise);
    if (outQuart) move.SetEase(engine::Ease::OutQuart);
    // The callback fires later, when the item may be gone; the reference then yields null and the
    // kill is skipped.
    engine::Ref<FloatingText> self(this);
    move.OnComplete([self, text] {
        engine::Tween::DOFade(text, 0.0f, kFadeOut).OnComplete([self] {
            if (FloatingText* t = self.get()) t->Kill();
        });
    });
}

void FloatingText::LateUpdate() {
    MainCharacter* unit = root.get();
    // showing stays false for a text that follows no unit, which leaves its place alone.
    if (!showing || !unit) return;
    IGameScene* scene = Scene();
    if (!scene) return;
    SceneObjectUtil::SetCanvasPos(unit->transform(), offset, scene->GameCamera(), scene->sceneOverlayCanvas(),
                                  rect, isVisible);
}
