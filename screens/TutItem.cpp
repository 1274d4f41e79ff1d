/*
 * Lends a tagged control to the tutorial's blocker and takes it back, driven by two hub events
 * that carry a tag. Enabling records the parent, sibling index and rect; the show event reparents
 * the control, and the click event, raised by a tap on it, restores what was recorded. Both
 * handlers ignore other tags.
 */
#include "screens/TutItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/TutorialManager.h"

void TutItem::OnEnable() {
    Listen(GameEvent::OnShowTutUI, &TutItem::OnShowTutUI);
    Listen(GameEvent::OnClickTutUI, &TutItem::OnClickTutUI);
    engine::RectTransform* r = engine::RectTransform::Of(transform());
    rect = r;
    parent = transform()->parent();
    index = transform()->GetSiblingIndex();
    if (!r) return;
    anchorMin = r->anchorMin();
    anchorMax = r->anchorMax();
    left = r->offsetMin().x;
    right = r->offsetMax().x;
    top = r->offsetMax().y;
    bottom = r->offsetMin().y;
}

void TutItem::OnShowTutUI(TutUI tutID, bool showHand) {
    if (tutID != tutUI) return;
    TutorialManager* manager = TutorialManager::Instance();
    engine::Image* blocker = manager ? manager->blockRaycast.get() : nullptr;
    if (!blocker) return;
    // Done before the reparenting, because the canvas is looked up through the control's current
    // parents.
    PlacePointOverBoard();
    transform()->SetParent(blocker->transform());
    const engine::Transform* at = point.get() ? static_cast<engine::Transform*>(point.get()) : transform();
    manager->ShowHand(showHand, at->position());
}

void TutItem::OnClickTutUI(TutUI tutID) {
    if (tutID != tutUI) return;
    const TutorialManager* manager = TutorialManager::Instance();
    // Ordinary taps raise the same event, so outside a running step they stop here and leave the
    // control alone.
    if (!manager || !manager->isShowing) return;
    engine::Transform* home = parent.get();
    if (!home) return;
    transform()->SetParent(home);
    transform()->SetSiblingIndex(index);
    if (engine::RectTransform* r = rect.get()) {
        // Offsets are measured from the anchors, so they are written only once the anchors are
        // back.
        r->SetAnchors(anchorMin, anchorMax);
        r->SetOffsetMin({left, bottom});
        r->SetOffsetMax({right, top});
    }
}

void TutItem::OnPointerClick(engine::PointerEventData&) {
    GameEvent::OnClickTutUI.Invoke(tutUI);
}

void TutItem::PlacePointOverBoard() {
    engine::Transform* target = over ? over() : nullptr;
    engine::RectTransform* p = point.get();
    const GameScene* screen = GameScene::main();
    const engine::Camera* camera = screen ? screen->GameCamera() : nullptr;
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!target || !p || !camera || !canvas) return;
    const glm::vec3 pixel = camera->WorldToScreenPoint(target->position());
    glm::vec3 world(0.0f);
    // When the conversion fails, the point stays where it was.
    if (canvas->rootCanvas()->ScreenToWorldPoint({pixel.x, pixel.y}, world)) p->SetPosition(world);
}
