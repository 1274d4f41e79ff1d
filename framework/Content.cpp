/*
 * Indexes the configured templates by name and turns them into live instances. Initialize builds
 * three views of the same templates: a list in configured order, a map from name to list position,
 * and a set of handle keys for identity checks. The static calls go through the live main manager
 * and pass the template they find to the virtual Spawn, so a derived manager decides how the copy
 * is made. GetItem ends there, while Emit also names the instance, links it to its template and
 * registers it.
 */
#include "framework/Content.h"

#include <locale>

#include "framework/Prefab.h"

namespace Kestor::GameCore {

void Content::StartRuntime() {
    std::locale::global(std::locale::classic());
}

Content* Content::LiveMain() {
    Content* m = main();
    return m && !m->IsDestroyRequested() ? m : nullptr;
}

void Content::Initialize() {
    std::erase_if(cItems, [](const Item& e) { return !e.item; });
    // Filled as locals and moved into the members after the loop, so a duplicate name throws while
    // the old index is still whole.
    decltype(content) entries;
    decltype(contentIndex) index;
    decltype(templateKeys) keys;
    for (const Item& e : cItems) {
        engine::GameObject* t = e.item.get();
        // The size before the append is the position of the new entry: the first template is
        // stored under 0, the second under 1.
        if (!index.emplace(t->name(), entries.size()).second)
            throw ContentError("Content manager already holds a template named '" + t->name() + "'");
        entries.emplace_back(t->name(), e.item);
        keys.insert(HandleKey(t));
    }
    content = std::move(entries);
    contentIndex = std::move(index);
    templateKeys = std::move(keys);
    initialized = true;
}

engine::GameObject* Content::Spawn(engine::GameObject* refContent) {
    Content* m = LiveMain();
    // The check against this ends the forwarding: once the main manager itself gets here, it makes
    // the plain copy instead of calling itself forever.
    if (m && m != this) return m->Spawn(refContent);
    return Prefab::Instantiate(refContent);
}

bool Content::IsTemplate(const engine::GameObject* go) const {
    return go && templateKeys.count(HandleKey(go)) > 0;
}

engine::GameObject* Content::Find(const std::string& name) const {
    auto it = contentIndex.find(name);
    return it == contentIndex.end() ? nullptr : content[it->second].second.get();
}

engine::GameObject* Content::GetItem(const std::string& key) {
    Content* m = LiveMain();
    if (!m) return nullptr;
    engine::GameObject* templ = m->Find(key);
    return templ ? m->Spawn(templ) : nullptr;
}

engine::GameObject* Content::GetItem(const std::string& key, const glm::vec3& position) {
    engine::GameObject* go = GetItem(key);
    // The instance is already spawned here, so a pooled one has run OnSpawned before it gets this
    // position.
    if (go) go->transform()->SetPosition(position);
    return go;
}

engine::GameObject* Content::GetItem(const std::string& key, const glm::vec3& position,
                                     const glm::quat& rotation) {
    engine::GameObject* go = GetItem(key, position);
    if (go) go->transform()->SetRotation(rotation);
    return go;
}

engine::GameObject* Content::GetPrefab(const std::string& key) {
    Content* m = LiveMain();
    if (!m) return nullptr;
    m->EnsureInitialized();
    return m->Find(key);
}

ILiveContent* Content::Emit(const std::string& name) {
    return Emit<ILiveContent>(name);
}

ILiveContent* Content::Emit(const ContentType& refType, const std::optional<std::string>& name) {
    Content* m = LiveMain();
    if (!m) return nullptr;
    m->EnsureInitialized();
    if (name && !m->contentIndex.count(*name)) throw ContentError(kWrongNameError);
    if (!refType.isLiveContent()) throw ContentError(kWrongTypeError);
    engine::GameObject* templ = nullptr;
    for (const auto& [key, ref] : m->content) {
        // Names are unique in the index, so with a name given at most one entry is tried; if it
        // lacks the type, the search ends empty and throws below.
        if (name && key != *name) continue;
        if (engine::GameObject* t = ref.get(); t && refType.FoundOn(t)) {
            templ = t;
            break;
        }
    }
    if (!templ) throw ContentError("Content manager has no template with a " + refType.name());
    engine::GameObject* go = m->Spawn(templ);
    ILiveContent* instance = refType.LiveOn(go);
    if (!instance) throw ContentError("The template '" + templ->name() + "' could not be copied");
    Register(instance, templ, name ? *name : templ->name());
    return instance;
}

void Content::Register(ILiveContent* instance, engine::GameObject* templ, const std::string& name) {
    instance->gameObject()->SetName(name);
    // This link lets a later Emit that is given this instance find the template to copy.
    instance->SetOriginal(templ);
    ILiveContent::Add(instance);
}

}  // namespace Kestor::GameCore
