/*
 * Runs a floating text as two chained tweens, a move and then a fade, whose end hands the item
 * back through Kill.
 */
#include "screens/TextItem.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"

void TextItem::SetData(const std::string& text) {
    glm::vec3 to = transform()->position();
    if (GameScene* scene = GameScene::main())
        if (engine::RectTransform* target = scene->endMoveITemPos.get()) to = target->transform()->position();
    SetData(text, to);
}

void TextItem::SetData(const std::string& text, const glm::vec3& to) {
    engine::Text* label = txt.get();
    if (!label) {
        Kill();
        return;
    }
    label->SetText(text);
    // An earlier run ended with the label faded to zero, so a reused item would otherwise stay
    // invisible.
    label->SetAlpha(1.0f);
    // The callbacks look the item up again through this Ref, as it may be gone when a tween ends.
    engine::Ref<TextItem> self(this);
    engine::Tween::DOMove(transform(), to, kMoveTime).OnComplete([self] {
        TextItem* item = self.get();
        engine::Text* shown = item ? item->txt.get() : nullptr;
        if (!shown) return;
        engine::Tween::DOFade(shown, 0.0f, kFadeTime).OnComplete([self] {
            if (TextItem* t = self.get()) t->Kill();
        });
    });
}
