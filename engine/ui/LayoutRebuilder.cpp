/*
 * Lays out an active subtree in two recursive passes, FitUp before LayOutDown, so that groups
 * arrange children whose fitters have already run, and separately re-measures rects against their
 * parents.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Live(const GameObject* go) {
    return go->activeSelf() && !go->IsDestroyRequested();
}

void FitUp(GameObject* go) {
    for (Transform* child : go->transform()->children())
        if (Live(child->gameObject())) FitUp(child->gameObject());
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
}

void LayOutDown(GameObject* go) {
    // Groups here run before the descent because they may resize the children, whose own groups
    // then arrange inside the new size.
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    for (Transform* child : go->transform()->children())
        if (Live(child->gameObject())) LayOutDown(child->gameObject());
}

}  // namespace

void LayoutRebuilder::SyncRects(Transform* t) {
    if (RectTransform* r = RectTransform::Of(t)) r->SyncWithParent();
    for (Transform* child : t->children()) SyncRects(child);
}

void LayoutRebuilder::Rebuild(GameObject* root) {
    // Live checks just activeSelf, so inactive ancestors have to be ruled out here, at the root.
    if (!root || !root->activeInHierarchy()) return;
    FitUp(root);
    LayOutDown(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Rebuild(root->gameObject());
}

}  // namespace engine
