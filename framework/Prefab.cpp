/*
 * Makes templates and their copies by running the same builder on a fresh root each time. Create
 * and CreateRect leave a Prefab component on the inactive root to hold the builder, and
 * Instantiate runs that builder again. The template's own tree is not cloned, so children or
 * components added to it later do not reach its copies.
 */
#include "framework/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestor::GameCore {

engine::GameObject* Prefab::Create(std::string name, Builder builder, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(std::move(name), parent);
    go->SetActive(false);
    go->AddComponent<Prefab>(builder);
    if (builder) builder(*go);
    go->PrepareNameToShare();
    return go;
}

engine::GameObject* Prefab::CreateRect(std::string name, Builder builder, engine::Transform* parent) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(std::move(name), parent);
    go->SetActive(false);
    go->AddComponent<Prefab>(builder, true);
    if (builder) builder(*go);
    go->PrepareNameToShare();
    return go;
}

engine::GameObject* Prefab::Instantiate(bool active) const {
    auto* go = rectRoot_ ? engine::GameObject::Create<engine::RectTransform>(std::string())
                         : engine::GameObject::Create(std::string());
    go->ShareName(*gameObject());
    go->SetActive(false);
    // No Prefab component is added here, so a copy is not itself a template unless its builder
    // makes it one.
    if (builder_) builder_(*go);
    if (active) go->SetActive(true);
    return go;
}

engine::GameObject* Prefab::Instantiate(const engine::GameObject* original, bool active) {
    const Prefab* p = original ? original->GetComponent<Prefab>() : nullptr;
    return p ? p->Instantiate(active) : nullptr;
}

}  // namespace Kestor::GameCore
